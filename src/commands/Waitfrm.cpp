/*
 * Builds a small captioned wait window with an information icon and a bold "please wait" line, and
 * two scope guards around windows. WaitScope disables the caller, then shows the wait window,
 * gives it the focus and pumps pending events so it is painted before the long work starts. Its
 * destructor enables the caller again, deletes the window and hands the focus back. DisabledScope
 * only toggles enabled state, and restores it only if it was the one that changed it.
 */
#include "Waitfrm.h"

#include "AppInfo.h"
#include "Colours.h"
#include "CommandTexts.h"
#include "WindowLook.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

Waitfrm::Waitfrm(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(AppInfo::title());
    setAutoFillBackground(true);
    PaintBackground(this, Colours::normalGrey());

    Image1 = Named(new QLabel(this), "Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Label1 = Named(new QLabel(CommandTexts::pleaseWait(), this), "Label1");
    Label1->setFont(BoldFont(Label1->font()));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(Image1);
    layout->addWidget(Label1);
    setFocusPolicy(Qt::StrongFocus);
}

WaitScope::WaitScope(QWidget *caller) : m_caller(caller)
{
    if (m_caller)
        m_caller->setEnabled(false);
    // Made after the caller is disabled, so that it stays enabled itself and can take the focus.
    m_form = new Waitfrm(m_caller);
    m_form->show();
    m_form->activateWindow();
    m_form->setFocus();
    // Without this the window would not be painted until the caller's work returns to the event
    // loop.
    QCoreApplication::processEvents();
}

WaitScope::~WaitScope()
{
    // The caller is enabled before the form goes away, so it can take the focus that the form
    // releases.
    if (m_caller)
        m_caller->setEnabled(true);
    // QPointer reads null if the form was already destroyed, for example together with its parent,
    // and deleting null does nothing.
    delete m_form.data();
    if (m_caller) {
        m_caller->activateWindow();
        m_caller->setFocus();
    }
}

// A null window gives m_wasEnabled false, so neither the constructor nor the destructor touches
// it.
DisabledScope::DisabledScope(QWidget *window) : m_window(window), m_wasEnabled(window && window->isEnabled())
{
    if (m_wasEnabled)
        m_window->setEnabled(false);
}

DisabledScope::~DisabledScope()
{
    if (m_wasEnabled && m_window)
        m_window->setEnabled(true);
}
