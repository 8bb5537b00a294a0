#pragma once

#include <QList>
#include <QString>
#include <cstdint>

class DBConnection;

// Request rows that could not be deleted when their command ended (a database locked for longer
// than the command could wait, or the program ending). Left in place, an uncompleted row would be
// carried out by the Server later. Each is remembered in the settings with its database, so it
// survives a restart, and deleted at the next chance: the next refresh, the next start.
namespace LeftRequests {
void remember(const QString &location, std::int64_t key);
QList<std::int64_t> remembered(const QString &location);
// One attempt at every row remembered for this connection's database; those that still cannot
// go stay remembered. Never throws: the next refresh tries again.
void deleteRemembered(DBConnection &db);
} // namespace LeftRequests
