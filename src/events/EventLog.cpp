#include "EventLog.h"

#include "Colours.h"
#include "DBConnection.h"
#include "Labels.h"
#include "ListDateText.h"
#include "NaiveDateTime.h"
#include "SensorTexts.h"
#include "SinglePrecision.h"

#include <QHash>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

namespace {

// Columns of the log query, in the order it selects them.
enum LogColumn { SequenceColumn, DateColumn, ConditionColumn, TypeColumn, ValueColumn };

// Which unit rule a sensor type follows; every type without a rule of its own reads alike.
std::uint64_t typeCategory(int type)
{
    return type >= SensorType::Temperature && type <= SensorType::PressureMbar ? std::uint64_t(type) : 7;
}

// The reading as the texts round it: single precision, with out-of-range values as infinities.
std::uint32_t singleBits(double value)
{
    const float f = ToSingle(value);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

} // namespace

// Asking Events once per system and source number would take 21 queries a system, and one more
// per point offered for its name. The same list comes from two queries a system: the
// distinct source numbers 1 to 21 that have rows, and the names of all its points 1 to 20. The
// order (systems by location number, stable among equal numbers; points by number, then the power
// inputs) is set here, not by the queries.
QList<EventSourceEntry> ReadEventSources(DBConnection &db)
{
    // A system not in use is shown in no list of the program, its event log included.
    RecordSet systems = db.read(QStringLiteral("SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname FROM Systems_Info "
                                               "WHERE SyI_Used<>0 AND "
                                               "(SyI_EventsTable_Pagebyteswritten>0 OR SyI_EventsTable_Lastpagesn>0)"),
                                {}, {QStringLiteral("SyI_Locationnumber")});
    QList<EventSourceEntry> entries;
    for (systems.moveFirst(); !systems.eof(); systems.moveNext()) {
        const QString serial = systems.field(0).toString();
        const QString systemPart = SystemLabel(systems.field(1).toInt(), systems.field(2).toString()) +
                                   ListLineSeparator();

        std::set<int> sources;
        for (RecordSet rs = db.read(QStringLiteral("SELECT DISTINCT Event_EventSource FROM Events "
                                                   "WHERE Event_SyI_Serialnumber=? AND Event_EventSource BETWEEN 1 AND 21"),
                                    {serial});
             !rs.eof(); rs.moveNext())
            sources.insert(rs.field(0).toInt());
        if (sources.empty())
            continue;

        QHash<int, QString> pointNames;
        if (*sources.begin() <= kLastPointEventSource) {
            for (RecordSet rs = db.read(QStringLiteral("SELECT SeI_Sensornumber, SeI_Sensorname FROM Sensors_Info "
                                                       "WHERE SeI_SyI_Serialnumber=? AND SeI_Sensornumber BETWEEN 1 AND 20"),
                                        {serial});
                 !rs.eof(); rs.moveNext())
                pointNames.insert(rs.field(0).toInt(), rs.field(1).toString());
        }
        for (int source : sources) {
            const QString name = source == kPowerEventSource ? EventTexts::powerSourceName()
                                                             : PointLabel(source, pointNames.value(source));
            entries.append({serial, source, systemPart + name});
        }
    }
    return entries;
}

PowerNames ReadPowerNames(DBConnection &db, const QString &serial)
{
    PowerNames names;
    for (RecordSet rs = db.read(QStringLiteral("SELECT PmI_SyI_Serialnumber, PmI_Powernumber, PmI_Powername "
                                               "FROM Powermonitoring_Info WHERE PmI_SyI_Serialnumber=?"),
                                {serial});
         !rs.eof(); rs.moveNext())
        names.set(rs.field(1).toInt(), rs.field(2).toString());
    return names;
}

EventLog EventLog::read(DBConnection &db, const QString &serial, int source, const QLocale &locale)
{
    EventLog log;
    log.m_source = source;
    log.m_locale = locale;
    if (source >= kPowerEventSource)
        log.m_names = ReadPowerNames(db, serial);
    // The index on (system, running number) gives the rows in log order: no sort afterwards.
    log.m_rows = db.read(QStringLiteral("SELECT Event_SystemEventSN, Event_Datetime, Event_Condition, Event_SeI_Sensortype, "
                                        "Event_Value FROM Events WHERE Event_SyI_Serialnumber=? AND Event_EventSource=? "
                                        "ORDER BY Event_SystemEventSN"),
                         {serial, source});
    return log;
}

int EventLog::condition(std::size_t p) const
{
    return static_cast<int>(m_rows.integerAt(p, ConditionColumn));
}

int EventLog::sensorType(std::size_t p) const
{
    return static_cast<int>(m_rows.integerAt(p, TypeColumn));
}

double EventLog::value(std::size_t p) const
{
    return m_rows.realAt(p, ValueColumn);
}

QDateTime EventLog::moment(std::size_t i) const
{
    const std::size_t p = physical(i);
    if (m_rows.typeAt(p, DateColumn) != DbValue::Type::DateTime)
        return QDateTime();
    return NaiveDateTime::fromSeconds(m_rows.integerAt(p, DateColumn));
}

std::int64_t EventLog::sequenceNumber(std::size_t i) const
{
    return m_rows.integerAt(physical(i), SequenceColumn);
}

QString EventLog::dateText(std::size_t i) const
{
    return ListDateText(moment(i));
}

QString EventLog::description(std::size_t i) const
{
    const std::size_t p = physical(i);
    return EventDescription(m_source, condition(p), sensorType(p), value(p), m_names, m_locale);
}

bool EventLog::isAlarm(std::size_t i) const
{
    return EventIsAlarm(m_source, condition(physical(i)));
}

EventRow EventLog::row(std::size_t i) const
{
    return {dateText(i), description(i), isAlarm(i) ? Colours::darkRedText() : QColor()};
}

std::uint64_t EventLog::descriptionKey(std::size_t i) const
{
    const std::size_t p = physical(i);
    const auto c = static_cast<std::uint32_t>(condition(p));
    if (m_source >= kPowerEventSource)
        return c;
    // Points: only "out of limits or not", the unit rule and the reading (or the door state) matter.
    const int type = sensorType(p);
    const std::uint64_t reading = type == SensorType::Door ? (value(p) > 0 ? 1 : 0) : singleBits(value(p));
    return (std::uint64_t(1) << 63) | (std::uint64_t(c == 1) << 62) | (typeCategory(type) << 32) | reading;
}
