// The event log report on the recording printer (200 x 280 mm, 2 mm a character, 4 mm a line).
// A block of a one-line description prints three lines (12 mm) but asks for four (16 mm) to fit,
// so a column takes 19 blocks (35 + 18 x 12 + 16 <= 270) and a page 38.
#include "DBConnection.h"
#include "EventGridModel.h"
#include "EventsReport.h"
#include "FixtureDb.h"
#include "NaiveDateTime.h"
#include "RecordingReportPrinter.h"

#include <QRegularExpression>
#include <QtTest>

using Op = ReportPrinter::Operation;

namespace {

// Builds a fixture database with one system, reads one event source's report data through a
// DBConnection, lays it out on a RecordingReportPrinter and checks the recorded text, box and line
// operations. The Report helper runs addSystem, then the test's own fill, and opens the database
// only after both, because the source list is read once in its constructor. Printed blocks are
// rebuilt from text operations by spotting date lines, so the checks on place, order, wrapping and
// dates all go through blocks(). The page count that LayOutEventsReport returns is compared with
// the pages the printer actually received.
constexpr int kColumn = 19;
// Two columns make a page: the divider at x 100 (pageFurniture) splits the frame, and blocks start
// at x 12 or x 102.
constexpr int kPage = 2 * kColumn;
const QString S1 = QStringLiteral("S1");
// Matches a whole "dd/MM/yyyy - HH:mm" text and nothing else, which is how blocks() tells a
// block's first line from its description lines.
const QRegularExpression kDateLine(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} - \\d\\d:\\d\\d$"));

QDateTime at(int y, int mo, int d, int h, int mi, int s = 0)
{
    // The fixture rows and the expected date strings both come from this one helper, so they are
    // always the same kind of date-time; the seconds default to 0.
    return NaiveDateTime::make(y, mo, d, h, mi, s);
}

// 01-03-2024 00:00 to 05-03-2024 14:30 (with its extra second).
ReportPeriod period()
{
    // addPointEvents puts its newest event at 14:30:00, which falls inside this end; periodEnds
    // shows that an end of 14:30:01 keeps 14:30:00 and drops 14:30:30.
    return {at(2024, 3, 1, 0, 0), at(2024, 3, 5, 14, 30, 1)};
}

// A system [3] ΨΥΓΕΙΟ with its point [2] ΘΑΛΑΜΟΣ and named power networks; no events yet.
void addSystem(FixtureDb &fx)
{
    // Location 3 and this name give the "[3] ΨΥΓΕΙΟ" that starts every source line and header.
    fx.addSystem({.serial = S1, .location = 3, .name = QStringLiteral("ΨΥΓΕΙΟ")});
    // The window tests show that a system whose event memory is empty offers no source, so the
    // fixture gives this one room.
    fx.setEventMemory(S1, 100);
    fx.addSensor({.serial = S1, .number = 2, .name = QStringLiteral("ΘΑΛΑΜΟΣ")});
    // Networks are shown one below their fixture number: number 4 prints as "ΤΑΣΗ ΔΙΚΤΥΟΥ [3]
    // ΨΥΚΤΙΚΟΣ ΘΑΛΑΜΟΣ ΒΟΡΡΑ" in descriptionsAsTheWindow.
    fx.addPower({.serial = S1, .number = 2, .name = QStringLiteral("ΚΤΙΡΙΟ ΑΠΟΘΗΚΩΝ")});
    fx.addPower({.serial = S1, .number = 3, .name = QStringLiteral("ΓΕΝΝΗΤΡΙΑ")});
    fx.addPower({.serial = S1, .number = 4, .name = QStringLiteral("ΨΥΚΤΙΚΟΣ ΘΑΛΑΜΟΣ ΒΟΡΡΑ")});
}

// count point events, one a minute, the newest at the end of the period.
void addPointEvents(FixtureDb &fx, int count)
{
    // All of the inserts go into one transaction.
    fx.exec(QStringLiteral("BEGIN"));
    // Event sn is stamped count - sn minutes before 14:30: for count 3, sn 1 is at 14:28, sn 2 at
    // 14:29 and sn 3 at 14:30. The condition alternates with sn and the value is sn modulo 10.
    for (int sn = 1; sn <= count; ++sn)
        fx.addEvent({.serial = S1, .sn = sn, .source = 2, .at = at(2024, 3, 5, 14, 30).addSecs(-60 * (count - sn)),
                     .condition = sn % 2, .value = double(sn % 10)});
    fx.exec(QStringLiteral("COMMIT"));
}

// Owns the fixture and the connection for one test, plus the event sources as read at
// construction.
struct Report {
    FixtureDb fx;
    DBConnection db;
    QList<EventSourceEntry> sources;

    explicit Report(const std::function<void(FixtureDb &)> &fill)
    {
        addSystem(fx);
        fill(fx);
        db.open(fx.path());
        // Read after the fill, so an index given to read() means a position in the list of sources
        // that actually have events. In chosenSourceInTheHeader, index 1 is the power log.
        sources = ReadEventSources(db);
    }
    EventsReportData read(int sourceIndex, const ReportPeriod &p = period())
    {
        // Reads with the C locale, so the expected strings such as "2.0°C" do not depend on the
        // machine the test runs on.
        return ReadEventsReport(db, sources.at(sourceIndex), p, QLocale::c());
    }
};

// One printed block: the date line with its place, and the lines under it up to the empty line.
struct Block {
    int page = 0;
    double x = 0, y = 0;
    QString date;
    QStringList description;
};

// Walks every text operation in printing order across all pages. Each date line opens a new block,
// and each later text is added to the most recent block's description.
QList<Block> blocks(const RecordingReportPrinter &printer)
{
    QList<Block> out;
    for (const Op &op : printer.ofKind(Op::Kind::Text)) {
        // The title and page number sit at y 10.5 and the header lines from y 19 down. The first
        // block of a column starts at 35, so anything higher belongs to the page furniture.
        if (op.y < 35)
            continue;
        if (kDateLine.match(op.text).hasMatch())
            out.append({op.page, op.x, op.y, op.text, {}});
        else
            out.last().description << op.text;
    }
    return out;
}

// Keeps the operations of one page in their printing order.
QList<Op> ofPage(const QList<Op> &ops, int page)
{
    QList<Op> out;
    for (const Op &op : ops) {
        if (op.page == page)
            out << op;
    }
    return out;
}

} // namespace

class TestEventsReport : public QObject
{
    Q_OBJECT

private slots:
    void pages_data();
    void pages();
    void blockPlaces_data();
    void blockPlaces();
    void wrappedBlocksCountedAsPrinted_data();
    void wrappedBlocksCountedAsPrinted();
    void descriptionsAsTheWindow();
    void periodEnds();
    void chosenSourceInTheHeader();
    void pageFurniture();
    void nothingInThePeriod();
};

void TestEventsReport::pages_data()
{
    QTest::addColumn<int>("events");
    QTest::addColumn<int>("pages");
    // The rows sit on each side of every boundary: 19 blocks fill column 0, 20 still make one
    // page, 38 fill it, 39 need page 2 and 77 need page 3.
    QTest::newRow("a single block") << 1 << 1;
    QTest::newRow("column 0 full") << kColumn << 1;
    QTest::newRow("a block moving to column 1") << kColumn + 1 << 1;
    QTest::newRow("a full page") << kPage << 1;
    QTest::newRow("a block starting page 2") << kPage + 1 << 2;
    QTest::newRow("two full pages") << 2 * kPage << 2;
    QTest::newRow("a block starting page 3") << 2 * kPage + 1 << 3;
}

// The count made before page 1 is the number of pages printed; each page opens with its title,
// header, number and frame; every event is printed once, newest first.
void TestEventsReport::pages()
{
    QFETCH(int, events);
    QFETCH(int, pages);
    Report report([events](FixtureDb &fx) { addPointEvents(fx, events); });
    const EventsReportData data = report.read(0);
    RecordingReportPrinter printer;
    QCOMPARE(LayOutEventsReport(printer, data), pages);
    QCOMPARE(printer.pageCount(), pages);

    const QList<Op> texts = printer.ofKind(Op::Kind::Text);
    for (int p = 1; p <= pages; ++p) {
        // The texts of page p only. The first two must be the title and then the first header
        // line.
        const QList<Op> onPage = ofPage(texts, p);
        QCOMPARE(onPage.at(0).text, EventsReportTexts::title());
        QVERIFY(onPage.at(1).text.startsWith(QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΣΥΜΒΑΝΤΩΝ: ")));
        const QString number = QStringLiteral("Σελίδα %1/%2").arg(p).arg(pages);
        // The page number is found by its prefix rather than by position, since only the first two
        // texts have a fixed order here.
        const auto n = std::find_if(onPage.begin(), onPage.end(), [&](const Op &op) { return op.text.startsWith("Σελίδα"); });
        QVERIFY(n != onPage.end());
        QCOMPARE(n->text, number);
        QCOMPARE(n->y, 10.5);
        // The number is right-aligned at 180 mm with 2 mm a character: "Σελίδα 1/2" has 10
        // characters, so it starts at x 160.
        QCOMPARE(n->x + 2.0 * static_cast<double>(number.size()), 180.0);
        QCOMPARE(ofPage(printer.ofKind(Op::Kind::Box), p).size(), 2); // title box and frame
        // The one line on each page is the column divider.
        QCOMPARE(ofPage(printer.ofKind(Op::Kind::Line), p).size(), 1);
    }

    const QList<Block> printed = blocks(printer);
    QCOMPARE(printed.size(), events);
    for (int i = 0; i < events; ++i)
        QCOMPARE(printed.at(i).date, at(2024, 3, 5, 14, 30).addSecs(-60 * i).toString("dd/MM/yyyy - HH:mm"));
}

void TestEventsReport::blockPlaces_data()
{
    QTest::addColumn<int>("events");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("page");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("the first") << 1 << 0 << 1 << 12.0 << 35.0;
    // Block k of a column starts at 35 + 12k, so index 18 is at 251 and still fits (251 + 16 = 267
    // <= 270). A 20th block would start at 263 and need 279, so it moves to column 1.
    QTest::newRow("the last that fits in column 0") << kColumn << kColumn - 1 << 1 << 12.0 << 35.0 + 12 * (kColumn - 1);
    QTest::newRow("moved to the top of column 1") << kColumn + 1 << kColumn << 1 << 102.0 << 35.0;
    QTest::newRow("the last of a page") << kPage << kPage - 1 << 1 << 102.0 << 35.0 + 12 * (kColumn - 1);
    QTest::newRow("starting page 2") << kPage + 1 << kPage << 2 << 12.0 << 35.0;
}

void TestEventsReport::blockPlaces()
{
    QFETCH(int, events);
    QFETCH(int, block);
    QFETCH(int, page);
    QFETCH(double, x);
    QFETCH(double, y);
    Report report([events](FixtureDb &fx) { addPointEvents(fx, events); });
    RecordingReportPrinter printer;
    LayOutEventsReport(printer, report.read(0));
    const Block b = blocks(printer).at(block);
    QCOMPARE(b.page, page);
    QCOMPARE(b.x, x);
    QCOMPARE(b.y, y);
    // Point events always have a one-line description, so every block here is three lines tall.
    QCOMPARE(b.description.size(), 1);
}

void TestEventsReport::wrappedBlocksCountedAsPrinted_data()
{
    QTest::addColumn<int>("events");
    // The list is indexed by sn modulo its size: with {48, 0, 16}, sn 1 gets 0, sn 2 gets 16 and
    // sn 3 gets 48.
    QTest::addColumn<QList<int>>("conditions"); // repeated in turn
    // 0: one line; 16: one network, two lines; 48: three networks, four lines.
    QTest::newRow("tall blocks") << 30 << QList<int>{48};
    QTest::newRow("tall and short") << 61 << QList<int>{48, 0, 16};
    QTest::newRow("mostly short") << 100 << QList<int>{0, 0, 0, 48};
    QTest::newRow("two tall, one medium") << 77 << QList<int>{48, 49, 16};
}

// Descriptions wider than the column are wrapped to it and make taller blocks; the count made
// before printing still equals the pages printed, and no block runs below the frame.
void TestEventsReport::wrappedBlocksCountedAsPrinted()
{
    QFETCH(int, events);
    QFETCH(QList<int>, conditions);
    Report report([&](FixtureDb &fx) {
        fx.exec(QStringLiteral("BEGIN"));
        for (int sn = 1; sn <= events; ++sn)
            fx.addEvent({.serial = S1, .sn = sn, .source = 21, .at = at(2024, 3, 5, 14, 30).addSecs(-60 * (events - sn)),
                         .condition = conditions.at(sn % conditions.size())});
        fx.exec(QStringLiteral("COMMIT"));
    });
    const EventsReportData data = report.read(0);
    RecordingReportPrinter printer;
    const int pages = LayOutEventsReport(printer, data);
    QCOMPARE(printer.pageCount(), pages);
    for (int p = 1; p <= pages; ++p)
        QVERIFY(printer.textsOnPage(p).contains(QStringLiteral("Σελίδα %1/%2").arg(p).arg(pages)));

    const QList<Block> printed = blocks(printer);
    QCOMPARE(printed.size(), events);
    bool wrapped = false;
    for (qsizetype i = 0; i < printed.size(); ++i) {
        const Block &b = printed.at(i);
        for (const QString &line : b.description)
            QVERIFY(line.size() <= 43);
        wrapped = wrapped || b.description.size() > 1;
        // Joining the wrapped lines with spaces must rebuild the log's description exactly, so
        // wrapping breaks only at spaces and loses nothing. Blocks and data.rows are matched by
        // index because both are newest first.
        QCOMPARE(b.description.join(' '), data.log.description(data.rows.at(static_cast<std::size_t>(i))));
        // A block is its description lines plus a date line and an empty line, at 4 mm each: a
        // one-line block at y 251 ends at 263, above the frame's bottom edge at 270.
        QVERIFY(b.y + 4.0 * static_cast<double>(b.description.size() + 2) <= 270);
    }
    // At least one block must actually wrap, or these rows would test nothing beyond pages().
    QVERIFY(wrapped);
}

// Dates and descriptions are the event log window's, in its order (descending running number,
// whatever the dates say); an event without a date is in no period.
void TestEventsReport::descriptionsAsTheWindow()
{
    Report report([](FixtureDb &fx) {
        // These go to sn 1 to 8 in turn. The dates are day 2 + sn % 3 at 10:sn, so sn 1 falls on 3
        // March, sn 2 on 4 March and sn 3 on 2 March: date order and sn order disagree.
        const QList<int> conditions = {1, 0, 35, 16, 48, 17, 0, 1};
        for (int sn = 1; sn <= conditions.size(); ++sn)
            fx.addEvent({.serial = S1, .sn = sn, .source = 21, .at = at(2024, 3, 2 + sn % 3, 10, sn), .condition = conditions.at(sn - 1)});
        // The highest running number has no date. The window lists it with an empty date cell, and
        // the report must leave it out.
        fx.addEvent({.serial = S1, .sn = 20, .source = 21, .at = QDateTime(), .condition = 0});
    });
    const EventsReportData data = report.read(0);
    EventGridModel window;
    window.setLog(EventLog::read(report.db, S1, 21, QLocale::c()));
    QStringList shown;
    for (int row = 0; row < window.rowCount(); ++row) {
        const QString date = window.data(window.index(row, 0), Qt::DisplayRole).toString();
        // Rows without a date are dropped, because no period contains them.
        if (!date.isEmpty())
            shown << date + QLatin1Char('|') + window.data(window.index(row, 1), Qt::DisplayRole).toString();
    }

    // On 2000 mm wide paper no description wraps, so each block compares one-to-one with a window
    // row.
    RecordingReportPrinter wide(2000, 280); // no description needs wrapping
    LayOutEventsReport(wide, data);
    QStringList paper;
    for (const Block &b : blocks(wide)) {
        QCOMPARE(b.description.size(), 1);
        paper << b.date + QLatin1Char('|') + b.description.at(0);
    }
    QCOMPARE(paper, shown);
    QVERIFY(paper.join(QString()).contains(QStringLiteral("ΤΑΣΗ ΔΙΚΤΥΟΥ [3] ΨΥΚΤΙΚΟΣ ΘΑΛΑΜΟΣ ΒΟΡΡΑ:")));
}

// An event at "ΑΠΟ" is printed, one a second before it is not; with "ΕΩΣ" 14:30, one at
// 14:30:00 is printed and one at 14:30:30 is not.
void TestEventsReport::periodEnds()
{
    // The period below runs from 14:00 to 14:30:01, so only the events at 14:00 (value 1) and
    // 14:30 (value 2) should print. The others lie one second before it, 30 seconds after its
    // minute, and a minute after.
    const QList<QDateTime> stamps = {at(2024, 3, 5, 13, 59, 59), at(2024, 3, 5, 14, 0), at(2024, 3, 5, 14, 30),
                                     at(2024, 3, 5, 14, 30, 30), at(2024, 3, 5, 14, 31)};
    Report report([&](FixtureDb &fx) {
        for (int i = 0; i < stamps.size(); ++i)
            fx.addEvent({.serial = S1, .sn = i + 1, .source = 2, .at = stamps[i], .value = double(i)});
    });
    const EventsReportData data = report.read(0, {at(2024, 3, 5, 14, 0), at(2024, 3, 5, 14, 30, 1)});
    RecordingReportPrinter printer;
    LayOutEventsReport(printer, data);
    QStringList printed;
    for (const Block &b : blocks(printer))
        printed << b.date + QLatin1Char('|') + b.description.join(' ');
    QCOMPARE(printed, QStringList({"05/03/2024 - 14:30|ΕΝΔΕΙΞΗ ΕΝΤΟΣ ΟΡΙΩΝ: 2.0°C",
                                   "05/03/2024 - 14:00|ΕΝΔΕΙΞΗ ΕΝΤΟΣ ΟΡΙΩΝ: 1.0°C"}));
}

// The source chosen in the dialog, not the first of the list, is the one printed and named.
void TestEventsReport::chosenSourceInTheHeader()
{
    Report report([](FixtureDb &fx) {
        // One event in each log gives two sources: the point log first, then the power log.
        fx.addEvent({.serial = S1, .sn = 1, .source = 2, .at = at(2024, 3, 2, 8, 0), .value = 4});
        fx.addEvent({.serial = S1, .sn = 2, .source = 21, .at = at(2024, 3, 2, 9, 0), .condition = 1});
    });
    QCOMPARE(report.sources.size(), 2);
    const EventsReportData data = report.read(1);
    // The header shows the end to the minute, 14:30, although the period's end carries an extra
    // second.
    QCOMPARE(EventsReportHeader(data), QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΣΥΜΒΑΝΤΩΝ: [3] ΨΥΓΕΙΟ | ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ - "
                                                      "ΑΠΟ 01-03-2024 00:00 ΕΩΣ 05-03-2024 14:30"));
    RecordingReportPrinter printer;
    LayOutEventsReport(printer, data);
    QStringList header;
    for (const Op &op : printer.ofKind(Op::Kind::Text)) {
        // The header is the only text placed at x 10. The title is centred and the page number
        // right-aligned, so neither lands there. Its lines must start at y 19 and step 4 mm.
        if (op.x == 10) {
            QCOMPARE(op.y, 19.0 + 4 * static_cast<double>(header.size()));
            header << op.text;
        }
    }
    // The header lines joined with spaces equal the one header string, so the header wraps only at
    // spaces.
    QCOMPARE(header.join(' '), EventsReportHeader(data));
    const QList<Block> printed = blocks(printer);
    QCOMPARE(printed.size(), 1);
    // Condition 1 on the power source gives this single-line description.
    QCOMPARE(printed.at(0).description, QStringList{QStringLiteral("ΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ")});
}

void TestEventsReport::pageFurniture()
{
    Report report([](FixtureDb &fx) { addPointEvents(fx, 2); });
    RecordingReportPrinter printer;
    LayOutEventsReport(printer, report.read(0));
    const QList<Op> boxes = printer.ofKind(Op::Kind::Box);
    QCOMPARE(boxes.size(), 2);
    // The title box runs across the page between the margins at 10 and 190 mm, from y 10 to 15.
    // The frame below it runs from 34 to 270.
    QCOMPARE(QList<double>({boxes[0].x, boxes[0].y, boxes[0].x2, boxes[0].y2}), QList<double>({10, 10, 190, 15}));
    QCOMPARE(QList<double>({boxes[1].x, boxes[1].y, boxes[1].x2, boxes[1].y2}), QList<double>({10, 34, 190, 270}));
    const Op divider = printer.ofKind(Op::Kind::Line).at(0);
    QCOMPARE(QList<double>({divider.x, divider.y, divider.x2, divider.y2}), QList<double>({100, 34, 100, 270}));
    const Op title = printer.ofKind(Op::Kind::Text).at(0);
    QCOMPARE(title.text, QStringLiteral("SORNAVEX Durovuz plus / ΑΡΧΕΙΟ ΣΥΜΒΑΝΤΩΝ"));
    // The title is centred on x 100 at 2 mm a character, so it starts half its width, that is its
    // length in millimetres, to the left.
    QCOMPARE(title.x, 100 - static_cast<double>(title.text.size()));
    QCOMPARE(title.y, 10.5);
    for (const Op &op : printer.operations) {
        // Every operation, boxes and lines included, carries the same bold 8-point Arial and a pen
        // width of 25 × 25.4 / 600 mm, about 1.058 mm.
        QCOMPARE(op.font, (ReportPrinter::Font{QStringLiteral("Arial"), 8, true}));
        QCOMPARE(op.lineWidth, 25 * 25.4 / 600);
    }
}

void TestEventsReport::nothingInThePeriod()
{
    Report report([](FixtureDb &fx) { addPointEvents(fx, 3); });
    // The newest fixture event is at 14:30 on 5 March, so a period from 6 to 7 March selects
    // nothing.
    const EventsReportData data = report.read(0, {at(2024, 3, 6, 0, 0), at(2024, 3, 7, 0, 0, 1)});
    QVERIFY(data.rows.empty());
    RecordingReportPrinter printer;
    // An empty report prints no page at all, not even the title or the frame.
    QCOMPARE(LayOutEventsReport(printer, data), 0);
    QVERIFY(printer.operations.isEmpty());
}

QTEST_MAIN(TestEventsReport)
#include "TestEventsReport.moc"
