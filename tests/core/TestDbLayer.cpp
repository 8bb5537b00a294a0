#include "DBConnection.h"
#include "DbError.h"
#include "FixtureDb.h"
#include "NaiveDateTime.h"
#include "SqlCipherEngine.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

class TestDbLayer : public QObject
{
    Q_OBJECT

private slots:
    void openFailures_data();
    void openFailures();
    void quotesAreJustData();
    void nullStaysDistinct();
    void clientSortAndCursor();
    void dateTimesAreNaive();
    void requestProfile();
    void readsSurviveAConcurrentWriter();
};

void TestDbLayer::openFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("not a database") << "text";
    QTest::newRow("wrong password") << "password";
    QTest::newRow("missing tables") << "tables";
    QTest::newRow("empty file") << "empty";
}

void TestDbLayer::openFailures()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.db"));
    if (kind == QLatin1String("text")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    } else if (kind == QLatin1String("password")) {
        SqlCipherEngine e(path, QStringLiteral("another-password"), SqlCipherEngine::Mode::Create);
        e.executeScript(QStringLiteral("CREATE TABLE t (a INTEGER);"));
    } else if (kind == QLatin1String("tables")) {
        SqlCipherEngine e(path, DBConnection::databasePassword(), SqlCipherEngine::Mode::Create);
        e.executeScript(QStringLiteral("CREATE TABLE Systems_Info (SyI_Serialnumber TEXT);"));
    } else if (kind == QLatin1String("empty")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    DBConnection db;
    QVERIFY_THROWS_EXCEPTION(DbError, db.open(path));
    QVERIFY(!db.isOpen());
    QVERIFY_THROWS_EXCEPTION(DbError, db.read(QStringLiteral("SELECT 1")));
}

void TestDbLayer::quotesAreJustData()
{
    FixtureDb fx;
    const QString serial = QStringLiteral("O'Brien-1");
    fx.addSystem({.serial = serial, .location = 4, .name = QStringLiteral("Ψυγείο 'Α'; DROP TABLE Records;--")});
    DBConnection db;
    db.open(fx.path());
    RecordSet rs = db.read(QStringLiteral("SELECT SyI_Systemname, SyI_Locationnumber FROM Systems_Info WHERE SyI_Serialnumber=?"),
                           {serial});
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.field(QStringLiteral("SyI_Systemname")).toString(), QStringLiteral("Ψυγείο 'Α'; DROP TABLE Records;--"));
    QCOMPARE(rs.field(QStringLiteral("syi_locationnumber")).toInt(), 4);

    const qint64 key = db.addRequest(serial, 3, QStringLiteral("1234;a'b;0"));
    QVERIFY(db.readRequest(key).exists);
    db.deleteRequest(key);
    QVERIFY(!db.readRequest(key).exists);
    QCOMPARE(db.read(QStringLiteral("SELECT count(*) AS n FROM Records")).field(QStringLiteral("n")).toInt(), 0);
}

void TestDbLayer::nullStaysDistinct()
{
    FixtureDb fx;
    DBConnection db;
    db.open(fx.path());
    RecordSet rs = db.read(QStringLiteral("SELECT NULL AS a, 0 AS b, '' AS c, 2.5 AS d"));
    QVERIFY(rs.field(QStringLiteral("a")).isNull());
    QVERIFY(rs.isNull(QStringLiteral("a")));
    QCOMPARE(rs.field(QStringLiteral("b")).type(), DbValue::Type::Integer);
    QVERIFY(!rs.field(QStringLiteral("b")).isNull());
    QCOMPARE(rs.field(QStringLiteral("c")).type(), DbValue::Type::Text);
    QCOMPARE(rs.field(QStringLiteral("c")).toString(), QString());
    QCOMPARE(rs.field(QStringLiteral("d")).toDouble(), 2.5);
    QVERIFY_THROWS_EXCEPTION(DbError, rs.field(QStringLiteral("nope")));
}

void TestDbLayer::clientSortAndCursor()
{
    FixtureDb fx;
    const QString s = QStringLiteral("S1");
    // Inserted out of order; texts with a repeated value, a Null among them.
    const int sn[] = {5, 2, 9, 1, 7};
    for (int i = 0; i < 5; ++i)
        fx.addRecord(s, 1, NaiveDateTime::make(2026, 1, 1, 0, i), i * 1.5, i % 2, sn[i]);
    DBConnection db;
    db.open(fx.path());
    RecordSet rs = db.read(QStringLiteral("SELECT Rec_SensRecSN, Rec_Sensortype, Rec_Value FROM Records WHERE Rec_SyI_Serialnumber=?"),
                           {s}, {QStringLiteral("Rec_SensRecSN")});
    QCOMPARE(rs.recordCount(), 5);
    QList<int> forward, backward;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        forward << rs.field(QStringLiteral("Rec_SensRecSN")).toInt();
    for (rs.moveLast(); !rs.bof(); rs.movePrevious())
        backward << rs.field(QStringLiteral("Rec_SensRecSN")).toInt();
    QCOMPARE(forward, (QList<int>{1, 2, 5, 7, 9}));
    QCOMPARE(backward, (QList<int>{9, 7, 5, 2, 1}));

    // Several keys: type first, then serial number; a new sort starts from the fetch order.
    rs.sort({QStringLiteral("Rec_Sensortype"), QStringLiteral("Rec_SensRecSN")});
    forward.clear();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        forward << rs.field(QStringLiteral("Rec_SensRecSN")).toInt();
    QCOMPARE(forward, (QList<int>{5, 7, 9, 1, 2}));
    QVERIFY_THROWS_EXCEPTION(DbError, rs.sort({QStringLiteral("nope")}));

    RecordSet none = db.read(QStringLiteral("SELECT * FROM Records WHERE Rec_SyI_Serialnumber=?"), {QStringLiteral("x")});
    QVERIFY(none.eof());
    QVERIFY(none.bof());
    QCOMPARE(none.recordCount(), 0);
}

void TestDbLayer::dateTimesAreNaive()
{
    FixtureDb fx;
    // 02:30 on the spring-forward night exists in the data even though a local clock skips it.
    const QDateTime gap = NaiveDateTime::make(2026, 3, 29, 2, 30);
    fx.addRecord(QStringLiteral("S"), 1, gap, 1, 0, 1);
    DBConnection db;
    db.open(fx.path());
    RecordSet rs = db.read(QStringLiteral("SELECT Rec_Datetime FROM Records WHERE Rec_Datetime>=?"),
                           {NaiveDateTime::make(2026, 3, 29, 2, 0)});
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.field(QStringLiteral("Rec_Datetime")).type(), DbValue::Type::DateTime);
    QCOMPARE(rs.field(QStringLiteral("Rec_Datetime")).toDateTime(), gap);
    QCOMPARE(NaiveDateTime::wholeMinutesBetween(NaiveDateTime::make(2026, 1, 1, 10, 0, 59),
                                                NaiveDateTime::make(2026, 1, 1, 10, 1, 0)), 1);
}

void TestDbLayer::requestProfile()
{
    FixtureDb fx;
    DBConnection db;
    db.open(fx.path());
    const qint64 key = db.addRequest(QStringLiteral("S1"), 2, QStringLiteral("1234;1"));
    auto st = db.readRequest(key);
    QVERIFY(st.exists);
    QVERIFY(!st.completed);
    QCOMPARE(st.reply, 0);
    // The Server's later update is seen on the next read.
    fx.exec(QStringLiteral("UPDATE Terminal_Requests SET TrmReq_Requestcompleted=-1, TrmReq_Requestreply=2 WHERE TrmReq_Id=?"),
            {key});
    st = db.readRequest(key);
    QVERIFY(st.completed);
    QCOMPARE(st.reply, 2);
    db.deleteRequest(key);
    QCOMPARE(db.read(QStringLiteral("SELECT count(*) AS n FROM Terminal_Requests")).field(QStringLiteral("n")).toInt(), 0);
}

void TestDbLayer::readsSurviveAConcurrentWriter()
{
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1")});
    for (int i = 1; i <= 20; ++i)
        fx.addSensor({.serial = QStringLiteral("S1"), .number = i, .value = double(i)});
    const QString path = fx.path();
    std::atomic<bool> stop{false};
    std::atomic<int> writes{0};
    std::thread writer([&] {
        SqlCipherEngine w(path, DBConnection::databasePassword());
        int n = 0;
        while (!stop) {
            w.executeScript(QStringLiteral("BEGIN IMMEDIATE;"));
            w.execute(QStringLiteral("UPDATE Sensors_Current_Condition SET SeCC_Currvalue=? WHERE SeCC_SyI_Serialnumber='S1'"),
                      {++n * 0.1});
            w.executeScript(QStringLiteral("COMMIT;"));
            ++writes;
        }
    });
    DBConnection db;
    db.open(path);
    int reads = 0;
    QDeadlineTimer until(1500);
    while (!until.hasExpired() || writes < 50) {
        const RecordSet rs = db.read(QStringLiteral("SELECT SeCC_Currvalue FROM Sensors_Current_Condition WHERE SeCC_SyI_Serialnumber=?"),
                                     {QStringLiteral("S1")});
        QCOMPARE(rs.recordCount(), 20);
        ++reads;
    }
    stop = true;
    writer.join();
    QVERIFY(reads > 10);
}

QTEST_GUILESS_MAIN(TestDbLayer)
#include "TestDbLayer.moc"
