/*
 * Inserts event-log rows, sensor message rows and power message rows, and updates a system's
 * event-memory counters, in a fixture database. Each method runs one parameterised statement whose
 * values are listed in the same order as its columns.
 */
#include "FixtureDb.h"

namespace {
// An invalid QDateTime becomes a null QVariant, so a record without a moment is stored as NULL
// rather than as an invalid date.
QVariant nullableMoment(const QDateTime &t)
{
    return t.isValid() ? QVariant(t) : QVariant();
}
} // namespace

void FixtureDb::addEvent(const Event &e)
{
    exec(QStringLiteral("INSERT INTO Events (Event_SyI_Serialnumber, Event_SystemEventSN, Event_EventSource, Event_Datetime, "
                        "Event_Condition, Event_SeI_Sensortype, Event_Value) VALUES (?,?,?,?,?,?,?)"),
         {e.serial, e.sn, e.source, nullableMoment(e.at), e.condition, e.sensorType, e.value});
}

void FixtureDb::setEventMemory(const QString &serial, qint64 pageBytesWritten, qint64 lastPageSn)
{
    // Only the Systems_Info row whose serial matches is changed; with no such row nothing is
    // updated.
    exec(QStringLiteral("UPDATE Systems_Info SET SyI_EventsTable_Pagebyteswritten=?, SyI_EventsTable_Lastpagesn=? "
                        "WHERE SyI_Serialnumber=?"),
         {pageBytesWritten, lastPageSn, serial});
}

void FixtureDb::addSensorMessage(const SensorMessage &m)
{
    exec(QStringLiteral("INSERT INTO Sensors_Events (SeE_SyI_Serialnumber, SeE_Sensornumber, SeE_Eventnumber, SeE_Eventtype, "
                        "SeE_Recordedvalue, SeE_Recordeddatetime, SeE_Recipients, SeE_BeforeCounter) VALUES (?,?,?,?,?,?,?,?)"),
         {m.serial, m.point, m.number, m.eventType, m.value, nullableMoment(m.at), m.recipients, m.beforeCounter});
}

void FixtureDb::addPowerMessage(const PowerMessage &m)
{
    exec(QStringLiteral("INSERT INTO Powermonitoring_Events (PmE_SyI_Serialnumber, PmE_Eventnumber, PmE_Eventpowercondition, "
                        "PmE_Recordeddatetime, PmE_Recipients, PmE_BeforeCounter) VALUES (?,?,?,?,?,?)"),
         {m.serial, m.number, m.condition, nullableMoment(m.at), m.recipients, m.beforeCounter});
}
