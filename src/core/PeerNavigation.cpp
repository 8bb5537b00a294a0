/*
 * Implements the close and exit policy shared by the peer windows on top of PeerNavigation.
 * ConfirmExit asks the question, HandlePeerClose decides a closeEvent, and ExitFromMenu, reached
 * from the management menu's exit action, ends the program through endProgram after a Yes.
 */
#include "PeerNavigation.h"

#include "AppInfo.h"
#include "Prompts.h"
#include "WindowLook.h"
#include "WindowTexts.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

bool ConfirmExit(QWidget *parent)
{
    return Prompts::current().message(parent, AppInfo::title(), WindowTexts::exitQuestion(), Prompts::Icon::None,
                                      Prompts::Buttons::YesNo) == Prompts::Answer::Yes;
}

bool HandlePeerClose(QWidget *window, QCloseEvent *event, PeerNavigation &navigation)
{
    // A close that belongs to ending or to go() must neither ask the question nor call endProgram
    // again.
    if (navigation.ending() || navigation.closingByCode(window)) {
        event->accept();
        return true;
    }
    // Only a spontaneous close, one coming from outside the program, can ask the question. Any
    // other close that gets this far ends the program without asking.
    if (event->spontaneous()) {
        // A disabled window takes no user input, its close box included: ending now would pull the
        // connection from under the work in progress.
        if (!window->isEnabled() || !ConfirmExit(window)) {
            event->ignore();
            return false;
        }
    }
    navigation.endProgram();
    event->accept();
    return true;
}

void ExitFromMenu(QWidget *window, PeerNavigation &navigation)
{
    if (ConfirmExit(window))
        navigation.endProgram();
}

ManagementMenu AddManagementMenu(QMainWindow *window, PeerNavigation &navigation,
                                 const QList<std::pair<const char *, QString>> &items, bool separated)
{
    ManagementMenu menu;
    menu.Diahirisi = Named(window->menuBar()->addMenu(WindowTexts::managementMenu()), "Diahirisi");
    for (const auto &[name, caption] : items)
        menu.items << Named(menu.Diahirisi->addAction(caption), name);
    if (separated)
        menu.Diahirisi->addSeparator();
    menu.Terminateprg = Named(menu.Diahirisi->addAction(WindowTexts::exitItem()), "Terminateprg");
    // The window is the connection's context, so the handler is dropped along with the window. The
    // navigation is captured by reference.
    QObject::connect(menu.Terminateprg, &QAction::triggered, window,
                     [window, &navigation] { ExitFromMenu(window, navigation); });
    return menu;
}
