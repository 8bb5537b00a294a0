// The records window choosing a point with a million records, from the choice to the grid painted,
// against a bare prepared-statement read of the same rows in the same run. Prints both times, the
// ratio and the memory the window keeps per record.
//
//   bench_records_window [RECORDS]   (default 1000000; other points' records are interleaved)
#include "DBConnection.h"
#include "FakePeerNavigation.h"
#include "Recordsfrm.h"
#include "SchemaFile.h"
#include "SqlCipherEngine.h"

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {

// The statement the window reads a point's records with.
const char kRecordsSql[] = "SELECT Rec_Datetime, Rec_Value, Rec_Sensortype FROM Records WHERE Rec_SyI_Serialnumber=? AND "
                           "Rec_SeI_Sensornumber=? ORDER BY Rec_SensRecSN DESC";
const char kBigSerial[] = "SV-000001";

// SQLITE_OK, SQLITE_DONE and SQLITE_ROW are the normal results of prepare and step. Any other code
// prints the connection's message and exits with 1.
void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "database: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// Creates three systems and four points. SV-000000 point 1 gets 10 records, and the big point's
// records are written in between records of two other points.
void createDatabase(const QString &path, int records)
{
    SchemaFile::createDatabase(path);
    SqlCipherEngine e(path, DBConnection::databasePassword());
    e.executeScript(QStringLiteral(
        "PRAGMA synchronous=OFF; BEGIN;"
        "INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname) VALUES ('SV-000000', 1, 'Μικρό');"
        "INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname) VALUES ('SV-000001', 2, 'Μεγάλο');"
        "INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname) VALUES ('SV-000002', 3, 'Άλλο');"
        "INSERT INTO Sensors_Info (SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensortype, SeI_Maxlimit, SeI_Minlimit, "
        "  SeI_Maxlimitused, SeI_Minlimitused, SeI_RecordsTable_Pagebyteswritten) VALUES "
        "  ('SV-000000', 1, 0, 8, 2, -1, -1, 8), ('SV-000001', 1, 0, 8, 2, -1, -1, 8), ('SV-000001', 2, 1, 70, 30, -1, -1, 8),"
        "  ('SV-000002', 1, 0, 8, 2, -1, -1, 8);"));
    // One prepared insert is reused on the engine's raw handle, reset and rebound for each row,
    // instead of a separate execute call for each of the million-plus rows.
    sqlite3 *db = e.handle();
    sqlite3_stmt *ins = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO Records VALUES (?,?,?,?,?,?)", -1, &ins, nullptr), db);
    auto insert = [&](const char *serial, int point, std::int64_t minute, double value, int type, std::int64_t sn) {
        const std::int64_t t = 1577836800 + minute * 60; // from 2020-01-01, as naive seconds
        // Formatting in UTC writes the offset-free seconds unchanged, with no shift by the local
        // time zone.
        const QByteArray when = QDateTime::fromSecsSinceEpoch(t, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
        sqlite3_reset(ins);
        sqlite3_bind_text(ins, 1, serial, -1, SQLITE_STATIC);
        sqlite3_bind_int(ins, 2, point);
        // SQLITE_TRANSIENT copies the text, because when is destroyed at the end of the lambda
        // while the binding stays on the statement. The serials are string literals, so STATIC is
        // enough for them.
        sqlite3_bind_text(ins, 3, when.constData(), int(when.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(ins, 4, value);
        sqlite3_bind_int(ins, 5, type);
        sqlite3_bind_int64(ins, 6, sn);
        check(sqlite3_step(ins), db);
    };
    for (int i = 0; i < 10; ++i)
        insert("SV-000000", 1, i, 5.0, 0, i + 1);
    // The other points' records interleave with the big point's in the file, as the Server writes them.
    for (int i = 0; i < records; ++i) {
        // The big point gets minute 2·i. Every i with i % 4 == 0 adds a point 2 record and every i
        // with i % 4 == 2 adds a SV-000002 record. For 1,000,000 that makes 250,000 each, which
        // gives the printed records/2 + 10.
        insert(kBigSerial, 1, 2 * i, 1.0 + (i % 90) * 0.1, 0, i + 1);
        if (i % 4 == 0)
            insert(kBigSerial, 2, 2 * i, 50.0, 1, i / 4 + 1);
        if (i % 4 == 2)
            insert("SV-000002", 1, 2 * i, 4.0, 0, i / 4 + 1);
    }
    sqlite3_finalize(ins);
    e.executeScript(QStringLiteral("COMMIT;"));
}

// The reference: prepare, bind, step and read every column of every row; nothing kept.
double bareRead(sqlite3 *db, std::size_t &rowsOut)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(db, kRecordsSql, -1, &st, nullptr), db);
    sqlite3_bind_text(st, 1, kBigSerial, -1, SQLITE_STATIC);
    sqlite3_bind_int(st, 2, 1);
    std::size_t rows = 0;
    double sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        sum += sqlite3_column_bytes(st, 0) + (sqlite3_column_text(st, 0) ? 1 : 0);
        sum += sqlite3_column_double(st, 1);
        sum += sqlite3_column_int(st, 2);
        ++rows;
    }
    sqlite3_finalize(st);
    rowsOut = rows;
    // Every summed value is non-negative, so nothing is printed. Using sum keeps the column reads
    // from being optimized away.
    if (sum < 0)
        std::puts("");
    return double(t.nsecsElapsed()) / 1e6;
}

// Counts arena bytes in use plus mmapped blocks, so large allocations that bypass the arenas are
// counted too.
std::size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    // Forces the offscreen platform unless the caller chose one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("records.db"));
    QElapsedTimer build;
    build.start();
    createDatabase(path, records);
    std::printf("database: %d records of the point, %d of other points, built in %.1f s\n", records, records / 2 + 10,
                double(build.elapsed()) / 1000.0);

    DBConnection db;
    db.open(path);
    SqlCipherEngine bare(path, DBConnection::databasePassword());
    FakePeerNavigation navigation;
    // Form_Load must run before the chooser is used.
    Recordsfrm window(db, navigation);
    window.Form_Load(); // shows the small point of line 0
    // The point chooser is found by its object name, and it is dereferenced below without a check.
    auto *select = window.findChild<QComboBox *>(QStringLiteral("SensorSelect"));
    // The loop checks the window's row count for this line against the bare read of SV-000001
    // point 1.
    const int bigLine = 1;

    std::vector<double> bareTimes, windowTimes, paintTimes, smallTimes;
    std::size_t bareRows = 0;
    double bytesPerRecord = 0;
    for (int run = 0; run < 5; ++run) {
        bareTimes.push_back(bareRead(bare.handle(), bareRows));

        QElapsedTimer small;
        small.start();
        select->setCurrentIndex(0);
        emit select->activated(0);
        smallTimes.push_back(double(small.nsecsElapsed()) / 1e6);
        // The heap is measured after the small point is shown, so the growth is what the big point
        // adds.
        const std::size_t before = heapInUse();
        QElapsedTimer t;
        t.start();
        select->setCurrentIndex(bigLine);
        emit select->activated(bigLine);
        // chosen is the time to handle the choice. grab() then forces a paint, so the paint time
        // is the total minus chosen.
        const double chosen = double(t.nsecsElapsed()) / 1e6;
        const QPixmap shot = window.grab();
        windowTimes.push_back(double(t.nsecsElapsed()) / 1e6);
        paintTimes.push_back(windowTimes.back() - chosen);
        // For example, 24,000,000 bytes of growth over 1,000,000 rows gives 24 bytes per record.
        bytesPerRecord = double(heapInUse() - before) / double(window.recordsModel().rowCount());
        // A null grab or a row count other than the bare read's stops the run with exit status 1,
        // before any times are printed.
        if (shot.isNull() || std::size_t(window.recordsModel().rowCount()) != bareRows) {
            std::fprintf(stderr, "the window shows %d rows, the bare read found %zu\n", window.recordsModel().rowCount(), bareRows);
            return 1;
        }
    }
    const double ref = median(bareTimes), shown = median(windowTimes);
    std::printf("bare prepared-statement read:          %8.1f ms (%zu rows)\n", ref, bareRows);
    std::printf("choice to grid painted (window):       %8.1f ms\n", shown);
    std::printf("  of which the paint (grab):           %8.1f ms\n", median(paintTimes));
    std::printf("choosing a point of 10 records:        %8.1f ms (the window's own cost)\n", median(smallTimes));
    std::printf("ratio window/bare: %.2f (goal <= 1.30)\n", shown / ref);
    std::printf("memory kept per record: %.1f bytes (goal <= 32; a RecordPoint is %zu)\n", bytesPerRecord, sizeof(RecordPoint));
    return 0;
}
