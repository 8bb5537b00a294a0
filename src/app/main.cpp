#include "AppInfo.h"
#include "CommandLineOutputs.h"
#include "DBConnection.h"
#include "Eventsfrm.h"
#include "GreekQtTranslator.h"
#include "Mainfrm.h"
#include "Msgsfrm.h"
#include "PeerWindowSwitcher.h"
#include "Recordsfrm.h"
#include "ShowGraph.h"
#include "SingleInstance.h"
#include "Startup.h"
#include "TerminationSignals.h"

#include <QApplication>
#include <QFont>


#ifdef DUROVUZ_TEST_HOOKS
#include "CommandTexts.h"
#include "TerminalRequest.h"

#include <QTimer>

namespace {
// Test builds only (never in a build without tests): the whole-program tests end the program while
// a command waits for the Server. DUROVUZ_TEST_RENAME_SYSTEM=NAME sends, once the window is filled,
// the rename of the selected system that a double-click on its heading would send.
void startTestCommand(DBConnection &db, Mainfrm &window)
{
    const QString name = qEnvironmentVariable("DUROVUZ_TEST_RENAME_SYSTEM");
    if (name.isEmpty())
        return;
    QTimer::singleShot(0, &window, [&db, &window, name] {
        TerminalRequest(db, window).send(window.selectedSystemSerial(), TerminalRequest::SystemName, name,
                                         CommandTexts::systemNameTitle());
    });
}
} // namespace
#endif

int main(int argc, char *argv[])
{
    // An output of the command line needs no window, and may run next to the monitor.
    const bool commandLine = CommandLine::Outputs::requested(argc, argv);
    if (commandLine)
        CommandLine::Outputs::chooseHeadlessPlatform();

    QApplication app(argc, argv);
    // Qt's own dialogs (print, file, message boxes) speak Greek too.
    GreekQtTranslator::install();
    QApplication::setOrganizationName(AppInfo::organization());
    QApplication::setApplicationName(AppInfo::title());
    QApplication::setFont(QFont(QStringLiteral("Arial"), 9));

    const QStringList arguments = QApplication::arguments().mid(1);
    const CommandLine::Outputs outputs = ProgramOutputs();
    if (commandLine)
        return outputs.run(arguments);
    if (!arguments.isEmpty()) {
        CommandLine::Error(QStringLiteral("unknown argument: %1").arg(arguments.first()));
        CommandLine::Error(outputs.usage());
        return CommandLine::ExitUsage;
    }

    SingleInstance instance;
    if (!instance.isFirst())
        return 0;

    // SIGTERM and SIGINT end the program on its own path. During the start-up questions there is
    // nothing to resolve: the questions are left and the program ends.
    TerminationSignals terminations;
    bool endedAtStart = false;
    QMetaObject::Connection atStart = QObject::connect(&terminations, &TerminationSignals::received, [&endedAtStart] {
        endedAtStart = true;
        QCoreApplication::exit(0);
    });
    // The program ends through PeerWindowSwitcher::endProgram only, never because a window closed.
    QApplication::setQuitOnLastWindowClosed(false);

    DBConnection db;
    if (!Startup::connectDatabase(db, nullptr) || endedAtStart)
        return 0;
    QObject::disconnect(atStart);

    // The peer windows: each is registered here with the factory that makes it when it is gone to,
    // before the main window is made (its buttons are enabled for the registered ones).
    PeerWindowSwitcher navigation(db);
    navigation.registerWindow(PeerWindow::Records, [&db](PeerNavigation &nav) {
        return MakeRecordsWindow(db, nav, ShowGraph);
    });
    navigation.registerWindow(PeerWindow::Events, [&db](PeerNavigation &nav) { return MakeEventsWindow(db, nav); });
    navigation.registerWindow(PeerWindow::Messages, [&db](PeerNavigation &nav) { return MakeMessagesWindow(db, nav); });
    Mainfrm window(db, navigation);
    navigation.setMainWindow(&window);
    navigation.setBeforeEnd([&window] { window.resolveWaitingCommand(); });
    QObject::connect(&navigation, &PeerWindowSwitcher::programEnded, &app, [] { QCoreApplication::exit(0); });
    QObject::connect(&terminations, &TerminationSignals::received, &navigation, &PeerWindowSwitcher::closeBySystem);

    window.show();
#ifdef DUROVUZ_TEST_HOOKS
    startTestCommand(db, window);
#endif
    return QApplication::exec();
}
