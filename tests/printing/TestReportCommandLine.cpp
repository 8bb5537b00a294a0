// The real program writing its reports into PDF files and its export into a workbook from the
// command line, with no display.
#include "FileKind.h"
#include "FixtureDb.h"
#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// Runs the program under test as a child process, once per row, against a FixtureDb and a fresh
// QTemporaryDir used as its home, then checks its exit code, its messages and the files left
// behind; run() sets up the environment every case shares.
class TestReportCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writesTheReport_data();
    void writesTheReport();
    void writesEveryReport_data();
    void writesEveryReport();
    void failures_data();
    void failures();
    void pdfTargets_data();
    void pdfTargets();
    void helpAndVersion_data();
    void helpAndVersion();
    void periodOutputs_data();
    void periodOutputs();
    void periodRefusals_data();
    void periodRefusals();

private:
    // Outcome of one run: exitCode stays −1 when the program did not finish within the wait, and
    // becomes −2 when it crashed, so neither can pass for a real exit code.
    struct Run {
        int exitCode = -1;
        QString err;
        QString out;
    };
    // Starts the program with the given arguments and waits for it; a non-empty storedDatabase is
    // first written into the program's settings, so the database is found without --database.
    Run run(const QStringList &arguments, const QTemporaryDir &home, const QString &storedDatabase = {});

    // Path of the program, read once in initTestCase before any test slot runs.
    QString m_exe;
};

namespace {
// A moment on 1 March 2024.
QDateTime march1(int hour, int minute, int second = 0)
{
    // Built in UTC, so the moment does not depend on the test machine's time zone.
    return QDateTime(QDate(2024, 3, 1), QTime(hour, minute, second), Qt::UTC);
}

// SV-1 "Ψυγείο" with a temperature point (maximum limit 8, no minimum) recorded at 10:00:00,
// 10:00:30 and 10:05:00, a door recorded at 10:00 and 10:10, and an archived power message.
void recordsAndArchive(FixtureDb &fx)
{
    fx.addSystem({.serial = QStringLiteral("SV-1"), .location = 1, .name = QStringLiteral("Ψυγείο")});
    fx.addSensor({.serial = QStringLiteral("SV-1"), .number = 1, .name = QStringLiteral("Θάλαμος"), .type = 0,
                  .maxLimit = 8, .maxUsed = true, .recordBytes = 64});
    fx.addSensor({.serial = QStringLiteral("SV-1"), .number = 2, .name = QStringLiteral("Πόρτα"), .type = 2,
                  .recordBytes = 64});
    fx.addRecord(QStringLiteral("SV-1"), 1, march1(10, 0), 4.5, 0, 1);
    fx.addRecord(QStringLiteral("SV-1"), 1, march1(10, 0, 30), 6.5, 0, 2);
    // 9.5 lies above the maximum limit of 8; the three temperature records sit 30 s and 5 min
    // apart, which the graph rows depend on.
    fx.addRecord(QStringLiteral("SV-1"), 1, march1(10, 5), 9.5, 0, 3);
    fx.addRecord(QStringLiteral("SV-1"), 2, march1(10, 0), 0, 2, 1);
    fx.addRecord(QStringLiteral("SV-1"), 2, march1(10, 10), 1, 2, 2);
    // The only archived message, so the archive view has something to print while the new-messages
    // view, with no fault added, has nothing.
    fx.addPowerMessage({.serial = QStringLiteral("SV-1"), .condition = 1, .recipients = 0, .beforeCounter = 120});
}

// "landscape" or "portrait", from the first page's size.
QString orientationOf(const QString &pdf)
{
    QProcess info;
    // pdfinfo prints the first page's size in points as "Page size: W x H".
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // On a 30 s timeout or an unmatched output the result is empty, which never equals an expected
    // orientation, so the comparison fails instead of guessing.
    if (!info.waitForFinished(30000))
        return {};
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"));
    const QRegularExpressionMatch m = size.match(QString::fromUtf8(info.readAllStandardOutput()));
    if (!m.hasMatch())
        return {};
    // Wider than high is landscape, e.g. 842 x 595; a square page counts as portrait.
    return m.captured(1).toDouble() > m.captured(2).toDouble() ? QStringLiteral("landscape") : QStringLiteral("portrait");
}
} // namespace

void TestReportCommandLine::initTestCase()
{
    // The path comes from the environment; if it is not an executable file the whole class fails
    // here, with the path in the message.
    m_exe = qEnvironmentVariable("DUROVUZ_EXE");
    QVERIFY2(QFileInfo(m_exe).isExecutable(), qPrintable(m_exe));
}

TestReportCommandLine::Run TestReportCommandLine::run(const QStringList &arguments, const QTemporaryDir &home,
                                                      const QString &storedDatabase)
{
    if (!storedDatabase.isEmpty()) {
        // The file sits in the config folder that XDG_CONFIG_HOME names below; the QSettings
        // object is destroyed at the end of this block, which writes the file before the program
        // starts.
        QSettings stored(home.filePath(QStringLiteral("config/SORNAVEX/SORNAVEX Durovuz plus.conf")), QSettings::IniFormat);
        stored.setValue(QStringLiteral("dbinfo/dbfile"), storedDatabase);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME and XDG_CONFIG_HOME point into the temporary folder, so settings and files kept under
    // either land where each test's folder listing checks them.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("HOME"), home.path());
    // No display at all: the program must find its own way.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Every run uses the Greek UTF-8 locale; the expected texts, such as "4,3°C" with a decimal
    // comma, are in that form.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("el_GR.UTF-8"));
    // A leak report would make an AddressSanitizer build exit nonzero, hiding the exit codes
    // compared here.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(m_exe, arguments);
    Run r;
    // Two minutes at most; on a timeout or a failed start the outputs also stay empty.
    if (!p.waitForFinished(120000))
        return r;
    // A crash gives −2 instead of whatever exitCode() would report.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    return r;
}

void TestReportCommandLine::writesTheReport_data()
{
    QTest::addColumn<bool>("storedLocation");
    // The database comes either from --database or, with no such argument, from the stored
    // settings alone.
    QTest::newRow("--database") << false;
    QTest::newRow("stored database location") << true;
}

void TestReportCommandLine::writesTheReport()
{
    QFETCH(bool, storedLocation);
    QTemporaryDir home;
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("SV-1"), .location = 1, .name = QStringLiteral("Ψυγείο"), .alarmCondition = 1});
    // 4.27 must come out as "4,3°C", one decimal with a comma, followed by "!".
    fx.addSensor({.serial = QStringLiteral("SV-1"), .number = 1, .name = QStringLiteral("Θάλαμος"), .value = 4.27, .outOfBounds = 1});
    fx.addPower({.serial = QStringLiteral("SV-1"), .number = 3});
    // SV-2 has no name and is not online; the report still gives it a section, named by its
    // location [2].
    fx.addSystem({.serial = QStringLiteral("SV-2"), .location = 2, .online = 0});
    fx.addFault(QStringLiteral("SV-1"), 0, QStringLiteral("3"));

    const QString pdf = home.filePath(QStringLiteral("κατάσταση.pdf"));
    QStringList args = {QStringLiteral("--report"), QStringLiteral("status"), QStringLiteral("--pdf"), pdf};
    if (!storedLocation)
        args << QStringLiteral("--database") << fx.path();
    // In the stored case the path reaches the program only through the settings file.
    const Run r = run(args, home, storedLocation ? fx.path() : QString());
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));

    const QString out = PdfLayoutText(pdf);
    // Each expected line is simplified before the search, so its runs of blanks between columns
    // become single spaces.
    for (const QString &line : {QStringLiteral("SORNAVEX DUROVUZ plus / ΑΝΑΦΟΡΑ ΤΡΕΧΟΥΣΑΣ ΚΑΤΑΣΤΑΣΗΣ ΣΥΣΤΗΜΑΤΩΝ"),
                                QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: [1] Ψυγείο (SV-1)"),
                                QStringLiteral("Παρασκευή 5 Ιανουαρίου 2007 2:07 μμ"),
                                QStringLiteral("[1] Θάλαμος    4,3°C !"),
                                QStringLiteral("ΤΑΣΗ ΔΙΚΤΥΟΥ [2]    ΚΑΝΟΝΙΚΗ"),
                                QStringLiteral("ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"),
                                QStringLiteral("ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ"),
                                QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: ΣΥΣΤΗΜΑ [2] (SV-2)"),
                                QStringLiteral("ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ ΜΗ ΘΙΑΘΕΣΙΜΗ"),
                                QStringLiteral("ΤΕΛΟΣ ΑΝΑΦΟΡΑΣ")})
        QVERIFY2(out.contains(line.simplified()), qPrintable(line + QStringLiteral("\n---\n") + out));
    // Nothing but the report is left in the folder.
    QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("κατάσταση.pdf")});
}

void TestReportCommandLine::writesEveryReport_data()
{
    QTest::addColumn<QStringList>("arguments"); // besides --pdf FILE and --database
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<QStringList>("lines"); // lines the PDF holds

    // The new messages come from the fault writesEveryReport adds; the failures row on the same
    // fixture without that fault exits 3.
    QTest::newRow("new messages") << QStringList{"--report", "messages", "--view", "new"} << "portrait"
                                  << QStringList{"SORNAVEX Durovuz plus / ΝΕΑ ΜΗΝΥΜΑΤΑ",
                                                 "ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: [1] Ψυγείο (SV-1)",
                                                 "ΜΗΝΥΜΑΤΑ ΓΙΑ ΤΗ ΚΑΤΑΣΤΑΣΗ ΤΟΥ ΣΥΣΤΗΜΑΤΟΣ:",
                                                 "ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ", "ΤΕΛΟΣ ΝΕΩΝ ΜΗΝΥΜΑΤΩΝ"};
    // The same options in the --name=value form.
    QTest::newRow("archive") << QStringList{"--report=messages", "--view=archive"} << "portrait"
                             << QStringList{"SORNAVEX Durovuz plus / ΑΡΧΕΙΟ ΜΗΝΥΜΑΤΩΝ",
                                            "ΜΗΝΥΜΑΤΑ ΓΙΑ ΤΟ ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ:", "ΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ",
                                            "ΤΕΛΟΣ ΑΡΧΕΙΟY ΜΗΝΥΜΑΤΩΝ"};
    // To includes its first second: the record of 10:05:00 ends the graph.
    QTest::newRow("graph") << QStringList{"--report", "graph", "--system", "SV-1", "--point", "1", "--from",
                                          "2024-03-01 09:00", "--to", "2024-03-01 10:05"}
                           << "landscape"
                           << QStringList{"SORNAVEX Durovuz plus / Γράφημα ([1] Ψυγείο | [1] Θάλαμος)",
                                          "Mονάδα μέτρησης: °C", "Μέγιστο Όριο: 8,0", "Ελάχιστο Όριο:",
                                          "01/03/2024 - 10:00", "01/03/2024 - 10:05"};
}

// Each report as its window prints it, read back from the PDF file; nothing else is left behind.
void TestReportCommandLine::writesEveryReport()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, orientation);
    QFETCH(QStringList, lines);
    QTemporaryDir home;
    FixtureDb fx;
    // All three rows read one database: recordsAndArchive plus a fault.
    recordsAndArchive(fx);
    fx.addFault(QStringLiteral("SV-1"), 0, QStringLiteral("3"));

    const QString pdf = home.filePath(QStringLiteral("έξοδος.pdf"));
    // Every row ends with --pdf and --database, so the rows hold only what differs.
    const Run r = run(arguments + QStringList{"--pdf", pdf, "--database", fx.path()}, home);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(orientationOf(pdf), orientation);
    const QString out = PdfLayoutText(pdf);
    for (const QString &line : lines)
        QVERIFY2(out.contains(line.simplified()), qPrintable(line + QStringLiteral("\n---\n") + out));
    QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("έξοδος.pdf")});
}

void TestReportCommandLine::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Exit 1 marks a database or target that cannot be used, 2 wrong arguments (always with the
    // usage), 3 valid arguments whose data gives nothing the report will print.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // failures() replaces "@" with the temporary home's path and "#" with the fixture's path, as
    // both exist only once the test runs.
    const QString pdf = QStringLiteral("@/out.pdf");
    QTest::newRow("not a database") << QStringList{"--report", "status", "--pdf", pdf, "--database", "@/junk.db"} << 1
                                    << "cannot open the database";
    QTest::newRow("no such database") << QStringList{"--report", "status", "--pdf", pdf, "--database", "@/none.db"} << 1
                                      << "cannot open the database";
    // The fresh home holds no stored settings, so without --database there is nothing to open.
    QTest::newRow("no database set up") << QStringList{"--report", "status", "--pdf", pdf} << 1 << "no database is set up";
    QTest::newRow("database is a folder") << QStringList{"--report", "status", "--pdf", pdf, "--database", "@/folder"} << 1
                                          << "cannot open the database @/folder: it is a directory";
    QTest::newRow("database is a FIFO") << QStringList{"--report", "status", "--pdf", pdf, "--database", "@/pipe"} << 1
                                        << "cannot open the database @/pipe: it is a FIFO (named pipe)";
    // Argument errors come before the database is looked for: this row and the next give no
    // --database and still exit 2, not 1.
    QTest::newRow("unknown report") << QStringList{"--report", "weekly", "--pdf", pdf} << 2 << "unknown report: weekly";
    QTest::newRow("unknown argument") << QStringList{"--report", "status", "--pdf", pdf, "--fast"} << 2
                                      << "unknown argument: --fast";
    QTest::newRow("missing value") << QStringList{"--report", "status", "--pdf"} << 2 << "--pdf needs a value";
    QTest::newRow("no --pdf") << QStringList{"--report=status"} << 2 << "--report and --pdf are required";

    // "#" is a database with records and archived messages only (recordsAndArchive).
    const QStringList graph = {"--report", "graph", "--pdf", pdf, "--database", "#", "--system", "SV-1"};
    // recordsAndArchive adds no fault, so there is no new message to print.
    QTest::newRow("no new messages") << QStringList{"--report", "messages", "--view", "new", "--pdf", pdf, "--database", "#"}
                                     << 3 << "Δέν υπάρχουν νέα μηνύματα για εκτύπωση";
    QTest::newRow("a view it does not know") << QStringList{"--report", "messages", "--view", "old", "--pdf", pdf}
                                             << 2 << "--view needs one of new, archive: old";
    QTest::newRow("messages without a view") << QStringList{"--report", "messages", "--pdf", pdf, "--database", "#"}
                                             << 2 << "--report messages needs --view";
    QTest::newRow("a view for the status") << QStringList{"--report", "status", "--view", "new", "--pdf", pdf} << 2
                                           << "--view is not used by --report status";
    QTest::newRow("graph of an unknown point")
        << graph + QStringList{"--point", "9", "--from", "2024-03-01 09:00", "--to", "2024-03-01 11:00"} << 2
        << "unknown point: system SV-1 has no point 9";
    QTest::newRow("graph without a period") << graph + QStringList{"--point", "1", "--from", "2024-03-01 09:00"} << 2
                                            << "--report graph needs --to";
    // 30 February 2024 does not exist, so --from is refused as not a date and time.
    QTest::newRow("graph, a day the calendar lacks")
        << graph + QStringList{"--point", "1", "--from", "2024-02-30 09:00", "--to", "2024-03-01 11:00"} << 2
        << "--from needs a date and time";
    QTest::newRow("graph, To before From")
        << graph + QStringList{"--point", "1", "--from", "2024-03-01 11:00", "--to", "2024-03-01 09:00"} << 2
        << "--to is earlier than --from";
    // Every record of the fixture is on 1 March, so 2 March holds none.
    QTest::newRow("graph, no records in the period")
        << graph + QStringList{"--point", "1", "--from", "2024-03-02 09:00", "--to", "2024-03-02 11:00"} << 3
        << "Δέν υπάρχουν καταγραφές στη χρονική περίοδο που επιλέξατε.";
    // 10:00 to 10:00 holds the record of 10:00:00 only, not the one of 10:00:30.
    QTest::newRow("graph of one minute")
        << graph + QStringList{"--point", "1", "--from", "2024-03-01 10:00", "--to", "2024-03-01 10:00"} << 3
        << "Παρακαλώ επιλέξτε περισσότερες από μία καταγραφές !";
    // Point 2 is the door, of type 2, whose records the program refuses to graph with exit 3.
    QTest::newRow("graph of a door")
        << graph + QStringList{"--point", "2", "--from", "2024-03-01 09:00", "--to", "2024-03-01 11:00"} << 3
        << "Δεν είναι δυνατόν να παραχθεί γράφημα από τον τύπο δεδομένων των καταγραφών που έχετε επιλέξει.";
}

void TestReportCommandLine::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    QTemporaryDir home;
    // 8192 bytes of 'x': a file that exists but is not a database.
    QFile junk(home.filePath(QStringLiteral("junk.db")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("folder")));
    // Opening a FIFO for reading blocks until a writer appears, so the program must refuse it by
    // its kind, or run() would wait out its two minutes.
    QVERIFY(::mkfifo(QFile::encodeName(home.filePath(QStringLiteral("pipe"))).constData(), 0600) == 0);
    FixtureDb fx;
    recordsAndArchive(fx);
    // The real paths go in only now, once the folder, the FIFO and the fixture exist.
    for (QString &a : arguments) {
        a.replace(QStringLiteral("@"), home.path());
        a.replace(QStringLiteral("#"), fx.path());
    }
    message.replace(QStringLiteral("@"), home.path());

    const Run r = run(arguments, home);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // Every exit 2 also prints the usage.
    if (exitCode == 2)
        QVERIFY2(r.err.contains(QStringLiteral("usage: durovuz --report status --pdf FILE [--database PATH]")), qPrintable(r.err));
    // No failing run creates the target.
    QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("out.pdf"))));
    // QDir::Files without QDir::System lists neither the folder nor the FIFO, so junk.db must be
    // the only file; the next check shows the FIFO is still a FIFO.
    QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("junk.db")});
    QCOMPARE(KindOfPath(home.filePath(QStringLiteral("pipe"))), FileKind::Fifo);
}

// --pdf replaces a regular file only: through a symbolic link it writes the file the link names;
// a folder, FIFO or device is refused and left as it was.
void TestReportCommandLine::pdfTargets_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("written"); // the file that must hold the report; empty: refused
    QTest::addColumn<QString>("message");
    QTest::newRow("older report") << "file" << "out.pdf" << "";
    QTest::newRow("link to a file") << "link-file" << "reports/status.pdf" << "";
    QTest::newRow("link to a file not yet there") << "link-absent" << "reports/status.pdf" << "";
    QTest::newRow("folder") << "folder" << "" << "it is a directory";
    QTest::newRow("FIFO") << "fifo" << "" << "it is a FIFO (named pipe)";
    QTest::newRow("link to a FIFO") << "link-fifo" << "" << "it is a FIFO (named pipe)";
    QTest::newRow("character device") << "device" << "" << "it is a character device";
}

void TestReportCommandLine::pdfTargets()
{
    QFETCH(QString, setup);
    QFETCH(QString, written);
    QFETCH(QString, message);

    QTemporaryDir home;
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("SV-1"), .location = 1, .name = QStringLiteral("Ψυγείο")});
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("reports")));
    const QString out = home.filePath(QStringLiteral("out.pdf"));
    const QByteArray encoded = QFile::encodeName(out);
    const QString report = home.filePath(QStringLiteral("reports/status.pdf"));
    // "file" puts an older report at out.pdf itself, "link-file" at the place the link will name,
    // so a report that is written must replace it.
    if (setup == QLatin1String("file") || setup == QLatin1String("link-file")) {
        QFile older(setup == QLatin1String("file") ? out : report);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older report");
    }
    if (setup.startsWith(QLatin1String("link")))
        QVERIFY(::symlink("reports/status.pdf", encoded.constData()) == 0);
    if (setup == QLatin1String("folder"))
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("out.pdf")));
    if (setup == QLatin1String("fifo"))
        QVERIFY(::mkfifo(encoded.constData(), 0600) == 0);
    // For "link-fifo" the link names a FIFO instead of a file.
    if (setup == QLatin1String("link-fifo"))
        QVERIFY(::mkfifo(QFile::encodeName(report).constData(), 0600) == 0);
    // A node of its own with the numbers of /dev/null: no system device is ever at risk.
    if (setup == QLatin1String("device") && ::mknod(encoded.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        QSKIP("making a device node needs root");
    // The kind of out.pdf is taken before the run and compared after it, so a link and a refused
    // node must stay what they were.
    const FileKind kindBefore = KindOfPath(out, false);

    const Run r = run({QStringLiteral("--report"), QStringLiteral("status"), QStringLiteral("--pdf"), out,
                       QStringLiteral("--database"), fx.path()},
                      home);
    // Hidden entries of both the home and reports/ are listed, where a temporary file beside
    // either target would show up.
    const QStringList hidden = QDir(home.path()).entryList(QDir::Hidden | QDir::Files | QDir::NoDotAndDotDot) +
                               QDir(home.filePath(QStringLiteral("reports"))).entryList(QDir::Hidden | QDir::Files);
    for (const QString &name : hidden)
        QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name)); // no temporary file left behind
    QCOMPARE(KindOfPath(out, false), kindBefore);

    // An empty written marks a refusal: exit 1, the general message with the path, and the reason
    // named by the kind.
    if (written.isEmpty()) {
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("the status report was not written: ") + out), qPrintable(r.err));
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        return;
    }
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QFile pdf(home.filePath(written));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // "%PDF" at the start shows the "older report" content was replaced by the report.
    QVERIFY(pdf.readAll().startsWith("%PDF"));
}

void TestReportCommandLine::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("shown");
    QTest::newRow("--help") << QStringList{"--help"} << "durovuz --report status --pdf FILE [--database PATH]";
    // This row and the next also pass --help: one help text holds the usage of every report.
    QTest::newRow("--help, messages") << QStringList{"--help"}
                                      << "durovuz --report messages --pdf FILE --view new|archive [--database PATH]";
    QTest::newRow("--help, graph") << QStringList{"--help"}
                                   << "durovuz --report graph --pdf FILE --system SERIAL --point N --from \"YYYY-MM-DD "
                                      "HH:MM\" --to \"YYYY-MM-DD HH:MM\" [--database PATH]";
    // The short form also lists the workbook option.
    QTest::newRow("-h") << QStringList{"-h"} << "--xlsx <FILE>";
    QTest::newRow("--version") << QStringList{"--version"} << "SORNAVEX Durovuz plus V1.10";
}

// Both are answered without a display, on standard output, and write nothing.
void TestReportCommandLine::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, shown);
    QTemporaryDir home;
    const Run r = run(arguments, home);
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.contains(shown), qPrintable(r.out));
    // Nothing is written, not even into the fresh home.
    QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

namespace {

const QString kSerial = QStringLiteral("SV-1");
// The period of every output below: the dialog's 01/03/2024 00:00 to 05/03/2024 14:30.
const QStringList kPeriod = {"--from", "2024-03-01 00:00", "--to", "2024-03-05 14:30"};

// A moment of 2024, built in UTC like march1.
QDateTime at(int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute, second), Qt::UTC);
}

// Point [2] ΘΑΛΑΜΟΣ of [3] ΨΥΓΕΙΟ, limits 2 and 8, with a record and an event just outside each
// end of the period and some inside; the power inputs with one event.
void fillPeriods(FixtureDb &fx)
{
    fx.addSystem({.serial = kSerial, .location = 3, .name = QStringLiteral("ΨΥΓΕΙΟ")});
    fx.setEventMemory(kSerial, 100);
    fx.addSensor({.serial = kSerial, .number = 2, .name = QStringLiteral("ΘΑΛΑΜΟΣ"), .minLimit = 2, .maxLimit = 8,
                  .minUsed = true, .maxUsed = true, .recordBytes = 64});
    fx.addPower({.serial = kSerial, .number = 2, .name = QStringLiteral("ΚΤΙΡΙΟ")});
    // One minute before the start, so it must not be listed.
    fx.addRecord(kSerial, 2, at(2, 29, 23, 59), 3.0, 0, 1);
    // Exactly the start minute: inside the period.
    fx.addRecord(kSerial, 2, at(3, 1, 0, 0), 5.0, 0, 2);
    // The first second of the end minute: inside; 8.5 is above the maximum of 8.
    fx.addRecord(kSerial, 2, at(3, 5, 14, 30), 8.5, 0, 3);
    // One minute past the end: outside, with its 1.5 below the minimum.
    fx.addRecord(kSerial, 2, at(3, 5, 14, 31), 1.5, 0, 4);
    // At the start minute, with 12.5 above the maximum: listed.
    fx.addEvent({.serial = kSerial, .sn = 1, .source = 2, .at = at(3, 1, 0, 0), .condition = 1, .value = 12.5});
    // 14:30:30 lies in the end minute but after its first second, so it is outside the period.
    fx.addEvent({.serial = kSerial, .sn = 2, .source = 2, .at = at(3, 5, 14, 30, 30), .condition = 0, .value = 4.5});
    // Source 21 is what the power-inputs events row selects; this event on 3 March lies inside the
    // period.
    fx.addEvent({.serial = kSerial, .sn = 3, .source = 21, .at = at(3, 3, 10, 0), .condition = 35});
}

// The cells read back from a workbook by the independent reader, one "cell type value colour" line each.
QString workbookCells(const QString &path)
{
    QProcess reader;
    // The reader script's path is built in through a compile-time macro.
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(DUROVUZ_READ_WORKBOOK), path});
    // A failed or timed-out read returns text starting "unreadable:", which the export row lists
    // as absent, so the test fails with the reader's errors in view.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return QStringLiteral("unreadable: ") + QString::fromUtf8(reader.readAllStandardError());
    // Tabs become spaces so that rows can name a cell as "B2 n 8.5 FFC00000".
    return QString::fromUtf8(reader.readAllStandardOutput()).replace(QLatin1Char('\t'), QLatin1Char(' '));
}

} // namespace

void TestReportCommandLine::periodOutputs_data()
{
    QTest::addColumn<QStringList>("arguments"); // the output and its point or source; the file and period are added
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // Only the records of 00:00 and 14:30 fall in the period; 29/02, 14:31 and its 1,5°C lie
    // outside.
    QTest::newRow("records report")
        << QStringList{"--report", "records", "--point", "2"}
        << QStringList{"SORNAVEX DUROVUZ plus / ΑΡΧΕΙΟ ΚΑΤΑΓΡΑΦΩΝ", "Σελίδα 1/1",
                       "ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΚΑΤΑΓΡΑΦΩΝ: [3] ΨΥΓΕΙΟ [SV-1] - [2] ΘΑΛΑΜΟΣ - ΑΠΟ 01-03-2024 00:00 ΕΩΣ "
                       "05-03-2024 14:30",
                       "05/03/2024 - 14:30 8,5°C", "01/03/2024 - 00:00 5,0°C"}
        << QStringList{"05/03/2024 - 14:31", "29/02/2024", "1,5°C"};
    // The 14:30:30 event and its 4,5°C fall past the first second of To; only the 00:00 event of
    // 12.5 is listed.
    QTest::newRow("events report of a point")
        << QStringList{"--report", "events", "--source", "2"}
        << QStringList{"SORNAVEX Durovuz plus / ΑΡΧΕΙΟ ΣΥΜΒΑΝΤΩΝ", "Σελίδα 1/1",
                       "ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΣΥΜΒΑΝΤΩΝ: [3] ΨΥΓΕΙΟ | [2] ΘΑΛΑΜΟΣ - ΑΠΟ 01-03-2024 00:00 ΕΩΣ 05-03-2024 14:30",
                       "01/03/2024 - 00:00", "ΕΝΔΕΙΞΗ ΕΚΤΟΣ ΟΡΙΩΝ: 12,5°C"}
        << QStringList{"05/03/2024 - 14:30", "4,5°C"};
    // The power event carries no reading, so no reading line appears; its long text is wrapped
    // onto two lines.
    QTest::newRow("events report of the power inputs")
        << QStringList{"--report", "events", "--source", "21"}
        << QStringList{"ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΣΥΜΒΑΝΤΩΝ: [3] ΨΥΓΕΙΟ | ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ - ΑΠΟ 01-03-2024 00:00",
                       "03/03/2024 - 10:00",
                       // wrapped at a blank to the column's width
                       "ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ:ΔΙΑΚΟΠΗ / ΤΑΣΗ ΔΙΚΤΥΟΥ [1]\nΚΤΙΡΙΟ:ΔΙΑΚΟΠΗ / ΤΑΣΗ ΔΙΚΤΥΟΥ [2]:ΚΑΝΟΝΙΚΗ"}
        << QStringList{"ΕΝΔΕΙΞΗ"};
    // Newest first: row 2 holds 14:30 and 8.5, above the maximum 8, with colour FFC00000, row 3
    // holds 00:00 and 5 with none, and no row 4 exists; F1 to F6 give system, point, period and
    // limits.
    QTest::newRow("records export")
        << QStringList{"--export", "records", "--point", "2"}
        << QStringList{"F1 s [3] ΨΥΓΕΙΟ (SV-1) -", "F2 s [2] ΘΑΛΑΜΟΣ -", "F3 s 01/03/2024 - 00:00 -",
                       "F4 s 05/03/2024 - 14:30 -", "F5 s 8°C -", "F6 s 2°C -", "A2 s 05/03/2024 - 14:30 FFC00000",
                       "B2 n 8.5 FFC00000", "C2 s °C FFC00000", "A3 s 01/03/2024 - 00:00 -", "B3 n 5 -"}
        << QStringList{"A4 ", "unreadable"};
}

// Each output of a period from the command line, read back: what the period holds, and nothing
// from just outside either end (To includes the first second of its minute only).
void TestReportCommandLine::periodOutputs()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);

    QTemporaryDir home;
    FixtureDb fx;
    fillPeriods(fx);
    // The first argument picks the output: --export writes a workbook through --xlsx, anything
    // else a PDF through --pdf.
    const bool workbook = arguments.first() == QLatin1String("--export");
    const QString name = workbook ? QStringLiteral("καταγραφές.xlsx") : QStringLiteral("αναφορά.pdf");
    const QString file = home.filePath(name);
    // Every row gets the shared period, the target file, the system and the database.
    const Run r = run(arguments + kPeriod +
                          QStringList{workbook ? "--xlsx" : "--pdf", file, "--system", kSerial, "--database", fx.path()},
                      home);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));

    const QString out = workbook ? workbookCells(file) : PdfLayoutText(file);
    for (const QString &text : present)
        QVERIFY2(out.contains(text), qPrintable(text + QStringLiteral("\n---\n") + out));
    for (const QString &text : absent)
        QVERIFY2(!out.contains(text), qPrintable(text + QStringLiteral("\n---\n") + out));
    // Only the output is left in the home.
    QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

void TestReportCommandLine::periodRefusals_data()
{
    QTest::addColumn<QStringList>("arguments"); // "@" is the folder; the database is added
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // None of the three bases holds a period, so each row adds its own.
    const QStringList records = {"--report", "records", "--pdf", "@/out.pdf", "--system", "SV-1", "--point", "2"};
    const QStringList events = {"--report", "events", "--pdf", "@/out.pdf", "--system", "SV-1", "--source", "2"};
    const QStringList exported = {"--export", "records", "--xlsx", "@/out.xlsx", "--system", "SV-1", "--point", "2"};
    // A year in which the fixture has no records and no events.
    const QStringList empty = {"--from", "2023-01-01 00:00", "--to", "2023-12-31 23:59"};
    const QString nothing = QStringLiteral("Δέν υπάρχουν καταγραφές στη χρονική περίοδο που επιλέξατε.");

    QTest::newRow("records: nothing in the period") << records + empty << 3 << nothing;
    QTest::newRow("events: nothing in the period") << events + empty << 3 << nothing;
    QTest::newRow("export: nothing in the period") << exported + empty << 3 << nothing;
    // SV-1 has no point 7.
    QTest::newRow("records: unknown point")
        << QStringList{"--report", "records", "--pdf", "@/out.pdf", "--system", "SV-1", "--point", "7"} + kPeriod << 2
        << "unknown point: system SV-1 has no point 7 with records";
    // An unknown system is reported as a missing point of it.
    QTest::newRow("export: unknown system")
        << QStringList{"--export", "records", "--xlsx", "@/out.xlsx", "--system", "SV-9", "--point", "2"} + kPeriod << 2
        << "unknown point: system SV-9 has no point 2 with records";
    QTest::newRow("events: unknown source")
        << QStringList{"--report", "events", "--pdf", "@/out.pdf", "--system", "SV-1", "--source", "5"} + kPeriod << 2
        << "unknown source: the event log of system SV-1 has no source 5";
    // The refusal quotes the expected form and the value given.
    QTest::newRow("a day the calendar lacks")
        << records + QStringList{"--from", "2024-02-30 00:00", "--to", "2024-03-05 14:30"} << 2
        << "--from needs a date and time as \"YYYY-MM-DD HH:MM\": 2024-02-30 00:00";
    QTest::newRow("the end before the start")
        << events + QStringList{"--from", "2024-03-05 14:31", "--to", "2024-03-05 14:30"} << 2
        << "--to is earlier than --from";
    // Without --from and --to the records report asks for the period.
    QTest::newRow("no period") << records << 2 << "--report records needs --from";
    // A missing template is a file failure: exit 1, with the reason after the general message.
    QTest::newRow("export: no template") << exported + kPeriod + QStringList{"--template", "@/none.xlsx"} << 1
                                         << "the records export was not written: Το αρχείο δεν αποθηκεύτηκε: δεν "
                                            "βρέθηκε το πρότυπο «@/none.xlsx».";
    // Writing the workbook onto a folder is refused with exit 1.
    QTest::newRow("export: the target is a folder")
        << QStringList{"--export", "records", "--xlsx", "@/folder", "--system", "SV-1", "--point", "2"} + kPeriod << 1
        << "είναι φάκελος";
    QTest::newRow("records: the target is a folder")
        << QStringList{"--report", "records", "--pdf", "@/folder", "--system", "SV-1", "--point", "2"} + kPeriod << 1
        << "the records report was not written: ";
}

// Refused outputs leave no file behind; bad arguments come with the usage.
void TestReportCommandLine::periodRefusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    QTemporaryDir home;
    // A folder to aim targets at.
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("folder")));
    FixtureDb fx;
    fillPeriods(fx);
    for (QString &a : arguments)
        a.replace(QStringLiteral("@"), home.path());
    message.replace(QStringLiteral("@"), home.path());

    // Every row gets the fixture database.
    const Run r = run(arguments + QStringList{"--database", fx.path()}, home);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // The usage appears on exactly the exit-2 rows, never on refusals with exit 1 or 3.
    QCOMPARE(r.err.contains(QStringLiteral("usage: durovuz")), exitCode == 2);
    if (exitCode == 2)
        QVERIFY2(r.err.contains(QStringLiteral("durovuz --export records --xlsx FILE --system SERIAL --point N")), qPrintable(r.err));
    // AllEntries lists folders too, so even a config folder made under XDG_CONFIG_HOME would fail
    // this; "folder" must be the only entry.
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"folder"});
    // A refused target folder is also left empty.
    QCOMPARE(QDir(home.filePath(QStringLiteral("folder"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

QTEST_GUILESS_MAIN(TestReportCommandLine)
#include "TestReportCommandLine.moc"
