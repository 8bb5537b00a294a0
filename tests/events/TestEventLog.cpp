/*
 * Tests the event-log texts and lists: descriptions of point and power events, date text, the list
 * of event sources offered per system, the order of a log, and that description keys match
 * descriptions. Each database test builds a FixtureDb, opens it with a DBConnection, and reads it
 * through ReadEventSources or EventLog::read. The source list is also compared with
 * oneQueryPerSource, which builds the same list with one query per system and source. A fixed
 * database and the demo database both have to match that reference exactly.
 */
#include "DBConnection.h"
#include "DemoBuilder.h"
#include "EventLog.h"
#include "ListDateText.h"
#include "FixtureDb.h"
#include "NaiveDateTime.h"

#include <QtTest>

namespace {
const QString S1 = QStringLiteral("S1");
// Colour expected on alarm rows: in powerNamesOutsideTheTable the condition-1 power row has it,
// while the status row has an invalid QColor.
const QColor kDarkRed(0xC0, 0x00, 0x00);

// The moment is built in UTC, so the same arguments give the same QDateTime on any machine.
QDateTime at(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

// Keeps only the shown text, so a failed comparison prints readable lines instead of whole
// entries.
QStringList lines(const QList<EventSourceEntry> &entries)
{
    QStringList l;
    for (const EventSourceEntry &e : entries)
        l << e.line;
    return l;
}

// The list as asking for every source of every system one by one gives it: the reference for
// the fewer queries the program makes.
QList<EventSourceEntry> oneQueryPerSource(DBConnection &db)
{
    QList<EventSourceEntry> list;
    // Only systems in use whose event memory shows bytes written or a last page number. In
    // sourceList this leaves out Z (empty memory) and OLD (SyI_Used 0), even though both have
    // events.
    RecordSet systems = db.read(QStringLiteral("SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname FROM Systems_Info "
                                               "WHERE SyI_Used<>0 AND "
                                               "(SyI_EventsTable_Pagebyteswritten>0 OR SyI_EventsTable_Lastpagesn>0)"),
                                {}, {QStringLiteral("SyI_Locationnumber")});
    for (; !systems.eof(); systems.moveNext()) {
        const QString serial = systems.field(0).toString();
        const int location = systems.field(1).toInt();
        const QString name = systems.field(2).toString();
        // A system without a name gives "ΣΥΣΤΗΜΑ [7] | "; a named one gives "[3] ΨΥΓΕΙΟ | ".
        const QString part = (name.isEmpty() ? QStringLiteral("ΣΥΣΤΗΜΑ [%1]").arg(location)
                                             : QStringLiteral("[%1] %2").arg(location).arg(name)) +
                             QStringLiteral(" | ");
        // Sources are asked for from 1 to 21 in rising order, so events with source 0 or 22 never
        // add an entry, and each system's entries come out sorted by source.
        for (int n = 1; n <= 21; ++n) {
            // A source is listed only if Events has at least one row for it. Two events of the
            // same source still give one entry.
            if (db.read(QStringLiteral("SELECT Event_SyI_Serialnumber FROM Events WHERE Event_SyI_Serialnumber=? AND "
                                       "Event_EventSource=?"),
                        {serial, n})
                    .eof())
                continue;
            // Source 21 is the power network; sources 1 to 20 are measuring points named from
            // Sensors_Info.
            QString source = QStringLiteral("ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ");
            if (n < 21) {
                const RecordSet p = db.read(QStringLiteral("SELECT SeI_Sensorname FROM Sensors_Info WHERE "
                                                           "SeI_SyI_Serialnumber=? AND SeI_Sensornumber=?"),
                                            {serial, n});
                // With no Sensors_Info row or an empty name, the point is offered by its number,
                // as "ΣΗΜΕΙΟ [12]".
                const QString pointName = p.eof() ? QString() : p.field(0).toString();
                source = pointName.isEmpty() ? QStringLiteral("ΣΗΜΕΙΟ [%1]").arg(n) : QStringLiteral("[%1] %2").arg(n).arg(pointName);
            }
            list.append({serial, n, part + source});
        }
    }
    return list;
}
} // namespace

class TestEventLog : public QObject
{
    Q_OBJECT

private slots:
    void pointDescription_data();
    void pointDescription();
    void powerDescription_data();
    void powerDescription();
    void dateText_data();
    void dateText();
    void sourceList();
    void sourceListOnTheDemoDatabase();
    void newestFirstByRunningNumber_data();
    void newestFirstByRunningNumber();
    void powerNamesOutsideTheTable();
    void equalKeysMeanEqualDescriptions();
};

void TestEventLog::pointDescription_data()
{
    QTest::addColumn<int>("condition");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("alarm");

    // Condition 1 is the only alarm and reads "out of limits"; 0 and 2 read "within". The type
    // picks the unit: 0 °C, 1 %RH, 2 door, 3 bar, 4 mbar, and an unknown type shows no unit.
    QTest::newRow("temperature out") << 1 << 0 << 12.5 << "C" << "ΕΝΔΕΙΞΗ ΕΚΤΟΣ ΟΡΙΩΝ: 12.5°C" << true;
    QTest::newRow("negative temperature in") << 0 << 0 << -18.4 << "C" << "ΕΝΔΕΙΞΗ ΕΝΤΟΣ ΟΡΙΩΝ: -18.4°C" << false;
    // The locale only changes the decimal separator: "C" gives 12.5 and el_GR gives 12,5.
    QTest::newRow("Greek separator") << 1 << 0 << 12.5 << "el_GR" << "ΕΝΔΕΙΞΗ ΕΚΤΟΣ ΟΡΙΩΝ: 12,5°C" << true;
    QTest::newRow("humidity") << 0 << 1 << 55.0 << "C" << "ΕΝΔΕΙΞΗ ΕΝΤΟΣ ΟΡΙΩΝ: 55.0 %RH" << false;
    QTest::newRow("condition 2 is within") << 2 << 3 << 2.4 << "C" << "ΕΝΔΕΙΞΗ ΕΝΤΟΣ ΟΡΙΩΝ: 2.4 bar" << false;
    QTest::newRow("mbar") << 0 << 4 << 950.0 << "C" << "ΕΝΔΕΙΞΗ ΕΝΤΟΣ ΟΡΙΩΝ: 950.0 mbar" << false;
    // For the door type the value picks the text: 0 is open and 1 is closed.
    QTest::newRow("door 0 open") << 1 << 2 << 0.0 << "C" << "ΕΝΔΕΙΞΗ ΕΚΤΟΣ ΟΡΙΩΝ: ΠΟΡΤΑ ΑΝΟΙΧΤΗ" << true;
    QTest::newRow("door 1 closed") << 0 << 2 << 1.0 << "C" << "ΕΝΔΕΙΞΗ ΕΝΤΟΣ ΟΡΙΩΝ: ΠΟΡΤΑ ΚΛΕΙΣΤΗ" << false;
    QTest::newRow("unknown type") << 0 << 7 << 3.0 << "C" << "ΕΝΔΕΙΞΗ ΕΝΤΟΣ ΟΡΙΩΝ: 3.0" << false;
}

void TestEventLog::pointDescription()
{
    QFETCH(int, condition);
    QFETCH(int, type);
    QFETCH(double, value);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, alarm);

    QCOMPARE(EventDescription(1, condition, type, value, PowerNames(), QLocale(locale)), text);
    // The alarm rule is checked for both point sources 1 and 20, so it depends on the condition
    // alone.
    QCOMPARE(EventIsAlarm(1, condition), alarm);
    QCOMPARE(EventIsAlarm(20, condition), alarm);
}

void TestEventLog::powerDescription_data()
{
    QTest::addColumn<int>("condition");
    QTest::addColumn<QStringList>("names"); // power numbers 1 to 4
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("alarm");

    // Four empty names: no power input is named.
    const QStringList none(4);
    QTest::newRow("0 restored") << 0 << none << "Η ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ ΕΠΑΝΗΛΘΕ" << false;
    QTest::newRow("1 interrupted") << 1 << none << "ΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ" << true;
    // The expected texts show the condition as bits. Below 16 there is no network count, and 14
    // reads as "restored" like 0. The tens give the count: 16 is one network, 32 two, 48 three.
    // The low bits mark interruptions: bit 0 is the supply, bit 1 the first network, bit 2 the
    // second, and so on.
    QTest::newRow("network bits without a count") << 14 << none << "Η ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ ΕΠΑΝΗΛΘΕ" << false;
    QTest::newRow("16 one unnamed network") << 16 << none
                                            << "ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ:ΚΑΝΟΝΙΚΗ  /  ΤΑΣΗ ΔΙΚΤΥΟΥ [1]:ΚΑΝΟΝΙΚΗ" << false;
    QTest::newRow("17 supply down, never dark red")
        << 17 << none << "ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ:ΔΙΑΚΟΠΗ  /  ΤΑΣΗ ΔΙΚΤΥΟΥ [1]:ΚΑΝΟΝΙΚΗ" << false;
    // 35 = 32 + 3: two networks, supply and network 1 down. Network [1] takes the name of power
    // number 2, so the name of power number 1 never appears.
    QTest::newRow("35 named network") << 35 << QStringList({"ΤΡΟΦΟΔΟΣΙΑ", "ΚΤΙΡΙΟ", "", ""})
                                      << "ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ:ΔΙΑΚΟΠΗ  /  ΤΑΣΗ ΔΙΚΤΥΟΥ [1] ΚΤΙΡΙΟ:ΔΙΑΚΟΠΗ  /  "
                                         "ΤΑΣΗ ΔΙΚΤΥΟΥ [2]:ΚΑΝΟΝΙΚΗ"
                                      << false;
    // 53 = 48 + 5: three networks, with supply and network 2 down. Networks 1 to 3 are named from
    // power numbers 2 to 4.
    QTest::newRow("53 three networks, names from numbers 2 to 4")
        << 53 << QStringList({"", "Α", "Β", "Γ"})
        << "ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ:ΔΙΑΚΟΠΗ  /  ΤΑΣΗ ΔΙΚΤΥΟΥ [1] Α:ΚΑΝΟΝΙΚΗ  /  ΤΑΣΗ ΔΙΚΤΥΟΥ [2] Β:ΔΙΑΚΟΠΗ  /  "
           "ΤΑΣΗ ΔΙΚΤΥΟΥ [3] Γ:ΚΑΝΟΝΙΚΗ"
        << false;
}

void TestEventLog::powerDescription()
{
    QFETCH(int, condition);
    QFETCH(QStringList, names);
    QFETCH(QString, text);
    QFETCH(bool, alarm);

    PowerNames table;
    // Fills power numbers 1 to 4 from the row's names; the point arguments are zero because power
    // text ignores them.
    for (int n = 1; n <= 4; ++n)
        table.set(n, names[n - 1]);
    QCOMPARE(EventDescription(21, condition, 0, 0.0, table), text);
    QCOMPARE(EventIsAlarm(21, condition), alarm);
    // Codes above 21 read as the power inputs too.
    QCOMPARE(EventDescription(22, condition, 0, 0.0, table), text);
}

void TestEventLog::dateText_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("text");
    // The format is day/month/year, then " - " and the hours and minutes with leading zeros. An
    // invalid QDateTime gives an empty string.
    QTest::newRow("afternoon") << at(2007, 3, 5, 14, 7) << "05/03/2007 - 14:07";
    QTest::newRow("just after midnight") << at(2008, 12, 31, 0, 5) << "31/12/2008 - 00:05";
    QTest::newRow("no moment") << QDateTime() << "";
}

void TestEventLog::dateText()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, text);
    QCOMPARE(ListDateText(moment), text);
}

void TestEventLog::sourceList()
{
    FixtureDb fx;
    // Added out of location order.
    fx.addSystem({.serial = QStringLiteral("B"), .location = 7});
    fx.addSystem({.serial = QStringLiteral("A"), .location = 3, .name = QStringLiteral("ΨΥΓΕΙΟ")});
    // A serial holding a quote mark; list[3] checks that it comes back unchanged.
    fx.addSystem({.serial = QStringLiteral("Q'1"), .location = 5, .name = QStringLiteral("Μόνο σελίδα")});
    fx.addSystem({.serial = QStringLiteral("Z"), .location = 1, .name = QStringLiteral("Άδεια μνήμη")});
    fx.addSystem({.serial = QStringLiteral("OLD"), .location = 2, .name = QStringLiteral("Εκτός χρήσης"), .used = false});
    fx.setEventMemory(QStringLiteral("A"), 16);
    fx.setEventMemory(QStringLiteral("B"), 0, 2);
    fx.setEventMemory(QStringLiteral("Q'1"), 0, 1);
    // OLD has event memory but is not in use, so it is still left out.
    fx.setEventMemory(QStringLiteral("OLD"), 16);
    fx.addSensor({.serial = QStringLiteral("A"), .number = 2, .name = QStringLiteral("ΘΑΛΑΜΟΣ")});
    fx.addSensor({.serial = QStringLiteral("A"), .number = 3, .name = QStringLiteral("ΧΩΡΙΣ ΣΥΜΒΑΝΤΑ")});
    // B's point 4 has a row without a name, so it is offered as "ΣΗΜΕΙΟ [4]".
    fx.addSensor({.serial = QStringLiteral("B"), .number = 4});
    // Events of A in an order that is neither by source nor by running number.
    fx.addEvent({.serial = QStringLiteral("A"), .sn = 5, .source = 21});
    fx.addEvent({.serial = QStringLiteral("A"), .sn = 1, .source = 12});
    fx.addEvent({.serial = QStringLiteral("A"), .sn = 2, .source = 2});
    fx.addEvent({.serial = QStringLiteral("A"), .sn = 3, .source = 2});
    fx.addEvent({.serial = QStringLiteral("A"), .sn = 4, .source = 22}); // never offered
    fx.addEvent({.serial = QStringLiteral("A"), .sn = 6, .source = 0});  // never offered
    fx.addEvent({.serial = QStringLiteral("B"), .sn = 1, .source = 4});
    fx.addEvent({.serial = QStringLiteral("Q'1"), .sn = 1, .source = 1});
    // Empty event memory, or a system not in use: not offered, whatever Events holds.
    fx.addEvent({.serial = QStringLiteral("Z"), .sn = 1, .source = 1});
    fx.addEvent({.serial = QStringLiteral("OLD"), .sn = 1, .source = 1});

    DBConnection db;
    db.open(fx.path());
    const QList<EventSourceEntry> list = ReadEventSources(db);
    // Expected order: by location (3, 5, 7), then by source within a system (2, 12, 21). Sources 0
    // and 22 of A do not appear, and neither do Z and OLD.
    QCOMPARE(lines(list), QStringList({"[3] ΨΥΓΕΙΟ | [2] ΘΑΛΑΜΟΣ",
                                       "[3] ΨΥΓΕΙΟ | ΣΗΜΕΙΟ [12]", // no Sensors_Info row: offered by its number
                                       "[3] ΨΥΓΕΙΟ | ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ",
                                       "[5] Μόνο σελίδα | ΣΗΜΕΙΟ [1]",
                                       "ΣΥΣΤΗΜΑ [7] | ΣΗΜΕΙΟ [4]"}));
    QCOMPARE(list[0].serial, QStringLiteral("A"));
    QCOMPARE(list[0].source, 2);
    QCOMPARE(list[2].source, 21);
    QCOMPARE(list[3].serial, QStringLiteral("Q'1"));
    // The few queries the program makes must give exactly what one query per source gives: the
    // same serials, sources and text.
    QCOMPARE(list, oneQueryPerSource(db));
}

void TestEventLog::sourceListOnTheDemoDatabase()
{
    FixtureDb fx;
    // The demo data is built from a fixed start moment, so every run gets the same rows. More than
    // 10 sources means the comparison covers many systems and points.
    DemoBuilder(fx.engine(), DemoOptions{}, NaiveDateTime::toSeconds(at(2007, 1, 5, 14, 7))).build();
    DBConnection db;
    db.open(fx.path());
    const QList<EventSourceEntry> list = ReadEventSources(db);
    QVERIFY(list.size() > 10);
    QCOMPARE(list, oneQueryPerSource(db));
}

void TestEventLog::newestFirstByRunningNumber_data()
{
    QTest::addColumn<QList<int>>("runningNumbers"); // in the order the Server wrote them
    QTest::addColumn<QList<int>>("minutes");        // each event's minute past 10:00
    QTest::addColumn<QStringList>("dates");         // the log as shown

    // Each row lists the running numbers and minutes in the order they were written, and the log
    // shown newest first.
    QTest::newRow("dates agree") << QList<int>{1, 2, 3} << QList<int>{1, 2, 3}
                                 << QStringList{"05/03/2007 - 10:03", "05/03/2007 - 10:02", "05/03/2007 - 10:01"};
    // With the clock set back, running number 3 (10:05) comes first, ahead of 10:40 and 10:30: the
    // time is not used for the order.
    QTest::newRow("clock set back: the running number decides")
        << QList<int>{1, 2, 3} << QList<int>{30, 40, 5}
        << QStringList{"05/03/2007 - 10:05", "05/03/2007 - 10:40", "05/03/2007 - 10:30"};
    QTest::newRow("written out of order") << QList<int>{7, 2, 9, 4} << QList<int>{7, 2, 9, 4}
                                          << QStringList{"05/03/2007 - 10:09", "05/03/2007 - 10:07",
                                                         "05/03/2007 - 10:04", "05/03/2007 - 10:02"};
}

void TestEventLog::newestFirstByRunningNumber()
{
    QFETCH(QList<int>, runningNumbers);
    QFETCH(QList<int>, minutes);
    QFETCH(QStringList, dates);

    FixtureDb fx;
    fx.addSystem({.serial = S1});
    fx.setEventMemory(S1, 64);
    for (qsizetype i = 0; i < runningNumbers.size(); ++i)
        fx.addEvent({.serial = S1, .sn = runningNumbers[i], .source = 3, .at = at(2007, 3, 5, 10, minutes[i])});
    // Rows of another point and another system must be filtered out: the log holds only S1's
    // source 3.
    fx.addEvent({.serial = S1, .sn = 100, .source = 4}); // another point of the same system
    fx.addEvent({.serial = QStringLiteral("S2"), .sn = 50, .source = 3});

    DBConnection db;
    db.open(fx.path());
    const EventLog log = EventLog::read(db, S1, 3);
    QStringList shown;
    for (std::size_t i = 0; i < log.size(); ++i)
        shown << log.dateText(i);
    QCOMPARE(shown, dates);
    // Running numbers strictly fall down the log, so two rows with the same number would fail.
    for (std::size_t i = 1; i < log.size(); ++i)
        QVERIFY(log.sequenceNumber(i - 1) > log.sequenceNumber(i));
}

// Power numbers outside 1 to 4 name nothing an event reports: they are left out, and every event
// is still described.
void TestEventLog::powerNamesOutsideTheTable()
{
    FixtureDb fx;
    fx.addSystem({.serial = S1});
    fx.setEventMemory(S1, 64);
    // Power numbers 0, 5 and 9999 are outside 1 to 4: they are dropped without an error, and
    // name(5) comes back empty.
    fx.addPower({.serial = S1, .number = 0, .name = QStringLiteral("ΜΗΔΕΝ")});
    fx.addPower({.serial = S1, .number = 1, .name = QStringLiteral("ΤΡΟΦΟΔΟΣΙΑ")});
    fx.addPower({.serial = S1, .number = 3, .name = QStringLiteral("ΚΤΙΡΙΟ Β")});
    fx.addPower({.serial = S1, .number = 5, .name = QStringLiteral("ΠΕΜΠΤΟ")});
    fx.addPower({.serial = S1, .number = 9999, .name = QStringLiteral("ΑΓΝΩΣΤΟ")});
    // 52 = 48 | 4: three networks with only network 2 down. Power number 3 names it, giving "ΤΑΣΗ
    // ΔΙΚΤΥΟΥ [2] ΚΤΙΡΙΟ Β".
    fx.addEvent({.serial = S1, .sn = 1, .source = 21, .condition = 48 | 4});
    fx.addEvent({.serial = S1, .sn = 2, .source = 21, .condition = 1});

    DBConnection db;
    db.open(fx.path());
    const EventLog log = EventLog::read(db, S1, 21);
    QCOMPARE(log.size(), std::size_t(2));
    // Row 0 is running number 2, the newest; its condition 1 is an alarm, so the row is dark red.
    QCOMPARE(log.row(0), (EventRow{"05/03/2007 - 14:07", "ΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ", kDarkRed}));
    QCOMPARE(log.row(1), (EventRow{"05/03/2007 - 14:07",
                                   "ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ:ΚΑΝΟΝΙΚΗ  /  ΤΑΣΗ ΔΙΚΤΥΟΥ [1]:ΚΑΝΟΝΙΚΗ  /  "
                                   "ΤΑΣΗ ΔΙΚΤΥΟΥ [2] ΚΤΙΡΙΟ Β:ΔΙΑΚΟΠΗ  /  ΤΑΣΗ ΔΙΚΤΥΟΥ [3]:ΚΑΝΟΝΙΚΗ",
                                   QColor()}));
    QCOMPARE(log.powerNames().name(1), QStringLiteral("ΤΡΟΦΟΔΟΣΙΑ"));
    QCOMPARE(log.powerNames().name(5), QString());
}

// Rows with equal keys are measured once, so equal keys must mean equal descriptions.
void TestEventLog::equalKeysMeanEqualDescriptions()
{
    FixtureDb fx;
    fx.addSystem({.serial = S1});
    qint64 sn = 0;
    // The types and values are picked to stress the key: unknown types, values near one-decimal
    // rounding (12.45, 12.5, 12.5000001), and magnitudes of 1e39.
    const QList<int> types = {0, 1, 2, 3, 4, 7, 1 << 30, -1};
    const QList<double> values = {0, 1, -1, 12.5, 12.5000001, 12.45, 2.0, 1e39, -1e39};
    for (int type : types) {
        for (double value : values) {
            for (int condition : {0, 1, 2})
                fx.addEvent({.serial = S1, .sn = ++sn, .source = 5, .condition = condition, .sensorType = type, .value = value});
        }
    }
    // Every condition from 0 to 63 of the power source, so all count and bit mixes are covered.
    for (int condition = 0; condition < 64; ++condition)
        fx.addEvent({.serial = S1, .sn = ++sn, .source = 21, .condition = condition});

    DBConnection db;
    db.open(fx.path());
    for (int source : {5, 21}) {
        const EventLog log = EventLog::read(db, S1, source);
        // Maps each key to the first description seen for it; any later row with that key must
        // give the same text.
        QHash<std::uint64_t, QString> seen;
        for (std::size_t i = 0; i < log.size(); ++i) {
            const auto key = log.descriptionKey(i);
            if (seen.contains(key))
                QCOMPARE(log.description(i), seen.value(key));
            seen.insert(key, log.description(i));
        }
    }
}

QTEST_GUILESS_MAIN(TestEventLog)
#include "TestEventLog.moc"
