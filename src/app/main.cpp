#include "AppInfo.h"
#include "CommandLineReport.h"
#include "DBConnection.h"
#include "GreekQtTranslator.h"
#include "Mainfrm.h"
#include "SingleInstance.h"
#include "Startup.h"

#include <QApplication>
#include <QFont>

#include <cstdio>

int main(int argc, char *argv[])
{
    // A report from the command line needs no window, and may run next to the monitor.
    const bool report = CommandLineReport::requested(argc, argv);
    if (report)
        CommandLineReport::chooseHeadlessPlatform();

    QApplication app(argc, argv);
    // Qt's own dialogs (print, file, message boxes) speak Greek too.
    GreekQtTranslator::install();
    QApplication::setOrganizationName(AppInfo::organization());
    QApplication::setApplicationName(AppInfo::title());
    QApplication::setFont(QFont(QStringLiteral("Arial"), 9));

    const QStringList arguments = QApplication::arguments().mid(1);
    if (report)
        return CommandLineReport::run(arguments);
    if (!arguments.isEmpty()) {
        std::fprintf(stderr, "unknown argument: %s\n%s\n", arguments.first().toLocal8Bit().constData(),
                     CommandLineReport::usage().toLocal8Bit().constData());
        return CommandLineReport::ExitUsage;
    }

    SingleInstance instance;
    if (!instance.isFirst())
        return 0;

    DBConnection db;
    if (!Startup::connectDatabase(db, nullptr))
        return 0;

    Mainfrm window(db);
    window.show();
    return QApplication::exec();
}
