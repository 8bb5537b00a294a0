// The real program writing the status report into a PDF from the command line, with no display.
#include "FileKind.h"
#include "FixtureDb.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

class TestReportCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writesTheReport_data();
    void writesTheReport();
    void failures_data();
    void failures();
    void pdfTargets_data();
    void pdfTargets();
    void helpAndVersion_data();
    void helpAndVersion();

private:
    struct Run {
        int exitCode = -1;
        QString err;
        QString out;
    };
    Run run(const QStringList &arguments, const QTemporaryDir &home, const QString &storedDatabase = {});

    QString m_exe;
};

void TestReportCommandLine::initTestCase()
{
    m_exe = qEnvironmentVariable("DUROVUZ_EXE");
    QVERIFY2(QFileInfo(m_exe).isExecutable(), qPrintable(m_exe));
}

TestReportCommandLine::Run TestReportCommandLine::run(const QStringList &arguments, const QTemporaryDir &home,
                                                      const QString &storedDatabase)
{
    if (!storedDatabase.isEmpty()) {
        QSettings stored(home.filePath(QStringLiteral("config/SORNAVEX/SORNAVEX Durovuz plus.conf")), QSettings::IniFormat);
        stored.setValue(QStringLiteral("dbinfo/dbfile"), storedDatabase);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("HOME"), home.path());
    // No display at all: the program must find its own way.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("el_GR.UTF-8"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(m_exe, arguments);
    Run r;
    if (!p.waitForFinished(120000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    return r;
}

void TestReportCommandLine::writesTheReport_data()
{
    QTest::addColumn<bool>("storedLocation");
    QTest::newRow("--database") << false;
    QTest::newRow("stored database location") << true;
}

void TestReportCommandLine::writesTheReport()
{
    QFETCH(bool, storedLocation);
    QTemporaryDir home;
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("SV-1"), .location = 1, .name = QStringLiteral("Ψυγείο"), .alarmCondition = 1});
    fx.addSensor({.serial = QStringLiteral("SV-1"), .number = 1, .name = QStringLiteral("Θάλαμος"), .value = 4.27, .outOfBounds = 1});
    fx.addPower({.serial = QStringLiteral("SV-1"), .number = 3});
    fx.addSystem({.serial = QStringLiteral("SV-2"), .location = 2, .online = 0});
    fx.addFault(QStringLiteral("SV-1"), 0, QStringLiteral("3"));

    const QString pdf = home.filePath(QStringLiteral("κατάσταση.pdf"));
    QStringList args = {QStringLiteral("--report"), QStringLiteral("status"), QStringLiteral("--pdf"), pdf};
    if (!storedLocation)
        args << QStringLiteral("--database") << fx.path();
    const Run r = run(args, home, storedLocation ? fx.path() : QString());
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    // Text extraction guesses the width of blanks from the glyph positions: compare with runs of
    // blanks taken as one.
    QStringList lines = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (QString &l : lines)
        l = l.simplified();
    const QString out = lines.join(QLatin1Char('\n'));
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

void TestReportCommandLine::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    const QString pdf = QStringLiteral("@/out.pdf");
    QTest::newRow("not a database") << QStringList{"--report", "status", "--pdf", pdf, "--database", "@/junk.db"} << 1
                                    << "cannot open the database";
    QTest::newRow("no such database") << QStringList{"--report", "status", "--pdf", pdf, "--database", "@/none.db"} << 1
                                      << "cannot open the database";
    QTest::newRow("no database set up") << QStringList{"--report", "status", "--pdf", pdf} << 1 << "no database is set up";
    QTest::newRow("database is a folder") << QStringList{"--report", "status", "--pdf", pdf, "--database", "@/folder"} << 1
                                          << "cannot open the database @/folder: it is a directory";
    QTest::newRow("database is a FIFO") << QStringList{"--report", "status", "--pdf", pdf, "--database", "@/pipe"} << 1
                                        << "cannot open the database @/pipe: it is a FIFO (named pipe)";
    QTest::newRow("unknown report") << QStringList{"--report", "records", "--pdf", pdf} << 2 << "unknown report: records";
    QTest::newRow("unknown argument") << QStringList{"--report", "status", "--pdf", pdf, "--fast"} << 2
                                      << "unknown argument: --fast";
    QTest::newRow("missing value") << QStringList{"--report", "status", "--pdf"} << 2 << "--pdf needs a value";
    QTest::newRow("no --pdf") << QStringList{"--report=status"} << 2 << "--report and --pdf are required";
}

void TestReportCommandLine::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    QTemporaryDir home;
    QFile junk(home.filePath(QStringLiteral("junk.db")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(::mkfifo(QFile::encodeName(home.filePath(QStringLiteral("pipe"))).constData(), 0600) == 0);
    for (QString &a : arguments)
        a.replace(QStringLiteral("@"), home.path());
    message.replace(QStringLiteral("@"), home.path());

    const Run r = run(arguments, home);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    if (exitCode == 2)
        QVERIFY2(r.err.contains(QStringLiteral("usage: durovuz --report status --pdf FILE [--database PATH]")), qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("out.pdf"))));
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
    if (setup == QLatin1String("link-fifo"))
        QVERIFY(::mkfifo(QFile::encodeName(report).constData(), 0600) == 0);
    // A node of its own with the numbers of /dev/null: no system device is ever at risk.
    if (setup == QLatin1String("device") && ::mknod(encoded.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        QSKIP("making a device node needs root");
    const FileKind kindBefore = KindOfPath(out, false);

    const Run r = run({QStringLiteral("--report"), QStringLiteral("status"), QStringLiteral("--pdf"), out,
                       QStringLiteral("--database"), fx.path()},
                      home);
    const QStringList hidden = QDir(home.path()).entryList(QDir::Hidden | QDir::Files | QDir::NoDotAndDotDot) +
                               QDir(home.filePath(QStringLiteral("reports"))).entryList(QDir::Hidden | QDir::Files);
    for (const QString &name : hidden)
        QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name)); // no temporary file left behind
    QCOMPARE(KindOfPath(out, false), kindBefore);

    if (written.isEmpty()) {
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("the status report was not written: ") + out), qPrintable(r.err));
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        return;
    }
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QFile pdf(home.filePath(written));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.readAll().startsWith("%PDF"));
}

void TestReportCommandLine::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("shown");
    QTest::newRow("--help") << QStringList{"--help"} << "durovuz --report status --pdf FILE [--database PATH]";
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
    QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QTEST_GUILESS_MAIN(TestReportCommandLine)
#include "TestReportCommandLine.moc"
