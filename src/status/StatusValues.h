#pragma once

#include <QList>
#include <QString>
#include <cstdint>

class DBConnection;
class DbValue;

// How the main window and the status report read the Server's state columns, so the screen and
// the paper never disagree. Every comparison is on the stored value at its full width: a value
// that is no number, or out of the range a code can take, is unknown and never read as another
// value (2^32 + 1 is not 1).
namespace StatusValues {

// SyI_Online: 1 connected, 0 not, 2 being programmed; anything else is unknown.
enum class Connection { Offline, Online, Programming, Unknown };
Connection ConnectionOf(const DbValue &online);

// SyCC_Alarmcondition: 0 off, 1 on, 2 automatic; any other value is automatic and calling now.
enum class Notification { Off, On, Automatic, AutomaticCalling };
Notification NotificationOf(const DbValue &alarm);

// Yes/No columns (SeCC_Notpowered, SeI_Minlimitused, ...): any non-zero number; the Server writes -1.
bool IsYes(const DbValue &flag);
// Flags read as "greater than zero" (SeCC_Outofbounds, PmCC_Powerfault, PmCC_Powercondition).
bool IsAboveZero(const DbValue &flag);
// The relay switch is on at exactly 1.
bool IsOne(const DbValue &flag);
// The sensor type code; a value that is no whole number within int is an unknown type (-1).
int SensorTypeOf(const DbValue &type);

// A system in use as both read it.
struct SystemInUse {
    QString serial;
    std::int64_t location = 0;
    QString name;
    Connection connection = Connection::Unknown;
    QString softver;
};
// The systems in use, by location number. A serial listed more than once in Systems_Info is
// taken once, from its first row in that order. Throws DbError.
QList<SystemInUse> ReadSystemsInUse(DBConnection &db);
// The same, retried while the database is busy (for reports, which must get through).
QList<SystemInUse> ReadSystemsInUseWhenFree(DBConnection &db);

} // namespace StatusValues
