/*
 * Drives the main status window while its database is written from outside it, finding the grids,
 * label and timer by control name through Monitor. The first test writes with the fixture's own
 * connection and checks that the grids keep the old values until tick() reads again. The second
 * has the SERVER_SIM program create a file and then serve it, ticking every 50 ms until a reading
 * changes. Both tests end by checking that the UpdateMainfrm timer is still running.
 */
#include "Controls.h"
#include "FixtureDb.h"
#include "MonitorKit.h"
#include "StatusGrid.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// One entry per data row from row 1 on, joining column 1's text and its background colour, such as
// "9.5°C|#ff8080", so that a change of value or of colour alone counts as a change.
QStringList readings(const StatusGrid *g)
{
    QStringList t;
    for (int r = 1; r < g->rows(); ++r)
        t << g->text(r, 1) + QLatin1Char('|') + g->background(r, 1).name();
    return t;
}
} // namespace

// The main window while another program writes the database, as the Server does.
class TestMainfrmServer : public QObject
{
    Q_OBJECT

private slots:
    void secondConnectionWrites();
    void serverStandInRunning();
};

// A reading written by another connection is on screen after the next tick, not before.
void TestMainfrmServer::secondConnectionWrites()
{
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1"), .location = 1});
    fx.addSensor({.serial = QStringLiteral("S1"), .number = 1, .maxLimit = 8, .maxUsed = true, .value = 5});
    fx.addPower({.serial = QStringLiteral("S1"), .number = 2});
    Monitor m(fx.path());
    const StatusGrid *points = Control<StatusGrid>(m.w(), "MSFlexGrid1");
    const StatusGrid *power = Control<StatusGrid>(m.w(), "MSFlexGrid2");
    QCOMPARE(points->text(1, 1), QStringLiteral("5.0°C"));

    // Written through the fixture's connection, not the window's, so the window only learns of it
    // by reading the file again.
    fx.exec(QStringLiteral("UPDATE Sensors_Current_Condition SET SeCC_Currvalue=?, SeCC_Outofbounds=? "
                           "WHERE SeCC_SyI_Serialnumber=? AND SeCC_Sensornumber=?"),
            {9.5, 1, QStringLiteral("S1"), 1});
    // There is no WHERE clause, so every power row is set; here that is the single one added
    // above.
    fx.exec(QStringLiteral("UPDATE Powermonitoring_Current_Condition SET PmCC_Powercondition=?, PmCC_Powerfault=?"),
            {1, 1});
    QCOMPARE(points->text(1, 1), QStringLiteral("5.0°C"));
    m.tick();
    QCOMPARE(points->text(1, 1), QStringLiteral("9.5°C"));
    // Setting the out-of-bounds flag to 1 also colours column 0 of the point's row.
    QCOMPARE(points->background(1, 0), QColor(0xFF, 0x80, 0x80));
    QCOMPARE(power->text(1, 1), QStringLiteral("ΔΙΑΚΟΠΗ"));
    QCOMPARE(power->background(1, 1), QColor(0xFF, 0x80, 0x80));
    QVERIFY(Control<QTimer>(m.w(), "UpdateMainfrm")->isActive());
}

// The stand-in keeps the readings moving: ticks show the changes, and reading alongside its
// writes never shows a failure.
void TestMainfrmServer::serverStandInRunning()
{
    const QString serverSim = qEnvironmentVariable("SERVER_SIM");
    // The build always makes the stand-in: its absence is a fault of the build, not a reason to skip.
    QVERIFY2(QFileInfo(serverSim).isExecutable(), qPrintable(QStringLiteral("no Server stand-in at \"%1\"").arg(serverSim)));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("svdb.db"));
    QCOMPARE(QProcess::execute(serverSim, {QStringLiteral("create"), file}), 0);

    Monitor m(file);
    Mainfrm &w = m.w();
    QVERIFY(Control<StatusGrid>(w, "MSFlexGrid1")->rows() > 1);
    QVERIFY(Control<StatusGrid>(w, "MSFlexGrid2")->rows() > 1);
    QVERIFY(Control<QComboBox>(w, "SystemSelect")->count() > 0);
    const QStringList before = readings(Control<StatusGrid>(w, "MSFlexGrid1"));

    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedChannels);
    server.start(serverSim, {QStringLiteral("serve"), file});
    QVERIFY(server.waitForStarted(5000));

    bool changed = false;
    // At most 300 waits of 50 ms, about 15 seconds, stopping at the first changed reading.
    for (int i = 0; i < 300 && !changed; ++i) {
        QTest::qWait(50);
        m.tick();
        // Checked after every tick, so a read that collides with one of the server's writes is
        // caught.
        QVERIFY2(Control<QLabel>(w, "Systemstatus")->text() != QStringLiteral("ΑΔΥΝΑΜΙΑ ΑΝΑΓΝΩΣΗΣ ΤΗΣ ΒΑΣΗΣ ΔΕΔΟΜΕΝΩΝ"),
                 "a refresh failed while the Server was writing");
        changed = readings(Control<StatusGrid>(w, "MSFlexGrid1")) != before;
    }
    // The process is asked to stop first and is killed only if it has not ended within 5 seconds.
    server.terminate();
    if (!server.waitForFinished(5000)) {
        server.kill();
        server.waitForFinished(5000);
    }
    // Judged after the process is stopped, so a failure of this check leaves no process behind.
    QVERIFY2(changed, "no reading changed while the Server ran");
    QVERIFY(Control<QTimer>(w, "UpdateMainfrm")->isActive());
}

QTEST_MAIN(TestMainfrmServer)
#include "TestMainfrmServer.moc"
