/*
 * Small helpers that give windows a common look. Each palette or font helper copies the current
 * value, changes one role or attribute and sets it back, so the widget's other roles stay as they
 * were.
 */
#include "WindowLook.h"

#include "Colours.h"

#include <QFrame>
#include <QPalette>
#include <QPushButton>

QFont ArialFont(const QFont &base)
{
    QFont f = base;
    f.setFamily(QStringLiteral("Arial"));
    return f;
}

QFont BoldFont(const QFont &base)
{
    QFont f = base;
    f.setBold(true);
    return f;
}

void PaintButton(QPushButton *button, const QColor &colour)
{
    // Only the Button role changes; the widget's other palette colours are kept.
    QPalette p = button->palette();
    p.setColor(QPalette::Button, colour);
    button->setPalette(p);
}

void PaintText(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

void PaintBackground(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
}

QFrame *SeparatorLine(QWidget *parent, const char *name)
{
    auto *line = Named(new QFrame(parent), name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QString GridHeaderStyleSheet()
{
    // The colours are read from Colours at each call, so the sheet follows their current values.
    return QStringLiteral("QHeaderView::section { background-color: %1; color: %2; "
                          "border: 0px; border-right: 1px solid #A0A0A0; border-bottom: 1px solid #A0A0A0; "
                          "padding: 3px 0px; }")
        .arg(Colours::headerBackground().name(), Colours::blueText().name());
}

QString ScreenText(const QString &text)
{
    QString t = text;
    // Only CR LF pairs are changed, so a lone CR stays in the text.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}
