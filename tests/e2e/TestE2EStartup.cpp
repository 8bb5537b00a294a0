// The real program as a user starts it: one copy runs, a second one ends at once; the system's
// termination signals end it cleanly, even while a command waits for a Server that never answers.
#include "DBConnection.h"
#include "FixtureDb.h"
#include "SqlCipherEngine.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <optional>

namespace {
// True when the process has the file open: the program got past its start-up questions and
// holds the connection.
bool hasOpen(const QProcess &process, const QString &path)
{
    const QString wanted = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(process.processId()));
    for (const QString &fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (!target.isEmpty() && QFileInfo(target).canonicalFilePath() == wanted)
            return true;
    }
    return false;
}

// Waits (bounded) until the running process has the file open.
bool opensDatabase(QProcess &process, const QString &path)
{
    for (int i = 0; i < 150; ++i) {
        if (process.state() != QProcess::Running)
            return false;
        if (hasOpen(process, path))
            return true;
        QTest::qWait(100);
    }
    return false;
}

int requestRows(const QString &path)
{
    SqlCipherEngine reader(path, DBConnection::databasePassword());
    return reader.query(QStringLiteral("SELECT COUNT(*) FROM Terminal_Requests"), {}).value(0, 0).toInt();
}

void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}
} // namespace

class TestE2EStartup : public QObject
{
    Q_OBJECT

private slots:
    void secondCopyEndsSilently();
    void terminationSignals_data();
    void terminationSignals();

private:
    QProcessEnvironment environment(const QTemporaryDir &home) const;
    void storeDatabase(const QTemporaryDir &home, const QString &path) const;
};

void TestE2EStartup::storeDatabase(const QTemporaryDir &home, const QString &path) const
{
    QSettings stored(home.filePath(QStringLiteral("config/SORNAVEX/SORNAVEX Durovuz plus.conf")), QSettings::IniFormat);
    stored.setValue(QStringLiteral("dbinfo/dbfile"), path);
}

QProcessEnvironment TestE2EStartup::environment(const QTemporaryDir &home) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("TMPDIR"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A leak report at exit would turn a clean exit into a failure that is not the program's.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    return env;
}

void TestE2EStartup::secondCopyEndsSilently()
{
    const QString exe = qEnvironmentVariable("DUROVUZ_EXE");
    QVERIFY2(QFileInfo(exe).isExecutable(), qPrintable(exe));
    QTemporaryDir home;
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("SV-1"), .location = 1, .name = QStringLiteral("Ψυγείο")});
    storeDatabase(home, fx.path());

    QProcess first;
    first.setProcessEnvironment(environment(home));
    first.start(exe, {});
    QVERIFY(first.waitForStarted());
    // The first copy holds the lock once it runs; wait until a second copy is turned away.
    QProcess second;
    second.setProcessEnvironment(environment(home));
    bool turnedAway = false;
    for (int attempt = 0; attempt < 50 && !turnedAway; ++attempt) {
        QTest::qWait(200);
        QVERIFY2(first.state() == QProcess::Running, first.readAllStandardError().constData());
        second.start(exe, {});
        QVERIFY(second.waitForStarted());
        if (second.waitForFinished(1000)) {
            turnedAway = second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0;
        } else {
            // The second copy is running: the lock was not taken yet; retry.
            second.kill();
            second.waitForFinished();
        }
    }
    QVERIFY(turnedAway);
    QVERIFY(second.readAllStandardOutput().isEmpty());
    // Running is not enough: a copy stuck at a start-up question runs too.
    QVERIFY(opensDatabase(first, fx.path()));
    first.kill(); // a crashed copy
    first.waitForFinished();

    // After the crash a new copy starts normally.
    QProcess third;
    third.setProcessEnvironment(environment(home));
    third.start(exe, {});
    QVERIFY(third.waitForStarted());
    QVERIFY2(opensDatabase(third, fx.path()), third.readAllStandardError().constData());
    third.kill();
    third.waitForFinished();
}

void TestE2EStartup::terminationSignals_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("commandWaits");
    QTest::addColumn<bool>("serverRuns"); // when the signal comes; otherwise the program is last on the file
    QTest::newRow("SIGTERM, idle") << int(SIGTERM) << false << false;
    QTest::newRow("SIGTERM while a command waits") << int(SIGTERM) << true << false;
    QTest::newRow("SIGINT while a command waits, Server running") << int(SIGINT) << true << true;
}

// The signal ends the program as the system's closing does: a waiting command's row is deleted
// before the connection closes, the connection is closed cleanly, and the exit code is 0.
void TestE2EStartup::terminationSignals()
{
    QFETCH(int, signalNumber);
    QFETCH(bool, commandWaits);
    QFETCH(bool, serverRuns);

    const QString exe = qEnvironmentVariable("DUROVUZ_EXE");
    const QString serverSim = qEnvironmentVariable("SERVER_SIM");
    QVERIFY2(QFileInfo(exe).isExecutable(), qPrintable(exe));
    QVERIFY2(QFileInfo(serverSim).isExecutable(), qPrintable(serverSim));
    QTemporaryDir home;
    std::optional<FixtureDb> fx(std::in_place);
    fx->addSystem({.serial = QStringLiteral("SV-1"), .location = 1, .name = QStringLiteral("Ψυγείο")});
    const QString path = fx->path();
    fx->closeWriter();
    storeDatabase(home, path);

    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(serverSim, {QStringLiteral("serve"), path, QStringLiteral("--never-answer"), QStringLiteral("--no-motion")});
    QVERIFY(server.waitForStarted(5000));
    QVERIFY(server.waitForReadyRead(30000)); // "serving FILE": the stand-in has the file open

    QProcess program;
    QProcessEnvironment env = environment(home);
    if (commandWaits)
        env.insert(QStringLiteral("DUROVUZ_TEST_RENAME_SYSTEM"), QStringLiteral("Καταψύκτης"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(exe, {});
    QVERIFY(program.waitForStarted());
    QVERIFY(opensDatabase(program, path));
    if (commandWaits) {
        bool written = false;
        for (int i = 0; i < 150 && !written; ++i) {
            QTest::qWait(100);
            written = requestRows(path) == 1;
        }
        QVERIFY2(written, "the command's request row never appeared");
        // A few polls of the waiting command go by unanswered.
        QTest::qWait(1500);
        QCOMPARE(requestRows(path), 1);
    }
    if (!serverRuns)
        stop(server);

    QCOMPARE(::kill(pid_t(program.processId()), signalNumber), 0);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    if (!serverRuns) {
        // The program was the last on the file and closed it: nothing is left to recover.
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
    }
    QCOMPARE(requestRows(path), 0);
    stop(server);
    QSettings stored(home.filePath(QStringLiteral("config/SORNAVEX/SORNAVEX Durovuz plus.conf")), QSettings::IniFormat);
    QVERIFY(!stored.contains(QStringLiteral("dbinfo/leftrequests/size")));
}

QTEST_GUILESS_MAIN(TestE2EStartup)
#include "TestE2EStartup.moc"
