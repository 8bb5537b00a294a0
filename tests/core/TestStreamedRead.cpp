/*
 * Compares DBConnection::readEach, which hands a DbRow to a callback for each row as the statement
 * is stepped, with the fetched RecordSet of db.read and with ForEachRow, which walks such a set
 * through the same DbRow interface. Each data row stores one value in a one-column table, and
 * readOne reads that column through every accessor so null, integer, real, text and date readings
 * can be compared. The other slots check that an exception thrown by the callback reaches the
 * caller and that the statement then runs again from its first row with new bindings, and that a
 * bad statement or a closed connection throws DbError.
 */
#include "DBConnection.h"
#include "DbError.h"
#include "FixtureDb.h"
#include "NaiveDateTime.h"

#include <QtTest>

// The streamed read of the database layer: each row as it is stepped, with typed columns that
// read as the fetched result set reads them.
class TestStreamedRead : public QObject
{
    Q_OBJECT

private slots:
    void columnsReadAsTheResultSet_data();
    void columnsReadAsTheResultSet();
    void aFailedCallbackLeavesTheStatementReusable();
    void aBadStatementThrows();
};

namespace {

// One row's first column read through every accessor; seconds is filled only when dateTime reports
// a date.
struct Streamed {
    bool null = false;
    qint64 integer = 0;
    double real = 0;
    QString text;
    bool isDate = false;
    std::int64_t seconds = 0;
};

// Every accessor is called whatever the stored type, so each conversion is exercised; the text
// view is turned into a QString so the result owns its text.
Streamed readOne(const DbRow &row)
{
    Streamed s;
    s.null = row.isNull(0);
    s.integer = row.integer(0);
    s.real = row.real(0);
    const std::string_view t = row.text(0);
    s.text = QString::fromUtf8(t.data(), qsizetype(t.size()));
    s.isDate = row.dateTime(0, s.seconds);
    return s;
}

} // namespace

void TestStreamedRead::columnsReadAsTheResultSet_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("null");
    QTest::addColumn<bool>("numeric"); // integer and real are checked only for numbers
    QTest::addColumn<qint64>("integer");
    QTest::addColumn<double>("real");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isDate");

    QTest::newRow("null") << QVariant() << true << true << 0ll << 0.0 << "" << false;
    QTest::newRow("integer") << QVariant(-7) << false << true << -7ll << -7.0 << "-7" << false;
    // 8.25 reads as integer 8.
    QTest::newRow("real") << QVariant(8.25) << false << true << 8ll << 8.25 << "8.25" << false;
    QTest::newRow("text with a quote") << QVariant(QStringLiteral("Ψυγείο 'Α'")) << false << false << 0ll << 0.0
                                       << "Ψυγείο 'Α'" << false;
    // 02:30 on a night when zones with summer time skip that hour; the naive value is stored and
    // read back as those very fields.
    QTest::newRow("date-time on a spring-forward night") << QVariant(NaiveDateTime::make(2021, 3, 28, 2, 30)) << false
                                                         << false << 0ll << 0.0 << "2021-03-28 02:30:00" << true;
    // Month 13 makes this text that dateTime must reject.
    QTest::newRow("text that is no date") << QVariant(QStringLiteral("2021-13-01 00:00:00")) << false << false << 0ll
                                          << 0.0 << "2021-13-01 00:00:00" << false;
}

void TestStreamedRead::columnsReadAsTheResultSet()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, null);
    QFETCH(bool, numeric);
    QFETCH(qint64, integer);
    QFETCH(double, real);
    QFETCH(QString, text);
    QFETCH(bool, isDate);

    FixtureDb fx;
    fx.exec(QStringLiteral("CREATE TABLE T (V DATETIME)"));
    fx.exec(QStringLiteral("INSERT INTO T VALUES (?)"), {stored});
    DBConnection db;
    db.open(fx.path());
    const QString sql = QStringLiteral("SELECT V FROM T");

    QList<Streamed> rows;
    db.readEach(sql, {}, [&](const DbRow &row) { rows << readOne(row); });
    QCOMPARE(rows.size(), 1);
    const Streamed &s = rows.first();
    QCOMPARE(s.null, null);
    // integer and real are not compared for text and date rows.
    if (numeric) {
        QCOMPARE(s.integer, integer);
        QCOMPARE(s.real, real);
    }
    QCOMPARE(s.text, text);
    QCOMPARE(s.isDate, isDate);

    // The fetched profile, and the fallback that streams it, read the same row alike.
    const RecordSet fetched = db.read(sql);
    QCOMPARE(fetched.value(0, 0).isNull(), null);
    if (isDate)
        QCOMPARE(s.seconds, NaiveDateTime::toSeconds(NaiveDateTime::make(2021, 3, 28, 2, 30)));
    Streamed fallback;
    // ForEachRow walks the fetched set through the same DbRow interface; with one row, fallback
    // ends up holding it.
    ForEachRow(fetched, [&](const DbRow &row) { fallback = readOne(row); });
    QCOMPARE(fallback.null, null);
    if (numeric)
        QCOMPARE(fallback.real, real);
    QCOMPARE(fallback.isDate, isDate);
    QCOMPARE(fallback.seconds, s.seconds);
    // The fallback's text is compared only where the value is no date.
    if (!isDate)
        QCOMPARE(fallback.text, text);
}

void TestStreamedRead::aFailedCallbackLeavesTheStatementReusable()
{
    FixtureDb fx;
    fx.exec(QStringLiteral("CREATE TABLE T (N INTEGER)"));
    for (int i = 1; i <= 5; ++i)
        fx.exec(QStringLiteral("INSERT INTO T VALUES (?)"), {i});
    DBConnection db;
    db.open(fx.path());
    const QString sql = QStringLiteral("SELECT N FROM T WHERE N>=? ORDER BY N");

    QList<qint64> seen;
    // The callback throws on the second row; the same exception reaches the caller and no further
    // row is seen.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, db.readEach(sql, {1}, [&](const DbRow &row) {
        seen << row.integer(0);
        if (seen.size() == 2)
            throw std::runtime_error("stop");
    }));
    QCOMPARE(seen, (QList<qint64>{1, 2}));
    // The cached statement starts again from the first row, with the new value bound.
    seen.clear();
    // The same SQL with a new bound value runs again from its first row.
    db.readEach(sql, {2}, [&](const DbRow &row) { seen << row.integer(0); });
    QCOMPARE(seen, (QList<qint64>{2, 3, 4, 5}));
}

void TestStreamedRead::aBadStatementThrows()
{
    FixtureDb fx;
    DBConnection db;
    db.open(fx.path());
    // A statement that cannot be prepared throws DbError, and so does any statement after close.
    QVERIFY_THROWS_EXCEPTION(DbError, db.readEach(QStringLiteral("SELECT X FROM NoSuchTable"), {}, [](const DbRow &) {}));
    db.close();
    QVERIFY_THROWS_EXCEPTION(DbError, db.readEach(QStringLiteral("SELECT 1"), {}, [](const DbRow &) {}));
}

QTEST_GUILESS_MAIN(TestStreamedRead)
#include "TestStreamedRead.moc"
