#include "PeerNavigation.h"

#include "AppInfo.h"
#include "Prompts.h"

#include <QCloseEvent>
#include <QWidget>

QString ExitQuestionText()
{
    return QStringLiteral("Είστε βέβαιοι ότι θέλετε να τερματίσετε την εφαρμογή ") + AppInfo::title() +
           QStringLiteral(" ;");
}

bool ConfirmExit(QWidget *parent)
{
    return Prompts::current().message(parent, AppInfo::title(), ExitQuestionText(), Prompts::Icon::None,
                                      Prompts::Buttons::YesNo) == Prompts::Answer::Yes;
}

bool HandlePeerClose(QWidget *window, QCloseEvent *event, PeerNavigation &navigation)
{
    if (navigation.ending() || navigation.closingByCode(window)) {
        event->accept();
        return true;
    }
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
