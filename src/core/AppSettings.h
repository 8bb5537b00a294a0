#pragma once

#include <QString>

// The program's one stored setting: where the database is (section "dbinfo", key "dbfile").
namespace AppSettings {
QString databaseLocation();
void setDatabaseLocation(const QString &location);
void removeDatabaseLocation();
// The Server's database next to the program's own folder, as proposed in the Open dialog.
QString defaultDatabaseLocation();
} // namespace AppSettings
