#pragma once

#include <QList>
#include <QString>
#include <cstdint>

// The program's stored settings: where the database is (section "dbinfo", key "dbfile"), and next to
// it the request rows that could not be deleted yet.
namespace AppSettings {
QString databaseLocation();
void setDatabaseLocation(const QString &location);
void removeDatabaseLocation();
// The Server's database next to the program's own folder, as proposed in the Open dialog.
QString defaultDatabaseLocation();

// A Terminal_Requests row the program could not delete: its database and its key. Kept until the
// row is gone, so that neither a locked database nor a restart lets the Server act on it later.
struct LeftRequest {
    QString location;
    std::int64_t key = 0;
    friend bool operator==(const LeftRequest &, const LeftRequest &) = default;
};
QList<LeftRequest> leftRequests();
void setLeftRequests(const QList<LeftRequest> &requests);
} // namespace AppSettings
