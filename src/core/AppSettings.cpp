#include "AppSettings.h"

#include "AppInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace {
const QString kKey = QStringLiteral("dbinfo/dbfile");

QSettings store()
{
    return QSettings(AppInfo::organization(), AppInfo::title());
}
} // namespace

QString AppSettings::databaseLocation()
{
    return store().value(kKey, QString()).toString();
}

void AppSettings::setDatabaseLocation(const QString &location)
{
    QSettings s = store();
    s.setValue(kKey, location);
    s.sync();
}

void AppSettings::removeDatabaseLocation()
{
    QSettings s = store();
    s.remove(kKey);
    s.sync();
}

QString AppSettings::defaultDatabaseLocation()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../SORNAVEX SERVER/svdb.db"));
}
