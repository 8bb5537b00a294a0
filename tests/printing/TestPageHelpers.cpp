// The report printer model and the page helpers, on the recording printer (2 mm a character,
// 4 mm a line, 200 x 280 mm printable area).
#include "PageHelpers.h"
#include "RecordingReportPrinter.h"

#include <QtTest>

using Op = ReportPrinter::Operation;

// Each _data slot feeds the rows its namesake reads through QFETCH; every test builds its own
// RecordingReportPrinter, so no page or position carries over from one test to the next.
class TestPageHelpers : public QObject
{
    Q_OBJECT

private slots:
    void wrapTextToWidth_data();
    void wrapTextToWidth();
    void printLinesAt_data();
    void printLinesAt();
    void titleBox_data();
    void titleBox();
    void titleBoxAtThePageBottomMovesToTheNextPage();
    void linesContinueOnANewPage_data();
    void linesContinueOnANewPage();
    void originShiftAndLineWidth();
};

void TestPageHelpers::wrapTextToWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("maxWidth");
    QTest::addColumn<QString>("wrapped");
    QTest::addColumn<int>("lines");

    QTest::newRow("narrower than the width") << "abc def" << 20.0 << "abc def" << 1;
    QTest::newRow("exactly the width") << "abcde" << 10.0 << "abcde" << 1;
    // Empty text still counts as one line.
    QTest::newRow("empty") << "" << 10.0 << "" << 1;
    // The second space is the character that reaches 15 mm: the line ends before it.
    QTest::newRow("three words, two fit") << "aaa bbb ccc" << 15.0 << "aaa bbb\r\nccc" << 2;
    // Each break falls at the blank before the word whose character brings the line to 10 mm: "aa
    // bb" reaches it at its second b, so the line ends after "aa"; "cc dd" reaches it too, but
    // nothing follows it, so it stays whole.
    QTest::newRow("several breaks") << "aa bb cc dd" << 10.0 << "aa\r\nbb\r\ncc dd" << 3;
    QTest::newRow("Greek words") << "ΠΡΟΒΛΗΜΑ ΣΤΟ ΑΙΣΘΗΤΗΡΙΟ" << 30.0 << "ΠΡΟΒΛΗΜΑ ΣΤΟ\r\nΑΙΣΘΗΤΗΡΙΟ" << 2;
    // With no blank a word is cut to the most characters that fit: three make 6 mm of 7, a fourth
    // would make 8.
    QTest::newRow("word wider than the width") << "abcdefghij" << 7.0 << "abc\r\ndef\r\nghi\r\nj" << 4;
    // Inside a word a line may fill the width exactly: "abcd" makes 8 mm and the cut comes before
    // "e".
    QTest::newRow("word exactly as wide as the width") << "abcdef" << 8.0 << "abcd\r\nef" << 2;
    // "ab cd" reaches 10 mm, so the break is at the blank; the ten-letter word left over is then
    // cut into two 10 mm halves.
    QTest::newRow("long word after a short one") << "ab cdefghijkl" << 10.0 << "ab\r\ncdefg\r\nhijkl" << 3;
    QTest::newRow("single character wider than the width") << "W" << 1.0 << "W" << 1;
    // With no width each character gets a line of its own.
    QTest::newRow("no width at all") << "ab" << 0.0 << "a\r\nb" << 2;
}

void TestPageHelpers::wrapTextToWidth()
{
    QFETCH(QString, text);
    QFETCH(double, maxWidth);
    QFETCH(QString, wrapped);
    QFETCH(int, lines);

    RecordingReportPrinter printer;
    // The text is rewritten in place with CR LF at each break and the line count is returned;
    // measuring alone records nothing on the printer.
    QCOMPARE(WrapTextToWidth(printer, text, maxWidth), lines);
    QCOMPARE(text, wrapped);
    QVERIFY(printer.operations.isEmpty());
}

void TestPageHelpers::printLinesAt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QList<double>>("ys");
    QTest::addColumn<double>("endY");

    QTest::newRow("one line") << "ab" << QStringList{"ab"} << QList<double>{0} << 4.0;
    QTest::newRow("two lines") << "ab\r\ncd" << QStringList{"ab", "cd"} << QList<double>{0, 4} << 8.0;
    // A trailing CR LF opens no extra line: the end stays at 8 mm, as with "two lines".
    QTest::newRow("ending in CR LF") << "ab\r\ncd\r\n" << QStringList{"ab", "cd"} << QList<double>{0, 4} << 8.0;
    // The empty line prints no text but still takes its 4 mm, so "cd" lands at 8 and the end at
    // 12.
    QTest::newRow("empty line inside") << "ab\r\n\r\ncd" << QStringList{"ab", "cd"} << QList<double>{0, 8} << 12.0;
    QTest::newRow("empty text") << "" << QStringList{} << QList<double>{} << 4.0;
}

void TestPageHelpers::printLinesAt()
{
    QFETCH(QString, text);
    QFETCH(QStringList, printed);
    QFETCH(QList<double>, ys);
    QFETCH(double, endY);

    RecordingReportPrinter printer;
    // Each line goes at x 20; afterwards x is back at 0 and y one line below the last line
    // printed.
    PrintLinesAt(printer, text, 20);

    const QList<Op> ops = printer.ofKind(Op::Kind::Text);
    QCOMPARE(printer.texts(), printed);
    for (qsizetype i = 0; i < ops.size(); ++i) {
        QCOMPARE(ops[i].x, 20.0);
        QCOMPARE(ops[i].y, ys[i]);
    }
    QCOMPARE(printer.currentY(), endY);
    QCOMPARE(printer.currentX(), 0.0);
}

void TestPageHelpers::titleBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");

    QTest::newRow("short title") << "ΤΕΛΟΣ ΑΝΑΦΟΡΑΣ" << 10 << 10;
    // Sixty characters at 2 mm make 120 mm, so the centred title starts at 100 − 60 = 40, not at
    // the box's left edge.
    QTest::newRow("long title") << QString(60, QLatin1Char('X')) << 10 << 50;
    QTest::newRow("other left edge") << "Α" << 30 << 0;
}

void TestPageHelpers::titleBox()
{
    QFETCH(QString, text);
    QFETCH(int, left);
    QFETCH(int, top);

    RecordingReportPrinter printer;
    printer.setLineWidthDots(25);
    PrintTitleBox(printer, left, top, text);

    QCOMPARE(printer.operations.size(), 2);
    const Op box = printer.operations[0];
    QCOMPARE(box.kind, Op::Kind::Box);
    // Always up to 10 mm before the right edge, one line plus 1 mm high.
    QCOMPARE(box.x, double(left));
    QCOMPARE(box.y, double(top));
    QCOMPARE(box.x2, 190.0);
    QCOMPARE(box.y2, top + 5.0);
    const Op title = printer.operations[1];
    QCOMPARE(title.kind, Op::Kind::Text);
    QCOMPARE(title.text, text);
    // Centred on the page, not in the box.
    QCOMPARE(title.x, 100.0 - text.size());
    QCOMPARE(title.y, top + 0.5);
    QCOMPARE(printer.currentX(), 0.0);
    // The 5 mm box and one 4 mm line give the 9 mm the position moves down.
    QCOMPARE(printer.currentY(), top + 9.0);
}

void TestPageHelpers::titleBoxAtThePageBottomMovesToTheNextPage()
{
    RecordingReportPrinter printer;
    // At 277 mm the 5 mm box would end at 282, past the 280 mm page, so box and title move
    // together to the top of page 2.
    PrintTitleBox(printer, 10, 277, QStringLiteral("ΤΕΛΟΣ ΑΝΑΦΟΡΑΣ"));

    const Op box = printer.ofKind(Op::Kind::Box).value(0);
    const Op title = printer.ofKind(Op::Kind::Text).value(0);
    QCOMPARE(box.page, 2);
    QCOMPARE(box.y, 0.0);
    QCOMPARE(title.page, 2);
    QCOMPARE(title.y, 0.5);
    QCOMPARE(printer.currentY(), 9.0);
}

void TestPageHelpers::linesContinueOnANewPage_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QStringList>("onPage2");

    QTest::newRow("one line") << "F" << QStringList{"F"};
    QTest::newRow("a line break inside") << "F\r\nG" << QStringList{"F", "G"};
}

void TestPageHelpers::linesContinueOnANewPage()
{
    QFETCH(QString, last);
    QFETCH(QStringList, onPage2);

    // Five lines fit a 20 mm page.
    RecordingReportPrinter printer(200, 20);
    // A to D take y 0 to 16; E, from 16 to 20, still fits page 1 exactly.
    for (const char *line : {"A", "B", "C", "D"})
        printer.printLine(QString::fromLatin1(line));
    printer.printLine(QStringLiteral("E"));
    QCOMPARE(printer.page(), 1);
    printer.setCurrentX(30);
    // The sixth line no longer fits: a page break is recorded and printing goes on at y 0 of page
    // 2.
    printer.printLine(last);

    QCOMPARE(printer.textsOnPage(1), (QStringList{"A", "B", "C", "D", "E"}));
    QCOMPARE(printer.textsOnPage(2), onPage2);
    const QList<Op> texts = printer.ofKind(Op::Kind::Text);
    const Op first = texts[5];
    QCOMPARE(first.y, 0.0);
    QCOMPARE(first.x, 30.0); // the continued line keeps its place across
    QCOMPARE(printer.ofKind(Op::Kind::NewPage).size(), 1);
    // 4 mm for "F" alone, 8 for "F" and "G".
    QCOMPARE(printer.currentY(), 4.0 * onPage2.size());
}

void TestPageHelpers::originShiftAndLineWidth()
{
    RecordingReportPrinter printer;
    // The shifted origin moves every recorded x 10 mm to the right: text and the box drawn from 0
    // come out at 10, until resetScale.
    printer.setScaleOrigin(-10, 0);
    printer.setLineWidthDots(25);
    printer.printLine(QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ\r\nδεύτερη"));
    printer.box(0, 10, 50, 20);
    printer.resetScale();
    printer.setCurrentX(0);
    printer.printLine(QStringLiteral("πίσω"));

    const QList<Op> texts = printer.ofKind(Op::Kind::Text);
    QCOMPARE(texts[0].x, 10.0);
    QCOMPARE(texts[1].x, 10.0); // a new line starts at the shifted origin
    QCOMPARE(texts[1].y, 4.0);
    QCOMPARE(texts[2].x, 0.0);
    const Op box = printer.ofKind(Op::Kind::Box).value(0);
    QCOMPARE(box.x, 10.0);
    QCOMPARE(box.x2, 60.0);
    // 25 dots at 600 dots per inch.
    QCOMPARE(box.lineWidth, 25 * 25.4 / 600);
    // Width is that of the widest line, "abcd" at 4 × 2 = 8 mm; height is two lines of 4 mm.
    QCOMPARE(printer.textWidth(QStringLiteral("ab\r\nabcd")), 8.0);
    QCOMPARE(printer.textHeight(QStringLiteral("ab\r\nabcd")), 8.0);
}

QTEST_GUILESS_MAIN(TestPageHelpers)
#include "TestPageHelpers.moc"
