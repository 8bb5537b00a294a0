/*
 * Keeps the database location and the list of undeletable request rows in the platform settings
 * store, keyed by the organization and the application title. Every function opens its own
 * QSettings. The writers sync at once, so a later read or another running instance sees the
 * change.
 */
#include "AppSettings.h"

#include "AppInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace {
const QString kKey = QStringLiteral("dbinfo/dbfile");
const QString kLeftRequests = QStringLiteral("dbinfo/leftrequests");

QSettings store()
{
    return QSettings(AppInfo::organization(), AppInfo::title());
}
} // namespace

QString AppSettings::databaseLocation()
{
    // An unset key reads as an empty string, which the command line treats as no database set up.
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

QList<AppSettings::LeftRequest> AppSettings::leftRequests()
{
    QSettings s = store();
    QList<LeftRequest> list;
    const int n = s.beginReadArray(kLeftRequests);
    for (int i = 0; i < n; ++i) {
        s.setArrayIndex(i);
        bool ok = false;
        const std::int64_t key = s.value(QStringLiteral("key")).toLongLong(&ok);
        const QString location = s.value(QStringLiteral("location")).toString();
        // A row whose key is not a number or whose location is empty is dropped without notice.
        if (ok && !location.isEmpty())
            list.append({location, key});
    }
    s.endArray();
    return list;
}

void AppSettings::setLeftRequests(const QList<LeftRequest> &requests)
{
    QSettings s = store();
    // The old array is removed first, so a shorter list leaves no stale entries behind, and an
    // empty list just clears it.
    s.remove(kLeftRequests);
    if (!requests.isEmpty()) {
        s.beginWriteArray(kLeftRequests, static_cast<int>(requests.size()));
        for (int i = 0; i < requests.size(); ++i) {
            s.setArrayIndex(i);
            s.setValue(QStringLiteral("location"), requests[i].location);
            s.setValue(QStringLiteral("key"), QVariant::fromValue<qlonglong>(requests[i].key));
        }
        s.endArray();
    }
    s.sync();
}
