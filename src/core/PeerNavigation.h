#pragma once

#include "PeerWindow.h"

#include <QList>
#include <QString>
#include <utility>

class QAction;
class QCloseEvent;
class QMainWindow;
class QMenu;
class QWidget;

// How a peer window leaves itself for another and how it ends the program. The windows see only
// this; main() owns the one implementation, so no window library links another.
class PeerNavigation
{
public:
    virtual ~PeerNavigation() = default;

    // True when that window is part of this build (its navigation button is enabled).
    virtual bool isAvailable(PeerWindow which) const = 0;
    // Leaves `from` and shows `to`: the main window is hidden (its timers and state live on); any
    // other window is closed by code, which asks nothing, and destroyed. Going to the window that is
    // already shown does nothing.
    virtual void go(QWidget *from, PeerWindow to) = 0;
    // True while `window` is being closed by go(): its close handler accepts without asking.
    virtual bool closingByCode(const QWidget *window) const = 0;

    // The program is to end: after the user's Yes, a closing by the system (session end, a
    // termination signal) or the database relocation. A command still waiting for the Server is
    // resolved first; then the connection is closed and the event loop ends.
    virtual void endProgram() = 0;
    virtual bool ending() const = 0;
};

// Asks the exit question (WindowTexts::exitQuestion) (Yes/No, no icon, the application title); true on Yes.
bool ConfirmExit(QWidget *parent);

// The close policy of every peer window, for its closeEvent. A closing by code, or one while the
// program is ending, is accepted quietly. The user's own close request (the close box) asks the
// exit question: Yes ends the program, No keeps the window; a disabled window (a command or a long
// read in progress) refuses it without asking. Any other closing (the system's) ends the program
// without asking. Returns whether the event was accepted.
bool HandlePeerClose(QWidget *window, QCloseEvent *event, PeerNavigation &navigation);
// "Έξοδος": asks the exit question and ends the program on Yes.
void ExitFromMenu(QWidget *window, PeerNavigation &navigation);
// The "Διαχείριση" menu (Diahirisi) every peer window has: the window's own items, each with its
// name and caption, then "Έξοδος" (Terminateprg), which runs ExitFromMenu; `separated` puts a line
// before it.
struct ManagementMenu {
    QMenu *Diahirisi = nullptr;
    QList<QAction *> items;
    QAction *Terminateprg = nullptr;
};
ManagementMenu AddManagementMenu(QMainWindow *window, PeerNavigation &navigation,
                                 const QList<std::pair<const char *, QString>> &items, bool separated);
