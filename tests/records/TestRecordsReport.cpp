// The records report on the recording printer (200 x 280 mm, 2 mm a character, 4 mm a line):
// a column holds 58 entries (35 + 58 x 4 + 4 > 270), a page 232.
#include "DBConnection.h"
#include "FixtureDb.h"
#include "NaiveDateTime.h"
#include "RecordingReportPrinter.h"
#include "RecordsKit.h"
#include "RecordsModel.h"
#include "RecordsReport.h"
#include "SensorTexts.h"

#include <QtTest>

using Op = ReportPrinter::Operation;

namespace {

// Entry k of a column stands at 35 + 4k mm, so entry 57, the last, is at 263 and ends at 267,
// inside the frame's 270.
constexpr int kColumn = 58;
// Four columns a page.
constexpr int kPage = 4 * kColumn;
const QString kSerial = QStringLiteral("S1");

QDateTime at(int y, int mo, int d, int h, int mi, int s = 0)
{
    return NaiveDateTime::make(y, mo, d, h, mi, s);
}

// 01-03-2024 00:00 to 05-03-2024 14:30 (with its extra second).
ReportPeriod period()
{
    return {at(2024, 3, 1, 0, 0), at(2024, 3, 5, 14, 30, 1)};
}

// count records newest first, one a minute back from the end of the period.
RecordsReportData reportOf(int count, int type = SensorType::Temperature, float value = 12.5f)
{
    // The data is built directly, with no database. Each record's sensorType and recordType are
    // equal, so none is formatted by another type. Record i is stamped 14:30 minus i minutes (i =
    // 1 gives 14:29).
    RecordsReportData d{QStringLiteral("[3] ΨΥΓΕΙΟ"), kSerial, QStringLiteral("[2] ΘΑΛΑΜΟΣ"), period(), {}};
    for (int i = 0; i < count; ++i) {
        RecordPoint r;
        r.value = value;
        r.sensorType = static_cast<std::uint8_t>(type);
        r.recordType = static_cast<std::uint8_t>(type);
        r.time = NaiveDateTime::toSeconds(at(2024, 3, 5, 14, 30).addSecs(-60 * i));
        d.records.push_back(r);
    }
    return d;
}

// One printed entry: its date and its reading, with where each stands.
struct Entry {
    int page = 0;
    QString date;
    double dateX = 0, dateY = 0;
    QString reading;
    double readingRight = 0, readingY = 0;
};

// Entries are the texts printed inside the frame, the date of each followed by its reading.
QList<Entry> entries(const RecordingReportPrinter &printer)
{
    QList<Entry> out;
    bool date = true;
    for (const Op &op : printer.ofKind(Op::Kind::Text)) {
        if (op.y < 35)
            continue;
        if (date) {
            out.append({op.page, op.text, op.x, op.y, {}, 0, 0});
        } else {
            out.last().reading = op.text;
            out.last().readingRight = op.x + 2.0 * static_cast<double>(op.text.size());
            out.last().readingY = op.y;
        }
        date = !date;
    }
    return out;
}

QList<Op> textsStartingWith(const RecordingReportPrinter &printer, const QString &start)
{
    QList<Op> out;
    for (const Op &op : printer.ofKind(Op::Kind::Text)) {
        if (op.text.startsWith(start))
            out << op;
    }
    return out;
}

// Positions in printer.operations give the print order, so comparing two results shows which
// operation came first; -1 means there is no match.
qsizetype indexOf(const RecordingReportPrinter &printer, const std::function<bool(const Op &)> &match)
{
    for (qsizetype i = 0; i < printer.operations.size(); ++i) {
        if (match(printer.operations.at(i)))
            return i;
    }
    return -1;
}

} // namespace

class TestRecordsReport : public QObject
{
    Q_OBJECT

private slots:
    void pages_data();
    void pages();
    void entryPlaces_data();
    void entryPlaces();
    void pageBoundaries();
    void readingsRightAligned_data();
    void readingsRightAligned();
    void pageFurniture();
    void informationLine_data();
    void informationLine();
    void longInformationLineUnderTheFrame();
    void periodEnds();
    void otherPointsAbsent();
    void readingsAsTheGrid();
};

// The page count is records divided by 232, rounded up: 233 gives 2, and 2 x 232 + 58 = 522 gives
// 3. A record past a column's end only starts a new column.
void TestRecordsReport::pages_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("pages");
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("one short of a column") << kColumn - 1 << 1;
    QTest::newRow("exactly one column") << kColumn << 1;
    QTest::newRow("one into the second column") << kColumn + 1 << 1;
    QTest::newRow("exactly a page") << kPage << 1;
    QTest::newRow("one more than a page") << kPage + 1 << 2;
    QTest::newRow("exactly two pages") << 2 * kPage << 2;
    QTest::newRow("two pages and a column") << 2 * kPage + kColumn << 3;
}

// Every page carries its number "Σελίδα p/N" with N the pages printed, and every record is
// printed once, newest first.
void TestRecordsReport::pages()
{
    QFETCH(int, records);
    QFETCH(int, pages);
    const RecordsReportData data = reportOf(records);
    RecordingReportPrinter printer;
    LayOutRecordsReport(printer, data, QLocale::c());

    QCOMPARE(printer.pageCount(), pages);
    const QList<Op> numbers = textsStartingWith(printer, QStringLiteral("Σελίδα "));
    QCOMPARE(numbers.size(), pages);
    for (int p = 1; p <= pages; ++p) {
        const Op &n = numbers.at(p - 1);
        QCOMPARE(n.text, QStringLiteral("Σελίδα %1/%2").arg(p).arg(pages));
        QCOMPARE(n.page, p);
        QCOMPARE(n.y, 10.5);
        // Page numbers end at x = 180 at 2 mm a character: "Σελίδα 1/1" has 10 characters, so it
        // starts at 160.
        QCOMPARE(n.x + 2.0 * static_cast<double>(n.text.size()), 180.0);
        QCOMPARE(printer.textsOnPage(p).count(RecordsReportTexts::title()), 1);
    }

    const QList<Entry> printed = entries(printer);
    QCOMPARE(printed.size(), records);
    for (int i = 0; i < records; ++i) {
        // Entries are printed newest first, one a minute back, with dates formatted as dd/MM/yyyy
        // - HH:mm.
        QCOMPARE(printed.at(i).date, QDateTime(at(2024, 3, 5, 14, 30).addSecs(-60 * i)).toString("dd/MM/yyyy - HH:mm"));
        QVERIFY(printed.at(i).dateY + 4 <= 270);
    }
}

// Columns start at x = 12, 57, 102 and 147, 45 mm apart. Rows stand at 35 + 4 times the entry's
// place in its column, so the last entry of a column is at 263.
void TestRecordsReport::entryPlaces_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("page");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("the first") << kColumn << 0 << 1 << 12.0 << 35.0;
    QTest::newRow("the last of a column") << kColumn << kColumn - 1 << 1 << 12.0 << 35.0 + 4 * (kColumn - 1);
    QTest::newRow("the first of column 2") << kColumn + 1 << kColumn << 1 << 57.0 << 35.0;
    QTest::newRow("the first of column 4") << kPage << 3 * kColumn << 1 << 147.0 << 35.0;
    QTest::newRow("the last of a page") << kPage << kPage - 1 << 1 << 147.0 << 35.0 + 4 * (kColumn - 1);
    QTest::newRow("the first of page 2") << kPage + 1 << kPage << 2 << 12.0 << 35.0;
}

void TestRecordsReport::entryPlaces()
{
    QFETCH(int, records);
    QFETCH(int, entry);
    QFETCH(int, page);
    QFETCH(double, x);
    QFETCH(double, y);
    RecordingReportPrinter printer;
    LayOutRecordsReport(printer, reportOf(records), QLocale::c());
    const Entry e = entries(printer).at(entry);
    QCOMPARE(e.page, page);
    QCOMPARE(e.dateX, x);
    QCOMPARE(e.dateY, y);
    QCOMPARE(e.readingY, y);
    // The column starts 2 mm left of the date and is 45 mm wide, and a reading ends 2 mm inside
    // its right edge: x + 41, so 53 in column 1 and 98 in column 2.
    QCOMPARE(e.readingRight, x - 2 + 45 - 2);
}

// Page 1's number is printed as its fourth column fills; page 2 opens only when its one record
// comes, and a period ending on a full page starts no page after it.
void TestRecordsReport::pageBoundaries()
{
    // With 233 records, page 1's number must come after its last entry (the date at 147, 263) and
    // before the NewPage. Page 2 must open with the title and carry its own number and a single
    // frame.
    RecordingReportPrinter onePast;
    LayOutRecordsReport(onePast, reportOf(kPage + 1), QLocale::c());
    const qsizetype firstNumber = indexOf(onePast, [](const Op &op) { return op.text == QStringLiteral("Σελίδα 1/2"); });
    const qsizetype newPage = indexOf(onePast, [](const Op &op) { return op.kind == Op::Kind::NewPage; });
    // The '/' picks the date out of the texts at that place.
    const qsizetype lastOfPage1 = indexOf(onePast, [](const Op &op) { return op.page == 1 && op.x == 147 && op.y == 263 && op.text.contains('/'); });
    QVERIFY(lastOfPage1 >= 0);
    QVERIFY(firstNumber > lastOfPage1);
    QVERIFY(newPage > firstNumber);
    QCOMPARE(onePast.textsOnPage(2).first(), RecordsReportTexts::title());
    QVERIFY(onePast.textsOnPage(2).contains(QStringLiteral("Σελίδα 2/2")));
    int framesOnPage2 = 0;
    for (const Op &op : onePast.ofKind(Op::Kind::Box))
        framesOnPage2 += op.page == 2 && op.y == 34;
    QCOMPARE(framesOnPage2, 1);

    // Exactly 232 records fill page 1: no NewPage is issued, and the page number is the last
    // operation.
    RecordingReportPrinter full;
    LayOutRecordsReport(full, reportOf(kPage), QLocale::c());
    QVERIFY(full.ofKind(Op::Kind::NewPage).isEmpty());
    QCOMPARE(full.operations.last().text, QStringLiteral("Σελίδα 1/1"));
}

// Door 1.0 reads ΚΛΕΙΣΤΗ and 0.0 ΑΝΟΙΧΤΗ; other types print one decimal and their unit, with a '.'
// in the C locale.
void TestRecordsReport::readingsRightAligned_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("reading");
    QTest::newRow("closed door") << SensorType::Door << 1.0f << "ΚΛΕΙΣΤΗ";
    QTest::newRow("open door") << SensorType::Door << 0.0f << "ΑΝΟΙΧΤΗ";
    QTest::newRow("temperature") << SensorType::Temperature << -18.5f << "-18.5°C";
    QTest::newRow("humidity") << SensorType::Humidity << 55.0f << "55.0 %RH";
    QTest::newRow("mbar") << SensorType::PressureMbar << 1013.0f << "1013.0 mbar";
}

// Each reading ends 2 mm inside its column's right edge, whatever its length.
void TestRecordsReport::readingsRightAligned()
{
    QFETCH(int, type);
    QFETCH(float, value);
    QFETCH(QString, reading);
    RecordingReportPrinter printer;
    // 59 records put entry 58 into column 2, so right alignment is checked in two columns, at 53
    // and 98.
    LayOutRecordsReport(printer, reportOf(kColumn + 1, type, value), QLocale::c());
    const QList<Entry> printed = entries(printer);
    QCOMPARE(printed.at(0).reading, reading);
    QCOMPARE(printed.at(0).readingRight, 53.0);
    QCOMPARE(printed.at(kColumn).readingRight, 98.0);
}

// Expects two boxes, the header band (10..190 x 10..15) and the frame (10..190 x 34..270), with
// three dividers at 55, 100 and 145 running the frame's full height. Every operation uses Arial 8
// bold and a line width of 25/600 inch in mm, about 1.06.
void TestRecordsReport::pageFurniture()
{
    RecordingReportPrinter printer;
    LayOutRecordsReport(printer, reportOf(3), QLocale::c());
    const QList<Op> boxes = printer.ofKind(Op::Kind::Box);
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(QList<double>({boxes[0].x, boxes[0].y, boxes[0].x2, boxes[0].y2}), QList<double>({10, 10, 190, 15}));
    QCOMPARE(QList<double>({boxes[1].x, boxes[1].y, boxes[1].x2, boxes[1].y2}), QList<double>({10, 34, 190, 270}));
    QList<double> dividers;
    for (const Op &op : printer.ofKind(Op::Kind::Line)) {
        QCOMPARE(op.x2, op.x);
        QCOMPARE(op.y, 34.0);
        QCOMPARE(op.y2, 270.0);
        dividers << op.x;
    }
    QCOMPARE(dividers, QList<double>({55, 100, 145}));

    const QList<Op> texts = printer.ofKind(Op::Kind::Text);
    const QString title = QStringLiteral("SORNAVEX DUROVUZ plus / ΑΡΧΕΙΟ ΚΑΤΑΓΡΑΦΩΝ");
    QCOMPARE(texts[0].text, title);
    // At 2 mm a character the title is 2 x length wide, so starting at 100 - length centres it on
    // x = 100.
    QCOMPARE(texts[0].x, 100 - static_cast<double>(title.size()));
    QCOMPARE(texts[0].y, 10.5);
    QCOMPARE(texts[1].x, 10.0);
    QCOMPARE(texts[1].y, 19.0);
    for (const Op &op : printer.operations) {
        QCOMPARE(op.font, (ReportPrinter::Font{QStringLiteral("Arial"), 8, true}));
        QCOMPARE(op.lineWidth, 25 * 25.4 / 600);
    }
}

// The line joins systemPart, the serial in brackets, pointPart and the range, with the range
// showing ΕΩΣ as 14:30, not the extra second.
void TestRecordsReport::informationLine_data()
{
    QTest::addColumn<QString>("systemPart");
    QTest::addColumn<QString>("pointPart");
    QTest::addColumn<QString>("line");
    QTest::newRow("named") << "[3] ΨΥΓΕΙΟ" << "[2] ΘΑΛΑΜΟΣ"
                           << "ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΚΑΤΑΓΡΑΦΩΝ: [3] ΨΥΓΕΙΟ [S1] - [2] ΘΑΛΑΜΟΣ - ΑΠΟ 01-03-2024 00:00 ΕΩΣ "
                              "05-03-2024 14:30";
    QTest::newRow("unnamed") << "ΣΥΣΤΗΜΑ [3]" << "ΣΗΜΕΙΟ [2]"
                             << "ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΚΑΤΑΓΡΑΦΩΝ: ΣΥΣΤΗΜΑ [3] [S1] - ΣΗΜΕΙΟ [2] - ΑΠΟ 01-03-2024 00:00 ΕΩΣ "
                                "05-03-2024 14:30";
}

void TestRecordsReport::informationLine()
{
    QFETCH(QString, systemPart);
    QFETCH(QString, pointPart);
    QFETCH(QString, line);
    RecordsReportData data = reportOf(1);
    data.systemPart = systemPart;
    data.pointPart = pointPart;
    QCOMPARE(RecordsReportInformationLine(data), line);
}

// Wrapped to W - 20 (90 characters here), each line from x = 10; the frame stays at 34 mm and the
// entries at 35 mm even when the lines reach below them.
void TestRecordsReport::longInformationLineUnderTheFrame()
{
    RecordsReportData data = reportOf(2);
    // "[3] " plus 30 words and 29 blanks makes 213 characters, enough to wrap past the frame's
    // top.
    data.systemPart = QStringLiteral("[3] ") + QStringList(30, QStringLiteral("ΨΥΓΕΙΟ")).join(' ');
    RecordingReportPrinter printer;
    LayOutRecordsReport(printer, data, QLocale::c());
    QList<Op> lines;
    // Information lines are the only texts at x = 10; entries start at 12.
    for (const Op &op : printer.ofKind(Op::Kind::Text)) {
        if (op.x == 10)
            lines << op;
    }
    // The last line's bottom passes 34 mm, so the overlap case is really reached.
    QVERIFY(lines.last().y + 4 > 34);
    QStringList joined;
    for (int i = 0; i < lines.size(); ++i) {
        QCOMPARE(lines[i].y, 19.0 + 4 * i);
        QVERIFY(lines[i].text.size() <= 90);
        joined << lines[i].text;
    }
    // Joining the wrapped lines with single blanks gives back the whole line, so lines break only
    // at blanks and drop the blank they break at.
    QCOMPARE(joined.join(' '), RecordsReportInformationLine(data));
    QCOMPARE(printer.ofKind(Op::Kind::Box).last().y, 34.0);
    QCOMPARE(entries(printer).first().dateY, 35.0);
}

// With "ΕΩΣ" 14:30, a record stamped 14:30:00 (and its first second) is in, 14:31:00 is not;
// one stamped at "ΑΠΟ" is in, a second before it is not.
void TestRecordsReport::periodEnds()
{
    // Six records read through ReadRecordsReport around a 14:00 to 14:30:01 period, each storing
    // its index as its value. Stamps 1 to 3 fall inside and come back newest first, so the
    // readings are 3.0, 2.0 and 1.0.
    FixtureDb fx;
    fx.addSystem(RecordsKit::system(kSerial, 3, QStringLiteral("ΨΥΓΕΙΟ")));
    fx.addSensor({.serial = kSerial, .number = 2, .name = QStringLiteral("ΘΑΛΑΜΟΣ"), .recordBytes = 8});
    const QList<QDateTime> stamps = {at(2024, 3, 5, 13, 59, 59), at(2024, 3, 5, 14, 0), at(2024, 3, 5, 14, 30),
                                     at(2024, 3, 5, 14, 30, 1), at(2024, 3, 5, 14, 30, 2), at(2024, 3, 5, 14, 31)};
    for (int i = 0; i < stamps.size(); ++i)
        fx.addRecord(kSerial, 2, stamps[i], i, SensorType::Temperature, i + 1);
    DBConnection db;
    db.open(fx.path());
    RecordsModel model(db);
    model.openPointCursor();
    const ReportPeriod p{at(2024, 3, 5, 14, 0), at(2024, 3, 5, 14, 30, 1)};
    const RecordsReportData data = ReadRecordsReport(db, model.pointAt(0), p);

    QList<qint64> read;
    for (const RecordPoint &r : data.records)
        read << r.time;
    QCOMPARE(read, (QList<qint64>{NaiveDateTime::toSeconds(stamps[3]), NaiveDateTime::toSeconds(stamps[2]),
                                  NaiveDateTime::toSeconds(stamps[1])}));
    RecordingReportPrinter printer;
    LayOutRecordsReport(printer, data, QLocale::c());
    QStringList readings;
    for (const Entry &e : entries(printer))
        readings << e.reading;
    QCOMPARE(readings, QStringList({"3.0°C", "2.0°C", "1.0°C"}));
    QCOMPARE(RecordsReportInformationLine(data),
             QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΚΑΤΑΓΡΑΦΩΝ: [3] ΨΥΓΕΙΟ [S1] - [2] ΘΑΛΑΜΟΣ - ΑΠΟ 05-03-2024 14:00 ΕΩΣ "
                            "05-03-2024 14:30"));
}

// Records of the point's neighbours and of the same point number on another system share the
// period but not the report.
void TestRecordsReport::otherPointsAbsent()
{
    FixtureDb fx;
    fx.addSystem(RecordsKit::system(kSerial, 3));
    fx.addSystem(RecordsKit::system(QStringLiteral("S2"), 4));
    RecordsKit::addPoint(fx, {.serial = kSerial, .number = 1}, {}, {1, 2});
    RecordsKit::addPoint(fx, {.serial = kSerial, .number = 2}, {}, {30, 40});
    RecordsKit::addPoint(fx, {.serial = QStringLiteral("S2"), .number = 1}, {}, {50, 60});
    DBConnection db;
    db.open(fx.path());
    RecordsModel model(db);
    QCOMPARE(model.openPointCursor().at(0), QStringLiteral("ΣΥΣΤΗΜΑ [3] | ΣΗΜΕΙΟ [1]"));
    const RecordsReportData data =
        ReadRecordsReport(db, model.pointAt(0), {RecordsKit::recordTime(0), RecordsKit::recordTime(10)});
    RecordingReportPrinter printer;
    LayOutRecordsReport(printer, data, QLocale::c());
    QStringList readings;
    for (const Entry &e : entries(printer))
        readings << e.reading;
    QCOMPARE(readings, QStringList({"2.0°C", "1.0°C"}));
}

// Dates and readings read as the records window's grid shows the same rows, record types that
// differ from the point's included.
void TestRecordsReport::readingsAsTheGrid()
{
    // Eight records of mixed types, including door, pressure, mbar, a type without a unit and 1e7.
    // The grid's and the report's texts must match row for row, both newest first.
    FixtureDb fx;
    fx.addSystem(RecordsKit::system(kSerial, 3, QStringLiteral("ΨΥΓΕΙΟ")));
    RecordsKit::addPoint(fx, {.serial = kSerial, .number = 2, .type = SensorType::Temperature},
                         {0, 1, 2, 2, 3, 4, 9, 0}, {-0.05, 55.55, 1, 0, 2.25, 1013, 7, 1e7});
    DBConnection db;
    db.open(fx.path());
    RecordsModel model(db, QLocale::c());
    model.openPointCursor();
    model.choosePoint(0);
    QStringList grid;
    for (int row = 0; row < model.rowCount(); ++row)
        grid << model.dateText(row) + QLatin1Char('|') + model.readingText(row);

    const RecordsReportData data =
        ReadRecordsReport(db, model.pointAt(0), {RecordsKit::recordTime(0), RecordsKit::recordTime(100)});
    RecordingReportPrinter printer;
    LayOutRecordsReport(printer, data, QLocale::c());
    QStringList paper;
    for (const Entry &e : entries(printer))
        paper << e.date + QLatin1Char('|') + e.reading;
    QCOMPARE(paper, grid);
}

// Creates the application object that Qt's test library chooses for the modules linked in, rather
// than the GUI-less one the other tests use.
QTEST_MAIN(TestRecordsReport)
#include "TestRecordsReport.moc"
