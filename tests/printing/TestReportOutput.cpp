// Reports on a real QPrinter (PDF files read back with pdftotext), the PDF writer's all-or-nothing
// file, and the printer dialog's copy-on-OK behaviour.
#include "PageHelpers.h"
#include "PdfReport.h"
#include "PrinterChoice.h"
#include "QPrinterReportPrinter.h"

#include "DbError.h"
#include "RecordingPrompts.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Runs pdftotext with -layout and "-" so the text comes back on standard output, waiting up to 30
// seconds; on a timeout or nonzero exit it returns a marker string, so the callers' contains()
// checks fail and print that marker instead of crashing.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    // Static, so the pattern is compiled once and shared by every call.
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(info).captured(1).toInt();
}

// The dialog as a user would work it: it changes settings, then confirms or cancels.
class ChangingPrompts final : public Prompts
{
public:
    // Installs itself as the active Prompts and uninstalls on destruction, so the object must
    // outlive the ShowPrinterDialog call; each test keeps it on the stack for that reason.
    ChangingPrompts() { Prompts::install(this); }
    ~ChangingPrompts() override { Prompts::install(nullptr); }

    // accept is what printDialog returns; the seen* fields record the printer as the dialog first
    // received it; chosenFile is the file name the simulated user enters.
    bool accept = true;
    QPageLayout::Orientation seenOrientation = QPageLayout::Portrait;
    QString seenFile;
    QPrinter::OutputFormat seenFormat = QPrinter::NativeFormat;
    QString chosenFile;

    // The other prompts answer at once with OK or no value; these tests only drive printDialog.
    Answer message(QWidget *, const QString &, const QString &, Icon, Buttons) override { return Answer::Ok; }
    std::optional<QString> input(QWidget *, const QString &, const QString &, const QString &, bool) override { return {}; }
    std::optional<QString> openFile(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> saveFile(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    // Records the printer's state before changing anything, then changes orientation, copy count
    // and file name whether or not it accepts, so a test can tell whether the caller's printer
    // took those changes on cancel.
    bool printDialog(QWidget *, QPrinter &printer) override
    {
        seenOrientation = printer.pageLayout().orientation();
        seenFile = printer.outputFileName();
        seenFormat = printer.outputFormat();
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setCopyCount(3);
        printer.setOutputFileName(chosenFile);
        return accept;
    }
};
} // namespace

class TestReportOutput : public QObject
{
    Q_OBJECT

private slots:
    void pdfHoldsTheGreekLinesOnTheirPages();
    void fontIsMeasuredAtThePrinterResolution();
    void discardedDocumentPrintsNothing();
    void pdfWriterKeepsAllOrNothing_data();
    void pdfWriterKeepsAllOrNothing();
    void pdfPagesAlreadyWrittenCannotBeKilledQuietly();
    void printerDialogAppliesOnlyOnOk_data();
    void printerDialogAppliesOnlyOnOk();
    void printerDialogProposesAPdfFileWithoutPrinters();
};

void TestReportOutput::pdfHoldsTheGreekLinesOnTheirPages()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    ConfigurePdfOutput(printer, path);
    QPrinterReportPrinter report(printer);
    report.setFont({QStringLiteral("Arial"), 8, true});
    report.setLineWidthDots(25);
    PrintTitleBox(report, 10, 10, QStringLiteral("ΑΝΑΦΟΡΑ ΔΟΚΙΜΗΣ"));
    // The degree sign, comma and exclamation mark check characters beyond the Greek letters.
    report.printLine(QStringLiteral("ΠΡΩΤΗ ΣΕΛΙΔΑ 4,3°C !"));
    report.newPage();
    report.printLine(QStringLiteral("ΔΕΥΤΕΡΗ ΣΕΛΙΔΑ"));
    // endDoc() reports success; errorText() makes any failure readable in the test log.
    QVERIFY2(report.endDoc(), qPrintable(report.errorText()));

    QCOMPARE(pdfPages(path), 2);
    // pdftotext separates pages with form feeds, so index 0 is the first page; value() returns an
    // empty string for a missing page, which makes the checks below fail rather than crash.
    const QStringList pages = pdfText(path).split(QLatin1Char('\f'));
    QVERIFY2(pages.value(0).contains(QStringLiteral("ΑΝΑΦΟΡΑ ΔΟΚΙΜΗΣ")), qPrintable(pages.value(0)));
    QVERIFY2(pages.value(0).contains(QStringLiteral("ΠΡΩΤΗ ΣΕΛΙΔΑ 4,3°C !")), qPrintable(pages.value(0)));
    QVERIFY2(pages.value(1).contains(QStringLiteral("ΔΕΥΤΕΡΗ ΣΕΛΙΔΑ")), qPrintable(pages.value(1)));
}

void TestReportOutput::fontIsMeasuredAtThePrinterResolution()
{
    QPrinter printer(QPrinter::HighResolution);
    ConfigurePdfOutput(printer, QStringLiteral("unused.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrinterReportPrinter report(printer);
    report.setFont({QStringLiteral("Arial"), 8, true});
    report.setLineWidthDots(25);

    // 8 points are 2.8 mm; a line of a sans-serif face is a little more, whatever the resolution.
    const double h = report.textHeight(QStringLiteral("Α"));
    // The upper bound leaves room for a sans-serif face's line spacing above the 2.8 mm point
    // size; a height measured in screen pixels instead of printer dots would fall outside this
    // range.
    QVERIFY2(h > 2.8 && h < 3.8, qPrintable(QString::number(h)));
    // Four glyphs must measure wider than three, so the width depends on the string's length and
    // is not a fixed value.
    QVERIFY(report.textWidth(QStringLiteral("ΑΑΑΑ")) > 3 * report.textWidth(QStringLiteral("Α")));
    // Dots convert to millimetres as dots × 25.4 / dpi; at 1200 dpi, for example, 25 dots give
    // about 0.53 mm.
    QCOMPARE(report.lineWidth(), 25 * 25.4 / printer.resolution());
    QCOMPARE(qRound(report.pageWidth()), 200); // A4 less 5 mm each side
    // Discarding the document keeps unused.pdf from being written.
    report.killDoc();
}

void TestReportOutput::discardedDocumentPrintsNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    ConfigurePdfOutput(printer, path);
    QPrinterReportPrinter report(printer);
    report.printLine(QStringLiteral("ΜΙΣΗ ΑΝΑΦΟΡΑ"));
    report.newPage();
    report.killDoc();
    // Even after newPage() has ended a page, discarding leaves no file on disk.
    QVERIFY(!QFileInfo::exists(path));

    // The printer serves the next document as new.
    QCOMPARE(report.page(), 1);
    report.printLine(QStringLiteral("ΝΕΑ ΑΝΑΦΟΡΑ"));
    QVERIFY(report.endDoc());
    QCOMPARE(pdfPages(path), 1);
    QVERIFY(!pdfText(path).contains(QStringLiteral("ΜΙΣΗ")));
}

void TestReportOutput::pdfWriterKeepsAllOrNothing_data()
{
    // throws makes the layout callback raise a DbError; folderExists chooses between a real folder
    // and one that is never created; ok is the expected result.
    QTest::addColumn<bool>("throws");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<bool>("ok");

    QTest::newRow("written") << false << true << true;
    QTest::newRow("database fails midway") << true << true << false;
    QTest::newRow("no such folder") << false << false << false;
}

void TestReportOutput::pdfWriterKeepsAllOrNothing()
{
    QFETCH(bool, throws);
    QFETCH(bool, folderExists);
    QFETCH(bool, ok);

    QTemporaryDir dir;
    // The "missing" subfolder is never created, so writing into it has to fail.
    const QString folder = folderExists ? dir.path() : dir.filePath(QStringLiteral("missing"));
    const QString path = QDir(folder).filePath(QStringLiteral("report.pdf"));
    // A file that already exists must survive a failed write unchanged; this content is checked
    // again below.
    if (folderExists) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older report");
    }

    const PdfReportResult r = WriteReportPdf(path, ReportPrinter::Orientation::Portrait, QStringLiteral("ΔΟΚΙΜΗ"),
                                             [throws](ReportPrinter &p) {
                                                 // 200 lines overflow one page, so pages have already
                                                 // gone out before the throw and before the end.
                                                 for (int i = 0; i < 200; ++i)
                                                     p.printLine(QStringLiteral("ΓΡΑΜΜΗ %1").arg(i));
                                                 if (throws)
                                                     throw DbError(DbError::Kind::Statement, QStringLiteral("no such table"));
                                             });
    QCOMPARE(r.ok, ok);
    if (ok) {
        QVERIFY(r.error.isEmpty());
        QCOMPARE(pdfPages(path), r.pages);
        QVERIFY(r.pages >= 2);
        QVERIFY(pdfText(path).contains(QStringLiteral("ΓΡΑΜΜΗ 199")));
        // The report gets the mode of any new file, not the temporary file's private one.
        QFile fresh(dir.filePath(QStringLiteral("fresh")));
        QVERIFY(fresh.open(QIODevice::WriteOnly));
        // Compared with a freshly created file's mode, which comes from the process's umask, not
        // with any fixed value.
        QCOMPARE(QFileInfo(path).permissions(), fresh.permissions());
        fresh.remove();
    } else {
        QVERIFY(!r.error.isEmpty());
        if (throws)
            QCOMPARE(r.error, QStringLiteral("no such table"));
        if (folderExists) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("older report"));
        }
    }
    // No temporary file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), folderExists ? 1 : 0);
}

// A PDF file gets each page as it ends; a layout that discards its document after pages went out
// and starts again must fail, not write a file that still holds the discarded pages.
void TestReportOutput::pdfPagesAlreadyWrittenCannotBeKilledQuietly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    const PdfReportResult r = WriteReportPdf(path, ReportPrinter::Orientation::Portrait, QStringLiteral("ΔΟΚΙΜΗ"),
                                             [](ReportPrinter &p) {
                                                 // 300 draft lines are enough that whole pages have
                                                 // been written before killDoc.
                                                 for (int i = 0; i < 300; ++i)
                                                     p.printLine(QStringLiteral("ΠΡΟΧΕΙΡΟ %1").arg(i));
                                                 p.killDoc();
                                                 p.printLine(QStringLiteral("ΤΕΛΙΚΟ"));
                                             });
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    // No report and no temporary file remain; no file was there before this call.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // Discarded before any page went out, it starts again cleanly.
    const PdfReportResult again = WriteReportPdf(path, ReportPrinter::Orientation::Portrait, QStringLiteral("ΔΟΚΙΜΗ"),
                                                 [](ReportPrinter &p) {
                                                     // A single line stays on the first page, so killDoc
                                                     // comes before any page has been written.
                                                     p.printLine(QStringLiteral("ΠΡΟΧΕΙΡΟ"));
                                                     p.killDoc();
                                                     p.printLine(QStringLiteral("ΤΕΛΙΚΟ"));
                                                 });
    QVERIFY2(again.ok, qPrintable(again.error));
    QCOMPARE(pdfPages(path), 1);
    QVERIFY(pdfText(path).contains(QStringLiteral("ΤΕΛΙΚΟ")));
    QVERIFY(!pdfText(path).contains(QStringLiteral("ΠΡΟΧΕΙΡΟ")));
}

void TestReportOutput::printerDialogAppliesOnlyOnOk_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("cancel") << false;
}

void TestReportOutput::printerDialogAppliesOnlyOnOk()
{
    QFETCH(bool, accept);
    QTemporaryDir dir;
    const QString before = dir.filePath(QStringLiteral("before.pdf"));
    const QString chosen = dir.filePath(QStringLiteral("chosen.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    // The starting settings differ from every value the simulated dialog sets, so each comparison
    // below can tell which side won.
    ConfigurePdfOutput(printer, before);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setCopyCount(1);

    ChangingPrompts prompts;
    prompts.accept = accept;
    prompts.chosenFile = chosen;
    // ShowPrinterDialog returns the dialog's answer.
    QCOMPARE(ShowPrinterDialog(printer, nullptr), accept);

    // The dialog must have seen the printer's current settings, not defaults.
    QCOMPARE(prompts.seenOrientation, QPageLayout::Portrait);
    QCOMPARE(prompts.seenFile, before);
    // On OK all three changes reach the caller's printer; on cancel all three keep their earlier
    // values.
    QCOMPARE(printer.outputFileName(), accept ? chosen : before);
    QCOMPARE(printer.pageLayout().orientation(), accept ? QPageLayout::Landscape : QPageLayout::Portrait);
    QCOMPARE(printer.copyCount(), accept ? 3 : 1);
}

void TestReportOutput::printerDialogProposesAPdfFileWithoutPrinters()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // An empty output file name makes ShowPrinterDialog propose one of its own.
    printer.setOutputFileName(QString());
    printer.setDocName(QStringLiteral("ΑΝΑΦΟΡΑ / ΤΡΕΧΟΥΣΑ"));

    ChangingPrompts prompts;
    prompts.accept = false;
    QVERIFY(!ShowPrinterDialog(printer, nullptr));
    QCOMPARE(prompts.seenFormat, QPrinter::PdfFormat);
    QVERIFY(QFileInfo(prompts.seenFile).isAbsolute());
    // The slash in the document name becomes an underscore, ".pdf" is appended, and the path is
    // made absolute.
    QCOMPARE(QFileInfo(prompts.seenFile).fileName(), QStringLiteral("ΑΝΑΦΟΡΑ _ ΤΡΕΧΟΥΣΑ.pdf"));
    QVERIFY(printer.outputFileName().isEmpty()); // cancelled: untouched
}

// QTEST_MAIN provides main() and runs every private slot, repeating each data-driven test once per
// row.
QTEST_MAIN(TestReportOutput)
#include "TestReportOutput.moc"
