#include "LeftRequests.h"

#include "AppSettings.h"
#include "DBConnection.h"

#include <QFileInfo>
#include <exception>

namespace {
// One spelling per database file, however its path was written.
QString databaseKey(const QString &location)
{
    if (location.contains(QLatin1String("://")))
        return location;
    return QFileInfo(location).absoluteFilePath();
}
} // namespace

void LeftRequests::remember(const QString &location, std::int64_t key)
{
    QList<AppSettings::LeftRequest> list = AppSettings::leftRequests();
    const AppSettings::LeftRequest entry{databaseKey(location), key};
    if (!list.contains(entry)) {
        list.append(entry);
        AppSettings::setLeftRequests(list);
    }
}

QList<std::int64_t> LeftRequests::remembered(const QString &location)
{
    const QString db = databaseKey(location);
    QList<std::int64_t> keys;
    for (const AppSettings::LeftRequest &r : AppSettings::leftRequests()) {
        if (r.location == db)
            keys.append(r.key);
    }
    return keys;
}

void LeftRequests::deleteRemembered(DBConnection &db)
{
    if (!db.isOpen())
        return;
    const QString here = databaseKey(db.location());
    QList<AppSettings::LeftRequest> gone;
    for (const AppSettings::LeftRequest &r : AppSettings::leftRequests()) {
        if (r.location != here)
            continue;
        try {
            db.deleteRequest(r.key);
            gone.append(r);
        } catch (const std::exception &) {
            // Still locked or unreachable: kept for the next refresh.
        }
    }
    if (gone.isEmpty())
        return;
    // Read again: a command may have left another row while this one waited on the database.
    QList<AppSettings::LeftRequest> list = AppSettings::leftRequests();
    list.removeIf([&gone](const AppSettings::LeftRequest &r) { return gone.contains(r); });
    AppSettings::setLeftRequests(list);
}
