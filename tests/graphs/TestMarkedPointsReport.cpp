// The printed marked points on the recording printer (4 mm a line, 200 x 280 mm printable area,
// 1 or 2 mm a character), and through the printer choice into a PDF file.
#include "GraphKit.h"
#include "GraphPrintCommands.h"
#include "MarkedPointsReport.h"
#include "RecordingPrompts.h"
#include "RecordingReportPrinter.h"

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Op = ReportPrinter::Operation;
using Kind = ReportPrinter::Operation::Kind;

namespace {
const QString kSensor = QStringLiteral("[2] ΘΑΛΑΜΟΣ ΥΓΡΑΣΙΑΣ");
const QString kTitle = QStringLiteral("SORNAVEX Durovuz plus / ΜΑΡΚΑΡΙΣΜΕΝΑ ΣΗΜΕΙΑ");
const QString kTimeLine = QStringLiteral("Χρόνος μαρκαρισμένου σημείου ");
const QString kValueLine = QStringLiteral("Ένδειξη μαρκαρισμένου σημείου ");
const QColor kFrame(20, 0, 0);

// n marks of a %RH point, one a minute from 10:00, reading 40.5, 41.5, ...
std::vector<RecordPoint> marks(int n, int type = 1)
{
    std::vector<RecordPoint> out;
    for (int k = 1; k <= n; ++k) {
        RecordPoint p;
        p.value = 39.5f + static_cast<float>(k);
        p.sensorType = static_cast<std::uint8_t>(type);
        p.recordType = p.sensorType;
        p.time = graphBase() + (k - 1) * 60;
        out.push_back(p);
    }
    return out;
}

// The operations of the printing pass (after the discarded counting pass).
QList<Op> printingPass(const RecordingReportPrinter &printer)
{
    QList<Op> out;
    for (const Op &op : printer.operations) {
        if (op.kind == Kind::KillDoc)
            out.clear();
        else
            out << op;
    }
    return out;
}

int killCount(const RecordingReportPrinter &printer)
{
    return static_cast<int>(printer.ofKind(Kind::KillDoc).size());
}

// "page column y" of the first line of every block, in order.
QStringList blockPlaces(const QList<Op> &ops)
{
    QStringList out;
    for (const Op &op : ops) {
        if (op.kind == Kind::Text && op.text.startsWith(kTimeLine))
            out << QStringLiteral("%1 %2 %3").arg(op.page).arg(op.x < 100 ? "L" : "R").arg(op.y);
    }
    return out;
}

QStringList repeated(const QString &first, int count, int step)
{
    // "p c y" for count blocks from y, one block (3 lines of 4 mm) apart.
    const QStringList parts = first.split(QLatin1Char(' '));
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("%1 %2 %3").arg(parts[0], parts[1]).arg(parts[2].toInt() + i * step);
    return out;
}
} // namespace

class TestMarkedPointsReport : public QObject
{
    Q_OBJECT

private slots:
    void columnsFillAndFlow_data();
    void columnsFillAndFlow();
    void pageCountsEqualPagesPrinted_data();
    void pageCountsEqualPagesPrinted();
    void blockWrappedInsideItsColumn_data();
    void blockWrappedInsideItsColumn();
    void unitAfterEveryValue();
    void pageHeader();
    void noMarks();
    void printedThroughTheChoice();
    void printCommands_data();
    void printCommands();
};

void TestMarkedPointsReport::columnsFillAndFlow_data()
{
    QTest::addColumn<double>("pageHeight");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("places");

    // A block prints three lines (12 mm) and measures four (16 mm with its empty last line); it
    // goes on when it would reach 10 mm above the bottom. With 121 mm the sixth block would end
    // exactly there: five blocks fill the left column.
    QTest::newRow("left column exactly full")
        << 121.0 << 7 << repeated(QStringLiteral("1 L 35"), 5, 12) + repeated(QStringLiteral("1 R 35"), 2, 12);
    QTest::newRow("one millimetre more takes a sixth block")
        << 122.0 << 7 << repeated(QStringLiteral("1 L 35"), 6, 12) + QStringList{QStringLiteral("1 R 35")};
    QTest::newRow("both columns full, then a new page")
        << 121.0 << 11
        << repeated(QStringLiteral("1 L 35"), 5, 12) + repeated(QStringLiteral("1 R 35"), 5, 12) +
               QStringList{QStringLiteral("2 L 35")};
}

void TestMarkedPointsReport::columnsFillAndFlow()
{
    QFETCH(double, pageHeight);
    QFETCH(int, count);
    QFETCH(QStringList, places);
    RecordingReportPrinter printer(200, pageHeight, 1, 4);

    const int pages = LayOutMarkedPoints(printer, kSensor, marks(count), {}, QLocale::c());

    QCOMPARE(blockPlaces(printingPass(printer)), places);
    QCOMPARE(pages, places.last().section(QLatin1Char(' '), 0, 0).toInt());
}

void TestMarkedPointsReport::pageCountsEqualPagesPrinted_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pages");

    // 19 blocks a column, 38 a page.
    QTest::newRow("one mark") << 1 << 1;
    QTest::newRow("a full page") << 38 << 1;
    QTest::newRow("one more") << 39 << 2;
    QTest::newRow("the most a graph can mark") << 255 << 7;
}

// The counting pass is discarded; every page of the printing pass says "Σελίδα p/m" with m the
// number of pages it prints, right-aligned to end 20 mm from the right edge.
void TestMarkedPointsReport::pageCountsEqualPagesPrinted()
{
    QFETCH(int, count);
    QFETCH(int, pages);
    RecordingReportPrinter printer(200, 280, 1, 4);

    QCOMPARE(LayOutMarkedPoints(printer, kSensor, marks(count), {}, QLocale::c()), pages);
    QCOMPARE(killCount(printer), 1);
    QVERIFY(printer.discarded);

    const QList<Op> ops = printingPass(printer);
    int printedPages = 1;
    QStringList pageTexts;
    int blocks = 0;
    for (const Op &op : ops) {
        if (op.kind == Kind::NewPage)
            printedPages = op.page;
        if (op.kind == Kind::Text && op.text.startsWith(QStringLiteral("Σελίδα "))) {
            pageTexts << op.text;
            QCOMPARE(op.page, static_cast<int>(pageTexts.size()));
            QCOMPARE(op.y, 10.5);
            QCOMPARE(op.x + op.text.size(), 180.0);
        }
        if (op.kind == Kind::Text && op.text.startsWith(kTimeLine))
            ++blocks;
    }
    QCOMPARE(printedPages, pages);
    QCOMPARE(blocks, count);
    QStringList expected;
    for (int p = 1; p <= pages; ++p)
        expected << QStringLiteral("Σελίδα %1/%2").arg(p).arg(pages);
    QCOMPARE(pageTexts, expected);
}

void TestMarkedPointsReport::blockWrappedInsideItsColumn_data()
{
    QTest::addColumn<double>("charWidth");
    QTest::addColumn<QStringList>("firstBlock");

    QTest::newRow("narrow letters: as it stands") << 1.0
                                                  << QStringList{"Χρόνος μαρκαρισμένου σημείου 1: 03/03/2024 - 10:00",
                                                                 "Ένδειξη μαρκαρισμένου σημείου 1: 40.5 %RH"};
    // 86 mm hold 43 letters of 2 mm: the time line breaks at the last space before its 43rd letter.
    QTest::newRow("wide letters: wrapped at a space")
        << 2.0
        << QStringList{"Χρόνος μαρκαρισμένου σημείου 1: 03/03/2024", "- 10:00",
                       "Ένδειξη μαρκαρισμένου σημείου 1: 40.5 %RH"};
}

// Every line of every block lies inside its column, 2 mm after the column's edge and at least
// 2 mm before the next one.
void TestMarkedPointsReport::blockWrappedInsideItsColumn()
{
    QFETCH(double, charWidth);
    QFETCH(QStringList, firstBlock);
    RecordingReportPrinter printer(200, 280, charWidth, 4);

    LayOutMarkedPoints(printer, kSensor, marks(60), {}, QLocale::c());

    const QList<Op> ops = printingPass(printer);
    QStringList first;
    for (const Op &op : ops) {
        if (op.kind != Kind::Text || op.y < 35)
            continue;
        if (first.size() < firstBlock.size())
            first << op.text;
        const int column = op.x < 100 ? 0 : 1;
        QCOMPARE(op.x, 12.0 + 90 * column);
        QVERIFY2(op.x + op.text.size() * charWidth <= 10 + 90 * (column + 1) - 2, qPrintable(op.text));
    }
    QCOMPARE(first, firstBlock);
}

// A %RH point: " %RH" after every value, in both columns and on every page.
void TestMarkedPointsReport::unitAfterEveryValue()
{
    RecordingReportPrinter printer(200, 280, 1, 4);
    LayOutMarkedPoints(printer, kSensor, marks(45), {}, QLocale::c());

    QSet<QString> places;
    int values = 0;
    for (const Op &op : printingPass(printer)) {
        if (op.kind == Kind::Text && op.text.startsWith(kValueLine)) {
            ++values;
            QVERIFY2(op.text.endsWith(QStringLiteral(" %RH")), qPrintable(op.text));
            QVERIFY(!op.text.endsWith(QStringLiteral("  %RH")));
            places << QStringLiteral("%1 %2").arg(op.page).arg(op.x);
        }
    }
    QCOMPARE(values, 45);
    QCOMPARE(places, (QSet<QString>{"1 12", "1 102", "2 12"}));
}

// The header of a page: the boxed title, the point's line wrapped to the page and an empty line,
// the page number, then the frame and the column divider in colour 20.
void TestMarkedPointsReport::pageHeader()
{
    const QString sensor =
        QStringLiteral("[12] ΘΑΛΑΜΟΣ ΚΑΤΑΨΥΞΗΣ ΤΗΣ ΑΠΟΘΗΚΗΣ ΣΤΟ ΒΟΡΕΙΟ ΤΜΗΜΑ ΤΟΥ ΚΤΙΡΙΟΥ ΜΕ ΤΑ ΦΑΡΜΑΚΑ ΚΑΙ ΤΑ ΕΜΒΟΛΙΑ");
    RecordingReportPrinter printer(200, 280, 2, 4);
    LayOutMarkedPoints(printer, sensor, marks(2), {}, QLocale::c());
    const QList<Op> ops = printingPass(printer);

    QList<Op> texts, shapes;
    for (const Op &op : ops) {
        if (op.kind == Kind::Text)
            texts << op;
        else if (op.kind == Kind::Box || op.kind == Kind::Line)
            shapes << op;
    }
    QCOMPARE(texts.value(0).text, kTitle);
    // 180 mm hold 90 letters: the line breaks at its last space before the 90th.
    QCOMPARE(texts.value(1).text,
             QStringLiteral("[12] ΘΑΛΑΜΟΣ ΚΑΤΑΨΥΞΗΣ ΤΗΣ ΑΠΟΘΗΚΗΣ ΣΤΟ ΒΟΡΕΙΟ ΤΜΗΜΑ ΤΟΥ ΚΤΙΡΙΟΥ ΜΕ ΤΑ ΦΑΡΜΑΚΑ ΚΑΙ ΤΑ"));
    QCOMPARE(texts.value(1).x, 10.0);
    QCOMPARE(texts.value(1).y, 19.0);
    QCOMPARE(texts.value(2).text, QStringLiteral("ΕΜΒΟΛΙΑ"));
    QCOMPARE(texts.value(2).y, 23.0);
    QCOMPARE(texts.value(3).text, QStringLiteral("Σελίδα 1/1"));
    QCOMPARE(texts.value(3).x, 180.0 - 2 * 10);
    QCOMPARE(texts.value(4).y, 35.0);

    QCOMPARE(shapes.size(), 3);
    const auto corners = [](const Op &op) { return QRectF(QPointF(op.x, op.y), QPointF(op.x2, op.y2)); };
    QCOMPARE(shapes[0].kind, Kind::Box);
    QCOMPARE(corners(shapes[0]), QRectF(QPointF(10, 10), QPointF(190, 15)));
    QCOMPARE(shapes[0].colour, QColor(0, 0, 0));
    QCOMPARE(shapes[1].kind, Kind::Box);
    QCOMPARE(corners(shapes[1]), QRectF(QPointF(10, 34), QPointF(190, 270)));
    QCOMPARE(shapes[1].colour, kFrame);
    QCOMPARE(shapes[2].kind, Kind::Line);
    QCOMPARE(corners(shapes[2]), QRectF(QPointF(100, 34), QPointF(100, 270)));
    QCOMPARE(shapes[2].colour, kFrame);
    QCOMPARE(shapes[2].lineWidth, 25.4 / 24);
}

// Nothing marked: the message, no printer choice, nothing laid out.
void TestMarkedPointsReport::noMarks()
{
    RecordingPrompts prompts;
    QPrinter printer;
    PrintMarkedPoints(nullptr, printer, kSensor, {});

    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(prompts.prompts[0].kind, QStringLiteral("message"));
    QCOMPARE(prompts.prompts[0].title, QStringLiteral("SORNAVEX Durovuz plus"));
    QCOMPARE(prompts.prompts[0].text, QStringLiteral("Δέν υπάρχουν μαρκαρισμένα σημεία !"));
    QCOMPARE(prompts.prompts[0].icon, Prompts::Icon::Information);
    QCOMPARE(prompts.prompts[0].buttons, Prompts::Buttons::Ok);

    RecordingReportPrinter recording;
    QCOMPARE(LayOutMarkedPoints(recording, kSensor, {}, {}, QLocale::c()), 0);
    QVERIFY(recording.operations.isEmpty());
}

// Portrait, the printer choice, then the report: its texts read back from the PDF file and its
// frame drawn in colour 20, not black.
void TestMarkedPointsReport::printedThroughTheChoice()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("marks.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageOrientation(QPageLayout::Landscape);
    RecordingPrompts prompts;
    bool portrait = false;
    prompts.onPrompt = [&](const RecordingPrompts::Prompt &) {
        portrait = printer.pageLayout().orientation() == QPageLayout::Portrait;
    };
    prompts.answer(true);

    PrintMarkedPoints(nullptr, printer, kSensor, marks(3));

    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(prompts.prompts[0].kind, QStringLiteral("print"));
    QVERIFY(portrait);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString &expected :
         {kTitle, kSensor, QStringLiteral("Σελίδα 1/1"), QStringLiteral("Ένδειξη μαρκαρισμένου σημείου 3:")})
        QVERIFY2(out.contains(expected), qPrintable(expected + QStringLiteral("\n---\n") + out));

    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                  path, dir.filePath(QStringLiteral("page"))});
    QVERIFY(raster.waitForFinished(30000));
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    QVERIFY(!page.isNull());
    int frame = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            frame += page.pixelColor(x, y) == kFrame ? 1 : 0;
    QVERIFY2(frame > 500, qPrintable(QString::number(frame)));
}

void TestMarkedPointsReport::printCommands_data()
{
    QTest::addColumn<bool>("graph"); // Option1, else Option2
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("failure"); // the critical message, empty when printed

    QTest::newRow("graph") << true << true << QString();
    QTest::newRow("marked points") << false << true << QString();
    QTest::newRow("graph, printer unavailable") << true << false << GraphPrintText::graphPrinterFailure();
    QTest::newRow("marked points, printer unavailable") << false << false << GraphPrintText::marksPrinterFailure();
}

// Command1 of the graph window: the graph landscape, the marked points portrait, each after the
// printer choice; a printer that cannot print is told with a critical message titled "Γράφημα".
void TestMarkedPointsReport::printCommands()
{
    QFETCH(bool, graph);
    QFETCH(bool, writable);
    QFETCH(QString, failure);
    QTemporaryDir dir;
    const QString path =
        writable ? dir.filePath(QStringLiteral("out.pdf")) : dir.filePath(QStringLiteral("no such folder/out.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageOrientation(graph ? QPageLayout::Portrait : QPageLayout::Landscape);
    RecordingPrompts prompts;
    QPageLayout::Orientation seen = graph ? QPageLayout::Portrait : QPageLayout::Landscape;
    prompts.onPrompt = [&](const RecordingPrompts::Prompt &p) {
        if (p.kind == QStringLiteral("print"))
            seen = printer.pageLayout().orientation();
    };
    prompts.answer(true);

    const RecordPoints points = recordsOldestFirst({{0, 4}, {60, 9}, {120, 6}});
    if (graph) {
        GraphPrintInput input;
        input.picture.points = &points;
        input.picture.oldestIndex = 2;
        input.picture.viewStart = graphBase();
        input.picture.viewEnd = graphBase() + 120 * 60;
        input.picture.top = 10;
        input.surfaces = GraphSurfacesAround(QRectF(64, 9, 600, 300), 64, TimeStripHeight());
        input.details = QRectF(0, input.surfaces.timepic.bottom() + 4, input.surfaces.timepic.right(), 90);
        input.legend = {QStringLiteral("ΓΡΑΦΗΜΑ ΔΟΚΙΜΗΣ"), QStringLiteral("°C"), QString(), QString()};
        PrintGraphPicture(nullptr, printer, input);
    } else {
        PrintMarkedPoints(nullptr, printer, kSensor, marks(2));
    }

    QCOMPARE(prompts.prompts.value(0).kind, QStringLiteral("print"));
    QCOMPARE(seen, graph ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (failure.isEmpty()) {
        QCOMPARE(prompts.prompts.size(), 1);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(out.contains(graph ? QStringLiteral("ΓΡΑΦΗΜΑ ΔΟΚΙΜΗΣ") : kTitle), qPrintable(out));
    } else {
        QCOMPARE(prompts.prompts.size(), 2);
        QCOMPARE(prompts.prompts[1].title, QStringLiteral("Γράφημα"));
        QCOMPARE(prompts.prompts[1].text, failure);
        QCOMPARE(prompts.prompts[1].icon, Prompts::Icon::Critical);
        QVERIFY(!QFile::exists(path));
    }
}

QTEST_MAIN(TestMarkedPointsReport)
#include "TestMarkedPointsReport.moc"
