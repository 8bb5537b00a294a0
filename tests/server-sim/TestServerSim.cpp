// The Server stand-in, driven as a separate process the way the monitor meets the real Server:
// through the database file only.

#include "DBConnection.h"
#include "DbError.h"
#include "FileKind.h"
#include "FixtureDb.h"
#include "RequestHandler.h"
#include "SqlCipherEngine.h"
#include "UnitRules.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <csignal>
#include <memory>
#include <sys/stat.h>

namespace {

// Path of the server-sim executable, read from the SERVER_SIM environment variable. initTestCase
// stops the whole case if it is not executable.
QString simPath()
{
    return qEnvironmentVariable("SERVER_SIM");
}

// Plenty for a sanitizer build on a busy machine; a passing run waits far less.
constexpr int kPatienceMs = 20000;

// A running "server-sim serve", stopped with SIGTERM when the test is done with it.
class Served
{
public:
    // Starts "server-sim serve FILE options" and gathers its standard output until "serving "
    // appears, the process ends, or the patience runs out. It never fails by itself; callers check
    // ready().
    Served(const QString &file, const QStringList &options)
    {
        m_process.start(simPath(), QStringList{QStringLiteral("serve"), file} + options);
        QDeadlineTimer deadline(kPatienceMs);
        while (!m_output.contains("serving ") && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
            // Waits at most 100 ms at a time, so the deadline and the process state are checked
            // again even while the process stays silent.
            m_process.waitForReadyRead(100);
            m_output += m_process.readAllStandardOutput();
        }
    }
    ~Served()
    {
        // Asks the process to stop with terminate so it can end cleanly. Only if it is still
        // running after the patience is it killed.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(kPatienceMs))
                m_process.kill();
        }
    }
    // Looks only at output already gathered, without reading more from the process.
    bool ready() const { return m_output.contains("serving "); }
    QProcess &process() { return m_process; }
    QByteArray output()
    {
        // Appends whatever has arrived since the last read. The returned buffer therefore holds
        // everything printed since start, and later calls only grow it.
        m_output += m_process.readAllStandardOutput();
        return m_output;
    }
    // Standard error is not kept, so each call returns only what arrived since the previous call.
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }
    // The line follows the commit, so it may come a moment after the row shows the answer.
    bool waitForLine(const QString &line)
    {
        // The newline is part of the match, so a line that merely begins with the wanted text does
        // not count.
        const QByteArray wanted = line.toUtf8() + '\n';
        QDeadlineTimer deadline(kPatienceMs);
        // qWait keeps the event loop running while polling every 20 ms, so the process's output
        // keeps arriving.
        while (!output().contains(wanted) && !deadline.hasExpired())
            QTest::qWait(20);
        return output().contains(wanted);
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

// Runs "server-sim create FILE options"; gives stderr when it fails.
QString create(const QString &file, const QStringList &options = {}, int *exitCode = nullptr)
{
    // Creating a database can take far longer than serving, hence its own two-minute limit. An
    // empty result means success; otherwise the result holds standard error or a fixed text.
    QProcess p;
    p.start(simPath(), QStringList{QStringLiteral("create"), file} + options);
    if (!p.waitForFinished(120000))
        return QStringLiteral("create did not finish");
    if (exitCode)
        *exitCode = p.exitCode();
    // When the caller asks for the exit code, a non-zero code is left for the caller to judge, and
    // only a crash counts as failure here.
    if (p.exitStatus() != QProcess::NormalExit || (!exitCode && p.exitCode() != 0))
        return QString::fromUtf8(p.readAllStandardError());
    return {};
}

qint64 countOf(DBConnection &db, const QString &sql, const QVariantList &params = {})
{
    // Returns one number from the query's result as a 64-bit integer. It is used for count(*)
    // queries and for single flags such as the completed mark of a request.
    return db.read(sql, params).value(0, 0).toInt64();
}

// Waits for the Server's mark on a request row, as the monitor does.
DBConnection::RequestState waitForAnswer(DBConnection &db, qint64 key)
{
    // Polls every 20 ms until the row is marked completed, is gone, or the patience runs out. The
    // last state read is returned, so callers can tell these outcomes apart through exists and
    // completed.
    QDeadlineTimer deadline(kPatienceMs);
    DBConnection::RequestState st = db.readRequest(key);
    while (st.exists && !st.completed && !deadline.hasExpired()) {
        QTest::qWait(20);
        st = db.readRequest(key);
    }
    return st;
}

} // namespace

class TestServerSim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void demoContent_data();
    void demoContent();
    void demoIsLive();
    void uniformLayout();
    void badArguments_data();
    void badArguments();
    void leavesOtherFilesAlone_data();
    void leavesOtherFilesAlone();
    void replacesOnlyWhenForced();
    void judgesRequestsAsTheMonitorSendsThem_data();
    void judgesRequestsAsTheMonitorSendsThem();
    void requests_data();
    void requests();
    void rowsOutliveTheirWriters();
    void delayedAndSilentServer();
    void readerNeverFailsWhileDataMoves();
    void stopsCleanlyOnSignal_data();
    void stopsCleanlyOnSignal();

private:
    // Holds every file made during the case and removes them at the end.
    QTemporaryDir m_dir;
    QString m_demo;
    QString m_served;
    // Opened once in initTestCase and shared by every demoContent row.
    std::unique_ptr<DBConnection> m_demoDb;
    // Created by the first requests row and reused by all later rows, so a single server process
    // answers the whole table. m_served and m_servedDb belong with it.
    std::unique_ptr<Served> m_server;
    std::unique_ptr<DBConnection> m_servedDb;
};

void TestServerSim::initTestCase()
{
    // Without the executable every test would fail, so the case stops here and names the path it
    // tried.
    QVERIFY2(QFileInfo(simPath()).isExecutable(), qPrintable(simPath()));
    QVERIFY(m_dir.isValid());
    m_demo = m_dir.filePath(QStringLiteral("demo.db"));
    // The demo database is made with default options and is shared by demoContent, demoIsLive and
    // stopsCleanlyOnSignal.
    const QString failure = create(m_demo);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Opening derives the key (deliberately slow), so the table-driven tests share one connection.
    m_demoDb = std::make_unique<DBConnection>();
    m_demoDb->open(m_demo);
}

// Each row is a count query, its parameters, and the inclusive range the count must fall in.
// atLeastOne allows 1 up to LLONG_MAX, and none allows exactly 0.
void TestServerSim::demoContent_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<qint64>("least");
    QTest::addColumn<qint64>("most");
    auto atLeastOne = [](const char *name, const char *sql, const QVariantList &params = {}) {
        QTest::newRow(name) << QString::fromUtf8(sql) << params << qint64(1) << qint64(LLONG_MAX);
    };
    auto none = [](const char *name, const char *sql, const QVariantList &params = {}) {
        QTest::newRow(name) << QString::fromUtf8(sql) << params << qint64(0) << qint64(0);
    };
    // Ends in " AND " so the loop rows can append their one condition with a placeholder.
    const char *usedSystems = "SELECT count(*) FROM Systems_Info WHERE SyI_Used<>0 AND ";

    // Systems
    atLeastOne("named system", "SELECT count(*) FROM Systems_Info WHERE SyI_Used<>0 AND SyI_Systemname<>?", {QString()});
    // Bound to an empty QString, this row and the one before require both a system with a name and
    // one without.
    atLeastOne("unnamed system", "SELECT count(*) FROM Systems_Info WHERE SyI_Used<>0 AND SyI_Systemname=?", {QString()});
    atLeastOne("Greek system name", "SELECT count(*) FROM Systems_Info WHERE SyI_Systemname=?", {QStringLiteral("Ψυγείο 1")});
    for (int online : {0, 1, 2}) {
        QTest::addRow("online %d", online) << QString::fromUtf8(usedSystems).append(QStringLiteral("SyI_Online=?"))
                                          << QVariantList{online} << qint64(1) << qint64(LLONG_MAX);
    }
    atLeastOne("not in use", "SELECT count(*) FROM Systems_Info WHERE SyI_Used=0");
    // The demo must hold a system whose used flag is written as -1. The "<>0" tests used elsewhere
    // still count such a system as in use.
    atLeastOne("true written as -1", "SELECT count(*) FROM Systems_Info WHERE SyI_Used=?", {-1});
    for (const char *fw : {"1.14", "1.15", "1.21", "1.22", "2.05"}) {
        QTest::addRow("firmware %s", fw) << QString::fromUtf8(usedSystems).append(QStringLiteral("SyI_Softver=?"))
                                        << QVariantList{QString::fromLatin1(fw)} << qint64(1) << qint64(LLONG_MAX);
    }
    QVariantList models;
    for (const char *m : {"SORNAVEX-K1", "SORNAVEX-K2", "SORNAVEX-K3", "SORNAVEX-K4", "SORNAVEX-K5", "SORNAVEX-K6",
                          "SORNAVEX-L4", "SORNAVEX-L5"}) {
        models << QString::fromLatin1(m);
        QTest::addRow("model %s", m) << QString::fromUtf8(usedSystems).append(QStringLiteral("SyI_Model=?"))
                                    << QVariantList{QString::fromLatin1(m)} << qint64(1) << qint64(LLONG_MAX);
    }
    // The eight placeholders take the eight model names gathered by the loop above. The row
    // requires an online system in use with a model outside that list.
    atLeastOne("unknown model", "SELECT count(*) FROM Systems_Info WHERE SyI_Used<>0 AND SyI_Online=1 AND "
                                "SyI_Model NOT IN (?,?,?,?,?,?,?,?)", models);
    for (int alarm : {0, 1, 2, 3}) {
        QTest::addRow("notification %d", alarm)
            << QStringLiteral("SELECT count(*) FROM Systems_Current_Condition JOIN Systems_Info ON SyI_Serialnumber=SyCC_SyI_Serialnumber "
                              "WHERE SyI_Online=1 AND SyI_Used<>0 AND SyCC_Alarmcondition=?")
            << QVariantList{alarm} << qint64(1) << qint64(LLONG_MAX);
    }
    for (int relay : {0, 1}) {
        QTest::addRow("switch %d", relay)
            << QStringLiteral("SELECT count(*) FROM Systems_Current_Condition JOIN Systems_Info ON SyI_Serialnumber=SyCC_SyI_Serialnumber "
                              "WHERE SyI_Online=1 AND SyI_Used<>0 AND SyCC_RelayBcondition=?")
            << QVariantList{relay} << qint64(1) << qint64(LLONG_MAX);
    }
    atLeastOne("clock unknown", "SELECT count(*) FROM Systems_Current_Condition JOIN Systems_Info ON SyI_Serialnumber=SyCC_SyI_Serialnumber "
                                "WHERE SyI_Online=1 AND SyI_Used<>0 AND SyCC_Rtc IS NULL");
    atLeastOne("serial with a quote", "SELECT count(*) FROM Sensors_Info WHERE SeI_SyI_Serialnumber=?", {QStringLiteral("O'Brien-1")});
    // Every system, used or not, must have its current-condition row.
    none("system without its condition row", "SELECT count(*) FROM Systems_Info WHERE NOT EXISTS (SELECT 1 FROM "
                                             "Systems_Current_Condition WHERE SyCC_SyI_Serialnumber=SyI_Serialnumber)");

    // Points
    for (int type : {0, 1, 2, 3, 4, 7}) {
        // Sensor types 0 to 4 and 7 must each appear on some point in use of an online system.
        QTest::addRow("sensor type %d", type)
            << QStringLiteral("SELECT count(*) FROM Sensors_Info JOIN Systems_Info ON SyI_Serialnumber=SeI_SyI_Serialnumber "
                              "WHERE SyI_Online=1 AND SyI_Used<>0 AND SeI_Used=1 AND SeI_Sensortype=?")
            << QVariantList{type} << qint64(1) << qint64(LLONG_MAX);
    }
    atLeastOne("named point", "SELECT count(*) FROM Sensors_Info WHERE SeI_Used=1 AND SeI_Sensorname=?", {QStringLiteral("Θάλαμος κατάψυξης")});
    atLeastOne("unnamed point", "SELECT count(*) FROM Sensors_Info WHERE SeI_Used=1 AND SeI_Sensorname=?", {QString()});
    atLeastOne("point not in use", "SELECT count(*) FROM Sensors_Info WHERE SeI_Used=0");
    atLeastOne("both limits used", "SELECT count(*) FROM Sensors_Info WHERE SeI_Minlimitused<>0 AND SeI_Maxlimitused<>0 AND SeI_Sensortype<>2");
    atLeastOne("only the high limit", "SELECT count(*) FROM Sensors_Info WHERE SeI_Minlimitused=0 AND SeI_Maxlimitused<>0 AND SeI_Sensortype<>2");
    atLeastOne("no limit used", "SELECT count(*) FROM Sensors_Info WHERE SeI_Minlimitused=0 AND SeI_Maxlimitused=0 AND SeI_Sensortype=1");
    atLeastOne("door with a limit marked used", "SELECT count(*) FROM Sensors_Info WHERE SeI_Sensortype=2 AND SeI_Maxlimitused<>0");
    const char *joined = "SELECT count(*) FROM Sensors_Info JOIN Sensors_Current_Condition ON SeCC_SyI_Serialnumber=SeI_SyI_Serialnumber "
                         "AND SeCC_Sensornumber=SeI_Sensornumber JOIN Systems_Info ON SyI_Serialnumber=SeI_SyI_Serialnumber "
                         "WHERE SyI_Online=1 AND SyI_Used<>0 AND SeI_Used=1 AND ";
    auto pointRow = [&](const char *name, const char *where, qint64 least, qint64 most) {
        QTest::newRow(name) << QString::fromUtf8(joined).append(QString::fromUtf8(where)) << QVariantList{} << least << most;
    };
    // Equal in single precision, different in double: the reading sits on its limit and is inside.
    pointRow("reading on its limit", "SeI_Maxlimitused<>0 AND abs(SeCC_Currvalue-SeI_Maxlimit)<0.0001 AND "
                                     "SeCC_Currvalue<>SeI_Maxlimit AND SeCC_Outofbounds=0 AND SeCC_Notpowered=0", 1, LLONG_MAX);
    // The 0.0001 margin keeps values that differ only by float rounding, as in the row before,
    // from counting as beyond the limit.
    pointRow("above the high limit", "SeI_Maxlimitused<>0 AND SeCC_Currvalue>SeI_Maxlimit+0.0001 AND SeCC_Outofbounds>0 AND "
                                     "SeCC_Notpowered=0", 1, LLONG_MAX);
    pointRow("below the low limit", "SeI_Minlimitused<>0 AND SeCC_Currvalue<SeI_Minlimit-0.0001 AND SeCC_Outofbounds>0 AND "
                                    "SeCC_Notpowered=0", 1, LLONG_MAX);
    // Counts points whose out-of-bounds flag disagrees with their reading and limits. Type 2 is
    // never out of bounds, and unpowered points are left out. The count must be zero.
    pointRow("out-of-bounds flag follows the limits",
             "SeCC_Notpowered=0 AND (SeCC_Outofbounds>0) <> ((SeI_Sensortype<>2) AND ((SeI_Maxlimitused<>0 AND "
             "SeCC_Currvalue>SeI_Maxlimit+0.0001) OR (SeI_Minlimitused<>0 AND SeCC_Currvalue<SeI_Minlimit-0.0001)))", 0, 0);
    pointRow("not powered", "SeCC_Notpowered<>0", 1, LLONG_MAX);
    // Doors must appear with value 0 and, in the next row, with a value above 0.
    pointRow("door open", "SeI_Sensortype=2 AND SeCC_Currvalue=0", 1, LLONG_MAX);
    pointRow("door closed", "SeI_Sensortype=2 AND SeCC_Currvalue>0", 1, LLONG_MAX);
    // Every point must have its current-condition row.
    none("point without its condition row", "SELECT count(*) FROM Sensors_Info WHERE NOT EXISTS (SELECT 1 FROM Sensors_Current_Condition "
                                            "WHERE SeCC_SyI_Serialnumber=SeI_SyI_Serialnumber AND SeCC_Sensornumber=SeI_Sensornumber)");

    // Power inputs
    atLeastOne("own supply only", "SELECT count(*) FROM Systems_Info WHERE SyI_Used<>0 AND SyI_Online=1 AND (SELECT max(PmI_Powernumber) "
                                  "FROM Powermonitoring_Info WHERE PmI_SyI_Serialnumber=SyI_Serialnumber)=1");
    for (int networks : {1, 2, 3}) {
        QTest::addRow("%d networks", networks)
            << QStringLiteral("SELECT count(*) FROM Systems_Info WHERE SyI_Used<>0 AND SyI_Online=1 AND (SELECT count(*) FROM "
                              "Powermonitoring_Info WHERE PmI_SyI_Serialnumber=SyI_Serialnumber AND PmI_Powernumber>1)=?")
            << QVariantList{networks} << qint64(1) << qint64(LLONG_MAX);
    }
    atLeastOne("named network", "SELECT count(*) FROM Powermonitoring_Info WHERE PmI_Powernumber>1 AND PmI_Used=1 AND PmI_Powername<>?", {QString()});
    atLeastOne("unnamed network", "SELECT count(*) FROM Powermonitoring_Info WHERE PmI_Powernumber>1 AND PmI_Used=1 AND PmI_Powername=?", {QString()});
    atLeastOne("network not in use", "SELECT count(*) FROM Powermonitoring_Info WHERE PmI_Used=0");
    // This row and the next require the interruption and fault flags each to be set without the
    // other.
    atLeastOne("interrupted without fault", "SELECT count(*) FROM Powermonitoring_Current_Condition WHERE PmCC_Powercondition>0 AND PmCC_Powerfault=0");
    atLeastOne("fault without interruption", "SELECT count(*) FROM Powermonitoring_Current_Condition WHERE PmCC_Powercondition=0 AND PmCC_Powerfault>0");
    none("network without its condition row", "SELECT count(*) FROM Powermonitoring_Info WHERE NOT EXISTS (SELECT 1 FROM "
                                              "Powermonitoring_Current_Condition WHERE PmCC_SyI_Serialnumber=PmI_SyI_Serialnumber "
                                              "AND PmCC_Powernumber=PmI_Powernumber)");

    // Faults
    atLeastOne("sensor fault", "SELECT count(*) FROM Systems_Faults WHERE SyF_Faulttype=1");
    // Fault info is stored as text, so the codes are bound as strings. Each of 0 to 9 must occur
    // on a system in use with fault type 0.
    for (const char *code : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
        QTest::addRow("fault code %s", code)
            << QStringLiteral("SELECT count(*) FROM Systems_Faults JOIN Systems_Info ON SyI_Serialnumber=SyF_SyI_Serialnumber "
                              "WHERE SyI_Used<>0 AND SyF_Faulttype=0 AND SyF_Faultinfo=?")
            << QVariantList{QString::fromLatin1(code)} << qint64(1) << qint64(LLONG_MAX);
    }
    // Requires a system in use whose only fault row is type 0 with info "3".
    atLeastOne("battery warning alone", "SELECT count(*) FROM Systems_Info WHERE SyI_Used<>0 AND EXISTS (SELECT 1 FROM Systems_Faults "
                                        "WHERE SyF_SyI_Serialnumber=SyI_Serialnumber AND SyF_Faulttype=0 AND SyF_Faultinfo=?) AND "
                                        "(SELECT count(*) FROM Systems_Faults WHERE SyF_SyI_Serialnumber=SyI_Serialnumber)=1",
               {QStringLiteral("3")});
    atLeastOne("faults but no messages", "SELECT count(*) FROM Systems_Info WHERE SyI_Used<>0 AND "
                                         "EXISTS (SELECT 1 FROM Systems_Faults WHERE SyF_SyI_Serialnumber=SyI_Serialnumber) AND "
                                         "NOT EXISTS (SELECT 1 FROM Sensors_Events WHERE SeE_SyI_Serialnumber=SyI_Serialnumber) AND "
                                         "NOT EXISTS (SELECT 1 FROM Powermonitoring_Events WHERE PmE_SyI_Serialnumber=SyI_Serialnumber)");

    // Records
    const char *hasRecords = "EXISTS (SELECT 1 FROM Records WHERE Rec_SyI_Serialnumber=SeI_SyI_Serialnumber AND "
                             "Rec_SeI_Sensornumber=SeI_Sensornumber)";
    // A point counts as having read records when either page counter is above zero.
    const char *counted = "(SeI_RecordsTable_Pagebyteswritten>0 OR SeI_RecordsTable_Lastpagesn>0)";
    // At least ten points must both hold records and have their counters set.
    QTest::newRow("points with records") << QStringLiteral("SELECT count(*) FROM Sensors_Info WHERE %1 AND %2").arg(QString::fromUtf8(hasRecords), QString::fromUtf8(counted))
                                         << QVariantList{} << qint64(10) << qint64(LLONG_MAX);
    QTest::newRow("points without records") << QStringLiteral("SELECT count(*) FROM Sensors_Info WHERE SeI_Used=1 AND NOT %1").arg(QString::fromUtf8(hasRecords))
                                            << QVariantList{} << qint64(1) << qint64(LLONG_MAX);
    // The counters must agree with the records for every point: a mismatch either way is counted,
    // and none is allowed.
    QTest::newRow("counters match the records") << QStringLiteral("SELECT count(*) FROM Sensors_Info WHERE (%1) <> (%2)").arg(QString::fromUtf8(hasRecords), QString::fromUtf8(counted))
                                                << QVariantList{} << qint64(0) << qint64(0);
    // Per point, the record numbers must be exactly 1 to the count with no repeats. For example,
    // numbers 1, 2, 4 give hi 4 against a count of 3 and are caught.
    none("record numbers run from 1 without gaps",
         "SELECT count(*) FROM (SELECT count(*) AS c, count(DISTINCT Rec_SensRecSN) AS d, min(Rec_SensRecSN) AS lo, "
         "max(Rec_SensRecSN) AS hi FROM Records GROUP BY Rec_SyI_Serialnumber, Rec_SeI_Sensornumber) AS p "
         "WHERE lo<>1 OR hi<>c OR d<>c");
    atLeastOne("record of another sensor type", "SELECT count(*) FROM Records JOIN Sensors_Info ON SeI_SyI_Serialnumber=Rec_SyI_Serialnumber "
                                                "AND SeI_Sensornumber=Rec_SeI_Sensornumber WHERE Rec_Sensortype<>SeI_Sensortype");
    atLeastOne("record exactly on the limit", "SELECT count(*) FROM Records JOIN Sensors_Info ON SeI_SyI_Serialnumber=Rec_SyI_Serialnumber "
                                              "AND SeI_Sensornumber=Rec_SeI_Sensornumber WHERE SeI_Maxlimitused<>0 AND "
                                              "Rec_Value<>SeI_Maxlimit AND abs(Rec_Value-SeI_Maxlimit)<0.0001");
    atLeastOne("records outside the limits", "SELECT count(*) FROM Records JOIN Sensors_Info ON SeI_SyI_Serialnumber=Rec_SyI_Serialnumber "
                                             "AND SeI_Sensornumber=Rec_SeI_Sensornumber WHERE SeI_Maxlimitused<>0 AND "
                                             "Rec_Sensortype=SeI_Sensortype AND Rec_Value>SeI_Maxlimit+0.0001");
    atLeastOne("history of a point not in use", "SELECT count(*) FROM Sensors_Info WHERE SeI_Used=0 AND SeI_RecordsTable_Pagebyteswritten>0");

    // Event log
    for (int condition : {0, 1, 2}) {
        // Sources 1 to 20 are points, and source 21 is power in the rows that follow.
        QTest::addRow("point event condition %d", condition)
            << QStringLiteral("SELECT count(*) FROM Events WHERE Event_EventSource BETWEEN 1 AND 20 AND Event_Condition=?")
            << QVariantList{condition} << qint64(1) << qint64(LLONG_MAX);
    }
    atLeastOne("door event open", "SELECT count(*) FROM Events WHERE Event_SeI_Sensortype=2 AND Event_Value=0 AND Event_EventSource<21");
    atLeastOne("door event closed", "SELECT count(*) FROM Events WHERE Event_SeI_Sensortype=2 AND Event_Value>0 AND Event_EventSource<21");
    atLeastOne("supply restored, no networks", "SELECT count(*) FROM Events WHERE Event_EventSource=21 AND Event_Condition=0");
    for (int bit = 0; bit <= 5; ++bit) {
        // 1 << bit binds the values 1, 2, 4, 8, 16 and 32, so each of the six bits must be set in
        // some power event.
        QTest::addRow("power event bit %d", bit)
            << QStringLiteral("SELECT count(*) FROM Events WHERE Event_EventSource=21 AND (Event_Condition & ?)<>0")
            << QVariantList{1 << bit} << qint64(1) << qint64(LLONG_MAX);
    }
    atLeastOne("event log counters", "SELECT count(*) FROM Systems_Info WHERE SyI_EventsTable_Pagebyteswritten>0 OR SyI_EventsTable_Lastpagesn>0");
    none("counters without a log", "SELECT count(*) FROM Systems_Info WHERE (SyI_EventsTable_Pagebyteswritten>0 OR "
                                   "SyI_EventsTable_Lastpagesn>0) AND NOT EXISTS (SELECT 1 FROM Events WHERE Event_SyI_Serialnumber=SyI_Serialnumber)");
    // The log may hold events for a system whose counters are both still zero, while the row
    // before forbids counters without any events.
    atLeastOne("log never read by the Server", "SELECT count(*) FROM Systems_Info WHERE SyI_EventsTable_Pagebyteswritten=0 AND "
                                               "SyI_EventsTable_Lastpagesn=0 AND EXISTS (SELECT 1 FROM Events WHERE Event_SyI_Serialnumber=SyI_Serialnumber)");
    // Requires a pair in one system's log where the event with the higher serial number carries
    // the earlier date.
    atLeastOne("newest event dated earlier", "SELECT count(*) FROM Events a JOIN Events b ON a.Event_SyI_Serialnumber=b.Event_SyI_Serialnumber "
                                             "WHERE a.Event_SystemEventSN>b.Event_SystemEventSN AND a.Event_Datetime<b.Event_Datetime");

    // Messages
    atLeastOne("new sensor message", "SELECT count(*) FROM Sensors_Events WHERE SeE_Recipients<>0 AND SeE_Recordeddatetime IS NOT NULL");
    atLeastOne("archived sensor message", "SELECT count(*) FROM Sensors_Events WHERE SeE_Recipients=0");
    atLeastOne("new sensor message, time unknown", "SELECT count(*) FROM Sensors_Events WHERE SeE_Recipients<>0 AND "
                                                   "SeE_Recordeddatetime IS NULL AND SeE_BeforeCounter>0");
    atLeastOne("archived sensor message, time unknown", "SELECT count(*) FROM Sensors_Events WHERE SeE_Recipients=0 AND "
                                                        "SeE_Recordeddatetime IS NULL AND SeE_BeforeCounter>0");
    for (int type : {0, 1, 2}) {
        QTest::addRow("sensor message type %d", type) << QStringLiteral("SELECT count(*) FROM Sensors_Events WHERE SeE_Eventtype=?")
                                                      << QVariantList{type} << qint64(1) << qint64(LLONG_MAX);
    }
    // Requires three new messages of one system where one point's messages have another point's
    // message between them by event number.
    atLeastOne("messages of a point interleaved", "SELECT count(*) FROM Sensors_Events a JOIN Sensors_Events b ON "
                                                  "b.SeE_SyI_Serialnumber=a.SeE_SyI_Serialnumber JOIN Sensors_Events c ON "
                                                  "c.SeE_SyI_Serialnumber=a.SeE_SyI_Serialnumber WHERE a.SeE_Eventnumber<b.SeE_Eventnumber "
                                                  "AND b.SeE_Eventnumber<c.SeE_Eventnumber AND a.SeE_Sensornumber=c.SeE_Sensornumber "
                                                  "AND b.SeE_Sensornumber<>a.SeE_Sensornumber AND a.SeE_Recipients<>0 AND "
                                                  "b.SeE_Recipients<>0 AND c.SeE_Recipients<>0");
    atLeastOne("new power message", "SELECT count(*) FROM Powermonitoring_Events WHERE PmE_Recipients<>0 AND PmE_Recordeddatetime IS NOT NULL");
    atLeastOne("archived power message", "SELECT count(*) FROM Powermonitoring_Events WHERE PmE_Recipients=0");
    atLeastOne("power message, time unknown", "SELECT count(*) FROM Powermonitoring_Events WHERE PmE_Recordeddatetime IS NULL AND PmE_BeforeCounter>0");
    atLeastOne("messages of a system not in use", "SELECT count(*) FROM Sensors_Events JOIN Systems_Info ON SyI_Serialnumber=SeE_SyI_Serialnumber "
                                                  "WHERE SyI_Used=0");
}

// The failure message gives the actual count, so the range can be compared with it.
void TestServerSim::demoContent()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    QFETCH(qint64, least);
    QFETCH(qint64, most);
    const qint64 n = countOf(*m_demoDb, sql, params);
    QVERIFY2(n >= least && n <= most, qPrintable(QStringLiteral("%1 rows").arg(n)));
}

// The demo's "now" is the current time, so clocks and the newest records look live.
void TestServerSim::demoIsLive()
{
    DBConnection db;
    db.open(m_demo);
    const QDateTime now = QDateTime::currentDateTime();
    // Both times are rebuilt as UTC from their date and time alone. The comparison therefore uses
    // the written digits, with no zone offset applied to either side.
    const QDateTime naiveNow(now.date(), now.time(), Qt::UTC);
    for (const char *sql : {"SELECT max(Rec_Datetime) AS t FROM Records", "SELECT max(SyCC_Rtc) AS t FROM Systems_Current_Condition"}) {
        RecordSet rs = db.read(QString::fromLatin1(sql));
        // max() loses the column's declared type, so the value comes back as text.
        const QDateTime newest = QDateTime::fromString(rs.field(0).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY2(newest.isValid(), sql);
        const QDateTime asNaive(newest.date(), newest.time(), Qt::UTC);
        // The newest record and the newest clock must each lie within 86400 seconds, one day, of
        // now in either direction.
        QVERIFY2(qAbs(asNaive.secsTo(naiveNow)) < 86400, qPrintable(rs.field(0).toString()));
    }
}

void TestServerSim::uniformLayout()
{
    const QString file = m_dir.filePath(QStringLiteral("uniform.db"));
    // Three systems with four points each, one day of data at 60-minute intervals, and 5000
    // records for the point the next checks examine.
    const QString failure = create(file, {QStringLiteral("--systems"), QStringLiteral("3"), QStringLiteral("--points"), QStringLiteral("4"),
                                          QStringLiteral("--days"), QStringLiteral("1"), QStringLiteral("--interval-minutes=60"),
                                          QStringLiteral("--records-point"), QStringLiteral("5000")});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    DBConnection db;
    db.open(file);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) FROM Systems_Info WHERE SyI_Used<>0 AND SyI_Online=?"), {1}), 3);
    // 3 systems × 4 points gives 12 points in use. The power inputs in use also come to 12.
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) FROM Sensors_Info WHERE SeI_Used=?"), {1}), 12);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) FROM Powermonitoring_Info WHERE PmI_Used=?"), {1}), 12);
    const QString recordsOf = QStringLiteral("SELECT count(*), max(Rec_SensRecSN) FROM Records WHERE Rec_SyI_Serialnumber=? AND Rec_SeI_Sensornumber=?");
    RecordSet big = db.read(recordsOf, {QStringLiteral("SVX-0001"), 1});
    // Both the count and the highest record number are 5000, so the numbers run without gaps.
    QCOMPARE(big.field(0).toInt64(), 5000);
    QCOMPARE(big.field(1).toInt64(), 5000);
    // One day at one record every 60 minutes gives 24 records for this point.
    QCOMPARE(countOf(db, recordsOf, {QStringLiteral("SVX-0003"), 2}), 24);
}

void TestServerSim::badArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    // Argument errors end with exit code 2, and a file that cannot be served as a database ends
    // with exit code 1. Only the start of standard error is compared.
    QTest::addColumn<QByteArray>("message"); // how stderr starts
    QTest::newRow("no command") << QStringList{} << 2 << QByteArray("usage:");
    QTest::newRow("unknown command") << QStringList{QStringLiteral("drop"), QStringLiteral("x.db")} << 2 << QByteArray("usage:");
    QTest::newRow("more than 20 points") << QStringList{QStringLiteral("create"), QStringLiteral("x.db"), QStringLiteral("--points"), QStringLiteral("21")} << 2 << QByteArray("server-sim: --points must be a whole number from 1 to 20");
    QTest::newRow("days not a number") << QStringList{QStringLiteral("create"), QStringLiteral("x.db"), QStringLiteral("--days"), QStringLiteral("7d")} << 2 << QByteArray("server-sim: --days must be");
    QTest::newRow("option without value") << QStringList{QStringLiteral("create"), QStringLiteral("x.db"), QStringLiteral("--seed")} << 2 << QByteArray("server-sim: --seed needs a value");
    QTest::newRow("option of the other command") << QStringList{QStringLiteral("create"), QStringLiteral("x.db"), QStringLiteral("--no-motion")} << 2 << QByteArray("server-sim: unknown option --no-motion for create");
    QTest::newRow("serve a missing file") << QStringList{QStringLiteral("serve"), QStringLiteral("missing.db")} << 2 << QByteArray("server-sim: no database at missing.db");
    QTest::newRow("serve a file that is no database") << QStringList{QStringLiteral("serve"), QStringLiteral("notes.txt")} << 1 << QByteArray("server-sim: ");
}

void TestServerSim::badArguments()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, message);
    // Rewritten before every row, so the "notes.txt" row finds 8192 bytes of text there. The
    // working directory set below makes relative names resolve inside m_dir.
    QFile notes(m_dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write(QByteArray(8192, 'x'));
    notes.close();
    QProcess p;
    p.setWorkingDirectory(m_dir.path());
    p.start(simPath(), args);
    QVERIFY(p.waitForFinished(kPatienceMs));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), exitCode);
    const QByteArray errors = p.readAllStandardError();
    QVERIFY2(errors.startsWith(message), errors.constData());
    // No row may leave the database it named, so each argument error must be reported before any
    // file is made.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("x.db"))));
}

void TestServerSim::leavesOtherFilesAlone_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QByteArray>("message");
    // command may hold two words, split at the space. setup names what stands at the path before
    // the run.
    QTest::newRow("create over a file") << "create" << "notes" << QByteArray("already exists; add --force to replace it");
    QTest::newRow("create over a database") << "create" << "database" << QByteArray("already exists; add --force to replace it");
    QTest::newRow("create over a folder, forced") << "create --force" << "folder" << QByteArray("it is a directory; only a regular file is replaced");
    QTest::newRow("create over a FIFO, forced") << "create --force" << "fifo" << QByteArray("it is a FIFO (named pipe); only a regular file is replaced");
    QTest::newRow("serve an empty file") << "serve" << "empty" << QByteArray("is not a monitoring database");
    QTest::newRow("serve another program's database") << "serve" << "other" << QByteArray("is not a monitoring database");
    QTest::newRow("serve a text file") << "serve" << "notes" << QByteArray("is not a monitoring database");
    QTest::newRow("serve a folder") << "serve" << "folder" << QByteArray("it is a directory, not a database");
    QTest::newRow("serve a FIFO") << "serve" << "fifo" << QByteArray("it is a FIFO (named pipe), not a database");
}

// Refused with exit 1, and the file (or whatever stands there) left exactly as it was, with
// nothing added beside it.
void TestServerSim::leavesOtherFilesAlone()
{
    QFETCH(QString, command);
    QFETCH(QString, setup);
    QFETCH(QByteArray, message);

    // A directory of its own per row, so the entry list compared afterwards holds only what this
    // row made.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("svdb.db"));
    const QByteArray encoded = QFile::encodeName(file);
    if (setup == QLatin1String("notes")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    } else if (setup == QLatin1String("empty")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (setup == QLatin1String("database")) {
        FixtureDb fx;
        fx.addSystem({.serial = QStringLiteral("KEEP-1")});
        fx.closeWriter();
        // A real monitoring database from FixtureDb, copied only after its writer is closed so the
        // copy is complete.
        QVERIFY(QFile::copy(fx.path(), file));
    } else if (setup == QLatin1String("other")) {
        // Opened with the monitor's password but holding none of its tables. The second script
        // folds any write-ahead log into the file and leaves WAL mode, so only the one file stands
        // in the directory.
        SqlCipherEngine other(file, DBConnection::databasePassword(), SqlCipherEngine::Mode::Create);
        other.executeScript(QStringLiteral("CREATE TABLE Letters (t TEXT); INSERT INTO Letters VALUES ('x');"));
        other.executeScript(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode = DELETE;"));
    } else if (setup == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("svdb.db")));
    } else if (setup == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(encoded.constData(), 0600) == 0);
    }
    const FileKind kind = KindOfPath(file, false);
    QFile before(file);
    // Only regular files are read. The kind test comes first, so a FIFO is never opened, since
    // opening one for reading waits for a writer.
    const QByteArray content = kind == FileKind::Regular && before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
    before.close();
    const QDateTime modified = QFileInfo(file).lastModified();
    // Hidden and system entries are included so that any journal or side file left beside the path
    // shows up as a difference.
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);

    QProcess p;
    QStringList args = command.split(QLatin1Char(' '));
    // The path goes right after the command word. For example, "create --force" becomes create,
    // the path, --force.
    args.insert(1, file);
    p.start(simPath(), args);
    QVERIFY(p.waitForFinished(kPatienceMs));
    const QByteArray errors = p.readAllStandardError();
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY2(p.exitCode() == 1, errors.constData());
    QVERIFY2(errors.startsWith("server-sim: ") && errors.contains(message), errors.constData());

    // The path must still be the same kind of thing. A regular file must also keep its bytes and
    // modification time.
    QCOMPARE(KindOfPath(file, false), kind);
    if (kind == FileKind::Regular) {
        QFile after(file);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), content);
        QCOMPARE(QFileInfo(file).lastModified(), modified);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), entries);
}

void TestServerSim::replacesOnlyWhenForced()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("svdb.db"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("an older file");
    }
    // With --force the old text file is replaced, and the new database holds the one system asked
    // for.
    const QString failure = create(file, {QStringLiteral("--force"), QStringLiteral("--systems"), QStringLiteral("1"),
                                          QStringLiteral("--days"), QStringLiteral("1")});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    DBConnection db;
    db.open(file);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) FROM Systems_Info WHERE SyI_Used<>0")), 1);
}

// What the monitor sends, judged by its own rules, the stand-in carries out: a firmware text
// without a point, and names counted in characters rather than UTF-16 units.
void TestServerSim::judgesRequestsAsTheMonitorSendsThem_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("softver");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name"); // renames: the new name; empty for a notification
    QTest::addColumn<int>("reply");

    const QString astral = QStringLiteral("\U0001D49C"); // one character, two UTF-16 units
    QTest::newRow("firmware 2 is extended") << "SORNAVEX-K1" << "2" << 1 << "" << 1;
    QTest::newRow("firmware 1.14 is standard") << "SORNAVEX-K1" << "1.14" << 1 << "" << 1;
    QTest::newRow("firmware 1.15 is extended") << "SORNAVEX-K2" << "1.15" << 1 << "" << 1;
    QTest::newRow("firmware with blanks") << "SORNAVEX-K2" << " 1.15 " << 1 << "" << 1;
    QTest::newRow("unreadable firmware is standard") << "SORNAVEX-K1" << "v1" << 1 << "" << 1;
    // A name of NameLimits::System astral characters, twice as many UTF-16 units, is accepted. One
    // character more gives reply 6. The point and network rows follow the same pattern.
    QTest::newRow("system name of 49 characters") << "DL-100" << "1.22" << 3 << astral.repeated(NameLimits::System) << 1;
    QTest::newRow("system name of 50 characters") << "DL-100" << "1.22" << 3 << astral.repeated(NameLimits::System + 1) << 6;
    QTest::newRow("point name of 43 characters") << "DL-100" << "1.22" << 4 << astral.repeated(NameLimits::Point) << 1;
    QTest::newRow("point name of 44 characters") << "DL-100" << "1.22" << 4 << astral.repeated(NameLimits::Point + 1) << 6;
    QTest::newRow("network name of 43 characters") << "DL-100" << "1.22" << 5 << astral.repeated(NameLimits::Network) << 1;
}

void TestServerSim::judgesRequestsAsTheMonitorSendsThem()
{
    QFETCH(QString, model);
    QFETCH(QString, softver);
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(int, reply);

    // Each row gets its own fixture database with one system, point 1 and power input 2. The
    // request is carried out in-process by RequestHandler, with no server process.
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("SV-1"), .softver = softver, .model = model});
    fx.addSensor({.serial = QStringLiteral("SV-1"), .number = 1});
    fx.addPower({.serial = QStringLiteral("SV-1"), .number = 2});
    QString attributes;
    if (type == 1) {
        // The automatic state where the monitor offers it, otherwise "on" with a delay of one hour.
        attributes = IsExtendedSystem(model, FirmwareVersionNumber(softver)) ? QStringLiteral("1234;2") : QStringLiteral("1234;1;1");
    } else {
        // A system rename sends the name alone. A point rename adds ";1" and a network rename
        // ";2", matching the numbers added to the fixture above.
        attributes = type == 3 ? name : name + (type == 4 ? QStringLiteral(";1") : QStringLiteral(";2"));
    }
    // Inserted as a waiting request, with completed and reply both 0. The new TrmReq_Id is
    // returned.
    const qint64 id = fx.engine().insert(
        QStringLiteral("INSERT INTO Terminal_Requests (TrmReq_SyI_Serialnumber, TrmReq_Requesttype, TrmReq_Attributes, "
                       "TrmReq_Requestcompleted, TrmReq_Requestreply) VALUES (?, ?, ?, 0, 0)"),
        {QStringLiteral("SV-1"), type, attributes}, QStringLiteral("TrmReq_Id"));

    RequestHandler handler(fx.engine(), QStringLiteral("1234"));
    // The handler gets the code 1234 and the request's fields, and its reply is compared as an
    // int.
    QCOMPARE(int(handler.carryOut({id, QStringLiteral("SV-1"), type, attributes})), reply);
}

void TestServerSim::requests_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<int>("reply");
    // expected is compared only when the reply is 1. For any other reply the value must equal what
    // the check read before the request.
    QTest::addColumn<QString>("check");       // the value the request sets; unchanged unless the reply is 1
    QTest::addColumn<QVariantList>("checkParams");
    QTest::addColumn<QString>("expected");

    const QString alarm = QStringLiteral("SELECT SyCC_Alarmcondition FROM Systems_Current_Condition WHERE SyCC_SyI_Serialnumber=?");
    const QString relay = QStringLiteral("SELECT SyCC_RelayBcondition FROM Systems_Current_Condition WHERE SyCC_SyI_Serialnumber=?");
    const QString systemName = QStringLiteral("SELECT SyI_Systemname FROM Systems_Info WHERE SyI_Serialnumber=?");
    const QString pointName = QStringLiteral("SELECT SeI_Sensorname FROM Sensors_Info WHERE SeI_SyI_Serialnumber=? AND SeI_Sensornumber=?");
    const QString networkName = QStringLiteral("SELECT PmI_Powername FROM Powermonitoring_Info WHERE PmI_SyI_Serialnumber=? AND PmI_Powernumber=?");
    const QString standard = QStringLiteral("SVX-1001");   // SORNAVEX-K1, 1.14
    const QString extended = QStringLiteral("SVX-1002");   // SORNAVEX-K2, 1.15
    const QString quoted = QStringLiteral("O'Brien-1");    // SORNAVEX-K3
    const QString unknownModel = QStringLiteral("SVX-1010");
    const QString offline = QStringLiteral("SVX-1004");
    const QString programming = QStringLiteral("SVX-1005");
    const QString renamed = QStringLiteral("SVX-1006");

    // Trailing arguments default to empty, and an empty check means nothing is read before or
    // after.
    auto row = [](const char *name, const QString &serial, int type, const QString &attributes, int reply, const QString &check = {},
                  const QVariantList &checkParams = {}, const QString &expected = {}) {
        QTest::newRow(name) << serial << type << attributes << reply << check << checkParams << expected;
    };
    // Notification: code;state;delay on standard systems, code;state on extended ones.
    row("standard on with delay", standard, 1, QStringLiteral("1234;1;5"), 1, alarm, {standard}, QStringLiteral("1"));
    row("standard off", standard, 1, QStringLiteral("1234;0;0"), 1, alarm, {standard}, QStringLiteral("0"));
    // A delay of 24 is accepted while 25 gives reply 6, so 24 is the largest delay a standard
    // system takes.
    row("standard delay 24", standard, 1, QStringLiteral("1234;1;24"), 1, alarm, {standard}, QStringLiteral("1"));
    row("standard delay 25", standard, 1, QStringLiteral("1234;0;25"), 6, alarm, {standard});
    // State 2 on a standard system gives reply 5, not 6 like the other bad values.
    row("standard has no automatic", standard, 1, QStringLiteral("1234;2;0"), 5, alarm, {standard});
    row("standard needs the delay", standard, 1, QStringLiteral("1234;0"), 6, alarm, {standard});
    row("unknown model is standard", unknownModel, 1, QStringLiteral("1234;2;0"), 5, alarm, {unknownModel});
    row("firmware 1.15 is extended", extended, 1, QStringLiteral("1234;2"), 1, alarm, {extended}, QStringLiteral("2"));
    row("extended takes no delay", extended, 1, QStringLiteral("1234;0;3"), 6, alarm, {extended});
    row("state out of range", extended, 1, QStringLiteral("1234;3"), 6, alarm, {extended});
    row("state not a number", extended, 1, QStringLiteral("1234;-1"), 6, alarm, {extended});
    row("extended on, quoted serial", quoted, 1, QStringLiteral("1234;1"), 1, alarm, {quoted}, QStringLiteral("1"));
    row("wrong code", extended, 1, QStringLiteral("4321;0"), 2, alarm, {extended});
    // The code is compared as text, so "01234" does not match "1234" and gives reply 2.
    row("code is text, not a number", extended, 1, QStringLiteral("01234;0"), 2, alarm, {extended});
    // With a wrong code the unreachable system answers 2. With the right code on the next row it
    // answers 3, so the code is judged first.
    row("code judged before the connection", offline, 1, QStringLiteral("9999;1"), 2, alarm, {offline});
    row("not reachable", offline, 1, QStringLiteral("1234;1"), 3, alarm, {offline});
    row("being programmed", programming, 2, QStringLiteral("1234;1"), 4, relay, {programming});
    // An unknown serial gives reply 3 like an unreachable system. There is no check query because
    // there is no row to read.
    row("unknown serial", QStringLiteral("NO-SUCH"), 2, QStringLiteral("1234;1"), 3);
    row("unknown serial with '%'", QStringLiteral("NO-%3%1-SUCH"), 2, QStringLiteral("1234;1"), 3);
    // Relay: code;1 on, code;0 off.
    row("relay on", standard, 2, QStringLiteral("1234;1"), 1, relay, {standard}, QStringLiteral("1"));
    row("relay off, quoted serial", quoted, 2, QStringLiteral("1234;0"), 1, relay, {quoted}, QStringLiteral("0"));
    row("relay position 2", standard, 2, QStringLiteral("1234;2"), 6, relay, {standard});
    row("relay without position", standard, 2, QStringLiteral("1234"), 6, relay, {standard});
    row("relay with extra field", standard, 2, QStringLiteral("1234;0;0"), 6, relay, {standard});
    row("relay wrong code", standard, 2, QStringLiteral("12345;0"), 2, relay, {standard});
    // Empty attributes hold no code and are refused as a wrong code, reply 2.
    row("empty attributes", standard, 2, QString(), 2, relay, {standard});
    // Renames: the number follows the last ';', so names may hold ';' and quotes.
    row("system name with ';'", renamed, 3, QStringLiteral("Νέος θάλαμος; Β'"), 1, systemName, {renamed}, QStringLiteral("Νέος θάλαμος; Β'"));
    row("system name of 49", renamed, 3, QString(49, QChar(0x0391)), 1, systemName, {renamed}, QString(49, QChar(0x0391)));
    row("system name of 50", renamed, 3, QString(50, QChar(0x0392)), 6, systemName, {renamed});
    // An empty name is accepted and stored as empty.
    row("system name cleared", renamed, 3, QString(), 1, systemName, {renamed}, QString());
    row("rename unreachable system", offline, 3, QStringLiteral("Χ"), 3, systemName, {offline});
    // Only the text after the last ';' is the point number, so this sets point 2's name to
    // "Θάλαμος; Α".
    row("point name with ';'", standard, 4, QStringLiteral("Θάλαμος; Α;2"), 1, pointName, {standard, 2}, QStringLiteral("Θάλαμος; Α"));
    row("point name of 43", standard, 4, QString(43, QChar(0x0393)) + QStringLiteral(";1"), 1, pointName, {standard, 1}, QString(43, QChar(0x0393)));
    row("point name of 44", standard, 4, QString(44, QChar(0x0394)) + QStringLiteral(";1"), 6, pointName, {standard, 1});
    row("point name with a quote", quoted, 4, QStringLiteral("Ψυγείο 'Β';1"), 1, pointName, {quoted, 1}, QStringLiteral("Ψυγείο 'Β'"));
    row("point name cleared", quoted, 4, QStringLiteral(";1"), 1, pointName, {quoted, 1}, QString());
    // Point 19 does not exist, so reply 6. The check reads point 1 to show that no other point was
    // changed.
    row("point that does not exist", standard, 4, QStringLiteral("Χ;19"), 6, pointName, {standard, 1});
    row("point without number", standard, 4, QStringLiteral("Χωρίς αριθμό"), 6, pointName, {standard, 1});
    row("point number not digits", standard, 4, QStringLiteral("Χ;1a"), 6, pointName, {standard, 1});
    row("network name", extended, 5, QStringLiteral("Κτίριο Β;3"), 1, networkName, {extended, 3}, QStringLiteral("Κτίριο Β"));
    // Input 1 is the own supply and cannot be renamed, reply 6.
    row("own supply is not renamed", extended, 5, QStringLiteral("Χ;1"), 6, networkName, {extended, 1});
    row("network that does not exist", standard, 5, QStringLiteral("Χ;2"), 6, networkName, {standard, 1});
    row("unknown request type", standard, 9, QStringLiteral("1234;1"), 5, relay, {standard});
}

void TestServerSim::requests()
{
    QFETCH(QString, serial);
    QFETCH(int, type);
    QFETCH(QString, attributes);
    QFETCH(int, reply);
    QFETCH(QString, check);
    QFETCH(QVariantList, checkParams);
    QFETCH(QString, expected);

    // The first row creates served.db and starts one server with code 1234 and --no-motion, so
    // only requests change the data. Later rows reuse both the process and the connection.
    if (!m_server) {
        m_served = m_dir.filePath(QStringLiteral("served.db"));
        const QString failure = create(m_served);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        m_server = std::make_unique<Served>(m_served, QStringList{QStringLiteral("--code"), QStringLiteral("1234"),
                                                                  QStringLiteral("--no-motion")});
        m_servedDb = std::make_unique<DBConnection>();
        m_servedDb->open(m_served);
    }
    // Checked on every row, since the process might not have reached "serving " when it was
    // started.
    QVERIFY2(m_server->ready(), qPrintable(m_server->errors()));

    DBConnection &db = *m_servedDb;
    // Read before the request so a refused request can be shown to have left the value unchanged.
    const QString before = check.isEmpty() ? QString() : db.read(check, checkParams).field(0).toString();
    const qint64 key = db.addRequest(serial, type, attributes);
    const DBConnection::RequestState st = waitForAnswer(db, key);
    // The server only marks the row; deleting it is left to the reader, as the next steps do.
    QVERIFY2(st.exists, "the Server must leave the row for the monitor to delete");
    QVERIFY2(st.completed, qPrintable(m_server->errors()));
    QCOMPARE(st.reply, reply);
    // The completed flag is stored as -1, written for true as with SyI_Used.
    QCOMPARE(countOf(db, QStringLiteral("SELECT TrmReq_Requestcompleted FROM Terminal_Requests WHERE TrmReq_Id=?"), {key}), -1);
    db.deleteRequest(key);
    // Built by concatenation rather than QString::arg, so a serial or attributes holding '%'
    // markers, as in "NO-%3%1-SUCH", stay exactly as written.
    const QString line = QStringLiteral("request ") + QString::number(key) + QLatin1Char(' ') + serial + QStringLiteral(" type ")
                         + QString::number(type) + QStringLiteral(" \"") + attributes + QStringLiteral("\": reply ") + QString::number(reply);
    // The line is printed after the commit, so it is awaited separately after the row already
    // showed the answer.
    QVERIFY2(m_server->waitForLine(line), m_server->output().constData());
    if (!check.isEmpty())
        QCOMPARE(db.read(check, checkParams).field(0).toString(), reply == 1 ? expected : before);
    // No request, however malformed, may stop the server.
    QCOMPARE(m_server->process().state(), QProcess::Running);
}

// A monitor that wrote its row and died, or a Server started after the row was written:
// the row is answered once, left in place, and never answered again.
void TestServerSim::rowsOutliveTheirWriters()
{
    // The request is written by a connection closed before the server starts, and the server must
    // still answer it.
    const QString file = m_dir.filePath(QStringLiteral("orphan.db"));
    QVERIFY(create(file).isEmpty());
    qint64 key = 0;
    {
        DBConnection gone;
        gone.open(file);
        key = gone.addRequest(QStringLiteral("SVX-1001"), 2, QStringLiteral("1234;1"));
    }
    Served server(file, {QStringLiteral("--no-motion")});
    QVERIFY2(server.ready(), qPrintable(server.errors()));
    DBConnection db;
    db.open(file);
    DBConnection::RequestState st = waitForAnswer(db, key);
    QVERIFY(st.completed);
    QCOMPARE(st.reply, 1);
    QVERIFY2(server.waitForLine(QStringLiteral("request %1 SVX-1001 type 2 \"1234;1\": reply 1").arg(key)), server.output().constData());

    // Someone marks it waiting again by hand: a completed row is not touched, a new one is.
    db.engine()->execute(QStringLiteral("UPDATE Terminal_Requests SET TrmReq_Requestreply=? WHERE TrmReq_Id=?"), {7, key});
    const qint64 second = db.addRequest(QStringLiteral("SVX-1001"), 2, QStringLiteral("1234;0"));
    QVERIFY(waitForAnswer(db, second).completed);
    QVERIFY2(server.waitForLine(QStringLiteral("request %1 SVX-1001 type 2 \"1234;0\": reply 1").arg(second)), server.output().constData());
    QCOMPARE(db.readRequest(key).reply, 7);
    // Only the two answers may appear, so the first row was never answered a second time.
    QCOMPARE(server.output().count("reply "), 2);
}

void TestServerSim::delayedAndSilentServer()
{
    const QString file = m_dir.filePath(QStringLiteral("slow.db"));
    QVERIFY(create(file).isEmpty());
    DBConnection db;
    db.open(file);
    {
        // Every answer waits 800 ms, so after 300 ms the row must still be open.
        Served slow(file, {QStringLiteral("--no-motion"), QStringLiteral("--delay-ms"), QStringLiteral("800")});
        QVERIFY(slow.ready());
        const qint64 key = db.addRequest(QStringLiteral("SVX-1001"), 2, QStringLiteral("1234;1"));
        // The delay counts from when the Server first sees the row, so it cannot have answered yet.
        QTest::qWait(300);
        QVERIFY(!db.readRequest(key).completed);
        const DBConnection::RequestState st = waitForAnswer(db, key);
        QVERIFY(st.completed);
        QCOMPARE(st.reply, 1);
    }
    // With --never-answer the server reports the row as left unanswered and leaves it waiting.
    Served silent(file, {QStringLiteral("--no-motion"), QStringLiteral("--never-answer")});
    QVERIFY(silent.ready());
    const qint64 key = db.addRequest(QStringLiteral("SVX-1001"), 2, QStringLiteral("1234;0"));
    const QByteArray line = QStringLiteral("request %1 SVX-1001 type 2 \"1234;0\": left unanswered").arg(key).toUtf8();
    QDeadlineTimer deadline(kPatienceMs);
    while (!silent.output().contains(line) && !deadline.hasExpired())
        QTest::qWait(20);
    QVERIFY2(silent.output().contains(line), silent.output().constData());
    // Waits a little longer so that a late answer would be seen.
    QTest::qWait(300);
    const DBConnection::RequestState st = db.readRequest(key);
    QVERIFY(st.exists);
    QVERIFY(!st.completed);
    // The relay stays at 1 from the earlier answered "1234;1", so the ignored "1234;0" was not
    // carried out.
    QCOMPARE(countOf(db, QStringLiteral("SELECT SyCC_RelayBcondition FROM Systems_Current_Condition WHERE SyCC_SyI_Serialnumber=?"),
                     {QStringLiteral("SVX-1001")}),
             1);
}

// The monitor reads everything it shows while the Server writes every few milliseconds, and
// adds and deletes request rows meanwhile: no read may fail and the data must really move.
void TestServerSim::readerNeverFailsWhileDataMoves()
{
    const QString file = m_dir.filePath(QStringLiteral("moving.db"));
    QVERIFY(create(file, {QStringLiteral("--days"), QStringLiteral("1")}).isEmpty());
    // Without --no-motion and with a 20 ms tick, the server keeps writing while this connection
    // reads.
    Served server(file, {QStringLiteral("--tick-ms"), QStringLiteral("20")});
    QVERIFY(server.ready());
    DBConnection db;
    db.open(file);
    const QString recordCount = QStringLiteral("SELECT count(*) FROM Records WHERE Rec_SyI_Serialnumber=?");
    const qint64 recordsBefore = countOf(db, recordCount, {QStringLiteral("SVX-1002")});
    const QString valueSum = QStringLiteral("SELECT sum(SeCC_Currvalue) FROM Sensors_Current_Condition WHERE SeCC_SyI_Serialnumber=?");
    const double valuesBefore = db.read(valueSum, {QStringLiteral("SVX-1002")}).field(0).toDouble();

    int rounds = 0;
    qint64 recordsNow = recordsBefore;
    double valuesNow = valuesBefore;
    QDeadlineTimer deadline(kPatienceMs);
    try {
        // Runs at least 50 rounds, and until at least 3 * 8 = 24 more records of SVX-1002 exist
        // and the sum of its current values has changed, or until the patience runs out.
        while ((rounds < 50 || recordsNow < recordsBefore + 3 * 8 || valuesNow == valuesBefore) && !deadline.hasExpired()) {
            ++rounds;
            db.read(QStringLiteral("SELECT * FROM Systems_Info WHERE SyI_Used<>0"), {}, {QStringLiteral("SyI_Locationnumber")});
            db.read(QStringLiteral("SELECT * FROM Sensors_Current_Condition"));
            db.read(QStringLiteral("SELECT * FROM Powermonitoring_Current_Condition"));
            db.read(QStringLiteral("SELECT * FROM Systems_Current_Condition"));
            db.read(QStringLiteral("SELECT * FROM Sensors_Events WHERE SeE_Recipients<>0"), {},
                    {QStringLiteral("SeE_Sensornumber"), QStringLiteral("SeE_Eventnumber")});
            db.read(QStringLiteral("SELECT * FROM Events WHERE Event_SyI_Serialnumber=?"), {QStringLiteral("SVX-1002")},
                    {QStringLiteral("Event_SystemEventSN")});
            RecordSet records = db.read(QStringLiteral("SELECT Rec_SensRecSN FROM Records WHERE Rec_SyI_Serialnumber=? AND Rec_SeI_Sensornumber=?"),
                                        {QStringLiteral("SVX-1002"), 1}, {QStringLiteral("Rec_SensRecSN")});
            // Within one read, the highest record number must equal the row count. A read that saw
            // the records in a partly written state would break the gapless numbering.
            records.moveLast();
            QCOMPARE(records.field(0).toInt64(), qint64(records.recordCount()));
            // Every tenth round adds a request of type 9 and deletes it at once, so writes from
            // this side mix with the server's.
            if (rounds % 10 == 0) {
                const qint64 key = db.addRequest(QStringLiteral("SVX-1002"), 9, QString());
                db.deleteRequest(key);
            }
            recordsNow = countOf(db, recordCount, {QStringLiteral("SVX-1002")});
            valuesNow = db.read(valueSum, {QStringLiteral("SVX-1002")}).field(0).toDouble();
            QTest::qWait(2);
        }
    } catch (const DbError &e) {
        QFAIL(qPrintable(e.detail()));
    }
    QVERIFY2(recordsNow >= recordsBefore + 3 * 8, qPrintable(QStringLiteral("%1 -> %2").arg(recordsBefore).arg(recordsNow)));
    QVERIFY(valuesNow != valuesBefore);
    // After all that writing, the page counters must still match the records of every point.
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) FROM Sensors_Info WHERE (SeI_RecordsTable_Pagebyteswritten>0 OR "
                                        "SeI_RecordsTable_Lastpagesn>0) <> EXISTS (SELECT 1 FROM Records WHERE "
                                        "Rec_SyI_Serialnumber=SeI_SyI_Serialnumber AND Rec_SeI_Sensornumber=SeI_Sensornumber)")),
             0);
    // The server must not have reported anything on standard error.
    QVERIFY2(server.errors().isEmpty(), qPrintable(server.errors()));
}

void TestServerSim::stopsCleanlyOnSignal_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestServerSim::stopsCleanlyOnSignal()
{
    QFETCH(int, signalNumber);
    // Serves the demo database with a 20 ms tick, so writes are under way when the signal comes.
    Served server(m_demo, {QStringLiteral("--tick-ms"), QStringLiteral("20")});
    QVERIFY(server.ready());
    QTest::qWait(100); // let a few ticks write
    ::kill(pid_t(server.process().processId()), signalNumber);
    QVERIFY(server.process().waitForFinished(kPatienceMs));
    // Stopping cleanly means a normal exit with code 0, not death by the signal.
    QCOMPARE(server.process().exitStatus(), QProcess::NormalExit);
    QVERIFY2(server.process().exitCode() == 0, qPrintable(server.errors()));
}

// No GUI objects are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestServerSim)
#include "TestServerSim.moc"
