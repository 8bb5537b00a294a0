/*
 * Moves a served database forward by one step on each tick, inside one immediate transaction.
 * Clocks of online systems move to the given time, readings of powered points drift toward a
 * centre and now and then jump, and used power inputs fail and recover. Each change of state
 * writes event rows and queues a message. m_centres and m_pinned are filled the first time a point
 * is seen and steer every later drift. m_newMessages holds the ids of messages written here,
 * oldest first, so archiveDelivered can retire all but the newest six.
 */
#include "Motion.h"

#include "ImmediateTransaction.h"
#include "SimTime.h"
#include "SqlCipherEngine.h"
#include "SystemKind.h"

#include <algorithm>

namespace {

constexpr int kRecordEveryTicks = 5;
constexpr std::size_t kNewMessagesKept = 6;
constexpr std::int64_t kRecordBytes = 8;
constexpr std::int64_t kEventBytes = 16;
// Records and events advance the page counters by their sizes; at 4096 bytes a page holds 512
// records or 256 events.
constexpr std::int64_t kPageBytes = 4096;

// Random step size per tick for each point type; unlisted types use 0.1, and type 2 never reaches
// this because drift handles it on its own.
double stepOf(int type)
{
    switch (type) {
    case 0: return 0.15;
    case 1: return 0.4;
    case 3: return 0.05;
    case 4: return 0.8;
    default: return 0.1;
    }
}

// Key for the per-point hashes, e.g. serial S with point 3 gives "S#3".
QString keyOf(const QString &serial, int number)
{
    return serial + QLatin1Char('#') + QString::number(number);
}

} // namespace

Motion::Motion(SqlCipherEngine &engine, std::uint64_t seed) : m_engine(engine), m_random(seed)
{
}

void Motion::tick(std::int64_t now)
{
    // Every step of the tick shares this transaction, and all of them reach the database together
    // at the commit below.
    ImmediateTransaction tx(m_engine);
    ++m_ticks;
    advanceClocks(now);
    // m_ticks is raised before the test, so records are written on ticks 5, 10, 15 and so on.
    movePoints(now, m_ticks % kRecordEveryTicks == 0);
    movePower(now);
    archiveDelivered();
    tx.commit();
}

void Motion::advanceClocks(std::int64_t now)
{
    // A clock the Server never read stays unknown.
    m_engine.execute(QStringLiteral("UPDATE Systems_Current_Condition SET SyCC_Rtc=? WHERE SyCC_Rtc IS NOT NULL AND "
                                    "SyCC_SyI_Serialnumber IN (SELECT SyI_Serialnumber FROM Systems_Info WHERE SyI_Online=1)"),
                     {SimTime::toDateTime(now)});
    // Automatic notification switches itself on and off (2 idle, 3 active).
    if (m_random.chance(0.05)) {
        // Subtracting from 5 swaps the two states in one statement: 2 becomes 3 and 3 becomes 2,
        // and the WHERE leaves every other value alone.
        m_engine.execute(QStringLiteral("UPDATE Systems_Current_Condition SET SyCC_Alarmcondition=5-SyCC_Alarmcondition "
                                        "WHERE SyCC_Alarmcondition IN (2, 3)"),
                         {});
    }
}

void Motion::movePoints(std::int64_t now, bool recordNow)
{
    // The fixed order by serial and point number makes the same seed draw the same numbers for the
    // same points.
    RecordSet rs = m_engine.query(
        QStringLiteral("SELECT SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensortype, SeI_Minlimit, SeI_Maxlimit, "
                       "SeI_Minlimitused, SeI_Maxlimitused, SeI_RecordsTable_Pagebyteswritten, SeI_RecordsTable_Lastpagesn, "
                       "SeCC_Currvalue, SeCC_Outofbounds "
                       "FROM Sensors_Info JOIN Sensors_Current_Condition ON SeCC_SyI_Serialnumber=SeI_SyI_Serialnumber "
                       "AND SeCC_Sensornumber=SeI_Sensornumber JOIN Systems_Info ON SyI_Serialnumber=SeI_SyI_Serialnumber "
                       "WHERE SyI_Online=1 AND SeCC_Notpowered=0 ORDER BY SeI_SyI_Serialnumber, SeI_Sensornumber"),
        {});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        PointState p;
        p.serial = rs.field(0).toString();
        p.number = rs.field(1).toInt();
        p.type = rs.field(2).toInt();
        p.minLimit = rs.field(3).toDouble();
        p.maxLimit = rs.field(4).toDouble();
        p.minUsed = rs.field(5).toBool();
        p.maxUsed = rs.field(6).toBool();
        p.pageBytes = rs.field(7).toInt64();
        p.lastPage = rs.field(8).toInt64();
        p.hasHistory = p.pageBytes > 0 || p.lastPage > 0;
        p.value = rs.field(9).toDouble();
        p.outOfBounds = rs.field(10).toInt() > 0;

        const QString key = keyOf(p.serial, p.number);
        if (!m_pinned.contains(key)) {
            // Decided once, when a point is first seen: a reading equal to a used limit stays
            // fixed. The comparison is made as float, and type 2 points are never fixed. Both
            // hashes are written only here.
            m_pinned.insert(key, p.type != 2 && ((p.maxUsed && float(p.value) == float(p.maxLimit))
                                                 || (p.minUsed && float(p.value) == float(p.minLimit))));
            // With both limits used the reading drifts back to their midpoint, e.g. limits 2 and 8
            // give 5; otherwise it drifts back to its first seen value.
            m_centres.insert(key, p.minUsed && p.maxUsed ? (p.minLimit + p.maxLimit) / 2 : p.value);
        }
        if (!m_pinned.value(key)) {
            const double before = p.value;
            p.value = drift(p);
            const bool out = SystemKind::isOutOfBounds(p.value, p.type, p.minLimit, p.maxLimit, p.minUsed, p.maxUsed);
            if (p.value != before || out != p.outOfBounds) {
                m_engine.execute(QStringLiteral("UPDATE Sensors_Current_Condition SET SeCC_Currvalue=?, SeCC_Outofbounds=? "
                                                "WHERE SeCC_SyI_Serialnumber=? AND SeCC_Sensornumber=?"),
                                 {p.value, out ? 1 : 0, p.serial, p.number});
            }
            // Type 2 logs every change of value; other types log only when the out-of-bounds state
            // flips, with condition 1 on going out and 0 on coming back.
            if (p.type == 2 && p.value != before)
                addPointEvent(p, p.value > 0 ? 0 : 1, now); // an open door is the alarm
            else if (out != p.outOfBounds)
                addPointEvent(p, out ? 1 : 0, now);
            p.outOfBounds = out;
        }
        // Fixed points are recorded as well, so their history shows the value held.
        if (recordNow && p.hasHistory)
            addRecord(p, now);
    }
}

double Motion::drift(const PointState &p)
{
    // A two-state point flips between 0 and 1 with a 2% chance per tick; otherwise it keeps its
    // value.
    if (p.type == 2)
        return m_random.chance(0.02) ? (p.value > 0 ? 0.0 : 1.0) : p.value;
    const double centre = m_centres.value(keyOf(p.serial, p.number));
    const double step = stepOf(p.type);
    // Pulls 8% of the way back to the centre and adds a uniform step in [-step, step). Example:
    // value 10, centre 5 and step 0.15 give 10 - 0.4 ± 0.15, which is 9.45 to 9.75.
    double v = p.value + (centre - p.value) * 0.08 + step * m_random.between(-1, 1);
    if (m_random.chance(0.004)) { // a sudden excursion, so limits are crossed now and then
        // The jump is 80% of the limit span, or of 20 steps when a limit is unused: limits 2 and 8
        // give ±4.8, and step 0.15 without limits gives ±2.4.
        const double span = p.minUsed && p.maxUsed ? p.maxLimit - p.minLimit : step * 20;
        v += (m_random.chance(0.5) ? 1 : -1) * span * 0.8;
    }
    if (p.type == 1)
        v = std::clamp(v, 0.0, 100.0);
    return SystemKind::asStored(v);
}

void Motion::addRecord(const PointState &p, std::int64_t now)
{
    const RecordSet last = m_engine.query(QStringLiteral("SELECT max(Rec_SensRecSN) FROM Records "
                                                         "WHERE Rec_SyI_Serialnumber=? AND Rec_SeI_Sensornumber=?"),
                                          {p.serial, p.number});
    // Record numbers run per point, one above the highest so far, and 1 when the query returns no
    // row.
    const std::int64_t sn = last.isEmpty() ? 1 : last.value(0, 0).toInt64() + 1;
    m_engine.execute(QStringLiteral("INSERT INTO Records (Rec_SyI_Serialnumber, Rec_SeI_Sensornumber, Rec_Datetime, Rec_Value, "
                                    "Rec_Sensortype, Rec_SensRecSN) VALUES (?,?,?,?,?,?)"),
                     {p.serial, p.number, SimTime::toDateTime(now), p.value, p.type, QVariant::fromValue<qint64>(sn)});
    std::int64_t bytes = p.pageBytes + kRecordBytes;
    std::int64_t page = p.lastPage;
    // Example: 4090 bytes plus 8 gives 4098, so the page number rises by one and 2 bytes carry
    // over.
    if (bytes >= kPageBytes) {
        bytes -= kPageBytes;
        ++page;
    }
    m_engine.execute(QStringLiteral("UPDATE Sensors_Info SET SeI_RecordsTable_Pagebyteswritten=?, SeI_RecordsTable_Lastpagesn=? "
                                    "WHERE SeI_SyI_Serialnumber=? AND SeI_Sensornumber=?"),
                     {QVariant::fromValue<qint64>(bytes), QVariant::fromValue<qint64>(page), p.serial, p.number});
}

void Motion::movePower(std::int64_t now)
{
    RecordSet rs = m_engine.query(
        QStringLiteral("SELECT PmCC_SyI_Serialnumber, PmCC_Powernumber, PmCC_Powercondition FROM Powermonitoring_Current_Condition "
                       "JOIN Powermonitoring_Info ON PmI_SyI_Serialnumber=PmCC_SyI_Serialnumber AND PmI_Powernumber=PmCC_Powernumber "
                       "JOIN Systems_Info ON SyI_Serialnumber=PmCC_SyI_Serialnumber "
                       "WHERE SyI_Online=1 AND PmI_Used<>0 ORDER BY PmCC_SyI_Serialnumber, PmCC_Powernumber"),
        {});
    // Rows to flip are chosen from this snapshot before any row is updated, so each decision uses
    // the state as it was read.
    QList<std::size_t> candidates;
    for (std::size_t r = 0; r < rs.rowCount(); ++r) {
        const bool failed = rs.value(r, 2).toInt() > 0;
        // An interruption lasts a few ticks; a new one starts now and then.
        if ((failed && m_random.chance(0.15)) || (!failed && m_random.chance(0.004)))
            candidates.append(r);
    }
    for (const std::size_t r : std::as_const(candidates)) {
        const QString serial = rs.value(r, 0).toString();
        // The new state is the opposite of the one read: a failed input (condition above 0) gets
        // 0, a sound one gets 1, and the same value goes into the fault column.
        const int state = rs.value(r, 2).toInt() > 0 ? 0 : 1;
        m_engine.execute(QStringLiteral("UPDATE Powermonitoring_Current_Condition SET PmCC_Powercondition=?, PmCC_Powerfault=? "
                                        "WHERE PmCC_SyI_Serialnumber=? AND PmCC_Powernumber=?"),
                         {state, state, serial, rs.value(r, 1).toInt()});
        // The condition word of the whole system after the change.
        const RecordSet all = m_engine.query(QStringLiteral("SELECT PmCC_Powernumber, PmCC_Powercondition FROM "
                                                            "Powermonitoring_Current_Condition WHERE PmCC_SyI_Serialnumber=?"),
                                             {serial});
        // Bits 0 to 3 mark failed inputs 1 to 4; bits 4 and 5 count how many of inputs 2 to 4
        // exist, at most 3. Example: inputs 1, 2 and 3 with input 2 failed give 2 | (2 << 4) = 34.
        int word = 0, networks = 0;
        for (std::size_t i = 0; i < all.rowCount(); ++i) {
            const int number = all.value(i, 0).toInt();
            if (number >= 2 && number <= 4)
                ++networks;
            if (number >= 1 && number <= 4 && all.value(i, 1).toInt() > 0)
                word |= 1 << (number - 1);
        }
        word |= std::min(networks, 3) << 4;
        addEvent(serial, 21, word, 0, 0.0, now);
        const RecordSet last = m_engine.query(
            QStringLiteral("SELECT max(PmE_Eventnumber) FROM Powermonitoring_Events WHERE PmE_SyI_Serialnumber=?"), {serial});
        // Message numbers run per system, one above the highest power event; the returned row id
        // is what archiveDelivered later updates.
        const std::int64_t id = m_engine.insert(
            QStringLiteral("INSERT INTO Powermonitoring_Events (PmE_SyI_Serialnumber, PmE_Eventnumber, "
                           "PmE_Eventpowercondition, PmE_Recordeddatetime, PmE_Recipients, PmE_BeforeCounter) "
                           "VALUES (?,?,?,?,1,0)"),
            {serial, QVariant::fromValue<qint64>(last.value(0, 0).toInt64() + 1), word, SimTime::toDateTime(now)},
            QStringLiteral("PmE_Id"));
        m_newMessages.push_back({true, id});
    }
}

void Motion::addPointEvent(const PointState &p, int condition, std::int64_t now)
{
    // Only point numbers up to 20 reach the system log, but every point event still gets a
    // message.
    if (p.number <= 20)
        addEvent(p.serial, p.number, condition, p.type, p.value, now);
    const RecordSet last = m_engine.query(
        QStringLiteral("SELECT max(SeE_Eventnumber) FROM Sensors_Events WHERE SeE_SyI_Serialnumber=?"), {p.serial});
    const std::int64_t id = m_engine.insert(
        QStringLiteral("INSERT INTO Sensors_Events (SeE_SyI_Serialnumber, SeE_Sensornumber, SeE_Eventnumber, "
                       "SeE_Eventtype, SeE_Recordedvalue, SeE_Recordeddatetime, SeE_Recipients, SeE_BeforeCounter) "
                       "VALUES (?,?,?,?,?,?,1,0)"),
        {p.serial, p.number, QVariant::fromValue<qint64>(last.value(0, 0).toInt64() + 1), condition, p.value,
         SimTime::toDateTime(now)},
        QStringLiteral("SeE_Id"));
    m_newMessages.push_back({false, id});
}

// Only systems whose event memory the Server reads (counters above 0) get new log rows.
void Motion::addEvent(const QString &serial, int source, int condition, int sensorType, double value, std::int64_t now)
{
    const RecordSet sys = m_engine.query(QStringLiteral("SELECT SyI_EventsTable_Pagebyteswritten, SyI_EventsTable_Lastpagesn, "
                                                        "(SELECT max(Event_SystemEventSN) FROM Events WHERE Event_SyI_Serialnumber=?) "
                                                        "FROM Systems_Info WHERE SyI_Serialnumber=?"),
                                         {serial, serial});
    if (sys.isEmpty())
        return;
    std::int64_t bytes = sys.value(0, 0).toInt64();
    std::int64_t page = sys.value(0, 1).toInt64();
    if (bytes <= 0 && page <= 0)
        return;
    // Log numbers run per system, one above the highest already in Events.
    m_engine.execute(QStringLiteral("INSERT INTO Events (Event_SyI_Serialnumber, Event_SystemEventSN, Event_EventSource, "
                                    "Event_Datetime, Event_Condition, Event_SeI_Sensortype, Event_Value) VALUES (?,?,?,?,?,?,?)"),
                     {serial, QVariant::fromValue<qint64>(sys.value(0, 2).toInt64() + 1), source, SimTime::toDateTime(now),
                      condition, sensorType, value});
    // Example: 4080 plus 16 reaches 4096, so the page rises by one and the byte count restarts at
    // 0.
    bytes += kEventBytes;
    if (bytes >= kPageBytes) {
        bytes -= kPageBytes;
        ++page;
    }
    m_engine.execute(QStringLiteral("UPDATE Systems_Info SET SyI_EventsTable_Pagebyteswritten=?, SyI_EventsTable_Lastpagesn=? "
                                    "WHERE SyI_Serialnumber=?"),
                     {QVariant::fromValue<qint64>(bytes), QVariant::fromValue<qint64>(page), serial});
}

// The Server moves delivered messages to the archive; the demo's own messages stay new.
void Motion::archiveDelivered()
{
    // With seven messages queued, the oldest one gets 0 recipients and leaves the queue, so six
    // stay new.
    while (m_newMessages.size() > kNewMessagesKept) {
        const auto [power, id] = m_newMessages.front();
        m_newMessages.pop_front();
        m_engine.execute(power ? QStringLiteral("UPDATE Powermonitoring_Events SET PmE_Recipients=0 WHERE PmE_Id=?")
                               : QStringLiteral("UPDATE Sensors_Events SET SeE_Recipients=0 WHERE SeE_Id=?"),
                         {QVariant::fromValue<qint64>(id)});
    }
}
