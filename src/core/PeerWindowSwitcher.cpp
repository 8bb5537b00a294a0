#include "PeerWindowSwitcher.h"

#include "DBConnection.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QWidget>

PeerWindowSwitcher::PeerWindowSwitcher(DBConnection &db, QObject *parent) : QObject(parent), m_db(db)
{
    // The desktop session ends: the program ends as when the system closes its window. Safe
    // to end here: the event loop ends only after the session manager has had its answer.
    if (!qGuiApp)
        return;
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) { closeBySystem(); });
    // Any other way out of the event loop still resolves a waiting command and closes the connection.
    connect(qGuiApp, &QCoreApplication::aboutToQuit, this, &PeerWindowSwitcher::endProgram);
}

PeerWindowSwitcher::~PeerWindowSwitcher()
{
    // Windows left earlier may still wait for their deferred deletion, which no event loop runs now.
    for (auto &[which, window] : m_windows)
        delete window.data();
}

void PeerWindowSwitcher::registerWindow(PeerWindow which, Factory make)
{
    if (which != PeerWindow::Status && make)
        m_factories[which] = std::move(make);
}

void PeerWindowSwitcher::setMainWindow(QWidget *window)
{
    m_main = window;
}

void PeerWindowSwitcher::setBeforeEnd(std::function<void()> resolve)
{
    m_beforeEnd = std::move(resolve);
}

bool PeerWindowSwitcher::isAvailable(PeerWindow which) const
{
    return which == PeerWindow::Status ? !m_main.isNull() : m_factories.count(which) != 0;
}

QWidget *PeerWindowSwitcher::windowFor(PeerWindow which) const
{
    if (which == PeerWindow::Status)
        return m_main;
    const auto it = m_windows.find(which);
    return it == m_windows.end() ? nullptr : it->second.data();
}

QWidget *PeerWindowSwitcher::shownWindow() const
{
    QWidget *w = windowFor(m_shown);
    return w ? w : m_main.data();
}

void PeerWindowSwitcher::go(QWidget *from, PeerWindow to)
{
    Q_UNUSED(from); // every window but the target is left, whoever asked
    if (m_ending || !isAvailable(to))
        return;
    QWidget *target = windowFor(to);
    if (to == m_shown && target && target->isVisible())
        return;
    if (!target) {
        target = m_factories.at(to)(*this);
        if (!target)
            return;
        m_windows[to] = target;
    }
    // The target is on screen before the others go, so that the program never has no window.
    m_shown = to;
    target->show();
    target->raise();
    target->activateWindow();
    for (auto &[which, window] : m_windows) {
        if (which != to && window)
            closeByCode(window);
    }
    if (to != PeerWindow::Status && m_main)
        m_main->hide();
}

void PeerWindowSwitcher::closeByCode(QWidget *window)
{
    m_closingByCode.insert(window);
    window->close();
    m_closingByCode.remove(window);
    window->deleteLater();
}

bool PeerWindowSwitcher::closingByCode(const QWidget *window) const
{
    return window && m_closingByCode.contains(window);
}

void PeerWindowSwitcher::closeBySystem()
{
    if (m_ending)
        return;
    // A close by code is what the system's close looks like to a window: no question is asked.
    if (QWidget *w = shownWindow())
        w->close();
    if (!m_ending)
        endProgram();
}

void PeerWindowSwitcher::endProgram()
{
    if (m_ending)
        return;
    m_ending = true;
    // The command first: it may still need the connection to delete its request row.
    if (m_beforeEnd)
        m_beforeEnd();
    m_db.close();
    for (auto &[which, window] : m_windows) {
        if (window)
            window->close();
    }
    if (m_main)
        m_main->close();
    emit programEnded();
}
