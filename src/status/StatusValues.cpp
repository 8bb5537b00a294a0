/*
 * Turns raw Server column values into the shared status codes and reads the list of systems in
 * use. Each decoder asks DbValue for a number or an integer and maps an empty result to the
 * unknown or false case. systemsOf walks one result set from its first row and keeps the first row
 * of each serial. The two public readers run the same query and differ only in the DBConnection
 * call they use.
 */
#include "StatusValues.h"

#include "DBConnection.h"
#include "DbValue.h"

#include <QSet>

namespace StatusValues {

namespace {
const QString kSystemsSql = QStringLiteral("SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname, SyI_Online, "
                                           "SyI_Softver FROM Systems_Info WHERE SyI_Used<>0");
const QStringList kByLocation = {QStringLiteral("SyI_Locationnumber")};

// Rows arrive in the order kByLocation asks for, so a duplicated serial keeps the row that comes
// first in that order. The reserve can overshoot when duplicates are skipped.
QList<SystemInUse> systemsOf(RecordSet rs)
{
    // Column positions follow the SELECT list in kSystemsSql, so reordering one without the other
    // reads the wrong columns.
    enum { Serial, Location, Name, Online, Softver };
    QList<SystemInUse> systems;
    systems.reserve(rs.recordCount());
    QSet<QString> seen;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        SystemInUse s;
        s.serial = rs.field(Serial).toString();
        if (seen.contains(s.serial))
            continue;
        seen.insert(s.serial);
        s.location = rs.field(Location).toInt64();
        s.name = rs.field(Name).toString();
        s.connection = ConnectionOf(rs.field(Online));
        s.softver = rs.field(Softver).toString();
        systems.append(s);
    }
    return systems;
}
} // namespace

Connection ConnectionOf(const DbValue &online)
{
    const std::optional<std::int64_t> v = online.toInteger();
    if (!v)
        return Connection::Unknown;
    switch (*v) {
    case 0: return Connection::Offline;
    case 1: return Connection::Online;
    case 2: return Connection::Programming;
    default: return Connection::Unknown;
    }
}

Notification NotificationOf(const DbValue &alarm)
{
    const std::optional<std::int64_t> v = alarm.toInteger();
    // A value that is no integer gives an empty optional, which equals none of 0, 1 or 2. It
    // therefore falls through to AutomaticCalling, as 3 or -1 do.
    if (v == 0)
        return Notification::Off;
    if (v == 1)
        return Notification::On;
    if (v == 2)
        return Notification::Automatic;
    return Notification::AutomaticCalling;
}

bool IsYes(const DbValue &flag)
{
    const std::optional<double> v = flag.toNumber();
    return v && *v != 0;
}

bool IsAboveZero(const DbValue &flag)
{
    const std::optional<double> v = flag.toNumber();
    return v && *v > 0;
}

bool IsOne(const DbValue &flag)
{
    // An integer compares exactly; a double only equals 1 when it is 1.
    const std::optional<double> v = flag.toNumber();
    return v && *v == 1;
}

int SensorTypeOf(const DbValue &type)
{
    // A fraction, a text or a value outside int gives an empty optional, which is read as -1.
    return type.toIntInRange().value_or(-1);
}

QList<SystemInUse> ReadSystemsInUse(DBConnection &db)
{
    return systemsOf(db.read(kSystemsSql, {}, kByLocation));
}

QList<SystemInUse> ReadSystemsInUseWhenFree(DBConnection &db)
{
    return systemsOf(db.readWhenFree(kSystemsSql, {}, kByLocation));
}

} // namespace StatusValues
