// Reading the records of one point: the read profile against a bare prepared-statement loop
// on the same file, in the same run. Prints both times, the ratio and the memory per fetched row.
#include "DBConnection.h"
#include "NaiveDateTime.h"
#include "SchemaFile.h"
#include "SqlCipherEngine.h"

// Defined before sqlite3.h so that the header also declares the SQLCipher codec functions.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {
// There is no ORDER BY here. The read profile is given Rec_SensRecSN as its sort column, while the
// bare loop takes rows in the order SQLite returns them.
const QString kSql = QStringLiteral(
    "SELECT Rec_SyI_Serialnumber, Rec_SeI_Sensornumber, Rec_Datetime, Rec_Value, Rec_Sensortype, Rec_SensRecSN "
    "FROM Records WHERE Rec_SyI_Serialnumber=? AND Rec_SeI_Sensornumber=?");
const QString kSerial = QStringLiteral("SV-000001");

// Writes rows records of point 1, two minutes apart and numbered from 1. It then adds rows/10
// records of point 2, all inside one transaction with syncing off.
void createDatabase(const QString &path, int rows)
{
    SchemaFile::createDatabase(path);
    SqlCipherEngine e(path, DBConnection::databasePassword());
    e.executeScript(QStringLiteral("PRAGMA synchronous=OFF; BEGIN;"));
    const QString ins = QStringLiteral("INSERT INTO Records VALUES (?,?,?,?,?,?)");
    const QDateTime start = NaiveDateTime::make(2020, 1, 1);
    for (int i = 0; i < rows; ++i)
        e.execute(ins, {kSerial, 1, start.addSecs(qint64(i) * 120), 4.0 + (i % 100) * 0.1, 0, i + 1});
    // Another point's records interleave in the file, as they do in the Server's database.
    for (int i = 0; i < rows / 10; ++i)
        e.execute(ins, {kSerial, 2, start.addSecs(qint64(i) * 1200), 50.0, 1, i + 1});
    e.executeScript(QStringLiteral("COMMIT;"));
}

// The reference: what any reader must do at least — step and read every column.
double bareLoop(sqlite3 *db, std::size_t &rowsOut)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = kSql.toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    const QByteArray serial = kSerial.toUtf8();
    // SQLITE_STATIC is enough because serial outlives the statement, which is finalized before the
    // function returns.
    sqlite3_bind_text(st, 1, serial.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_int(st, 2, 1);
    std::size_t rows = 0;
    double sum = 0;
    // Each column is fetched in its own type, and the text columns are both sized and fetched as
    // text. Every row therefore costs the least a reader must pay.
    while (sqlite3_step(st) == SQLITE_ROW) {
        sum += sqlite3_column_bytes(st, 0);
        sum += sqlite3_column_int(st, 1);
        sum += sqlite3_column_bytes(st, 2) + (sqlite3_column_text(st, 2) ? 1 : 0);
        sum += sqlite3_column_double(st, 3);
        sum += sqlite3_column_int(st, 4);
        sum += static_cast<double>(sqlite3_column_int64(st, 5));
        ++rows;
    }
    sqlite3_finalize(st);
    rowsOut = rows;
    // Using sum keeps the column reads from being dropped as dead code. All bound values are
    // non-negative, so nothing is ever printed.
    if (sum < 0)
        std::puts("");
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The first argument sets the record count, with one million by default. A non-numeric
    // argument gives 0 through atoi.
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("records.db"));
    QElapsedTimer build;
    build.start();
    createDatabase(path, rows);
    std::printf("database: %d records of the point (+%d of another) built in %.1f s\n", rows, rows / 10,
                build.elapsed() / 1000.0);

    DBConnection db;
    db.open(path);
    // A separate engine on the same file supplies the raw sqlite3 handle for the reference loop.
    SqlCipherEngine bare(path, DBConnection::databasePassword());

    std::vector<double> refTimes, readTimes;
    std::size_t refRows = 0, readRows = 0;
    double bytesPerRow = 0;
    // Five rounds are run, and median() takes the third-fastest. The bare loop runs first in each
    // round.
    for (int run = 0; run < 5; ++run) {
        refTimes.push_back(bareLoop(bare.handle(), refRows));
        // Heap in use is arena bytes plus mmapped bytes. Because rs is still alive when the heap
        // is measured again, the growth divided by the row count is what the RecordSet keeps, for
        // example 48 MB over 1,000,000 rows → 48 bytes.
        const std::size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
        QElapsedTimer t;
        t.start();
        // Setting NOSORT passes an empty sort list, so only the fetch is timed.
        RecordSet rs = db.read(kSql, {kSerial, 1}, qEnvironmentVariableIsSet("NOSORT") ? QStringList() : QStringList{QStringLiteral("Rec_SensRecSN")});
        readTimes.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        readRows = rs.rowCount();
        bytesPerRow = static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd - before) / static_cast<double>(readRows);
    }
    const double ref = median(refTimes), read = median(readTimes);
    std::printf("bare prepared-statement loop: %8.1f ms (%zu rows)\n", ref, refRows);
    std::printf("read profile (fetch + sort):  %8.1f ms (%zu rows)\n", read, readRows);
    std::printf("ratio read/bare: %.2f (goal <= 1.30)\n", read / ref);
    std::printf("memory per fetched row: %.1f bytes (goal <= 64)\n", bytesPerRow);
    // Exits with 1 when the two readers disagree on the row count, so a script can tell.
    return readRows == refRows ? 0 : 1;
}
