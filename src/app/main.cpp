#include "AppInfo.h"
#include "DBConnection.h"
#include "Mainfrm.h"
#include "SingleInstance.h"
#include "Startup.h"

#include <QApplication>
#include <QFont>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(AppInfo::organization());
    QApplication::setApplicationName(AppInfo::title());
    QApplication::setFont(QFont(QStringLiteral("Arial"), 9));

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
