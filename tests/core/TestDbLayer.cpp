/*
 * Checks the database layer against small encrypted SQLite files built by FixtureDb: DBConnection
 * opens a file and runs parameterised reads that return a RecordSet, a cursor over fetched rows
 * with an optional client-side sort, whose fields are DbValues with strict and loose conversions.
 * Writes made through the fixture's own engine, or by a thread with its own SqlCipherEngine, play
 * the Server's side of the same file, so the tests cover locks, transactions left open and a file
 * swapped under an open connection. Waits between busy retries are counted by a ManualClock.
 * Failures are expected as DbError, some with a specific kind.
 */
#include "DBConnection.h"
#include "DbError.h"
#include "FixtureDb.h"
#include "ManualClock.h"
#include "NaiveDateTime.h"
#include "SqlCipherEngine.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

// Registers DbValue with the meta-type system so strictNumbers_data can use it as a data column.
Q_DECLARE_METATYPE(DbValue)

class TestDbLayer : public QObject
{
    Q_OBJECT

private slots:
    void openFailures_data();
    void openFailures();
    void quotesAreJustData();
    void nullStaysDistinct();
    void strictNumbers_data();
    void strictNumbers();
    void clientSort_data();
    void clientSort();
    void cursorWalksBothWays();
    void dateTimesAreNaive();
    void storedDates_data();
    void storedDates();
    void requestProfile();
    void busyStatementsRetried_data();
    void busyStatementsRetried();
    void failedFetchEndsItsReadTransaction_data();
    void failedFetchEndsItsReadTransaction();
    void readsSurviveAConcurrentWriter();
    void followsTheFileAtItsLocation_data();
    void followsTheFileAtItsLocation();
};

// "missing" prepares nothing, so the path names no file at all.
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
        // 8192 bytes of 'x' make a file of database-like size that holds no valid header.
        f.write(QByteArray(8192, 'x'));
    } else if (kind == QLatin1String("password")) {
        // A real encrypted database under another password, so opening it with the program's
        // password must fail.
        SqlCipherEngine e(path, QStringLiteral("another-password"), SqlCipherEngine::Mode::Create);
        e.executeScript(QStringLiteral("CREATE TABLE t (a INTEGER);"));
    } else if (kind == QLatin1String("tables")) {
        // The right password but only one table with one column, so the throw shows open checks
        // the expected tables, not only the key.
        SqlCipherEngine e(path, DBConnection::databasePassword(), SqlCipherEngine::Mode::Create);
        e.executeScript(QStringLiteral("CREATE TABLE Systems_Info (SyI_Serialnumber TEXT);"));
    } else if (kind == QLatin1String("empty")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    DBConnection db;
    // After a failed open the connection stays closed and a read throws instead of running.
    QVERIFY_THROWS_EXCEPTION(DbError, db.open(path));
    QVERIFY(!db.isOpen());
    QVERIFY_THROWS_EXCEPTION(DbError, db.read(QStringLiteral("SELECT 1")));
}

// Quotes, a semicolon and SQL comment text are bound as parameters, so they come back unchanged
// and run nothing; the lower-case "syi_locationnumber" also shows field names match in any case.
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

    // Request text with a quote and semicolons goes through add, read and delete by the returned
    // key.
    const qint64 key = db.addRequest(serial, 3, QStringLiteral("1234;a'b;0"));
    QVERIFY(db.readRequest(key).exists);
    db.deleteRequest(key);
    QVERIFY(!db.readRequest(key).exists);
    // Records can still be counted and is empty, so the stored name never ran as SQL.
    QCOMPARE(db.read(QStringLiteral("SELECT count(*) AS n FROM Records")).field(QStringLiteral("n")).toInt(), 0);
}

// NULL, integer 0, empty text and a real come back as four distinct values, and isNull holds only
// for the NULL; an unknown column throws rather than giving Null.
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

void TestDbLayer::strictNumbers_data()
{
    QTest::addColumn<DbValue>("value");
    QTest::addColumn<QVariant>("number");  // toNumber(); null: none
    QTest::addColumn<QVariant>("integer"); // toInteger(); null: none
    QTest::addColumn<QVariant>("small");   // toIntInRange(); null: none
    QTest::addColumn<int>("loose");        // toInt()
    QTest::addColumn<qint64>("loose64");   // toInt64()

    const QVariant none;
    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();
    // 2^32+1 fits in 64 bits but not in int: toIntInRange gives none and the loose toInt gives 0,
    // not the wrapped 1.
    const qint64 past32 = (qint64(1) << 32) + 1;
    const auto n = [](double d) { return QVariant(d); };
    const auto i = [](qint64 v) { return QVariant::fromValue<qint64>(v); };
    QTest::newRow("Null") << DbValue() << none << none << none << 0 << qint64(0);
    QTest::newRow("2^32+1") << DbValue::integer(past32) << n(double(past32)) << i(past32) << none << 0 << past32;
    // 2^31 is one past the largest int, so it is refused and toInt gives 0; -2^31 in the next row
    // is the smallest int and every conversion accepts it.
    QTest::newRow("2^31") << DbValue::integer(qint64(1) << 31) << n(2147483648.0) << i(qint64(1) << 31) << none << 0
                          << (qint64(1) << 31);
    QTest::newRow("-2^31") << DbValue::integer(-(qint64(1) << 31)) << n(-2147483648.0) << i(-(qint64(1) << 31))
                           << QVariant(std::numeric_limits<int>::min()) << std::numeric_limits<int>::min()
                           << -(qint64(1) << 31);
    // 2.5 is no integer to the strict conversions, while the loose ones round it to 3.
    QTest::newRow("real with a fraction") << DbValue::real(2.5) << n(2.5) << none << none << 3 << qint64(3);
    QTest::newRow("whole real") << DbValue::real(2.0) << n(2.0) << i(2) << QVariant(2) << 2 << qint64(2);
    QTest::newRow("real beyond 64 bits") << DbValue::real(1e300) << n(1e300) << none << none << 0 << qint64(0);
    // -2^63 is exact as a double and equals the smallest qint64, so toInteger accepts it; 2^63 in
    // the next row is one past the largest, refused, with 0 from the loose conversions.
    QTest::newRow("real -2^63") << DbValue::real(-9223372036854775808.0) << n(-9223372036854775808.0) << i(min) << none
                                << 0 << min;
    QTest::newRow("real 2^63") << DbValue::real(9223372036854775808.0) << n(9223372036854775808.0) << none << none << 0
                               << qint64(0);
    QTest::newRow("text that is no number") << DbValue::text(QStringLiteral("abc")) << none << none << none << 0
                                            << qint64(0);
    // Text is parsed for a number: blanks around it are ignored, "1.0" counts as the integer 1,
    // and the largest qint64 written out converts exactly although its double is rounded.
    QTest::newRow("number in text, blanks around") << DbValue::text(QStringLiteral(" 7 ")) << n(7) << i(7) << QVariant(7)
                                                   << 7 << qint64(7);
    QTest::newRow("whole number written as real text") << DbValue::text(QStringLiteral("1.0")) << n(1) << i(1)
                                                       << QVariant(1) << 1 << qint64(1);
    QTest::newRow("largest integer as text") << DbValue::text(QStringLiteral("9223372036854775807")) << n(double(max))
                                             << i(max) << none << 0 << max;
    // A date is a number to no strict conversion, yet the loose ones return 86400, the value it
    // was made from.
    QTest::newRow("a date is no strict number") << DbValue::dateTime(86400) << none << none << none << 86400 << qint64(86400);
}

// Values that must not be mistaken (codes, flags, readings) are read strictly; the loose
// conversions never wrap a number into another.
void TestDbLayer::strictNumbers()
{
    QFETCH(DbValue, value);
    QFETCH(QVariant, number);
    QFETCH(QVariant, integer);
    QFETCH(QVariant, small);
    QFETCH(int, loose);
    QFETCH(qint64, loose64);

    // A Null QVariant in a column means the conversion must return an empty optional; otherwise
    // its value must match.
    QCOMPARE(value.toNumber().has_value(), !number.isNull());
    if (!number.isNull())
        QCOMPARE(*value.toNumber(), number.toDouble());
    QCOMPARE(value.toInteger().has_value(), !integer.isNull());
    if (!integer.isNull())
        QCOMPARE(*value.toInteger(), integer.toLongLong());
    QCOMPARE(value.toIntInRange().has_value(), !small.isNull());
    if (!small.isNull())
        QCOMPARE(*value.toIntInRange(), small.toInt());
    QCOMPARE(value.toInt(), loose);
    QCOMPARE(value.toInt64(), loose64);
    // Narrowing to single precision is defined for every stored value.
    const float single = value.toFloat();
    // Only a real beyond float's range is checked, and it must become infinity; the 1e300 row is
    // the one that reaches this.
    if (value.type() == DbValue::Type::Real && std::fabs(value.toDouble()) > double(std::numeric_limits<float>::max()))
        QVERIFY(std::isinf(single));
}

void TestDbLayer::clientSort_data()
{
    QTest::addColumn<QVariantList>("v");
    QTest::addColumn<QVariantList>("w");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<int>>("order"); // row ids (1, 2, ... in insertion order) as sorted

    const QVariant null;
    const auto i = [](qint64 n) { return QVariant::fromValue<qint64>(n); };
    const auto t = [](const char *text) { return QVariant(QString::fromUtf8(text)); };
    const QStringList byV = {QStringLiteral("V")};

    // Rows 1 to 10 hold b, Null, 2.5, 10, a, 2, Null, B, -1.0, "10": Nulls 2 and 7 first in fetch
    // order, then numbers -1.0, 2, 2.5, 10 (rows 9, 6, 3, 4), then texts "10", "B", "a", "b" (rows
    // 10, 8, 5, 1).
    QTest::newRow("Nulls, then numbers by value however stored, then texts by their bytes")
        << QVariantList{t("b"), null, 2.5, i(10), t("a"), i(2), null, t("B"), -1.0, t("10")} << QVariantList{} << byV
        << QList<int>{2, 7, 9, 6, 3, 4, 10, 8, 5, 1};
    QTest::newRow("repeated texts keep their fetch order")
        << QVariantList{t("x"), t("x"), t("a"), t("x"), t("a")} << QVariantList{} << byV << QList<int>{3, 5, 1, 2, 4};
    // Rows 3 and 5 both hold j with W 5 and keep fetch order; the k rows sort by W with its Null
    // first, row 4, then W 1 (row 2) and W 3 (row 1).
    QTest::newRow("a second key orders repeated texts, its Nulls first")
        << QVariantList{t("k"), t("k"), t("j"), t("k"), t("j")} << QVariantList{i(3), i(1), i(5), null, i(5)}
        << QStringList{QStringLiteral("V"), QStringLiteral("W")} << QList<int>{3, 5, 4, 2, 1};
    // " v " names column V, so keys are trimmed and matched in any case; k, j then sort to rows 2,
    // 1.
    QTest::newRow("key names in any case, with blanks")
        << QVariantList{t("k"), t("j")} << QVariantList{i(1), i(2)} << QStringList{QStringLiteral(" v ")}
        << QList<int>{2, 1};
    // Z's single byte comes before the two-byte Greek letters, and capital Alpha, capital Beta and
    // small alpha follow in the order of their UTF-8 bytes.
    QTest::newRow("Greek texts by their UTF-8 bytes")
        << QVariantList{t("Β"), t("Α"), t("Z"), t("α")} << QVariantList{} << byV << QList<int>{3, 2, 1, 4};
    // 2^53 and 2^53+1 are the same double, so integers must be compared as integers to put row 2
    // before row 1; the qint64 minimum comes first.
    QTest::newRow("integers beyond double precision")
        << QVariantList{i(9007199254740993), i(9007199254740992), i(std::numeric_limits<qint64>::min())}
        << QVariantList{} << byV << QList<int>{3, 2, 1};
    // Real 2.0 and integer 2 compare equal and keep fetch order: row 3, holding 1, then rows 1, 2,
    // 4.
    QTest::newRow("the same number as integer and as real is a tie")
        << QVariantList{2.0, i(2), i(1), 2.0} << QVariantList{} << byV << QList<int>{3, 1, 2, 4};
    QTest::newRow("already in order") << QVariantList{null, i(1), t("a"), t("a")} << QVariantList{} << byV
                                      << QList<int>{1, 2, 3, 4};
}

// Sorting on the client, by a list of columns holding every kind of stored value.
void TestDbLayer::clientSort()
{
    QFETCH(QVariantList, v);
    QFETCH(QVariantList, w);
    QFETCH(QStringList, keys);
    QFETCH(QList<int>, order);

    FixtureDb fx;
    // Columns without a declared type keep every value as it was stored.
    fx.engine().executeScript(QStringLiteral("CREATE TABLE Mixed (Id INTEGER, V, W);"));
    for (int r = 0; r < v.size(); ++r)
        fx.exec(QStringLiteral("INSERT INTO Mixed (Id, V, W) VALUES (?,?,?)"), {r + 1, v[r], w.value(r)});
    DBConnection db;
    db.open(fx.path());
    // The third argument of read lists the sort keys, applied on the client after the rows are
    // fetched in Id order.
    RecordSet rs = db.read(QStringLiteral("SELECT Id, V, W FROM Mixed ORDER BY Id"), {}, keys);

    QList<int> ids;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        ids << int(rs.field(QStringLiteral("Id")).toInt64());
    QCOMPARE(ids, order);
    // Each value stays with its own row.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int id = int(rs.field(QStringLiteral("Id")).toInt64());
        // A stored NULL reads back as an invalid QVariant, so a Null input is compared as
        // QVariant().
        QCOMPARE(rs.field(QStringLiteral("V")).toVariant(), v[id - 1].isNull() ? QVariant() : v[id - 1]);
    }
    // A new sort starts from the fetch order.
    rs.sort({QStringLiteral("Id")});
    ids.clear();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        ids << int(rs.field(QStringLiteral("Id")).toInt64());
    // After the sort by Id every row is still there, in ascending order; an unknown key throws.
    QCOMPARE(ids.size(), v.size());
    QVERIFY(std::is_sorted(ids.cbegin(), ids.cend()));
    QVERIFY_THROWS_EXCEPTION(DbError, rs.sort({QStringLiteral("nope")}));
}

// Five records with serial numbers 5, 2, 9, 1, 7 are sorted on the client by Rec_SensRecSN and
// walked forward and back.
void TestDbLayer::cursorWalksBothWays()
{
    FixtureDb fx;
    const QString s = QStringLiteral("S1");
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
    // The backward walk ends before the first row, where there is no current record, so even a
    // selected field throws.
    QVERIFY_THROWS_EXCEPTION(DbError, rs.field(QStringLiteral("Rec_Value")));
    // From there move(2) is expected on the second sorted row, serial number 2.
    rs.move(2);
    QCOMPARE(rs.field(QStringLiteral("Rec_SensRecSN")).toInt(), 2);

    // A read with no rows is at both ends at once.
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
    // The bound parameter is a naive date too, so 02:00 compares below the stored 02:30.
    RecordSet rs = db.read(QStringLiteral("SELECT Rec_Datetime FROM Records WHERE Rec_Datetime>=?"),
                           {NaiveDateTime::make(2026, 3, 29, 2, 0)});
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.field(QStringLiteral("Rec_Datetime")).type(), DbValue::Type::DateTime);
    QCOMPARE(rs.field(QStringLiteral("Rec_Datetime")).toDateTime(), gap);
    // The moments are one second apart yet count as one whole minute, so the count follows minute
    // boundaries, not elapsed seconds.
    QCOMPARE(NaiveDateTime::wholeMinutesBetween(NaiveDateTime::make(2026, 1, 1, 10, 0, 59),
                                                NaiveDateTime::make(2026, 1, 1, 10, 1, 0)), 1);
}

void TestDbLayer::storedDates_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDateTime>("expected"); // invalid: no date

    const QDateTime none;
    QTest::newRow("leap day") << "2024-02-29 10:00:00" << NaiveDateTime::make(2024, 2, 29, 10);
    QTest::newRow("30 February") << "2024-02-30 10:00:00" << none;
    QTest::newRow("29 February of a common year") << "2023-02-29 00:00:00" << none;
    // 1900 is no leap year, being divisible by 100 but not 400, while 2000 in the next row is one,
    // and its date-only text is accepted.
    QTest::newRow("29 February 1900") << "1900-02-29 00:00" << none;
    QTest::newRow("29 February 2000") << "2000-02-29" << NaiveDateTime::make(2000, 2, 29);
    QTest::newRow("31 April") << "2024-04-31 12:00:00" << none;
    QTest::newRow("30 April") << "2024-04-30 12:00:00" << NaiveDateTime::make(2024, 4, 30, 12);
    QTest::newRow("31 December, last second") << "2024-12-31 23:59:59" << NaiveDateTime::make(2024, 12, 31, 23, 59, 59);
    // Year 0 is refused and year 1, in the next row, accepted.
    QTest::newRow("year 0") << "0000-01-01 00:00:00" << none;
    QTest::newRow("year 1") << "0001-01-01 00:00:00" << NaiveDateTime::make(1, 1, 1);
    QTest::newRow("month 13") << "2024-13-01 00:00:00" << none;
    QTest::newRow("day 0") << "2024-01-00 00:00:00" << none;
    QTest::newRow("empty") << "" << none;
}

// A stored text that names no real day is no date, as an empty one is.
void TestDbLayer::storedDates()
{
    QFETCH(QString, stored);
    QFETCH(QDateTime, expected);

    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1")});
    // The fixture writes the text straight into the column, so the layer meets it as stored text.
    fx.exec(QStringLiteral("UPDATE Systems_Current_Condition SET SyCC_Rtc=?"), {stored});
    DBConnection db;
    db.open(fx.path());
    // The field read from the table and a DbValue built from the same text must agree, and the
    // field is typed DateTime only when it names a real day.
    const DbValue v = db.read(QStringLiteral("SELECT SyCC_Rtc FROM Systems_Current_Condition")).value(0, 0);
    QCOMPARE(v.toDateTime(), expected);
    QCOMPARE(v.type() == DbValue::Type::DateTime, expected.isValid());
    QCOMPARE(DbValue::text(stored).toDateTime(), expected);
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

void TestDbLayer::busyStatementsRetried_data()
{
    QTest::addColumn<bool>("rollbackJournal");
    QTest::addColumn<QString>("work");
    QTest::addColumn<int>("releaseAfter"); // delays before the other connection lets go; -1 never
    QTest::addColumn<QString>("outcome");

    // In rollback-journal mode an exclusive lock blocks readers too, so reads can wait; under WAL
    // readers are not blocked, so only deletions wait there.
    QTest::newRow("rollback journal: a read waits for the lock to go") << true << "read" << 2 << "done";
    QTest::newRow("rollback journal: a read gives up at its limit") << true << "read" << -1 << "busy";
    QTest::newRow("rollback journal: a deletion waits for the lock to go") << true << "delete" << 3 << "done";
    QTest::newRow("WAL: a deletion waits for the other writer") << false << "delete" << 1 << "done";
    QTest::newRow("WAL: a deletion gives up at its limit") << false << "delete" << -1 << "busy";
    QTest::newRow("another failure is not retried") << false << "bad statement" << -1 << "failed";
}

// A lock held by another connection is waited out through the program's wait (windows stay
// live), for a bounded time; a statement that fails for another reason fails at once.
void TestDbLayer::busyStatementsRetried()
{
    QFETCH(bool, rollbackJournal);
    QFETCH(QString, work);
    QFETCH(int, releaseAfter);
    QFETCH(QString, outcome);

    // The busy rows expect kLimitMs / kBusyRetryIntervalMs delays, so the limit is spent as whole
    // retry intervals.
    constexpr int kLimitMs = 3000;
    ManualClock clock;
    FixtureDb fx;
    if (rollbackJournal)
        fx.useRollbackJournal();
    DBConnection db;
    db.open(fx.path());
    // The request is added before the lock is taken, so the deletion has a row to remove.
    const qint64 key = db.addRequest(QStringLiteral("S1"), 2, QStringLiteral("1234;1"));

    // The bad-statement row takes no lock, so its failure can only be the SQL error, and it must
    // not wait at all.
    const bool locked = work != QLatin1String("bad statement");
    if (locked)
        fx.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    bool held = locked;
    // held keeps COMMIT to one call, since letGo runs both from onDelay and after the work.
    const auto letGo = [&] {
        if (held)
            fx.exec(QStringLiteral("COMMIT"));
        held = false;
    };
    // After each delay the count is compared with releaseAfter; a match commits the fixture's
    // transaction so the next retry succeeds, and -1 never matches.
    clock.onDelay = [&] {
        if (clock.delays == releaseAfter)
            letGo();
    };

    QString result = QStringLiteral("done");
    try {
        if (work == QLatin1String("read")) {
            QCOMPARE(db.readWhenFree(QStringLiteral("SELECT count(*) FROM Terminal_Requests"), {}, {}, kLimitMs)
                         .value(0, 0).toInt64(), 1);
        } else if (work == QLatin1String("delete")) {
            DBConnection::retryWhileBusy([&] { db.deleteRequest(key); }, kLimitMs);
        } else {
            db.readWhenFree(QStringLiteral("SELECT nope FROM Terminal_Requests"), {}, {}, kLimitMs);
        }
    } catch (const DbError &e) {
        // Busy is a DbError kind of its own; any other kind counts as failed.
        result = e.kind() == DbError::Kind::Busy ? QStringLiteral("busy") : QStringLiteral("failed");
    }
    // The hook is cleared so no later delay calls into this test's locals, and letGo releases a
    // lock still held on the busy paths.
    clock.onDelay = nullptr;
    letGo();

    QCOMPARE(result, outcome);
    // "done" needs exactly releaseAfter delays, so the first retry after the release succeeds: a
    // deletion released after 3 makes 3.
    if (outcome == QLatin1String("done"))
        QCOMPARE(clock.delays, releaseAfter);
    else if (outcome == QLatin1String("busy"))
        QCOMPARE(clock.delays, kLimitMs / DBConnection::kBusyRetryIntervalMs);
    else
        QCOMPARE(clock.delays, 0);
    // The request is gone only when the deletion went through.
    if (work == QLatin1String("delete"))
        QCOMPARE(db.readRequest(key).exists, outcome != QLatin1String("done"));
}

void TestDbLayer::failedFetchEndsItsReadTransaction_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("fails");

    // Row one: sensor 2's 17,000,000-character name is over the limit, yet the read succeeds; row
    // two: abs of the smallest 64-bit integer is an SQLite integer overflow error, raised at
    // sensor 2 after sensor 1 was fetched.
    QTest::newRow("a text over the storage limit")
        << "SELECT SeI_Sensornumber, SeI_Sensorname FROM Sensors_Info ORDER BY SeI_Sensornumber" << false;
    QTest::newRow("an error after the first row")
        << "SELECT SeI_Sensornumber, CASE WHEN SeI_Sensornumber=2 THEN abs(-9223372036854775807-1) ELSE SeI_Sensorname END "
           "FROM Sensors_Info ORDER BY SeI_Sensornumber"
        << true;
}

// However a read ends, it holds nothing open: the Server's log can be checkpointed and the next
// read of the same connection sees the Server's latest write.
void TestDbLayer::failedFetchEndsItsReadTransaction()
{
    QFETCH(QString, sql);
    QFETCH(bool, fails);

    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1")});
    for (int n = 1; n <= 3; ++n)
        fx.addSensor({.serial = QStringLiteral("S1"), .number = n, .name = QStringLiteral("P%1").arg(n)});
    fx.exec(QStringLiteral("UPDATE Sensors_Info SET SeI_Sensorname=? WHERE SeI_Sensornumber=2"), {QString(17'000'000, u'x')});
    DBConnection db;
    db.open(fx.path());

    if (fails) {
        QVERIFY_THROWS_EXCEPTION(DbError, db.read(sql));
    } else {
        // The one field the layer cannot hold reads as Null; the rest of the rows are all there.
        const RecordSet rs = db.read(sql);
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.value(0, 1).toString(), QStringLiteral("P1"));
        QVERIFY(rs.value(1, 1).isNull());
        QCOMPARE(rs.value(2, 1).toString(), QStringLiteral("P3"));
        // refusedTexts counts the fields read as Null this way.
        QCOMPARE(rs.refusedTexts(), std::size_t(1));
    }

    // Written by the fixture after the read, whether the read failed or not.
    fx.exec(QStringLiteral("UPDATE Sensors_Info SET SeI_Sensorname=? WHERE SeI_Sensornumber=1"), {QStringLiteral("Νέο")});
    const RecordSet checkpoint = fx.engine().query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), {});
    QCOMPARE(checkpoint.value(0, 0).toInt64(), 0); // no reader held it back
    // The same connection then sees the new name, so its earlier read left no transaction holding
    // an old snapshot.
    QCOMPARE(db.read(QStringLiteral("SELECT SeI_Sensorname FROM Sensors_Info WHERE SeI_Sensornumber=1")).value(0, 0).toString(),
             QStringLiteral("Νέο"));
}

// Each read of S1's twenty current values must return every row while another thread keeps
// rewriting them in its own transactions.
void TestDbLayer::readsSurviveAConcurrentWriter()
{
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1")});
    for (int i = 1; i <= 20; ++i)
        fx.addSensor({.serial = QStringLiteral("S1"), .number = i, .value = double(i)});
    const QString path = fx.path();

    // The writer never throws out of its thread and always ends: at a stop, after its count, or at
    // its first failure (kept for the check below).
    constexpr int kMaxWrites = 100000;
    std::atomic<bool> stop{false}, writerEnded{false};
    std::atomic<int> writes{0};
    QString writerFailure; // read only after the join
    std::thread writer([&] {
        try {
            SqlCipherEngine w(path, DBConnection::databasePassword());
            for (int n = 1; n <= kMaxWrites && !stop; ++n) {
                // BEGIN IMMEDIATE takes the write lock at once, so the main thread's reads keep
                // meeting a file with a writer in it.
                w.executeScript(QStringLiteral("BEGIN IMMEDIATE;"));
                w.execute(QStringLiteral("UPDATE Sensors_Current_Condition SET SeCC_Currvalue=? WHERE SeCC_SyI_Serialnumber='S1'"),
                          {n * 0.1});
                w.executeScript(QStringLiteral("COMMIT;"));
                ++writes;
            }
        } catch (const std::exception &e) {
            writerFailure = QString::fromUtf8(e.what());
        }
        // Set on every way out of the thread, so the read loop stops as soon as the writer does.
        writerEnded = true;
    });
    // Joined on every way out of this function, a failed comparison included.
    auto joinWriter = qScopeGuard([&] {
        stop = true;
        writer.join();
    });

    DBConnection db;
    db.open(path);
    constexpr int kMaxReads = 20000;
    int reads = 0;
    const QDeadlineTimer enough(1500), limit(60000);
    // Reads go on until 20000 reads, 60 s or the writer's end; after 1.5 s they stop as soon as 50
    // writes are done.
    while (reads < kMaxReads && !limit.hasExpired() && !writerEnded && (!enough.hasExpired() || writes < 50)) {
        const RecordSet rs = db.read(QStringLiteral("SELECT SeCC_Currvalue FROM Sensors_Current_Condition WHERE SeCC_SyI_Serialnumber=?"),
                                     {QStringLiteral("S1")});
        QCOMPARE(rs.recordCount(), 20);
        ++reads;
    }
    // The normal path joins here and dismisses the guard, since joining a std::thread that was
    // already joined throws.
    stop = true;
    writer.join();
    joinWriter.dismiss();
    // The writer's first failure is shown as the message.
    QVERIFY2(writerFailure.isEmpty(), qPrintable(writerFailure));
    // Both sides must have made progress while the other ran.
    QVERIFY(writes >= 50);
    QVERIFY(reads > 10);
}

void TestDbLayer::followsTheFileAtItsLocation_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("expected"); // the system read afterwards, or "gone" for a DbError
    QTest::newRow("file left in place") << "none" << "OLD";
    QTest::newRow("file renamed away and back") << "away and back" << "OLD";
    QTest::newRow("file removed") << "removed" << "gone";
    QTest::newRow("another database put in its place") << "replaced" << "NEW";
}

// The connection reads the file at its location, not a file that has left it.
void TestDbLayer::followsTheFileAtItsLocation()
{
    QFETCH(QString, change);
    QFETCH(QString, expected);
    FixtureDb old;
    old.addSystem({.serial = QStringLiteral("OLD")});
    FixtureDb other;
    other.addSystem({.serial = QStringLiteral("NEW")});
    // Closing the fixtures' writers leaves db the only connection on old's file while files are
    // renamed and copied.
    old.closeWriter();
    other.closeWriter();
    DBConnection db;
    db.open(old.path());
    // A path beside the file, used to move it off its location.
    const QString away = old.path() + QStringLiteral(".away");
    if (change == QLatin1String("away and back")) {
        QVERIFY(QFile::rename(old.path(), away));
        QVERIFY(QFile::rename(away, old.path()));
    } else if (change == QLatin1String("removed")) {
        QVERIFY(QFile::rename(old.path(), away));
    } else if (change == QLatin1String("replaced")) {
        QVERIFY(QFile::rename(old.path(), away));
        QVERIFY(QFile::copy(other.path(), old.path()));
    }

    try {
        // reopenIfReplaced must leave the connection on whatever now sits at the path: a removed
        // file throws CannotOpen, a replaced one reads NEW, a file moved away and back reads OLD.
        db.reopenIfReplaced();
    } catch (const DbError &e) {
        QCOMPARE(QStringLiteral("gone"), expected);
        QCOMPARE(e.kind(), DbError::Kind::CannotOpen);
        return;
    }
    // With the file unchanged or returned, the original data is read.
    QCOMPARE(db.read(QStringLiteral("SELECT SyI_Serialnumber FROM Systems_Info")).value(0, 0).toString(), expected);
}

QTEST_GUILESS_MAIN(TestDbLayer)
#include "TestDbLayer.moc"
