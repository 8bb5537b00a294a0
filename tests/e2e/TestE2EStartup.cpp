// The real program as a user starts it: one copy runs, a second one ends at once.
#include "FixtureDb.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestE2EStartup : public QObject
{
    Q_OBJECT

private slots:
    void secondCopyEndsSilently();

private:
    QProcessEnvironment environment(const QTemporaryDir &home) const;
};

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
    {
        QSettings stored(home.filePath(QStringLiteral("config/SORNAVEX/SORNAVEX Durovuz plus.conf")), QSettings::IniFormat);
        stored.setValue(QStringLiteral("dbinfo/dbfile"), fx.path());
    }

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
    first.kill(); // a crashed copy
    first.waitForFinished();

    // After the crash a new copy starts normally.
    QProcess third;
    third.setProcessEnvironment(environment(home));
    third.start(exe, {});
    QVERIFY(third.waitForStarted());
    QVERIFY(!third.waitForFinished(2000));
    third.kill();
    third.waitForFinished();
}

QTEST_GUILESS_MAIN(TestE2EStartup)
#include "TestE2EStartup.moc"
