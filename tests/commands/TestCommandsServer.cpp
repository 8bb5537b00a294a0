/*
 * Drives SystemCommands against a separate program named by SERVER_SIM, which serves a real
 * database file, so each command's request travels through Terminal_Requests and back. init builds
 * a fresh database with the program's create mode and wires the commands to it. Each test then
 * starts the program in serve mode, with options that set its code or keep it silent, and finds
 * the first connected system with firstConnectedIndex and serialAt. It clicks a command and checks
 * the host's captions, the recorded prompts and the rows the program left. cleanup stops the
 * program before it releases the objects that hold the database.
 */
#include "CommandsTestKit.h"
#include "DBConnection.h"
#include "ManualClock.h"
#include "RecordingPrompts.h"
#include "SystemCommands.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The commands against the Server stand-in, which answers Terminal_Requests as the real Server does.
class TestCommandsServer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void relayOnAndOff();
    void notificationState();
    void wrongCode();
    void renames();
    void silentServerTimesOut();

private:
    void startServer(const QStringList &options);
    int firstConnectedIndex();
    QString serialAt(int index);
    QVariant readOne(const QString &sql, const QVariantList &params);

    // Path of the program, read from SERVER_SIM in init.
    QString m_serverSim;
    // One temporary directory for the whole test object, so every test reuses the same database
    // path; this is why init deletes the file before creating it again.
    QTemporaryDir m_dir;
    QString m_file;
    // A single QProcess reused across tests; cleanup must leave it NotRunning before the next
    // startServer.
    QProcess m_server;
    std::unique_ptr<DBConnection> m_db;
    std::unique_ptr<FakeHost> m_host;
    std::unique_ptr<RecordingPrompts> m_prompts;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // Holds references to *m_db and *m_host, so it is built last in init and released first in
    // cleanup.
    std::unique_ptr<SystemCommands> m_commands;
};

void TestCommandsServer::init()
{
    m_serverSim = qEnvironmentVariable("SERVER_SIM");
    // The build always makes the stand-in: its absence is a fault of the build, not a reason to skip.
    QVERIFY2(QFileInfo(m_serverSim).isExecutable(),
             qPrintable(QStringLiteral("no Server stand-in at \"%1\"").arg(m_serverSim)));
    m_file = m_dir.filePath(QStringLiteral("svdb.db"));
    // Removes the previous test's database so create starts from no file; a non-zero exit code
    // from create fails init.
    QFile::remove(m_file);
    QCOMPARE(QProcess::execute(m_serverSim, {QStringLiteral("create"), m_file}), 0);
    m_db = std::make_unique<DBConnection>();
    m_db->open(m_file);
    m_host = std::make_unique<FakeHost>();
    m_prompts = std::make_unique<RecordingPrompts>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_commands = std::make_unique<SystemCommands>(*m_db, *m_host);
}

void TestCommandsServer::cleanup()
{
    // Asks the program to stop and kills it only if it has not exited within five seconds, so no
    // serving process is left on the file when the next init recreates it.
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
    // Release runs in the reverse order of init: the commands go before the database and host they
    // refer to.
    m_commands.reset();
    m_dialogs.reset();
    m_prompts.reset();
    m_host.reset();
    m_db.reset();
}

void TestCommandsServer::startServer(const QStringList &options)
{
    // Discards the program's standard output but forwards its errors to the test's own stderr; the
    // database path and options follow the serve verb, and a start slower than five seconds fails
    // the test.
    m_server.setStandardOutputFile(QProcess::nullDevice());
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start(m_serverSim, QStringList{QStringLiteral("serve"), m_file} + options);
    QVERIFY(m_server.waitForStarted(5000));
}

QVariant TestCommandsServer::readOne(const QString &sql, const QVariantList &params)
{
    const RecordSet rs = m_db->read(sql, params);
    // Gives the first column of the first row, or an invalid QVariant when no row matches; an
    // invalid QVariant yields 0 from toInt, so a missing row compares the same as a zero.
    return rs.isEmpty() ? QVariant() : rs.value(0, 0).toVariant();
}

// The systems list index of the first connected system (used systems by location number).
int TestCommandsServer::firstConnectedIndex()
{
    RecordSet rs = m_db->read(QStringLiteral("SELECT SyI_Serialnumber, SyI_Online, SyI_Locationnumber FROM Systems_Info "
                                             "WHERE SyI_Used<>0"),
                              {}, {QStringLiteral("SyI_Locationnumber")});
    // Counts rows in the same order serialAt walks, so the returned position names the same system
    // in both and in the host's list; -1 means no used system is online.
    int index = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++index) {
        if (rs.field(QStringLiteral("SyI_Online")).toInt() == 1)
            return index;
    }
    return -1;
}

QString TestCommandsServer::serialAt(int index)
{
    RecordSet rs = m_db->read(QStringLiteral("SELECT SyI_Serialnumber, SyI_Locationnumber FROM Systems_Info "
                                             "WHERE SyI_Used<>0"),
                              {}, {QStringLiteral("SyI_Locationnumber")});
    // Steps index rows on from the first, so index 0 is the used system with the lowest location
    // number.
    rs.moveFirst();
    rs.move(index);
    return rs.field(QStringLiteral("SyI_Serialnumber")).toString();
}

void TestCommandsServer::relayOnAndOff()
{
    // The program accepts only code 1234 here, the same code the dialog gives, so both clicks must
    // pass; the caption starts off, so the first click turns the relay on and the second turns it
    // off again.
    startServer({QStringLiteral("--code"), QStringLiteral("1234"), QStringLiteral("--no-motion")});
    m_host->index = firstConnectedIndex();
    QVERIFY(m_host->index >= 0);
    const QString serial = serialAt(m_host->index);
    const QString relay = QStringLiteral("SELECT SyCC_RelayBcondition FROM Systems_Current_Condition "
                                         "WHERE SyCC_SyI_Serialnumber=?");

    m_host->switchCaption = QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ");
    m_dialogs->code(QStringLiteral("1234"));
    m_commands->Command5_Click();
    QCOMPARE(m_prompts->prompts.size(), 0);
    QCOMPARE(m_host->switchCaption, QStringLiteral("ΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"));
    QCOMPARE(readOne(relay, {serial}).toInt(), 1);

    m_dialogs->code(QStringLiteral("1234"));
    m_commands->Command5_Click();
    QCOMPARE(m_prompts->prompts.size(), 0);
    QCOMPARE(m_host->switchCaption, QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"));
    QCOMPARE(readOne(relay, {serial}).toInt(), 0);
    // After both round trips the table is empty, so no request is left waiting for an answer.
    QCOMPARE(readOne(QStringLiteral("SELECT COUNT(*) FROM Terminal_Requests"), {}).toInt(), 0);
}

void TestCommandsServer::notificationState()
{
    startServer({QStringLiteral("--code"), QStringLiteral("1234"), QStringLiteral("--no-motion")});
    m_host->index = firstConnectedIndex();
    QVERIFY(m_host->index >= 0);
    const QString serial = serialAt(m_host->index);

    // choose(1) picks the second entry of the state list, and the on caption with alarm condition
    // 1 is expected afterwards.
    m_dialogs->code(QStringLiteral("1234")).choose(1);
    m_prompts->answerText(QStringLiteral("2")); // asked of standard systems only
    m_commands->Command4_Click();
    // Any message box, as an error would bring, fails this loop; the delay box, when it is asked,
    // is an input.
    for (const auto &p : m_prompts->prompts)
        QCOMPARE(p.kind, QStringLiteral("input"));
    QCOMPARE(m_host->notificationCaption, QStringLiteral("ΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"));
    QCOMPARE(readOne(QStringLiteral("SELECT SyCC_Alarmcondition FROM Systems_Current_Condition "
                                    "WHERE SyCC_SyI_Serialnumber=?"),
                     {serial})
                 .toInt(),
             1);
}

void TestCommandsServer::wrongCode()
{
    startServer({QStringLiteral("--code"), QStringLiteral("1234"), QStringLiteral("--no-motion")});
    m_host->index = firstConnectedIndex();
    // 9999 has a valid form but differs from the program's code 1234, so the command shows one
    // critical message, never sets the switch and leaves no request row.
    m_dialogs->code(QStringLiteral("9999"));
    m_commands->Command5_Click();
    QCOMPARE(m_prompts->prompts.size(), 1);
    QCOMPARE(m_prompts->prompts[0].title, QStringLiteral("Αλλαγή κατάστασης διακόπτη"));
    QCOMPARE(m_prompts->prompts[0].text, QStringLiteral("ΛΑΘΟΣ ΚΩΔΙΚΟΣ"));
    QCOMPARE(m_prompts->prompts[0].icon, Prompts::Icon::Critical);
    QCOMPARE(m_host->switchSets, 0);
    QCOMPARE(readOne(QStringLiteral("SELECT COUNT(*) FROM Terminal_Requests"), {}).toInt(), 0);
}

void TestCommandsServer::renames()
{
    // Started without --code, since renames ask for no code.
    startServer({QStringLiteral("--no-motion")});
    m_host->index = firstConnectedIndex();
    QVERIFY(m_host->index >= 0);
    const QString serial = serialAt(m_host->index);

    m_prompts->answerText(QStringLiteral("Ψυγείο Νο 2"));
    m_commands->Label9_DblClick();
    QCOMPARE(readOne(QStringLiteral("SELECT SyI_Systemname FROM Systems_Info WHERE SyI_Serialnumber=?"), {serial})
                 .toString(),
             QStringLiteral("Ψυγείο Νο 2"));

    // The first point and the first mains network offered.
    m_dialogs->choose(0);
    m_prompts->answerText(QStringLiteral("Θάλαμος Α"));
    m_commands->MSFlexGrid1_DblClick();
    // The system rename opens no list, so the point list is the first dialog and the network list
    // the second.
    QCOMPARE(m_dialogs->shown.size(), 1);
    QVERIFY(!m_dialogs->shown[0].texts.isEmpty());
    QCOMPARE(readOne(QStringLiteral("SELECT COUNT(*) FROM Sensors_Info WHERE SeI_Sensorname=?"),
                     {QStringLiteral("Θάλαμος Α")})
                 .toInt(),
             1);

    m_dialogs->choose(0);
    m_prompts->answerText(QStringLiteral("Γραμμή Β"));
    m_commands->MSFlexGrid2_DblClick();
    QCOMPARE(m_dialogs->shown.size(), 2);
    // The network list leaves out each system's supply number 1, so entry 0 stores the name on
    // network number 2.
    QCOMPARE(readOne(QStringLiteral("SELECT PmI_Powernumber FROM Powermonitoring_Info WHERE PmI_Powername=?"),
                     {QStringLiteral("Γραμμή Β")})
                 .toInt(),
             2);
    QCOMPARE(m_prompts->prompts.size(), 3); // the three name boxes, no message
    QCOMPARE(readOne(QStringLiteral("SELECT COUNT(*) FROM Terminal_Requests"), {}).toInt(), 0);
}

void TestCommandsServer::silentServerTimesOut()
{
    // --never-answer keeps the program from replying, so the command has to give up on its own.
    startServer({QStringLiteral("--never-answer"), QStringLiteral("--no-motion")});
    ManualClock clock;
    m_host->index = firstConnectedIndex();
    m_dialogs->code(QStringLiteral("1234"));
    m_commands->Command5_Click();
    // The command's waits are recorded on the clock; exactly 122 of them must pass before it gives
    // up.
    QCOMPARE(clock.delays, 122);
    QCOMPARE(m_prompts->prompts.size(), 1);
    QCOMPARE(m_prompts->prompts[0].text,
             QStringLiteral("Η εκτέλεση της εντολής είναι αδύνατη.\r\n"
                            "Βεβαιωθείτε ότι η εφαρμογή SORNAVEX Server βρίσκεται σε λειτουργία και είναι συνδεδεμένη"));
    // No request row is left behind, and the window is usable again once the command returns.
    QCOMPARE(readOne(QStringLiteral("SELECT COUNT(*) FROM Terminal_Requests"), {}).toInt(), 0);
    QVERIFY(m_host->window.isEnabled());
}

QTEST_MAIN(TestCommandsServer)
#include "TestCommandsServer.moc"
