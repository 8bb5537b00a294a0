#pragma once

#include "PeerNavigation.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <map>

class DBConnection;
class QWidget;

// The program's navigation between its four peer windows, and its one way to end.
//
// main() makes it first, registers a factory for every peer window of the build, then makes the
// main window with it and hands that over (setMainWindow). The main window is hidden when left and
// never destroyed while the program runs; any other window is made on demand when gone to, and
// closed by code and destroyed when left.
//
// Ending: endProgram() resolves a command still waiting for the Server (setBeforeEnd), closes
// DBConnection, closes the windows quietly and emits programEnded(). It never ends the event loop
// itself: main() does, so a window used on its own (in tests) never stops later event loops.
class PeerWindowSwitcher final : public QObject, public PeerNavigation
{
    Q_OBJECT

public:
    using Factory = std::function<QWidget *(PeerNavigation &)>;

    explicit PeerWindowSwitcher(DBConnection &db, QObject *parent = nullptr);
    ~PeerWindowSwitcher() override;

    // Register every window before the main window is made: its navigation buttons are enabled
    // from isAvailable().
    void registerWindow(PeerWindow which, Factory make);
    void setMainWindow(QWidget *window);
    // Resolves a command still waiting for the Server; may run the event loop meanwhile.
    void setBeforeEnd(std::function<void()> resolve);

    // The system ends the program (end of the desktop session, SIGTERM, SIGINT): the shown window is
    // closed as the system closes a window, which ends the program without asking.
    void closeBySystem();
    // The window shown now (the main window when nothing else is).
    QWidget *shownWindow() const;
    PeerWindow shown() const { return m_shown; }

    bool isAvailable(PeerWindow which) const override;
    void go(QWidget *from, PeerWindow to) override;
    bool closingByCode(const QWidget *window) const override;
    void endProgram() override;
    bool ending() const override { return m_ending; }

signals:
    // The connection is closed and every window closed: the event loop is to end now.
    void programEnded();

private:
    QWidget *windowFor(PeerWindow which) const;
    void closeByCode(QWidget *window);

    DBConnection &m_db;
    QPointer<QWidget> m_main;
    std::map<PeerWindow, Factory> m_factories;
    std::map<PeerWindow, QPointer<QWidget>> m_windows; // the other windows while they exist
    QSet<const QWidget *> m_closingByCode;
    std::function<void()> m_beforeEnd;
    PeerWindow m_shown = PeerWindow::Status;
    bool m_ending = false;
};
