// The printed messages on the recording printer (2 mm a character, 4 mm a line, 200 x 280 mm
// printable area), through the printer choice, and into PDF files read back as text.
#include "DBConnection.h"
#include "FixtureDb.h"
#include "GreekDateText.h"
#include "ManualClock.h"
#include "MessagesPrintCommands.h"
#include "RecordingPrompts.h"
#include "RecordingReportPrinter.h"
#include "SqlCipherEngine.h"
#include "ThrowingEngine.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using Setup = std::function<void(FixtureDb &)>;
// Registering the std::function type lets QTest keep each row's fixture setup in a data column and
// hand it back through QFETCH.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(MessageKind)

using Op = ReportPrinter::Operation;
using Kind = ReportPrinter::Operation::Kind;

namespace {
// Each line of a view ends in CR LF, as numberedView and the view builders do.
const QString kCrLf = QStringLiteral("\r\n");
const QString kNewTitle = QStringLiteral("SORNAVEX Durovuz plus / ΝΕΑ ΜΗΝΥΜΑΤΑ");
const QString kArchiveTitle = QStringLiteral("SORNAVEX Durovuz plus / ΑΡΧΕΙΟ ΜΗΝΥΜΑΤΩΝ");
const QString kNoArchived = QStringLiteral("Δέν υπάρχουν αρχειοθετημένα μηνύματα για εκτύπωση");
const QString kNoNew = QStringLiteral("Δέν υπάρχουν νέα μηνύματα για εκτύπωση");
// One fixed UTC instant serves as the layout's printing time and as a message time, so the date
// text and message times do not depend on the real clock.
const QDateTime kPrintedAt(QDate(2007, 1, 5), QTime(14, 7), Qt::UTC);

// Returns an empty string when pdftotext does not finish within 30 seconds, so the contains checks
// fail instead of the test hanging; "-" sends the text to standard output.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Lines "ΓΡΑΜΜΗ 1" ... "ΓΡΑΜΜΗ n", each ending in CR LF as the view's lines do.
MessagesView numberedView(int lines, MessageKind kind)
{
    // The view starts with empty text; each numbered line is added with its CR LF.
    MessagesView view{kind, QString(), false};
    for (int i = 1; i <= lines; ++i)
        view.text += QStringLiteral("ΓΡΑΜΜΗ %1").arg(i) + kCrLf;
    return view;
}

// Flattens an operation to "kind|text|x,y|x2,y2|page" so two recorded passes compare as string
// lists; colour and line width are not part of it, so differences in them would not show.
QString describe(const Op &op)
{
    return QStringLiteral("%1|%2|%3,%4|%5,%6|%7")
        .arg(static_cast<int>(op.kind))
        .arg(op.text)
        .arg(op.x)
        .arg(op.y)
        .arg(op.x2)
        .arg(op.y2)
        .arg(op.page);
}

QStringList describeAll(const RecordingReportPrinter &printer)
{
    QStringList out;
    for (const Op &op : printer.operations)
        out << describe(op);
    return out;
}

// A system and its sensor number 1 share the serial; with used false the system is not in use,
// which the "no system in use" row relies on.
void oneSystem(FixtureDb &fx, const QString &serial, bool used = true)
{
    fx.addSystem({.serial = serial, .location = 1, .name = QStringLiteral("ΨΥΓΕΙΟ"), .used = used});
    fx.addSensor({.serial = serial, .number = 1, .name = QStringLiteral("ΘΑΛΑΜΟΣ"), .type = 1});
}
} // namespace

class TestMessagesReport : public QObject
{
    Q_OBJECT

private slots:
    void closingBoxAfterTheText_data();
    void closingBoxAfterTheText();
    void nothingToPrint_data();
    void nothingToPrint();
    void printedThroughTheChoice_data();
    void printedThroughTheChoice();
    void unreadableDatabase();
    void printerUnavailable();
    void printingTwicePrintsTheSame();
    void kindFromTheHeading_data();
    void kindFromTheHeading();
};

void TestMessagesReport::closingBoxAfterTheText_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<int>("closingPage");
    QTest::addColumn<double>("closingTop");

    // Sheet 1 holds the title box (10-15 mm), the date (19 mm), the gap and 61 lines from 35 mm;
    // further sheets 70 lines from the top. After the text: its last (empty) line, then CR LF.
    QTest::newRow("one sheet") << 10 << MessageKind::New << 1 << 87.0;
    QTest::newRow("two sheets, archive") << 100 << MessageKind::Archived << 2 << 168.0;
    // The closing box would cross the bottom of sheet 2 (276 + 5 > 280): it opens sheet 3.
    QTest::newRow("closing box on a sheet of its own") << 127 << MessageKind::New << 3 << 0.0;
}

// A view longer than one sheet flows on, 10 mm in, with no title on the further sheets; the
// closing box follows its last line.
void TestMessagesReport::closingBoxAfterTheText()
{
    QFETCH(int, lines);
    QFETCH(MessageKind, kind);
    QFETCH(int, closingPage);
    QFETCH(double, closingTop);
    const QString title = kind == MessageKind::New ? kNewTitle : kArchiveTitle;
    // The archive's closing text has a Latin Y at index 12 among Greek letters; the check below
    // compares that character, so the literal must keep it.
    const QString closing =
        kind == MessageKind::New ? QStringLiteral("ΤΕΛΟΣ ΝΕΩΝ ΜΗΝΥΜΑΤΩΝ") : QStringLiteral("ΤΕΛΟΣ ΑΡΧΕΙΟY ΜΗΝΥΜΑΤΩΝ");

    RecordingReportPrinter printer;
    LayOutMessagesReport(printer, numberedView(lines, kind), kPrintedAt);

    // Text operations in order: 0 the title, 1 the date, then line i at index 1 + i, then the
    // closing text last.
    const QList<Op> texts = printer.ofKind(Kind::Text);
    QCOMPARE(texts.value(0).text, title);
    QCOMPARE(texts.value(1).text, GreekDateText(kPrintedAt, true));
    QCOMPARE(texts.value(1).x, 10.0);
    QCOMPARE(texts.value(2).y, 35.0); // after the two empty lines of the gap
    for (int i = 1; i <= lines; ++i) {
        const Op &op = texts.value(1 + i);
        QCOMPARE(op.text, QStringLiteral("ΓΡΑΜΜΗ %1").arg(i));
        QCOMPARE(op.x, 10.0);
    }
    // Exactly three texts beyond the lines means the gap's empty lines and the view's empty last
    // line produce no text operations.
    QCOMPARE(texts.size(), lines + 3); // title, date, the lines, closing
    QCOMPARE(texts.last().text, closing);
    if (kind == MessageKind::Archived)
        QCOMPARE(texts.last().text.at(12), QChar(0x59)); // the Latin capital Y
    for (int page = 2; page <= printer.pageCount(); ++page)
        QVERIFY(!printer.textsOnPage(page).contains(title));

    // Two boxes only: the title box on sheet 1 and the closing box; the further sheets get no
    // title box.
    const QList<Op> boxes = printer.ofKind(Kind::Box);
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].page, 1);
    QCOMPARE(boxes[1].page, closingPage);
    QCOMPARE(boxes[1].x, 10.0);
    QCOMPARE(boxes[1].y, closingTop);
    QCOMPARE(boxes[1].x2, 190.0);
    // The page count equals the closing box's page, so no empty sheet follows the box.
    QCOMPARE(printer.pageCount(), closingPage);
    // Index lines + 1 is the last numbered line; it must come before the box, on an earlier sheet
    // or higher on the same one.
    const Op &lastLine = texts[lines + 1];
    QVERIFY(lastLine.page < closingPage || lastLine.y < closingTop);
}

void TestMessagesReport::nothingToPrint_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<QString>("message");

    // In these rows a message with recipients 1 counts as new and one with 0 as archived, so each
    // row holds only the other kind.
    QTest::newRow("archive with only new messages") << Setup([](FixtureDb &fx) {
        oneSystem(fx, QStringLiteral("SV-1"));
        fx.addSensorMessage({.serial = QStringLiteral("SV-1"), .value = 80, .recipients = 1});
    }) << MessageKind::Archived << kNoArchived;
    QTest::newRow("new with only archived messages") << Setup([](FixtureDb &fx) {
        oneSystem(fx, QStringLiteral("SV-1"));
        fx.addPowerMessage({.serial = QStringLiteral("SV-1"), .condition = 1, .recipients = 0});
    }) << MessageKind::New << kNoNew;
    // The system is not in use, so its archived sensor message and fault are not counted and the
    // archive has nothing to print.
    QTest::newRow("no system in use") << Setup([](FixtureDb &fx) {
        oneSystem(fx, QStringLiteral("SV-1"), false);
        fx.addSensorMessage({.serial = QStringLiteral("SV-1"), .value = 80, .recipients = 0});
        fx.addFault(QStringLiteral("SV-1"), 0, QStringLiteral("3"));
    }) << MessageKind::Archived << kNoArchived;
    QTest::newRow("empty database") << Setup([](FixtureDb &) {}) << MessageKind::New << kNoNew;
}

// Nothing of the kind: the message with an empty title, no printer choice, the window's view not
// rebuilt, nothing printed.
void TestMessagesReport::nothingToPrint()
{
    QFETCH(Setup, setup);
    QFETCH(MessageKind, kind);
    QFETCH(QString, message);
    // A fresh fixture database per row, filled by the row's setup before the connection opens it.
    FixtureDb fx;
    setup(fx);
    DBConnection db;
    db.open(fx.path());
    RecordingPrompts prompts;
    QPrinter printer;
    int rebuilt = 0;

    // The rebuild callback counts its calls; nothing of the kind must mean it is never called.
    PrintMessagesReport(db, nullptr, printer, kind, [&] {
        ++rebuilt;
        return BuildMessagesView(db, kind);
    });

    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(prompts.prompts[0].kind, QStringLiteral("message"));
    QCOMPARE(prompts.prompts[0].title, QString());
    QCOMPARE(prompts.prompts[0].text, message);
    QCOMPARE(prompts.prompts[0].icon, Prompts::Icon::Exclamation);
    QCOMPARE(prompts.prompts[0].buttons, Prompts::Buttons::Ok);
    QCOMPARE(rebuilt, 0);
    // The check that decides on the message agrees with it on its own.
    QVERIFY(!AnyMessagesToPrint(db, kind));
}

void TestMessagesReport::printedThroughTheChoice_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<QStringList>("expected"); // lines the PDF holds

    QTest::newRow("a system with only a current fault, new view")
        << Setup([](FixtureDb &fx) {
               oneSystem(fx, QStringLiteral("SV-1"));
               fx.addFault(QStringLiteral("SV-1"), 0, QStringLiteral("3"));
           })
        << MessageKind::New
        << QStringList{kNewTitle, QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: [1] ΨΥΓΕΙΟ (SV-1)"),
                       QStringLiteral("ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ"), QStringLiteral("ΤΕΛΟΣ ΝΕΩΝ ΜΗΝΥΜΑΤΩΝ")};
    QTest::newRow("archive") << Setup([](FixtureDb &fx) {
        oneSystem(fx, QStringLiteral("SV-1"));
        fx.addSensorMessage(
            {.serial = QStringLiteral("SV-1"), .eventType = 1, .value = 85.5, .at = kPrintedAt, .recipients = 0});
    }) << MessageKind::Archived
                             << QStringList{kArchiveTitle, QStringLiteral("ΕΚΤΟΣ ΟΡΙΩΝ: 85.5 %RH"),
                                            QStringLiteral("ΤΕΛΟΣ ΑΡΧΕΙΟY ΜΗΝΥΜΑΤΩΝ")};
}

// Something to print: the window's view is rebuilt, then the printer choice, then the report on
// the chosen printer, portrait.
void TestMessagesReport::printedThroughTheChoice()
{
    QFETCH(Setup, setup);
    QFETCH(MessageKind, kind);
    QFETCH(QStringList, expected);
    FixtureDb fx;
    setup(fx);
    DBConnection db;
    db.open(fx.path());
    ManualClock clock;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("messages.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Landscape at the start, so seeing portrait at the choice proves the report set the
    // orientation itself.
    printer.setPageOrientation(QPageLayout::Landscape);
    RecordingPrompts prompts;
    bool dialogSawPortrait = false;
    int rebuilt = 0;
    // Runs when a prompt is shown: at the printer choice it records whether the page was already
    // portrait and the view already rebuilt once, which fixes the order rebuild, then choice.
    prompts.onPrompt = [&](const RecordingPrompts::Prompt &p) {
        if (p.kind == QStringLiteral("print"))
            dialogSawPortrait = printer.pageLayout().orientation() == QPageLayout::Portrait && rebuilt == 1;
    };
    prompts.answer(true);

    PrintMessagesReport(db, nullptr, printer, kind, [&] {
        ++rebuilt;
        // The C locale prints the decimal point as a dot, matching values such as "85.5" in the
        // expected lines.
        return BuildMessagesView(db, kind, QLocale::c());
    });

    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(prompts.prompts[0].kind, QStringLiteral("print"));
    QVERIFY(dialogSawPortrait);
    const QString text = pdfText(path);
    for (const QString &line : expected)
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\n---\n") + text));
}

// A database that cannot be read while checking: a critical message, nothing printed, no choice.
void TestMessagesReport::unreadableDatabase()
{
    FixtureDb fx;
    oneSystem(fx, QStringLiteral("SV-1"));
    fx.addFault(QStringLiteral("SV-1"), 0, QStringLiteral("3"));
    DBConnection db;
    // The real engine is wrapped so the connection still reads the fixture file, but fails on
    // Systems_Faults as set on the next line.
    auto engine = std::make_unique<ThrowingEngine>(
        std::make_unique<SqlCipherEngine>(fx.path(), DBConnection::databasePassword()));
    engine->failOn(QStringLiteral("Systems_Faults"));
    db.adopt(std::move(engine), fx.path());
    RecordingPrompts prompts;
    QPrinter printer;

    PrintMessagesReport(db, nullptr, printer, MessageKind::New,
                        [&] { return BuildMessagesView(db, MessageKind::New); });

    // A single prompt: the failure is reported before any printer choice is offered.
    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(prompts.prompts[0].title, QStringLiteral("Εκτύπωση μηνυμάτων"));
    QCOMPARE(prompts.prompts[0].text, MessagesReportText::databaseFailure());
    QCOMPARE(prompts.prompts[0].icon, Prompts::Icon::Critical);
}

// A printer that cannot print: a critical message after the choice, no file, and the next
// printing works.
void TestMessagesReport::printerUnavailable()
{
    FixtureDb fx;
    oneSystem(fx, QStringLiteral("SV-1"));
    fx.addFault(QStringLiteral("SV-1"), 0, QStringLiteral("3"));
    DBConnection db;
    db.open(fx.path());
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the PDF cannot be written and the report must report the
    // printer failure.
    printer.setOutputFileName(dir.filePath(QStringLiteral("no such folder/messages.pdf")));
    RecordingPrompts prompts;
    prompts.answer(true);
    const auto rebuild = [&] { return BuildMessagesView(db, MessageKind::New); };

    PrintMessagesReport(db, nullptr, printer, MessageKind::New, rebuild);

    // The choice first, then the critical message.
    QCOMPARE(prompts.prompts.size(), 2);
    QCOMPARE(prompts.prompts[1].title, QStringLiteral("Εκτύπωση μηνυμάτων"));
    QCOMPARE(prompts.prompts[1].text, MessagesReportText::printerFailure());
    QCOMPARE(prompts.prompts[1].icon, Prompts::Icon::Critical);

    // With a writable path the same printer and callback print normally: one more choice and a
    // file holding the closing text, so the failure left nothing behind that blocks the next
    // printing.
    printer.setOutputFileName(dir.filePath(QStringLiteral("messages.pdf")));
    prompts.answer(true);
    PrintMessagesReport(db, nullptr, printer, MessageKind::New, rebuild);
    QCOMPARE(prompts.prompts.size(), 3);
    QVERIFY(pdfText(dir.filePath(QStringLiteral("messages.pdf"))).contains(QStringLiteral("ΤΕΛΟΣ ΝΕΩΝ ΜΗΝΥΜΑΤΩΝ")));
}

// Printing reads only: the new messages stay new, and a second printing prints them again, the
// same, on paper and into a PDF file.
void TestMessagesReport::printingTwicePrintsTheSame()
{
    FixtureDb fx;
    oneSystem(fx, QStringLiteral("SV-1"));
    // No recipients are given here; the loop's checks treat this message as new and find nothing
    // archived.
    fx.addSensorMessage(
        {.serial = QStringLiteral("SV-1"), .number = 1, .eventType = 1, .value = 91.5, .at = kPrintedAt});
    fx.addPowerMessage({.serial = QStringLiteral("SV-1"), .number = 1, .condition = 1, .beforeCounter = 120});
    DBConnection db;
    db.open(fx.path());
    // The PDF's date is compared with clock.now(), while the recorded layout is given kPrintedAt
    // directly.
    ManualClock clock;

    QStringList printed[2];
    QString pdf[2];
    QTemporaryDir dir;
    for (int round = 0; round < 2; ++round) {
        // Checked again in the second round: the first printing and PDF must not have moved the
        // messages out of the new ones.
        QVERIFY(AnyMessagesToPrint(db, MessageKind::New));
        RecordingReportPrinter printer;
        LayOutMessagesReport(printer, BuildMessagesView(db, MessageKind::New, QLocale::c()), kPrintedAt);
        // The whole recorded pass is kept per round so the two can be compared operation by
        // operation.
        printed[round] = describeAll(printer);
        const QString path = dir.filePath(QStringLiteral("new-%1.pdf").arg(round));
        const MessagesPdfResult result = WriteMessagesReportPdf(db, MessageKind::New, path);
        QCOMPARE(result.outcome, MessagesPdfResult::Outcome::Written);
        pdf[round] = pdfText(path);
    }
    QCOMPARE(printed[1], printed[0]);
    QVERIFY(printed[0].join(QLatin1Char('\n')).contains(QStringLiteral("ΕΚΤΟΣ ΟΡΙΩΝ: 91.5 %RH")));
    QCOMPARE(pdf[1], pdf[0]);
    QVERIFY2(pdf[0].contains(QStringLiteral("ΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ")), qPrintable(pdf[0]));
    QVERIFY(pdf[0].contains(GreekDateText(clock.now(), true)));
    QVERIFY(!AnyMessagesToPrint(db, MessageKind::Archived));

    // With nothing archived the PDF writer reports NothingToPrint with the same text the message
    // would show, and creates no file.
    const MessagesPdfResult none =
        WriteMessagesReportPdf(db, MessageKind::Archived, dir.filePath(QStringLiteral("a.pdf")));
    QCOMPARE(none.outcome, MessagesPdfResult::Outcome::NothingToPrint);
    QCOMPARE(none.text, kNoArchived);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("a.pdf"))));
}

void TestMessagesReport::kindFromTheHeading_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<MessageKind>("kind");

    QTest::newRow("new") << QStringLiteral("ΝΕΑ ΜΗΝΥΜΑΤΑ") << MessageKind::New;
    QTest::newRow("archive") << QStringLiteral("ΑΡΧΕΙΟ ΜΗΝΥΜΑΤΩΝ") << MessageKind::Archived;
    // A heading in Latin letters does not match the Greek new heading and falls to Archived.
    QTest::newRow("design-time Latin letters") << QStringLiteral("NEA MHNYMATA") << MessageKind::Archived;
}

void TestMessagesReport::kindFromTheHeading()
{
    QFETCH(QString, heading);
    QFETCH(MessageKind, kind);
    QCOMPARE(PrintedMessageKind(heading), kind);
}

// Generates main to run every private slot with its data rows; the .moc include supplies the
// meta-object for the Q_OBJECT class declared in this file.
QTEST_MAIN(TestMessagesReport)
#include "TestMessagesReport.moc"
