/*
 * Runs RecordsModel against real database files built by FixtureDb and opened through
 * DBConnection. openPointCursor lists the points, and choosePoint loads one point's records;
 * readingText, dateText, recordPoints and limitTexts are then read by row index, with row 0 the
 * newest record. Each test builds its own fixture and calls openPointCursor before choosePoint.
 * One test hands a CountingEngine to DBConnection::adopt to count system lookups. Another renames
 * tables under the open model to make reads throw, then checks what state the model keeps.
 */
#include "DBConnection.h"
#include "DbError.h"
#include "ListDateText.h"
#include "RecordsKit.h"
#include "RecordsModel.h"
#include "SqlCipherEngine.h"

#include <QtTest>

// The records window's read model on real database files: which points are listed and how, the
// records of a point newest first with their texts and colours, the limit texts.
class TestRecordsModel : public QObject
{
    Q_OBJECT

private slots:
    void pointLines_data();
    void pointLines();
    void listOrderAndOneReadPerSystem();
    void recordRows_data();
    void recordRows();
    void limitTexts_data();
    void limitTexts();
    void dateTexts_data();
    void dateTexts();
    void newestFirstByRunningNumber();
    void pointWithoutRecordsKeepsRecordPoints();
    void failures();
};

namespace {

const QString kSerial = QStringLiteral("SV-01");

// Counts the reads of Systems_Info on the way to the real engine.
class CountingEngine final : public DbEngine
{
public:
    explicit CountingEngine(const QString &path) : m_inner(path, DBConnection::databasePassword()) {}
    RecordSet query(const QString &sql, const QVariantList &params) override
    {
        if (sql.contains(QLatin1String("FROM Systems_Info")))
            systemReads << params.value(0).toString();
        return m_inner.query(sql, params);
    }
    void readEach(const QString &sql, const QVariantList &params, const DbRowCallback &onRow) override
    {
        m_inner.readEach(sql, params, onRow);
    }
    std::int64_t execute(const QString &sql, const QVariantList &params) override { return m_inner.execute(sql, params); }
    std::int64_t insert(const QString &sql, const QVariantList &params, const QString &key) override
    {
        return m_inner.insert(sql, params, key);
    }
    void close() override { m_inner.close(); }

    // The serials are kept in call order. The field is public so the test can read it through the
    // reference it keeps after handing the engine to DBConnection.
    QStringList systemReads;

private:
    SqlCipherEngine m_inner;
};

// Turns the band of each of the first rows entries into one letter. rows limits the loop because
// recordPoints can hold more entries than the grid shows (see
// pointWithoutRecordsKeepsRecordPoints).
QString bandCodes(const RecordPoints &points, int rows)
{
    QString codes;
    for (int i = 0; i < rows; ++i) {
        const auto band = static_cast<RecordBand>(points[std::size_t(i)].band);
        codes += band == RecordBand::AboveMax ? QLatin1Char('R') : band == RecordBand::BelowMin ? QLatin1Char('B') : QLatin1Char('-');
    }
    return codes;
}

} // namespace

// A point is listed when either record counter is non-zero: the third row has no bytes, only a
// last page, and is listed. With both counters at zero it is not listed, and the used flags never
// filter. Names give "[location] name"; a system or point without a name gives ΣΥΣΤΗΜΑ [location]
// or ΣΗΜΕΙΟ [number]; a system with no Systems_Info row falls back to its serial in parentheses.
void TestRecordsModel::pointLines_data()
{
    QTest::addColumn<bool>("systemKnown");
    QTest::addColumn<int>("location");
    QTest::addColumn<QString>("systemName");
    QTest::addColumn<bool>("inUse");
    QTest::addColumn<QString>("pointName");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("lastPage");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("named system and point") << true << 3 << "ΨΥΓΕΙΟ" << true << "ΘΑΛΑΜΟΣ" << 8ll << 0ll
                                            << QStringList{"[3] ΨΥΓΕΙΟ | [2] ΘΑΛΑΜΟΣ"};
    QTest::newRow("unnamed system at location 7") << true << 7 << "" << true << "" << 8ll << 0ll
                                                  << QStringList{"ΣΥΣΤΗΜΑ [7] | ΣΗΜΕΙΟ [2]"};
    QTest::newRow("only the page counter set") << true << 3 << "ΨΥΓΕΙΟ" << true << "" << 0ll << 4ll
                                               << QStringList{"[3] ΨΥΓΕΙΟ | ΣΗΜΕΙΟ [2]"};
    QTest::newRow("empty record memory: not listed") << true << 3 << "ΨΥΓΕΙΟ" << true << "ΘΑΛΑΜΟΣ" << 0ll << 0ll
                                                     << QStringList{};
    QTest::newRow("system and point out of use: still listed") << true << 3 << "ΨΥΓΕΙΟ" << false << "ΘΑΛΑΜΟΣ" << 8ll
                                                               << 0ll << QStringList{"[3] ΨΥΓΕΙΟ | [2] ΘΑΛΑΜΟΣ"};
    // Its records are there and may be needed; the serial number is all that names its system.
    QTest::newRow("system without Systems_Info row") << false << 0 << "" << true << "ΘΑΛΑΜΟΣ" << 8ll << 0ll
                                                     << QStringList{"ΣΥΣΤΗΜΑ (SV'01) | [2] ΘΑΛΑΜΟΣ"};
}

void TestRecordsModel::pointLines()
{
    QFETCH(bool, systemKnown);
    QFETCH(int, location);
    QFETCH(QString, systemName);
    QFETCH(bool, inUse);
    QFETCH(QString, pointName);
    QFETCH(qint64, bytes);
    QFETCH(qint64, lastPage);
    QFETCH(QStringList, lines);

    FixtureDb fx;
    const QString serial = QStringLiteral("SV'01"); // a quote is just part of the serial number
    if (systemKnown) {
        FixtureDb::System s = RecordsKit::system(serial, location, systemName);
        s.used = inUse;
        fx.addSystem(s);
    }
    // Sensor::used is an int flag (0 or 1), while System::used is a bool.
    fx.addSensor({.serial = serial, .number = 2, .name = pointName, .used = inUse ? 1 : 0, .recordBytes = bytes,
                  .recordLastPage = lastPage});
    DBConnection db;
    db.open(fx.path());
    // The C locale keeps the decimal point as '.'; limitTexts uses a Greek locale to show that the
    // model formats with the locale it is given.
    RecordsModel model(db, QLocale::c());
    // The returned lines and pointCount must agree, so an empty list also means a count of zero.
    QCOMPARE(model.openPointCursor(), lines);
    QCOMPARE(model.pointCount(), int(lines.size()));
}

// Five points on three systems; SV-C has no Systems_Info row. SV-A and SV-B each have two points,
// yet systemReads expects each serial once, in list order, so each system is looked up once rather
// than once per point. SV-C is still looked up and then shown by its serial.
void TestRecordsModel::listOrderAndOneReadPerSystem()
{
    FixtureDb fx;
    fx.addSystem(RecordsKit::system(QStringLiteral("SV-B"), 1, QStringLiteral("Β")));
    fx.addSystem(RecordsKit::system(QStringLiteral("SV-A"), 2, QStringLiteral("Α")));
    // Written out of order: the list is ordered by serial number, then point number.
    for (const auto &[serial, number] : {std::pair{"SV-B", 3}, {"SV-A", 2}, {"SV-B", 1}, {"SV-A", 10}, {"SV-C", 1}})
        fx.addSensor({.serial = QString::fromUtf8(serial), .number = number, .recordBytes = 8});

    // counting refers into the engine whose unique_ptr is moved into db. It is only read while db
    // is still alive.
    auto engine = std::make_unique<CountingEngine>(fx.path());
    CountingEngine &counting = *engine;
    DBConnection db;
    db.adopt(std::move(engine), fx.path());
    RecordsModel model(db, QLocale::c());
    // Point 2 comes before point 10, so points are ordered by number, not by their text.
    QCOMPARE(model.openPointCursor(), (QStringList{"[2] Α | ΣΗΜΕΙΟ [2]", "[2] Α | ΣΗΜΕΙΟ [10]", "[1] Β | ΣΗΜΕΙΟ [1]",
                                                   "[1] Β | ΣΗΜΕΙΟ [3]", "ΣΥΣΤΗΜΑ (SV-C) | ΣΗΜΕΙΟ [1]"}));
    QCOMPARE(counting.systemReads, (QStringList{"SV-A", "SV-B", "SV-C"}));
    // Line i is row i of PointCursor.
    QCOMPARE(model.pointAt(3).serial, QStringLiteral("SV-B"));
    QCOMPARE(model.pointAt(3).number, 3);
    QCOMPARE(model.pointAt(1).number, 10);
}

// Values are given oldest first; RecordsKit::addPoint numbers them 1..n, so the model shows them
// reversed. In the first row 8.1 is above the maximum 8.0 (R), 8.0 equals the maximum (default),
// 1.9 is below the minimum 2.0 (B) and 2.0 equals it. Read newest first this gives "-B-R", so both
// limits are inclusive.
void TestRecordsModel::recordRows_data()
{
    QTest::addColumn<int>("pointType");
    QTest::addColumn<bool>("maxUsed");
    QTest::addColumn<double>("maxLimit");
    QTest::addColumn<bool>("minUsed");
    QTest::addColumn<double>("minLimit");
    QTest::addColumn<QList<int>>("types");     // each record's own type, oldest first
    QTest::addColumn<QList<double>>("values"); // oldest first
    QTest::addColumn<QStringList>("texts");    // newest first
    QTest::addColumn<QString>("bands");        // newest first: R dark red, B blue, - default

    // As a double, 8.1f is 8.100000381..., just above the double 8.1. Likewise 2.1f is
    // 2.0999999..., just below 2.1. A double comparison would colour both, so this row shows the
    // limits are compared at single precision.
    const double single81 = double(8.1f);
    QTest::newRow("8,1 red, 8,0 plain, 1,9 blue, 2,0 plain")
        << 0 << true << 8.0 << true << 2.0 << QList<int>{0, 0, 0, 0} << QList<double>{8.1, 8.0, 1.9, 2.0}
        << QStringList{"2.0°C", "1.9°C", "8.0°C", "8.1°C"} << "-B-R";
    // The limit holds the double nearest 8.1, the reading the single-precision 8.1 the unit sent:
    // the same number, so inside.
    QTest::newRow("a reading equal to the limit at single precision")
        << 0 << true << 8.1 << true << 2.1 << QList<int>{0, 0, 0} << QList<double>{single81, double(2.1f), 8.2}
        << QStringList{"8.2°C", "2.1°C", "8.1°C"} << "R--";
    // A record whose own type differs from the point's is formatted with its own unit and never
    // banded: 95.0 %RH and 1.0 mbar lie outside the temperature limits yet stay uncoloured, while
    // 9.0°C is R.
    QTest::newRow("a record of another type keeps its unit and no colour")
        << 0 << true << 8.0 << true << 2.0 << QList<int>{1, 0, 4} << QList<double>{95.0, 9.0, 1.0}
        << QStringList{"1.0 mbar", "9.0°C", "95.0 %RH"} << "-R-";
    // Only 1.0 reads ΚΛΕΙΣΤΗ; both 0.0 and -1.0 read ΑΝΟΙΧΤΗ. Door rows get no band even with both
    // limits marked used.
    QTest::newRow("door point: state words, never coloured")
        << 2 << true << 0.0 << true << 1.0 << QList<int>{2, 2, 2} << QList<double>{1.0, 0.0, -1.0}
        << QStringList{"ΑΝΟΙΧΤΗ", "ΑΝΟΙΧΤΗ", "ΚΛΕΙΣΤΗ"} << "---";
    // With the maximum unused, 50.0 stays uncoloured; -3.0 is below 2.0 and is B.
    QTest::newRow("maximum unused, minimum used")
        << 0 << false << 8.0 << true << 2.0 << QList<int>{0, 0} << QList<double>{50.0, -3.0}
        << QStringList{"-3.0°C", "50.0°C"} << "B-";
    // Pressure records are banded against the pressure point's limits (12.5 R, 1.2 B). Type 7
    // prints one decimal and no unit, and gets no band.
    QTest::newRow("pressure and a type without unit")
        << 3 << true << 12.0 << true << 1.5 << QList<int>{3, 7, 3} << QList<double>{12.5, 99.0, 1.2}
        << QStringList{"1.2 bar", "99.0", "12.5 bar"} << "B-R";
}

void TestRecordsModel::recordRows()
{
    QFETCH(int, pointType);
    QFETCH(bool, maxUsed);
    QFETCH(double, maxLimit);
    QFETCH(bool, minUsed);
    QFETCH(double, minLimit);
    QFETCH(QList<int>, types);
    QFETCH(QList<double>, values);
    QFETCH(QStringList, texts);
    QFETCH(QString, bands);

    FixtureDb fx;
    fx.addSystem(RecordsKit::system(kSerial, 1));
    RecordsKit::addPoint(fx, {.serial = kSerial, .number = 1, .type = pointType, .minLimit = minLimit, .maxLimit = maxLimit,
                              .minUsed = minUsed, .maxUsed = maxUsed},
                         types, values);
    DBConnection db;
    db.open(fx.path());
    RecordsModel model(db, QLocale::c());
    model.openPointCursor();
    model.choosePoint(0);

    QCOMPARE(model.rowCount(), int(values.size()));
    QStringList shown;
    for (int r = 0; r < model.rowCount(); ++r)
        shown << model.readingText(r);
    QCOMPARE(shown, texts);
    QCOMPARE(bandCodes(model.recordPoints(), model.rowCount()), bands);
    // Row r, counted newest first, is value n-1-r, counted oldest first. With four values, row 0
    // is values[3], running number 4, stamped recordTime(4). sensorType must be the point's type
    // on every row, even when the record's own type differs.
    for (int r = 0; r < model.rowCount(); ++r) {
        const RecordPoint &p = model.recordPoints()[std::size_t(r)];
        const qsizetype oldestFirst = values.size() - 1 - r;
        QCOMPARE(p.value, float(values[oldestFirst]));
        QCOMPARE(int(p.recordType), types[oldestFirst]);
        QCOMPARE(int(p.sensorType), pointType); // the point's type, for the graph
        QCOMPARE(p.outOfLimits, bands[r] != QLatin1Char('-'));
        QCOMPARE(p.time, NaiveDateTime::toSeconds(RecordsKit::recordTime(oldestFirst + 1)));
    }
}

// The Greek locale gives comma decimals. The bound texts add the unit to the limit text. An unused
// limit leaves both texts empty, a door leaves all four empty even when marked used, and type 7
// has no unit.
void TestRecordsModel::limitTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("maxUsed");
    QTest::addColumn<double>("maxLimit");
    QTest::addColumn<bool>("minUsed");
    QTest::addColumn<double>("minLimit");
    QTest::addColumn<QString>("maxBound");
    QTest::addColumn<QString>("minBound");
    QTest::addColumn<QString>("maxText");
    QTest::addColumn<QString>("minText");

    QTest::newRow("temperature 8 and 2") << 0 << true << 8.0 << true << 2.0 << "8,0°C" << "2,0°C" << "8,0" << "2,0";
    QTest::newRow("maximum unused, minimum used") << 0 << false << 8.0 << true << -2.5 << "" << "-2,5°C" << "" << "-2,5";
    QTest::newRow("door with both limits marked used") << 2 << true << 1.0 << true << 0.0 << "" << "" << "" << "";
    QTest::newRow("humidity") << 1 << true << 70.0 << false << 30.0 << "70,0 %RH" << "" << "70,0" << "";
    QTest::newRow("mbar") << 4 << true << 1050.0 << true << 950.0 << "1050,0 mbar" << "950,0 mbar" << "1050,0" << "950,0";
    QTest::newRow("type without a unit") << 7 << true << 12.0 << false << 0.0 << "12,0" << "" << "12,0" << "";
}

void TestRecordsModel::limitTexts()
{
    QFETCH(int, type);
    QFETCH(bool, maxUsed);
    QFETCH(double, maxLimit);
    QFETCH(bool, minUsed);
    QFETCH(double, minLimit);
    QFETCH(QString, maxBound);
    QFETCH(QString, minBound);
    QFETCH(QString, maxText);
    QFETCH(QString, minText);

    FixtureDb fx;
    fx.addSystem(RecordsKit::system(kSerial, 1));
    // With no records, addPoint still sets recordBytes to 8 (8 times max(1, 0)), so the point is
    // listed and choosePoint(0) finds it.
    RecordsKit::addPoint(fx, {.serial = kSerial, .number = 1, .type = type, .minLimit = minLimit, .maxLimit = maxLimit,
                              .minUsed = minUsed, .maxUsed = maxUsed},
                         {}, {});
    DBConnection db;
    db.open(fx.path());
    RecordsModel model(db, QLocale(QLocale::Greek, QLocale::Greece));
    model.openPointCursor();
    model.choosePoint(0);
    QCOMPARE(model.limitTexts().maxBound, maxBound);
    QCOMPARE(model.limitTexts().minBound, minBound);
    QCOMPARE(model.limitTexts().maxLimitText, maxText);
    QCOMPARE(model.limitTexts().minLimitText, minText);
}

// ListDateText shows dd/MM/yyyy - HH:mm and drops the seconds (14:07:59 shows as 14:07). The rows
// include a wall-clock time that a local-time conversion could shift on the night summer time
// starts, and dates at and before 1970, which must all keep their written digits.
void TestRecordsModel::dateTexts_data()
{
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<QString>("text");

    QTest::newRow("afternoon") << NaiveDateTime::make(2007, 1, 5, 14, 7, 59) << "05/01/2007 - 14:07";
    QTest::newRow("leap day, last minute") << NaiveDateTime::make(2000, 2, 29, 23, 59) << "29/02/2000 - 23:59";
    QTest::newRow("spring-forward night") << NaiveDateTime::make(2021, 3, 28, 3, 30) << "28/03/2021 - 03:30";
    QTest::newRow("the zero date of the data") << NaiveDateTime::make(1899, 12, 30) << "30/12/1899 - 00:00";
    QTest::newRow("the minute before 1970") << NaiveDateTime::make(1969, 12, 31, 23, 59) << "31/12/1969 - 23:59";
}

void TestRecordsModel::dateTexts()
{
    QFETCH(QDateTime, at);
    QFETCH(QString, text);
    QCOMPARE(ListDateText(NaiveDateTime::toSeconds(at)), text);
}

// Six records of point 1 are mixed with records of point 2 and of SV-02. Only point 1's records
// come back, newest first by running number; 2.5 is expected before 2.0, matching the reversed
// client-side sort that provides the reference.
void TestRecordsModel::newestFirstByRunningNumber()
{
    FixtureDb fx;
    fx.addSystem(RecordsKit::system(kSerial, 1));
    fx.addSystem(RecordsKit::system(QStringLiteral("SV-02"), 2));
    // Any non-zero counter lists the point. Six rows come back even though 40 bytes would be five
    // records in RecordsKit's 8-byte sizing.
    fx.addSensor({.serial = kSerial, .number = 1, .recordBytes = 40});
    // Written in another order than their running numbers, between records of other points; two
    // share a running number, as after a unit's counter was reset.
    const QList<std::tuple<QString, int, qint64, double>> rows = {
        {kSerial, 1, 3, 3.0}, {kSerial, 2, 1, 90.0}, {kSerial, 1, 1, 1.0}, {QStringLiteral("SV-02"), 1, 2, 80.0},
        {kSerial, 1, 5, 5.0}, {kSerial, 1, 2, 2.0}, {kSerial, 1, 4, 4.0}, {kSerial, 1, 2, 2.5}};
    for (const auto &[serial, point, sn, value] : rows)
        fx.addRecord(serial, point, RecordsKit::recordTime(sn), value, 0, sn);

    DBConnection db;
    db.open(fx.path());
    RecordsModel model(db, QLocale::c());
    model.openPointCursor();
    model.choosePoint(0);
    QList<float> values;
    for (const RecordPoint &p : model.recordPoints())
        values << p.value;

    // The same rows as the result set sorted by running number on the client and walked backwards.
    const RecordSet reference = db.read(
        QStringLiteral("SELECT Rec_SyI_Serialnumber, Rec_SeI_Sensornumber, Rec_Datetime, Rec_Value, Rec_Sensortype, "
                       "Rec_SensRecSN FROM Records WHERE Rec_SyI_Serialnumber=? AND Rec_SeI_Sensornumber=?"),
        {kSerial, 1}, {QStringLiteral("Rec_SensRecSN")});
    QList<float> expected;
    // Counting down with r-- > 0 visits rowCount-1 down to 0 without unsigned wrap-around, and
    // does nothing on an empty set.
    for (std::size_t r = reference.rowCount(); r-- > 0;)
        expected << reference.value(r, 3).toFloat();
    QCOMPARE(values, expected);
    QCOMPARE(values, (QList<float>{5, 4, 3, 2.5, 2, 1}));
    // Row 0 is running number 5, stamped 14:00 plus 5 minutes; row 5 is running number 1, stamped
    // 14:01.
    QCOMPARE(model.dateText(0), QStringLiteral("05/01/2007 - 14:05"));
    QCOMPARE(model.dateText(5), QStringLiteral("05/01/2007 - 14:01"));
}

// Point 1 has readings 4.0 and 9.0; point 2's counter lists it, but the table has no rows for it.
// Choosing point 2 shows zero rows, yet recordPoints keeps point 1's two entries in the same
// storage, newest (9.0) first. limitTexts switch to point 2: its maximum is unused, so empty, and
// its minimum of 30 for type 1 reads "30.0 %RH" in the C locale.
void TestRecordsModel::pointWithoutRecordsKeepsRecordPoints()
{
    FixtureDb fx;
    fx.addSystem(RecordsKit::system(kSerial, 1));
    RecordsKit::addPoint(fx, {.serial = kSerial, .number = 1, .maxLimit = 8, .maxUsed = true}, {}, {4.0, 9.0});
    // Its counters say it has records, but none are left in the table.
    fx.addSensor({.serial = kSerial, .number = 2, .type = 1, .minLimit = 30, .minUsed = true, .recordBytes = 8});
    DBConnection db;
    db.open(fx.path());
    RecordsModel model(db, QLocale::c());
    model.openPointCursor();
    model.choosePoint(0);
    // Only the address is kept, to check afterwards that the same storage is still in use.
    const RecordPoint *kept = model.recordPoints().data();

    model.choosePoint(1);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.recordPoints().size(), std::size_t(2));
    QCOMPARE(model.recordPoints().data(), kept);
    QCOMPARE(model.recordPoints()[0].value, 9.0f);
    // The labels are the chosen point's.
    QCOMPARE(model.limitTexts().maxBound, QString());
    QCOMPARE(model.limitTexts().minBound, QStringLiteral("30.0 %RH"));
}

// The tables are renamed through the fixture while db still has the file open. Once Records is
// gone, choosePoint(1) throws DbError; the grid and limit texts are then empty, while recordPoints
// keeps point 0's two entries. Once Sensors_Info is gone, openPointCursor throws and leaves no
// points listed.
void TestRecordsModel::failures()
{
    FixtureDb fx;
    fx.addSystem(RecordsKit::system(kSerial, 1));
    RecordsKit::addPoint(fx, {.serial = kSerial, .number = 1, .maxLimit = 8, .maxUsed = true}, {}, {4.0, 9.0});
    RecordsKit::addPoint(fx, {.serial = kSerial, .number = 2, .maxLimit = 8, .maxUsed = true}, {}, {5.0});
    DBConnection db;
    db.open(fx.path());
    RecordsModel model(db, QLocale::c());
    model.openPointCursor();
    model.choosePoint(0);

    fx.exec(QStringLiteral("ALTER TABLE Records RENAME TO Records_Old"));
    QVERIFY_THROWS_EXCEPTION(DbError, model.choosePoint(1));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.limitTexts().maxBound, QString());
    QCOMPARE(model.recordPoints().size(), std::size_t(2));

    fx.exec(QStringLiteral("ALTER TABLE Sensors_Info RENAME TO Sensors_Old"));
    QVERIFY_THROWS_EXCEPTION(DbError, model.openPointCursor());
    QCOMPARE(model.pointCount(), 0);
}

// Runs the tests under a QCoreApplication, with no GUI application object.
QTEST_GUILESS_MAIN(TestRecordsModel)
#include "TestRecordsModel.moc"
