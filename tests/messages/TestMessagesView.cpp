/*
 * Checks the plain text of the messages views built from a fixture database. Whole views go
 * through BuildMessagesView, and single messages go through SensorMessageText, PowerMessageText
 * and MessageTimeLine. Each database test fills a FixtureDb with systems, points, power entries,
 * messages and faults, opens its file through a fresh DBConnection, and compares the result with
 * text assembled from block, kCrLf and kTail. A message is new when its recipients value is not 0
 * and archived when it is 0, and faults show only in the new view. The C locale is passed so that
 * decimals print with a point.
 */
#include "DBConnection.h"
#include "FixtureDb.h"
#include "MessagesView.h"
#include "SystemMessages.h"

#include <QtTest>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
// Six CR LF follow a system's last line; when split, they give six empty lines between systems and
// after the last one.
const QString kTail = kCrLf.repeated(6);

// Builds a UTC QDateTime from date, hour and minute, with seconds at zero, for the recorded moment
// of a message.
QDateTime at(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

// Opens its own connection to the fixture file on each call and returns only the text, not the
// kind or the empty flag.
QString view(const QString &path, MessageKind kind)
{
    DBConnection db;
    db.open(path);
    return BuildMessagesView(db, kind, QLocale::c()).text;
}

// What a system's part of the text would be, section by section, each line given without its CR LF.
QString block(const QStringList &lines)
{
    QString text;
    // Every line ends in CR LF, the last one included. So block({}) is empty, and block({""}) is a
    // lone CR LF that splits into one empty line.
    for (const QString &l : lines)
        text += l + kCrLf;
    return text;
}
} // namespace

// QtTest runs each private slot as a test, and a slot with a _data partner runs once per row of
// that table.
class TestMessagesView : public QObject
{
    Q_OBJECT

private slots:
    void workedExample();
    void sensorMessage_data();
    void sensorMessage();
    void powerMessage_data();
    void powerMessage();
    void timeLine_data();
    void timeLine();
    void whichSystems_data();
    void whichSystems();
    void emptyViews();
    void groupedByPoint();
    void pointWithoutItsRow();
    void networkNamesOutsideTheTable();
    void readingChangesNothing();
};

// The new view of one system, line by line, then the next system after six empty lines.
void TestMessagesView::workedExample()
{
    FixtureDb fx;
    // The named system at location 3 gets the heading "[3] ΨΥΓΕΙΟ (0001234)". The second system
    // has no name, so it gets "ΣΥΣΤΗΜΑ [4] (0009999)" instead.
    fx.addSystem({.serial = QStringLiteral("0001234"), .location = 3, .name = QStringLiteral("ΨΥΓΕΙΟ")});
    fx.addSensor({.serial = QStringLiteral("0001234"), .number = 2, .name = QStringLiteral("ΘΑΛΑΜΟΣ"), .type = 0});
    // With a recorded moment the time line shows the date rather than a count. 5 January 2007 was
    // a Friday, and 14:07 prints as 2:07 μμ. Sensor type 0 gives °C.
    fx.addSensorMessage({.serial = QStringLiteral("0001234"), .point = 2, .number = 1, .eventType = 1, .value = 12.5,
                         .at = at(2007, 1, 5, 14, 7)});
    // This message has no recorded moment. Its beforeCounter of 7200 is 2 × 3600 seconds, printed
    // as "ΠΡΙΝ 2 ΩΡΕΣ " with a trailing space and no zero minutes.
    fx.addPowerMessage({.serial = QStringLiteral("0001234"), .number = 1, .condition = 1, .beforeCounter = 7200});
    // Fault code "3" is expected to add the line ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ under the status
    // heading.
    fx.addFault(QStringLiteral("0001234"), 0, QStringLiteral("3"));
    fx.addSystem({.serial = QStringLiteral("0009999"), .location = 4});
    // A counter of 59 is below one minute, so only seconds are printed.
    fx.addPowerMessage({.serial = QStringLiteral("0009999"), .number = 1, .condition = 0, .beforeCounter = 59});

    // Splitting on CR LF turns each blank line into an empty entry and leaves one final empty
    // entry after the last CR LF.
    const QStringList lines = view(fx.path(), MessageKind::New).split(kCrLf);
    const QStringList expected = {
        "ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: [3] ΨΥΓΕΙΟ (0001234)",
        "",
        "ΜΗΝΥΜΑΤΑ ΤΟΥ ΣΗΜΕΙΟΥ [2] ΘΑΛΑΜΟΣ:",
        "* Παρασκευή 5 Ιανουαρίου 2007 2:07 μμ",
        "ΕΚΤΟΣ ΟΡΙΩΝ: 12.5°C",
        "",
        "ΜΗΝΥΜΑΤΑ ΓΙΑ ΤΟ ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ:",
        "* ΠΡΙΝ 2 ΩΡΕΣ ",
        "ΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ",
        "",
        "ΜΗΝΥΜΑΤΑ ΓΙΑ ΤΗ ΚΑΤΑΣΤΑΣΗ ΤΟΥ ΣΥΣΤΗΜΑΤΟΣ:",
        "ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ",
        "", "", "", "", "", "",
        "ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: ΣΥΣΤΗΜΑ [4] (0009999)",
        "",
        "ΜΗΝΥΜΑΤΑ ΓΙΑ ΤΟ ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ:",
        "* ΠΡΙΝ 59 ΔΕΥΤΕΡΟΛΕΠΤΑ ",
        "Η ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ ΕΠΑΝΗΛΘΕ",
        "", "", "", "", "", "",
        "", // after the last CR LF
    };
    // The common prefix is compared line by line first, so the first differing line is reported
    // with its number before the size check catches a missing or extra line.
    for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i)
        QVERIFY2(lines[i] == expected[i], qPrintable(QStringLiteral("line %1: [%2]").arg(i + 1).arg(lines[i])));
    QCOMPARE(lines.size(), expected.size());
    // Indices 0 to 11 hold the first system's twelve lines and 12 to 17 the six tail lines, so
    // index 18 is the second heading.
    QCOMPARE(lines[18], expected[18]); // the next system starts on line 19
}

void TestMessagesView::sensorMessage_data()
{
    QTest::addColumn<int>("eventType");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("sensorType");
    QTest::addColumn<QString>("text");

    // Event type 0 gives ΕΝΤΟΣ, and types 1 and 2 give ΕΚΤΟΣ. The unit follows the sensor type:
    // type 0 gives °C with no space, types 1, 3 and 4 give %RH, bar and mbar after a space, and
    // any other type gives a bare number.
    QTest::newRow("back within") << 0 << 4.5 << 0 << "ΕΝΤΟΣ ΟΡΙΩΝ: 4.5°C";
    QTest::newRow("event type 1") << 1 << 85.2 << 1 << "ΕΚΤΟΣ ΟΡΙΩΝ: 85.2 %RH";
    QTest::newRow("event type 2") << 2 << 12.8 << 3 << "ΕΚΤΟΣ ΟΡΙΩΝ: 12.8 bar";
    // Readings always print with one decimal, so 1062 becomes 1062.0 and 12 becomes 12.0.
    QTest::newRow("mbar") << 1 << 1062.0 << 4 << "ΕΚΤΟΣ ΟΡΙΩΝ: 1062.0 mbar";
    // Sensor type 2 replaces the number with a word chosen by the value alone: 0 gives ΑΝΟΙΧΤΗ and
    // 1 gives ΚΛΕΙΣΤΗ, each after two spaces. The event type still picks ΕΝΤΟΣ or ΕΚΤΟΣ.
    QTest::newRow("door 0") << 1 << 0.0 << 2 << "ΕΚΤΟΣ ΟΡΙΩΝ:  ΑΝΟΙΧΤΗ";
    QTest::newRow("door 1") << 0 << 1.0 << 2 << "ΕΝΤΟΣ ΟΡΙΩΝ:  ΚΛΕΙΣΤΗ";
    QTest::newRow("other type") << 0 << 12.0 << 7 << "ΕΝΤΟΣ ΟΡΙΩΝ: 12.0";
}

void TestMessagesView::sensorMessage()
{
    QFETCH(int, eventType);
    QFETCH(double, value);
    QFETCH(int, sensorType);
    QFETCH(QString, text);
    // Each message text ends in exactly one CR LF.
    QCOMPARE(SensorMessageText(eventType, value, sensorType, QLocale::c()), text + kCrLf);
}

void TestMessagesView::powerMessage_data()
{
    QTest::addColumn<int>("condition");
    QTest::addColumn<QStringList>("names"); // networks 1 to 3 (power numbers 2 to 4)
    QTest::addColumn<QStringList>("lines");

    // Conditions 0 and 1 each give one fixed line and use no network names.
    QTest::newRow("0") << 0 << QStringList() << QStringList{"Η ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ ΕΠΑΝΗΛΘΕ"};
    QTest::newRow("1") << 1 << QStringList() << QStringList{"ΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ"};
    // From condition 16 on, the text has one supply line plus network lines, each ending in a
    // space. There is one network line for 16 and 17, two for 35 and three for 56.
    QTest::newRow("16") << 16 << QStringList{"", "", ""}
                        << QStringList{"ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ:ΚΑΝΟΝΙΚΗ ", "ΤΑΣΗ ΔΙΚΤΥΟΥ [1]:ΚΑΝΟΝΙΚΗ "};
    QTest::newRow("17 unnamed") << 17 << QStringList{"", "", ""}
                                << QStringList{"ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ:ΔΙΑΚΟΠΗ ", "ΤΑΣΗ ΔΙΚΤΥΟΥ [1]:ΚΑΝΟΝΙΚΗ "};
    // A non-empty name follows the network number after a space. An empty name leaves only the
    // bracketed number.
    QTest::newRow("17 named") << 17 << QStringList{"ΚΤΙΡΙΟ", "", ""}
                              << QStringList{"ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ:ΔΙΑΚΟΠΗ ", "ΤΑΣΗ ΔΙΚΤΥΟΥ [1] ΚΤΙΡΙΟ:ΚΑΝΟΝΙΚΗ "};
    QTest::newRow("35") << 35 << QStringList{"ΚΤΙΡΙΟ", "", "ΓΕΝΝΗΤΡΙΑ"}
                        << QStringList{"ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ:ΔΙΑΚΟΠΗ ", "ΤΑΣΗ ΔΙΚΤΥΟΥ [1] ΚΤΙΡΙΟ:ΔΙΑΚΟΠΗ ",
                                       "ΤΑΣΗ ΔΙΚΤΥΟΥ [2]:ΚΑΝΟΝΙΚΗ "};
    QTest::newRow("56 three networks") << 56 << QStringList{"Α", "Β", "Γ"}
                                       << QStringList{"ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ:ΚΑΝΟΝΙΚΗ ", "ΤΑΣΗ ΔΙΚΤΥΟΥ [1] Α:ΚΑΝΟΝΙΚΗ ",
                                                      "ΤΑΣΗ ΔΙΚΤΥΟΥ [2] Β:ΚΑΝΟΝΙΚΗ ", "ΤΑΣΗ ΔΙΚΤΥΟΥ [3] Γ:ΔΙΑΚΟΠΗ "};
}

void TestMessagesView::powerMessage()
{
    QFETCH(int, condition);
    QFETCH(QStringList, names);
    QFETCH(QStringList, lines);
    // block appends CR LF to each expected line, so the whole multi-line text is compared in one
    // step.
    QCOMPARE(PowerMessageText(condition, names), block(lines));
}

void TestMessagesView::timeLine_data()
{
    QTest::addColumn<QDateTime>("recorded");
    QTest::addColumn<qint64>("counter");
    QTest::addColumn<QString>("text");
    // A valid recorded moment wins, and the counter of 330 is not shown.
    QTest::newRow("recorded moment") << at(2007, 1, 5, 14, 7) << qint64(330) << "* Παρασκευή 5 Ιανουαρίου 2007 2:07 μμ";
    // 330 seconds is 5 × 60 + 30, printed as minutes and then seconds.
    QTest::newRow("no moment") << QDateTime() << qint64(330) << "* ΠΡΙΝ 5 ΛΕΠΤΑ ΚΑΙ 30 ΔΕΥΤΕΡΟΛΕΠΤΑ ";
    QTest::newRow("one second") << QDateTime() << qint64(1) << "* ΠΡΙΝ 1 ΔΕΥΤΕΡΟΛΕΠΤΑ ";
    // The expected years and days are those of 2147483647 seconds: 24855 days, or 68 years of 365
    // days plus 35. They are not those of 5000000000 seconds, which is about 57870 days.
    QTest::newRow("count beyond 32 bits") << QDateTime() << qint64(5'000'000'000) << "* ΠΡΙΝ 68 ΧΡΟΝΙΑ ΚΑΙ 35 ΗΜΕΡΕΣ ";
}

void TestMessagesView::timeLine()
{
    QFETCH(QDateTime, recorded);
    QFETCH(qint64, counter);
    QFETCH(QString, text);
    QCOMPARE(MessageTimeLine(recorded, counter), text + kCrLf);
}

void TestMessagesView::whichSystems_data()
{
    QTest::addColumn<bool>("used");
    QTest::addColumn<int>("newSensor");     // rows with recipients not 0
    QTest::addColumn<int>("archivedPower"); // rows with recipients 0
    QTest::addColumn<QString>("fault");     // "" none
    QTest::addColumn<QString>("newPart");
    QTest::addColumn<QString>("archivePart");

    // A system's text starts with this heading. Each section after it starts with a blank line and
    // then its own heading, which is what the leading "" in each block gives.
    const QString heading = QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: [1] Α (S1)") + kCrLf;
    const QString sensor = block({"", "ΜΗΝΥΜΑΤΑ ΤΟΥ ΣΗΜΕΙΟΥ [1]:", "* ΠΡΙΝ 10 ΔΕΥΤΕΡΟΛΕΠΤΑ ", "ΕΚΤΟΣ ΟΡΙΩΝ: 9.0°C"});
    const QString power = block({"", "ΜΗΝΥΜΑΤΑ ΓΙΑ ΤΟ ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ:", "* ΠΡΙΝ 20 ΔΕΥΤΕΡΟΛΕΠΤΑ ",
                                 "ΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ"});
    const QString faults = block({"", "ΜΗΝΥΜΑΤΑ ΓΙΑ ΤΗ ΚΑΤΑΣΤΑΣΗ ΤΟΥ ΣΥΣΤΗΜΑΤΟΣ:"});

    // With no messages and no fault, both views are empty.
    QTest::newRow("nothing") << true << 0 << 0 << "" << "" << "";
    // Fault "1" yields two lines. Fault rows show only in the new view, so the archive stays
    // empty.
    QTest::newRow("only a fault: new view only")
        << true << 0 << 0 << "1" << heading + faults + block({"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 20", "* ΠΑΡΑΚΑΛΩ ΚΑΛΕΣΤΕ ΤΟ SERVICE *"}) + kTail
        << "";
    // Fault "9" adds no line of its own, yet the status heading is printed and the system is still
    // listed.
    QTest::newRow("a fault with no line of its own still lists the system")
        << true << 0 << 0 << "9" << heading + faults + kTail << "";
    // One new sensor row and one archived power row split across the two views. Each view lists
    // the system with only its own section.
    QTest::newRow("new and archived") << true << 1 << 1 << "" << heading + sensor + kTail << heading + power + kTail;
    QTest::newRow("new with a fault") << true << 1 << 0 << "3"
                                      << heading + sensor + faults + block({"ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ"}) + kTail << "";
    // A system not in use is left out of both views, even when it has messages and a fault.
    QTest::newRow("not in use: never listed") << false << 1 << 1 << "1" << "" << "";
}

void TestMessagesView::whichSystems()
{
    QFETCH(bool, used);
    QFETCH(int, newSensor);
    QFETCH(int, archivedPower);
    QFETCH(QString, fault);
    QFETCH(QString, newPart);
    QFETCH(QString, archivePart);

    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1"), .location = 1, .name = QStringLiteral("Α"), .used = used});
    fx.addSensor({.serial = QStringLiteral("S1"), .number = 1, .type = 0});
    // A recipients value of 3 makes these sensor rows new. The power rows below get 0 and so
    // belong to the archive.
    for (int i = 0; i < newSensor; ++i)
        fx.addSensorMessage({.serial = QStringLiteral("S1"), .eventType = 1, .value = 9, .recipients = 3, .beforeCounter = 10});
    for (int i = 0; i < archivedPower; ++i)
        fx.addPowerMessage({.serial = QStringLiteral("S1"), .condition = 1, .recipients = 0, .beforeCounter = 20});
    if (!fault.isEmpty())
        fx.addFault(QStringLiteral("S1"), 0, fault);

    DBConnection db;
    db.open(fx.path());
    // Both views are built over the same connection and data, one after the other.
    for (MessageKind kind : {MessageKind::New, MessageKind::Archived}) {
        const MessagesView v = BuildMessagesView(db, kind, QLocale::c());
        const QString part = kind == MessageKind::New ? newPart : archivePart;
        // An empty expected part means the view only sets its empty flag. The placeholder text is
        // checked in emptyViews.
        if (part.isEmpty())
            QVERIFY(v.empty);
        else
            QCOMPARE(v.text, part);
        // A system is listed exactly when the shared test says it has messages of the kind.
        if (used)
            QCOMPARE(SystemHasMessages(db, kind, QStringLiteral("S1")), !part.isEmpty());
    }
}

void TestMessagesView::emptyViews()
{
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1")});
    DBConnection db;
    db.open(fx.path());
    // A system with no messages and no fault yields only the placeholder, with no CR LF, and empty
    // set to true. The two-argument call relies on the locale parameter's default.
    QCOMPARE(BuildMessagesView(db, MessageKind::New), (MessagesView{MessageKind::New, "ΔΕΝ ΥΠΑΡΧΟΥΝ ΝΕΑ ΜΗΝΥΜΑΤΑ", true}));
    QCOMPARE(BuildMessagesView(db, MessageKind::Archived),
             (MessagesView{MessageKind::Archived, "ΤΟ ΑΡΧΕΙΟ ΜΗΝΥΜΑΤΩΝ ΕΙΝΑΙ ΚΕΝΟ", true}));
}

// Rows of one point stay under one heading even when another point's rows come between them in
// event-number order; systems follow their location numbers.
void TestMessagesView::groupedByPoint()
{
    FixtureDb fx;
    const QString s = QStringLiteral("S1");
    // S2 is added first, but its location 9 puts it after S1 at location 2.
    fx.addSystem({.serial = QStringLiteral("S2"), .location = 9});
    fx.addSystem({.serial = s, .location = 2});
    fx.addSensor({.serial = s, .number = 1, .name = QStringLiteral("ΠΡΩΤΟ"), .type = 0});
    fx.addSensor({.serial = s, .number = 3, .type = 2});
    // Event numbers 2, 3, 4 and 1 alternate between points 3 and 1. The expected text gathers
    // point 1's events 1 and 3, then point 3's events 2 and 4.
    fx.addSensorMessage({.serial = s, .point = 3, .number = 2, .eventType = 1, .value = 0, .beforeCounter = 2});
    fx.addSensorMessage({.serial = s, .point = 1, .number = 3, .eventType = 0, .value = 4, .beforeCounter = 3});
    fx.addSensorMessage({.serial = s, .point = 3, .number = 4, .eventType = 0, .value = 1, .beforeCounter = 4});
    fx.addSensorMessage({.serial = s, .point = 1, .number = 1, .eventType = 1, .value = 9, .beforeCounter = 1});
    // S2 has no point rows, so its point shows no name and its reading is the bare 0.0.
    fx.addSensorMessage({.serial = QStringLiteral("S2"), .point = 1, .eventType = 1, .beforeCounter = 5});

    QCOMPARE(view(fx.path(), MessageKind::New),
             block({"ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: ΣΥΣΤΗΜΑ [2] (S1)", "", "ΜΗΝΥΜΑΤΑ ΤΟΥ ΣΗΜΕΙΟΥ [1] ΠΡΩΤΟ:",
                    "* ΠΡΙΝ 1 ΔΕΥΤΕΡΟΛΕΠΤΑ ", "ΕΚΤΟΣ ΟΡΙΩΝ: 9.0°C", "* ΠΡΙΝ 3 ΔΕΥΤΕΡΟΛΕΠΤΑ ", "ΕΝΤΟΣ ΟΡΙΩΝ: 4.0°C", "",
                    "ΜΗΝΥΜΑΤΑ ΤΟΥ ΣΗΜΕΙΟΥ [3]:", "* ΠΡΙΝ 2 ΔΕΥΤΕΡΟΛΕΠΤΑ ", "ΕΚΤΟΣ ΟΡΙΩΝ:  ΑΝΟΙΧΤΗ",
                    "* ΠΡΙΝ 4 ΔΕΥΤΕΡΟΛΕΠΤΑ ", "ΕΝΤΟΣ ΟΡΙΩΝ:  ΚΛΕΙΣΤΗ"}) +
                 kTail +
                 block({"ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: ΣΥΣΤΗΜΑ [9] (S2)", "", "ΜΗΝΥΜΑΤΑ ΤΟΥ ΣΗΜΕΙΟΥ [1]:",
                        "* ΠΡΙΝ 5 ΔΕΥΤΕΡΟΛΕΠΤΑ ", "ΕΚΤΟΣ ΟΡΙΩΝ: 0.0"}) +
                 kTail);
}

// Messages of a point the Server no longer describes: listed under its number, the reading as a
// plain number (its unit is not known), and the next point still read with its own type.
void TestMessagesView::pointWithoutItsRow()
{
    FixtureDb fx;
    const QString s = QStringLiteral("S1");
    fx.addSystem({.serial = s, .location = 1, .name = QStringLiteral("Α")});
    fx.addSensor({.serial = s, .number = 2, .name = QStringLiteral("ΠΟΡΤΑ"), .type = 2});
    fx.addSensorMessage({.serial = s, .point = 1, .number = 1, .eventType = 1, .value = 12.5, .beforeCounter = 1});
    // Point 2 still uses its own type 2, so value 0 becomes ΑΝΟΙΧΤΗ even though point 1 before it
    // had no row.
    fx.addSensorMessage({.serial = s, .point = 2, .number = 2, .eventType = 1, .value = 0, .beforeCounter = 2});

    QCOMPARE(view(fx.path(), MessageKind::New),
             block({"ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: [1] Α (S1)", "", "ΜΗΝΥΜΑΤΑ ΤΟΥ ΣΗΜΕΙΟΥ [1]:", "* ΠΡΙΝ 1 ΔΕΥΤΕΡΟΛΕΠΤΑ ",
                    "ΕΚΤΟΣ ΟΡΙΩΝ: 12.5", "", "ΜΗΝΥΜΑΤΑ ΤΟΥ ΣΗΜΕΙΟΥ [2] ΠΟΡΤΑ:", "* ΠΡΙΝ 2 ΔΕΥΤΕΡΟΛΕΠΤΑ ",
                    "ΕΚΤΟΣ ΟΡΙΩΝ:  ΑΝΟΙΧΤΗ"}) +
                 kTail);
}

// Power numbers outside 1 to 4 name no network a message reports: ignored, no line lost.
void TestMessagesView::networkNamesOutsideTheTable()
{
    FixtureDb fx;
    const QString s = QStringLiteral("S1");
    fx.addSystem({.serial = s, .location = 1, .name = QStringLiteral("Α")});
    // Power numbers 0 and 5 lie outside 2 to 4, so the names ΜΗΔΕΝ and ΠΕΜΠΤΟ appear nowhere.
    // Number 3 names network [2].
    fx.addPower({.serial = s, .number = 0, .name = QStringLiteral("ΜΗΔΕΝ")});
    fx.addPower({.serial = s, .number = 3, .name = QStringLiteral("ΚΤΙΡΙΟ")});
    fx.addPower({.serial = s, .number = 5, .name = QStringLiteral("ΠΕΜΠΤΟ")});
    // 48 | 8 is 56, the condition of the "56 three networks" row, so the lines match that row.
    // Names come from the table, and only network [2] has one.
    fx.addPowerMessage({.serial = s, .number = 1, .condition = 48 | 8, .beforeCounter = 1});

    QCOMPARE(view(fx.path(), MessageKind::New),
             block({"ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: [1] Α (S1)", "", "ΜΗΝΥΜΑΤΑ ΓΙΑ ΤΟ ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ:",
                    "* ΠΡΙΝ 1 ΔΕΥΤΕΡΟΛΕΠΤΑ ", "ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ:ΚΑΝΟΝΙΚΗ ", "ΤΑΣΗ ΔΙΚΤΥΟΥ [1]:ΚΑΝΟΝΙΚΗ ",
                    "ΤΑΣΗ ΔΙΚΤΥΟΥ [2] ΚΤΙΡΙΟ:ΚΑΝΟΝΙΚΗ ", "ΤΑΣΗ ΔΙΚΤΥΟΥ [3]:ΔΙΑΚΟΠΗ "}) +
                 kTail);
}

// Building a view reads only: the same text twice, and not a row of the database changed.
void TestMessagesView::readingChangesNothing()
{
    FixtureDb fx;
    const QString s = QStringLiteral("S1");
    fx.addSystem({.serial = s, .location = 1});
    fx.addSensor({.serial = s, .number = 1});
    // A recipients value of 2 makes the sensor row new and the power row with 0 archived. The
    // fault also adds to the new view, which is therefore not empty.
    fx.addSensorMessage({.serial = s, .eventType = 1, .value = 9, .recipients = 2, .beforeCounter = 1});
    fx.addPowerMessage({.serial = s, .condition = 1, .recipients = 0, .beforeCounter = 1});
    fx.addFault(s, 0, QStringLiteral("3"));
    // Reads through the fixture's own engine, apart from the DBConnection under test. It records
    // each row's id with its recipients or fault column.
    const auto snapshot = [&] {
        QStringList rows;
        for (const char *sql : {"SELECT SeE_Id, SeE_Recipients FROM Sensors_Events",
                                "SELECT PmE_Id, PmE_Recipients FROM Powermonitoring_Events",
                                "SELECT SyF_Id, SyF_Faultinfo FROM Systems_Faults"}) {
            for (RecordSet rs = fx.engine().query(QString::fromLatin1(sql), {}); !rs.eof(); rs.moveNext())
                rows << rs.field(0).toString() + QLatin1Char('/') + rs.field(1).toString();
        }
        return rows;
    };
    const QStringList before = snapshot();

    DBConnection db;
    db.open(fx.path());
    // The archive is built between the two new views. The second build of the new view must still
    // match the first.
    const MessagesView first = BuildMessagesView(db, MessageKind::New);
    BuildMessagesView(db, MessageKind::Archived);
    QCOMPARE(BuildMessagesView(db, MessageKind::New), first);
    QVERIFY(!first.empty);
    QCOMPARE(snapshot(), before);
}

// QTEST_GUILESS_MAIN runs the slots without a widget application. The .moc include supplies the
// meta-object code for the Q_OBJECT class declared in this .cpp.
QTEST_GUILESS_MAIN(TestMessagesView)
#include "TestMessagesView.moc"
