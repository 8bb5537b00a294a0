/*
 * Fills an empty monitoring database with demo systems whose every time is placed relative to the
 * "now" given to the constructor. build() picks the showcase or the uniform layout, then writes
 * each system inside one immediate transaction. writeSystem() writes the unit rows and each point
 * through writePoint(), which in turn writes the point's history through writeRecords() and
 * recordValue(). writeSystem() then writes powers, faults, the event log from eventsOf() and the
 * messages. One cached records statement is shared across points and must be finalized before the
 * commit. The running totals in m_summary are what build() returns.
 */
#include "DemoBuilder.h"

#include "DbError.h"
#include "ImmediateTransaction.h"
#include "SimTime.h"
#include "SqlCipherEngine.h"
#include "SystemKind.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86400;
// Bytes one record and one event take in the units' memory pages, for the memory counters.
constexpr std::int64_t kRecordBytes = 8;
constexpr std::int64_t kEventBytes = 16;
constexpr std::int64_t kPageBytes = 4096;

using Point = DemoBuilder::Point;
using Power = DemoBuilder::Power;
using Message = DemoBuilder::Message;
using PowerMessage = DemoBuilder::PowerMessage;
using Fault = DemoBuilder::Fault;

// Width of a typical reading range per sensor type. recordValue() scales its swing and its spikes
// by it, and eventsOf() uses it to place out-of-limit values; types not listed, type 2 among them,
// get 5.
double typicalSpan(int type)
{
    switch (type) {
    case 0: return 10.0;
    case 1: return 30.0;
    case 3: return 4.0;
    case 4: return 60.0;
    default: return 5.0;
    }
}

// A point of a type with the limits a fitter would set for it.
Point typicalPoint(int number, const QString &name, int type)
{
    // The number, name and type are set first; the switch then gives limits and a current value
    // per type, and an unknown type keeps zero limits with a value of 12.
    Point p{.number = number, .name = name, .type = type};
    switch (type) {
    case 0: p.minLimit = 2; p.maxLimit = 8; p.value = 4.5; break;
    case 1: p.minLimit = 30; p.maxLimit = 70; p.value = 55; break;
    case 2: p.value = 1; break;
    case 3: p.minLimit = 1.5; p.maxLimit = 12; p.value = 8.2; break;
    case 4: p.minLimit = 950; p.maxLimit = 1050; p.value = 1013; break;
    default: p.value = 12; break;
    }
    // Only types 0, 1, 3 and 4 get both limits enabled; type 2 and any type above 4 have none, so
    // their history follows the plain value.
    p.minUsed = p.maxUsed = type != 2 && type <= 4;
    // Limits and value are kept in their stored form, the same form recordValue() and eventsOf()
    // compute with.
    p.minLimit = SystemKind::asStored(p.minLimit);
    p.maxLimit = SystemKind::asStored(p.maxLimit);
    p.value = SystemKind::asStored(p.value);
    return p;
}

// Replaces a point's limits, limit flags and current value, storing each number the way
// typicalPoint() does, so a showcase entry can start from the defaults.
Point limits(Point p, double low, double high, bool lowUsed, bool highUsed, double value)
{
    p.minLimit = SystemKind::asStored(low);
    p.maxLimit = SystemKind::asStored(high);
    p.minUsed = lowUsed;
    p.maxUsed = highUsed;
    p.value = SystemKind::asStored(value);
    return p;
}

// True is written as -1 and false as 0 in the database's flag columns.
QVariant yesNo(bool v)
{
    return v ? -1 : 0;
}

// Memory counters of a unit: bytes written in the last page and the number of that page.
std::pair<std::int64_t, std::int64_t> memoryCounters(std::int64_t items, std::int64_t itemBytes)
{
    const std::int64_t bytes = items * itemBytes;
    return {bytes % kPageBytes, bytes / kPageBytes};
}

} // namespace

// The random source is seeded from the options; m_now anchors every record, event and message time
// written later.
DemoBuilder::DemoBuilder(SqlCipherEngine &engine, const DemoOptions &options, std::int64_t nowSeconds)
    : m_engine(engine), m_options(options), m_now(nowSeconds), m_random(options.seed)
{
}

// Covers a build that threw before build() finalized the cached statement; finalizing a null
// statement does nothing in SQLite.
DemoBuilder::~DemoBuilder()
{
    sqlite3_finalize(m_recordInsert);
}

// The uniform layout is used as soon as the systems or points option is positive; otherwise the
// fixed showcase is written.
DemoBuilder::Summary DemoBuilder::build()
{
    const QList<System> systems = m_options.uniformLayout() ? uniform(m_options) : showcase();
    // One transaction without syncing: a million records then take seconds, not minutes.
    m_engine.executeScript(QStringLiteral("PRAGMA synchronous = OFF;"));
    {
        // Everything is written in a single transaction. If any insert throws, the transaction
        // object rolls the whole build back, so no half-filled database is left.
        ImmediateTransaction tx(m_engine);
        for (qsizetype i = 0; i < systems.size(); ++i)
            writeSystem(systems[i], i == 0);
        // Finalized before the commit so no prepared statement is left open on the connection. It
        // is reset to null so the destructor does not finalize it a second time.
        sqlite3_finalize(m_recordInsert);
        m_recordInsert = nullptr;
        tx.commit();
    }
    // Restores full syncing once the bulk write is committed.
    m_engine.executeScript(QStringLiteral("PRAGMA synchronous = FULL;"));
    return m_summary;
}

void DemoBuilder::writeSystem(const System &s, bool firstSystem)
{
    // The system row goes first; writeEventLog() later updates this row's event counters, so it
    // must already exist.
    m_engine.execute(QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname, SyI_Model, "
                                    "SyI_Softver, SyI_Used, SyI_Online) VALUES (?,?,?,?,?,?,?)"),
                     {s.serial, s.location, s.name, s.model, s.softver, yesNo(s.used), s.online});
    // The unit's clock is shown as "now" only when it is known; otherwise the column is left NULL.
    m_engine.execute(QStringLiteral("INSERT INTO Systems_Current_Condition (SyCC_SyI_Serialnumber, SyCC_Alarmcondition, "
                                    "SyCC_RelayBcondition, SyCC_Rtc) VALUES (?,?,?,?)"),
                     {s.serial, s.alarm, s.relay, s.clockKnown ? QVariant(SimTime::toDateTime(m_now)) : QVariant()});
    ++m_summary.systems;
    for (qsizetype i = 0; i < s.points.size(); ++i)
        writePoint(s, s.points[i], firstSystem && i == 0 && m_options.recordsPoint >= 0);
    for (const Power &p : s.powers) {
        m_engine.execute(QStringLiteral("INSERT INTO Powermonitoring_Info (PmI_SyI_Serialnumber, PmI_Powernumber, PmI_Powername, "
                                        "PmI_Used) VALUES (?,?,?,?)"),
                         {s.serial, p.number, p.name, p.used});
        m_engine.execute(QStringLiteral("INSERT INTO Powermonitoring_Current_Condition (PmCC_SyI_Serialnumber, PmCC_Powernumber, "
                                        "PmCC_Powercondition, PmCC_Powerfault) VALUES (?,?,?,?)"),
                         {s.serial, p.number, p.condition, p.fault});
    }
    for (const Fault &f : s.faults) {
        m_engine.execute(QStringLiteral("INSERT INTO Systems_Faults (SyF_SyI_Serialnumber, SyF_Faulttype, SyF_Faultinfo) "
                                        "VALUES (?,?,?)"),
                         {s.serial, f.type, f.info});
    }
    // Events and messages come after points and powers, and both take their times from m_now.
    writeEventLog(s);
    writeMessages(s);
}

void DemoBuilder::writePoint(const System &s, const Point &p, bool recordsOverride)
{
    // A point may force its out-of-bounds flag; -1 lets SystemKind decide from the value, the type
    // and the enabled limits.
    const int outOfBounds = p.outOfBounds >= 0
                                ? p.outOfBounds
                                : SystemKind::isOutOfBounds(p.value, p.type, p.minLimit, p.maxLimit, p.minUsed, p.maxUsed);
    std::int64_t count = 0;
    // With the override, even a recordsPoint of 0 is used, so that point gets no records at all. A
    // point without history also gets 0.
    if (recordsOverride)
        count = m_options.recordsPoint;
    else if (p.history)
        count = std::max<std::int64_t>(1, std::int64_t(m_options.days) * kDay / (m_options.intervalMinutes * kMinute));
    // The memory counters are derived from the number of records actually written, so they match
    // the Records table.
    const auto [pageBytes, lastPage] = memoryCounters(count, kRecordBytes);
    m_engine.execute(QStringLiteral("INSERT INTO Sensors_Info (SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensorname, "
                                    "SeI_Sensortype, SeI_Used, SeI_Minlimit, SeI_Maxlimit, SeI_Minlimitused, SeI_Maxlimitused, "
                                    "SeI_RecordsTable_Pagebyteswritten, SeI_RecordsTable_Lastpagesn) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                     {s.serial, p.number, p.name, p.type, p.used, p.minLimit, p.maxLimit, yesNo(p.minUsed), yesNo(p.maxUsed),
                      QVariant::fromValue<qint64>(pageBytes), QVariant::fromValue<qint64>(lastPage)});
    m_engine.execute(QStringLiteral("INSERT INTO Sensors_Current_Condition (SeCC_SyI_Serialnumber, SeCC_Sensornumber, "
                                    "SeCC_Currvalue, SeCC_Outofbounds, SeCC_Notpowered) VALUES (?,?,?,?,?)"),
                     {s.serial, p.number, p.value, outOfBounds, yesNo(p.notPowered)});
    ++m_summary.points;
    // writeRecords() is skipped for an empty history, and it returns the number of rows it added.
    if (count > 0)
        m_summary.records += writeRecords(s.serial, p, count);
}

std::int64_t DemoBuilder::writeRecords(const QString &serial, const Point &p, std::int64_t count)
{
    sqlite3 *db = m_engine.handle();
    // Prepared once on first use and reused for every point of every system, since this loop can
    // insert millions of rows.
    if (!m_recordInsert) {
        static const char sql[] = "INSERT INTO Records (Rec_SyI_Serialnumber, Rec_SeI_Sensornumber, Rec_Datetime, Rec_Value, "
                                  "Rec_Sensortype, Rec_SensRecSN) VALUES (?,?,?,?,?,?)";
        if (sqlite3_prepare_v2(db, sql, -1, &m_recordInsert, nullptr) != SQLITE_OK)
            throw DbError(DbError::Kind::Statement, QString::fromUtf8(sqlite3_errmsg(db)));
    }
    // Kept alive for the whole loop because it is bound with SQLITE_STATIC, which does not copy
    // the bytes.
    const QByteArray serialText = serial.toUtf8();
    const std::int64_t step = std::int64_t(m_options.intervalMinutes) * kMinute;
    // The newest record sits on the last whole interval at or before now. Example: with a 900 s
    // step and now = 1000, newest = 900.
    const std::int64_t newest = m_now - m_now % step;
    // Passed with its full length to sqlite3_bind_text, so no terminating zero is needed.
    char when[19];
    for (std::int64_t i = 0; i < count; ++i) {
        // Record i = count-1 falls on `newest`, and each earlier record lies one step further
        // back; i = 0 is the oldest.
        const std::int64_t at = newest - (count - 1 - i) * step;
        // With olderType set, the first count/2 records carry the older sensor type. Example: 336
        // of 672.
        const int type = (p.olderType >= 0 && i < count / 2) ? p.olderType : p.type;
        // The newest record repeats the current reading, so the history ends where the point
        // stands now, unless its type was replaced by the older one.
        const double value = i == count - 1 && type == p.type ? p.value : recordValue(p, type, at);
        SimTime::formatStorage(at, when);
        // The statement is reset before rebinding because it was stepped on the previous row.
        sqlite3_reset(m_recordInsert);
        sqlite3_bind_text(m_recordInsert, 1, serialText.constData(), int(serialText.size()), SQLITE_STATIC);
        sqlite3_bind_int(m_recordInsert, 2, p.number);
        sqlite3_bind_text(m_recordInsert, 3, when, int(sizeof when), SQLITE_STATIC);
        sqlite3_bind_double(m_recordInsert, 4, value);
        sqlite3_bind_int(m_recordInsert, 5, type);
        // The per-point record serial number starts at 1.
        sqlite3_bind_int64(m_recordInsert, 6, i + 1);
        if (sqlite3_step(m_recordInsert) != SQLITE_DONE)
            throw DbError(DbError::Kind::Statement, QString::fromUtf8(sqlite3_errmsg(db)));
    }
    return count;
}

double DemoBuilder::recordValue(const Point &p, int type, std::int64_t at)
{
    // Type 2 readings are 1 most of the time and 0 about 6% of the time.
    if (type == 2)
        return m_random.chance(0.06) ? 0.0 : 1.0;
    // One sine cycle per day, rising from 5 at whole multiples of kDay to a peak of 6.5 a quarter
    // day later.
    if (type != p.type) // an older sensor of another kind: a plain temperature
        return SystemKind::asStored(5.0 + 1.5 * std::sin(2 * std::numbers::pi * double(at % kDay) / kDay));
    // A reading resting on its limit shows up again and again in the history.
    const bool onLimit = (p.maxUsed && float(p.value) == float(p.maxLimit)) || (p.minUsed && float(p.value) == float(p.minLimit));
    // About 5% of records then repeat the exact current value instead of the daily curve.
    if (onLimit && m_random.chance(0.05))
        return p.value;
    const double span = typicalSpan(type);
    double centre = p.value;
    double amplitude = span * 0.1;
    // With both limits the curve centres between them and swings a quarter of their distance.
    // Example: limits 2 and 8 give centre 5, amplitude 1.5, so 3.5 to 6.5 before noise.
    if (p.minUsed && p.maxUsed) {
        centre = (p.minLimit + p.maxLimit) / 2;
        amplitude = (p.maxLimit - p.minLimit) * 0.25;
    } else if (p.maxUsed) {
        centre = p.maxLimit - span * 0.4;
        amplitude = span * 0.2;
    } else if (p.minUsed) {
        centre = p.minLimit + span * 0.4;
        amplitude = span * 0.2;
    }
    // Noise of up to ±30% of the amplitude is added on top of the daily sine.
    double v = centre + amplitude * std::sin(2 * std::numbers::pi * double(at % kDay) / kDay)
               + amplitude * 0.3 * m_random.between(-1, 1);
    // About 1.5% of records jump 20–80% of the amplitude past a limit. With both limits the side
    // is picked at random; with no limits nothing changes.
    if (m_random.chance(0.015)) { // now and then a door left open or a failing compressor
        if (p.maxUsed && (!p.minUsed || m_random.chance(0.5)))
            v = p.maxLimit + amplitude * m_random.between(0.2, 0.8);
        else if (p.minUsed)
            v = p.minLimit - amplitude * m_random.between(0.2, 0.8);
    }
    // Type 1 readings are clamped to 0–100.
    if (type == 1)
        v = std::clamp(v, 0.0, 100.0);
    return SystemKind::asStored(v);
}

QList<DemoBuilder::Event> DemoBuilder::eventsOf(const System &s) const
{
    QList<Event> events;
    // A days option below 1 is treated as one day, so the events still fall in a nonzero span.
    const std::int64_t span = std::max(1, m_options.days) * kDay;
    bool otherConditionShown = false;
    for (const Point &p : s.points) {
        // Points numbered above 20 are left out of the event log; source number 21 is used for
        // power events.
        if (p.number > 20)
            continue;
        for (int k = 0; k < 3; ++k) {
            // Three episodes at 3/4, 2/4 and 1/4 of the span before now. They are offset by 7
            // minutes per point number so points do not coincide. Example: 7 days, k = 0, point 2
            // gives now − 453600 s + 840 s.
            const std::int64_t at = m_now - span * (3 - k) / 4 + p.number * 7 * kMinute;
            // Type 2 goes to condition 1 with value 0, then back to condition 0 with value 1, 4–6
            // minutes later.
            if (p.type == 2) {
                events.append({at, p.number, 1, 2, 0.0});
                events.append({at + 4 * kMinute + k * kMinute, p.number, 0, 2, 1.0});
            } else if (p.maxUsed || p.minUsed) {
                // The excursion lies 15% of the type's span past the upper limit when one is
                // enabled, else past the lower; the return value is the midpoint of both limits or
                // else the current value.
                const double out = p.maxUsed ? p.maxLimit + typicalSpan(p.type) * 0.15 : p.minLimit - typicalSpan(p.type) * 0.15;
                const double back = p.maxUsed && p.minUsed ? (p.minLimit + p.maxLimit) / 2 : p.value;
                events.append({at, p.number, 1, p.type, SystemKind::asStored(out)});
                events.append({at + 35 * kMinute, p.number, 0, p.type, SystemKind::asStored(back)});
                // Only one event per system carries condition 2.
                if (!otherConditionShown) {
                    // Only 1 means "out of limits"; any other value reads as within them.
                    events.append({at + 50 * kMinute, p.number, 2, p.type, SystemKind::asStored(back)});
                    otherConditionShown = true;
                }
            } else if (k == 0) {
                events.append({at, p.number, 0, p.type, p.value});
            }
        }
    }
    // Power source: bit 0 the own supply, bits 1-3 the networks, bits 4-5 how many networks.
    int networks = 0;
    // Every power other than number 1 counts as a network. Example: powers 1, 2 and 3 give 2
    // networks and a base of 32.
    for (const Power &p : s.powers)
        networks += p.number > 1 ? 1 : 0;
    const int base = networks << 4;
    // The own supply and then each network are raised and cleared in turn. When there are at least
    // two networks, all of them are raised at once at the end. Example: with 2 networks the words
    // are 33, 32, 34, 32, 36, 32, 39, 32.
    QList<int> words = {base | 1, base};
    for (int k = 1; k <= networks; ++k)
        words << (base | (1 << k)) << base;
    if (networks >= 2)
        words << (base | 1 | 2 | 4) << base;
    for (qsizetype i = 0; i < words.size(); ++i) {
        // The words are spread evenly over the span, with each clearing word placed 20 minutes
        // after its even slot. Example: 8 words use slots of span/9.
        const std::int64_t at = m_now - span + span * (i + 1) / (words.size() + 1) + (i % 2) * 20 * kMinute;
        events.append({at, 21, words[i], 0, 0.0});
    }
    // A stable sort, so events with equal times keep the order they were appended in.
    std::stable_sort(events.begin(), events.end(), [](const Event &a, const Event &b) { return a.at < b.at; });
    // The newest event is dated 10 minutes before the one before it, so the list ends out of time
    // order while its serial numbers still rise.
    if (s.newestEventDatedEarlier && events.size() >= 2) {
        // The unit's clock was set back: the newest event carries an earlier time.
        events.last().at = events[events.size() - 2].at - 10 * kMinute;
    }
    return events;
}

void DemoBuilder::writeEventLog(const System &s)
{
    // A system with no event log writes neither events nor event counters.
    if (s.eventLog == EventLog::None)
        return;
    const QList<Event> events = eventsOf(s);
    for (qsizetype i = 0; i < events.size(); ++i) {
        const Event &e = events[i];
        m_engine.execute(QStringLiteral("INSERT INTO Events (Event_SyI_Serialnumber, Event_SystemEventSN, Event_EventSource, "
                                        "Event_Datetime, Event_Condition, Event_SeI_Sensortype, Event_Value) VALUES (?,?,?,?,?,?,?)"),
                         {s.serial, QVariant::fromValue<qint64>(i + 1), e.source, SimTime::toDateTime(e.at), e.condition,
                          e.sensorType, e.value});
    }
    m_summary.events += events.size();
    // An unread log still writes its events but leaves the counters in Systems_Info untouched.
    // Example for a kept log: 30 events × 16 bytes = 480 bytes in page 0.
    if (s.eventLog == EventLog::Kept) {
        const auto [pageBytes, lastPage] = memoryCounters(events.size(), kEventBytes);
        m_engine.execute(QStringLiteral("UPDATE Systems_Info SET SyI_EventsTable_Pagebyteswritten=?, SyI_EventsTable_Lastpagesn=? "
                                        "WHERE SyI_Serialnumber=?"),
                         {QVariant::fromValue<qint64>(pageBytes), QVariant::fromValue<qint64>(lastPage), s.serial});
    }
}

QVariant DemoBuilder::timeAgo(std::int64_t agoSeconds) const
{
    // A negative age stands for an unknown time and is written as NULL; otherwise the time is
    // counted back from m_now.
    return agoSeconds < 0 ? QVariant() : QVariant(SimTime::toDateTime(m_now - agoSeconds));
}

void DemoBuilder::writeMessages(const System &s)
{
    // Sensor messages and power messages are each numbered from 1 per system.
    int number = 0;
    for (const Message &m : s.messages) {
        m_engine.execute(QStringLiteral("INSERT INTO Sensors_Events (SeE_SyI_Serialnumber, SeE_Sensornumber, SeE_Eventnumber, "
                                        "SeE_Eventtype, SeE_Recordedvalue, SeE_Recordeddatetime, SeE_Recipients, SeE_BeforeCounter) "
                                        "VALUES (?,?,?,?,?,?,?,?)"),
                         {s.serial, m.point, ++number, m.eventType, SystemKind::asStored(m.value), timeAgo(m.agoSeconds),
                          m.recipients, m.beforeCounter});
    }
    number = 0;
    for (const PowerMessage &m : s.powerMessages) {
        m_engine.execute(QStringLiteral("INSERT INTO Powermonitoring_Events (PmE_SyI_Serialnumber, PmE_Eventnumber, "
                                        "PmE_Eventpowercondition, PmE_Recordeddatetime, PmE_Recipients, PmE_BeforeCounter) "
                                        "VALUES (?,?,?,?,?,?)"),
                         {s.serial, ++number, m.condition, timeAgo(m.agoSeconds), m.recipients, m.beforeCounter});
    }
    // The summary counts both kinds of message together.
    m_summary.messages += s.messages.size() + s.powerMessages.size();
}

// Every case the monitor shows, one system per theme; location numbers give the list order.
QList<DemoBuilder::System> DemoBuilder::showcase()
{
    // Each system below is built from typicalPoint() defaults and then adjusted field by field for
    // its case.
    QList<System> systems;

    // Standard unit (old firmware, the delay is asked): own supply only, only a battery warning.
    System s1{.serial = QStringLiteral("SVX-1001"), .location = 1, .name = QStringLiteral("Ψυγείο 1"),
                  .model = QStringLiteral("SORNAVEX-K1"), .softver = QStringLiteral("1.14"), .alarm = 1};
    // Point 2 has only its upper limit enabled and a reading of 85.2 above 80, so it starts out of
    // limits.
    s1.points = {typicalPoint(1, QStringLiteral("Θάλαμος συντήρησης"), 0),
                 limits(typicalPoint(2, QString(), 1), 40, 80, false, true, 85.2),
                 typicalPoint(3, QStringLiteral("Πόρτα ψυγείου"), 2)};
    // Only the limit flag is set; the point keeps no history, so writePoint() gives it no records.
    s1.points[2].maxUsed = true; // a door never shows limits, even when marked as used
    s1.points[2].history = false;
    s1.powers = {{.number = 1}};
    s1.faults = {{0, QStringLiteral("3")}};
    s1.messages = {{.point = 2, .eventType = 1, .value = 85.2, .agoSeconds = 25 * kMinute},
                   {.point = 1, .eventType = 1, .value = 9.4, .agoSeconds = 3 * kHour},
                   {.point = 2, .eventType = 0, .value = 62.0, .agoSeconds = 2 * kHour},
                   {.point = 1, .eventType = 0, .value = 6.1, .agoSeconds = 2 * kHour + 30 * kMinute},
                   {.point = 3, .eventType = 1, .value = 0, .agoSeconds = -1, .beforeCounter = 330},
                   {.point = 3, .eventType = 0, .value = 1, .agoSeconds = -1, .beforeCounter = 290},
                   {.point = 1, .eventType = 1, .value = 8.6, .agoSeconds = 3 * kDay, .recipients = 0},
                   {.point = 1, .eventType = 0, .value = 5.0, .agoSeconds = 3 * kDay - kHour, .recipients = 0}};
    // The power messages mix known and unknown times (agoSeconds = -1) with zero-recipient entries
    // from several days back.
    s1.powerMessages = {{.condition = 1, .agoSeconds = 5 * kHour},
                        {.condition = 0, .agoSeconds = -1, .beforeCounter = 7200},
                        {.condition = 1, .agoSeconds = 4 * kDay, .recipients = 0},
                        {.condition = 0, .agoSeconds = 4 * kDay - 20 * kMinute, .recipients = 0}};
    systems << s1;

    // Every sensor type, two networks, sensor and service faults.
    System s2{.serial = QStringLiteral("SVX-1002"), .location = 2, .name = QStringLiteral("Θάλαμος κατάψυξης"),
                  .model = QStringLiteral("SORNAVEX-K2"), .softver = QStringLiteral("1.15"), .alarm = 2, .relay = 1,
                  .newestEventDatedEarlier = true};
    // Point 7's reading of -26.3 lies below its lower limit of -25.
    s2.points = {limits(typicalPoint(1, QStringLiteral("Θάλαμος κατάψυξης"), 0), -25, -15, true, true, -18.4),
                 typicalPoint(2, QStringLiteral("Υγρασία θαλάμου"), 1),
                 typicalPoint(3, QStringLiteral("Πόρτα θαλάμου"), 2),
                 typicalPoint(4, QStringLiteral("Πίεση ψυκτικού"), 3),
                 typicalPoint(5, QString(), 4),
                 typicalPoint(6, QStringLiteral("Βοηθητική είσοδος"), 7),
                 limits(typicalPoint(7, QStringLiteral("Θάλαμος 2"), 0), -25, -15, true, true, -26.3),
                 typicalPoint(8, QStringLiteral("Εφεδρικό θερμόμετρο"), 0)};
    // The older half of this point's history is written as a type-0 sine around 5.
    s2.points[1].olderType = 0;  // the humidity probe replaced a thermometer
    s2.points[2].value = 0;      // door open
    // The point is marked unused but keeps history = true, so its records are still written.
    s2.points[7].used = 0;       // not in use, yet with a history
    s2.powers = {{.number = 1}, {.number = 2, .name = QStringLiteral("ΔΕΗ Κεντρική")}, {.number = 3}};
    s2.faults = {{1, QStringLiteral("ΑΙΣΘΗΤΗΡΙΟ 2")}, {0, QStringLiteral("2")}, {0, QStringLiteral("0")}, {0, QStringLiteral("1")}};
    s2.messages = {{.point = 1, .eventType = 1, .value = -13.2, .agoSeconds = 50 * kMinute},
                   {.point = 7, .eventType = 2, .value = -26.3, .agoSeconds = 40 * kMinute},
                   {.point = 1, .eventType = 0, .value = -17.9, .agoSeconds = 20 * kMinute},
                   {.point = 3, .eventType = 1, .value = 0, .agoSeconds = 10 * kMinute},
                   {.point = 4, .eventType = 1, .value = 12.8, .agoSeconds = -1, .beforeCounter = 90061},
                   {.point = 5, .eventType = 1, .value = 1062.0, .agoSeconds = 2 * kDay, .recipients = 0},
                   {.point = 6, .eventType = 0, .value = 12.0, .agoSeconds = -1, .beforeCounter = 45, .recipients = 0},
                   {.point = 2, .eventType = 1, .value = 74.5, .agoSeconds = 6 * kDay, .recipients = 0}};
    // 32 in these conditions is a network count of 2 in bits 4–5, matching powers 2 and 3 of this
    // system.
    s2.powerMessages = {{.condition = 32 | 2, .agoSeconds = 70 * kMinute},
                        {.condition = 32, .agoSeconds = 65 * kMinute},
                        {.condition = 32 | 1 | 2, .agoSeconds = 2 * kDay, .recipients = 0}};
    systems << s2;

    // Unnamed, a serial with a quote, three networks, every other fault code and an unknown one.
    System s3{.serial = QStringLiteral("O'Brien-1"), .location = 3, .model = QStringLiteral("SORNAVEX-K3"),
                  .softver = QStringLiteral("1.21"), .alarm = 3, .relay = 1};
    // The reading equals the upper limit of 4.1, which also makes recordValue() repeat it now and
    // then.
    s3.points = {limits(typicalPoint(1, QStringLiteral("Ψυγείο γαλακτοκομικών"), 0), 0, 4.1, true, true, 4.1),
                 typicalPoint(2, QString(), 0),
                 limits(typicalPoint(3, QStringLiteral("Υγρασία αποθήκης"), 1), 30, 70, false, false, 48.3),
                 typicalPoint(4, QString(), 2)};
    // The limit as the unit holds it (single precision), the reading exactly 4.1: still inside.
    s3.points[0].value = 4.1;
    s3.points[1].notPowered = true;
    // Forced out of bounds even though the point has no reading to judge.
    s3.points[1].outOfBounds = 1;
    s3.points[2].history = false;
    s3.powers = {{.number = 1},
                 {.number = 2, .name = QStringLiteral("Κτίριο Α")},
                 {.number = 3, .condition = 1, .fault = 1},
                 {.number = 4, .name = QStringLiteral("Γεννήτρια"), .fault = 1}};
    // Six faults of type 0 are added, with codes 4 to 9.
    for (const char *code : {"4", "5", "6", "7", "8", "9"})
        s3.faults << Fault{0, QString::fromLatin1(code)};
    s3.messages = {{.point = 1, .eventType = 1, .value = 5.3, .agoSeconds = 15 * kMinute},
                   {.point = 4, .eventType = 1, .value = 0, .agoSeconds = 12 * kMinute},
                   {.point = 4, .eventType = 0, .value = 1, .agoSeconds = 11 * kMinute}};
    // 48 is a network count of 3, one for each of powers 2, 3 and 4.
    s3.powerMessages = {{.condition = 48 | 4, .agoSeconds = 30 * kMinute},
                        {.condition = 48 | 8 | 2, .agoSeconds = -1, .beforeCounter = 3725},
                        {.condition = 48 | 1 | 2 | 4 | 8, .agoSeconds = 3 * kDay, .recipients = 0}};
    systems << s3;

    // Not reachable by the Server.
    System s4{.serial = QStringLiteral("SVX-1004"), .location = 4, .name = QStringLiteral("Αποθήκη φαρμάκων"),
                  .model = QStringLiteral("SORNAVEX-K4"), .softver = QStringLiteral("1.22"), .online = 0};
    s4.points = {typicalPoint(1, QStringLiteral("Ψυγείο εμβολίων"), 0), typicalPoint(2, QString(), 1)};
    s4.powers = {{.number = 1}, {.number = 2, .name = QStringLiteral("Δίκτυο ΔΕΗ")}};
    s4.faults = {{0, QStringLiteral("8")}, {0, QStringLiteral("0")}};
    s4.messages = {{.point = 1, .eventType = 1, .value = 9.9, .agoSeconds = 6 * kHour}};
    // 16 is a network count of 1, matching this system's single network.
    s4.powerMessages = {{.condition = 16 | 2, .agoSeconds = 6 * kHour + 5 * kMinute}};
    systems << s4;

    // Being programmed.
    System s5{.serial = QStringLiteral("SVX-1005"), .location = 5, .name = QStringLiteral("Εργαστήριο"),
                  .model = QStringLiteral("SORNAVEX-K5"), .softver = QStringLiteral("2.05"), .online = 2};
    s5.points = {typicalPoint(1, QStringLiteral("Επωαστήρας"), 0)};
    s5.powers = {{.number = 1}};
    systems << s5;

    // Newer firmware: the text shows the interruption, the colour the fault flag.
    System s6{.serial = QStringLiteral("SVX-1006"), .location = 6, .name = QStringLiteral("Ψυκτικός θάλαμος 2"),
                  .model = QStringLiteral("SORNAVEX-K6"), .softver = QStringLiteral("1.22")};
    s6.points = {typicalPoint(1, QStringLiteral("Θερμοκρασία"), 0), typicalPoint(2, QStringLiteral("Υγρασία"), 1),
                 typicalPoint(3, QStringLiteral("Πόρτα"), 2)};
    // Network 2 carries condition 1 with no fault flag set.
    s6.powers = {{.number = 1}, {.number = 2, .name = QStringLiteral("Δίκτυο ΔΕΗ"), .condition = 1}};
    s6.messages = {{.point = 2, .eventType = 1, .value = 71.5, .agoSeconds = 5 * kDay, .recipients = 0}};
    s6.powerMessages = {{.condition = 16 | 2, .agoSeconds = 5 * kDay, .recipients = 0}};
    systems << s6;

    // Unnamed everything, clock unknown, a network out of use.
    System s7{.serial = QStringLiteral("SVX-1007"), .location = 7, .model = QStringLiteral("SORNAVEX-L4"),
                  .softver = QStringLiteral("2.05"), .clockKnown = false};
    // typicalPoint() gives an empty name to each of these points.
    s7.points = {typicalPoint(1, QString(), 0), typicalPoint(2, QString(), 3), typicalPoint(3, QString(), 4)};
    // Point 3 is unused; it still gets limits and a history.
    s7.points[2].used = 0;
    s7.powers = {{.number = 1}, {.number = 2, .fault = 1}, {.number = 3, .name = QStringLiteral("Φωτοβολταϊκό"), .used = 0}};
    systems << s7;

    // Only a sensor fault: listed in the new messages with its fault section alone.
    System s8{.serial = QStringLiteral("SVX-1008"), .location = 8, .name = QStringLiteral("Ψυγείο 8"),
                  .model = QStringLiteral("SORNAVEX-L5"), .softver = QStringLiteral("1.22"), .eventLog = EventLog::None};
    s8.points = {typicalPoint(1, QStringLiteral("Ψυγείο αναψυκτικών"), 0), typicalPoint(2, QStringLiteral("Καταψύκτης"), 0)};
    // Replaces the second point's limits with -22 to -16 and its reading with -19.
    s8.points[1] = limits(s8.points[1], -22, -16, true, true, -19.0);
    s8.powers = {{.number = 1}, {.number = 2}, {.number = 3}, {.number = 4}};
    s8.faults = {{1, QStringLiteral("ΑΙΣΘΗΤΗΡΙΟ 5")}};
    systems << s8;

    // Not in use: appears nowhere, whatever it holds.
    System s9{.serial = QStringLiteral("SVX-1009"), .location = 9, .name = QStringLiteral("Παλιό σύστημα"),
                  .model = QStringLiteral("SORNAVEX-K1"), .softver = QStringLiteral("1.22"), .used = false};
    s9.points = {typicalPoint(1, QStringLiteral("Παλιός θάλαμος"), 0)};
    s9.powers = {{.number = 1}};
    s9.faults = {{0, QStringLiteral("1")}};
    s9.messages = {{.point = 1, .eventType = 1, .value = 11.0, .agoSeconds = kHour}};
    systems << s9;

    // A model the monitor does not know: standard kind. Its event memory was never read.
    System s10{.serial = QStringLiteral("SVX-1010"), .location = 10, .name = QStringLiteral("Κελάρι κρασιών"),
                   .model = QStringLiteral("ZX-200"), .softver = QStringLiteral("1.21"), .eventLog = EventLog::Unread};
    // Its reading of 13.5 lies between its limits of 10 and 16.
    s10.points = {limits(typicalPoint(1, QStringLiteral("Κελάρι"), 0), 10, 16, true, true, 13.5)};
    s10.powers = {{.number = 1}};
    systems << s10;

    return systems;
}

QList<DemoBuilder::System> DemoBuilder::uniform(const DemoOptions &options)
{
    // Models, firmware and point types cycle independently. With 9 models and 5 firmware versions,
    // the pairs repeat only after 45 systems.
    static const char *const models[] = {"SORNAVEX-K1", "SORNAVEX-K2", "SORNAVEX-K3", "SORNAVEX-K4", "SORNAVEX-K5",
                                         "SORNAVEX-K6", "SORNAVEX-L4", "SORNAVEX-L5", "ZX-200"};
    static const char *const firmware[] = {"1.14", "1.15", "1.21", "1.22", "2.05"};
    static const int types[] = {0, 1, 0, 2, 3, 4, 0, 1};
    // Defaults of 10 systems and 8 points apply when only the other option was given.
    const int systemCount = options.systems > 0 ? options.systems : 10;
    const int pointCount = options.points > 0 ? options.points : 8;
    QList<System> systems;
    for (int i = 1; i <= systemCount; ++i) {
        // The serial is zero-padded to four digits, as in SVX-0007. Every fifth system has no
        // name.
        System s{.serial = QStringLiteral("SVX-%1").arg(i, 4, 10, QLatin1Char('0')), .location = i,
                     .name = i % 5 == 0 ? QString() : QStringLiteral("Ψυγείο %1").arg(i),
                     .model = QString::fromLatin1(models[(i - 1) % std::size(models)]),
                     .softver = QString::fromLatin1(firmware[(i - 1) % std::size(firmware)])};
        for (int k = 1; k <= pointCount; ++k)
            s.points << typicalPoint(k, k % 4 == 0 ? QString() : QStringLiteral("Σημείο %1").arg(k),
                                     types[(k - 1) % std::size(types)]);
        // Four powers give 3 networks, matching the 48 in the power message below.
        s.powers = {{.number = 1}, {.number = 2, .name = QStringLiteral("Δίκτυο Α")}, {.number = 3},
                    {.number = 4, .name = QStringLiteral("Δίκτυο Γ")}};
        s.messages = {{.point = 1, .eventType = 1, .value = 9.1, .agoSeconds = 40 * kMinute},
                      {.point = 1, .eventType = 0, .value = 6.0, .agoSeconds = kDay, .recipients = 0}};
        s.powerMessages = {{.condition = 48 | 2, .agoSeconds = kHour}};
        systems << s;
    }
    return systems;
}
