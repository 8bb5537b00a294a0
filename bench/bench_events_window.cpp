// The event log window on a source with 100,000 events: from choosing the source to the grid
// painted (an offscreen grab), against a bare prepared-statement loop over the same rows, in the
// same run. A point's log and a power log whose every row needs a taller row are both measured.
// Prints the medians and the ratios (goal <= 1.5).
#include "Controls.h"
#include "DBConnection.h"
#include "EventLog.h"
#include "Eventsfrm.h"
#include "FakePeerNavigation.h"
#include "SchemaFile.h"
#include "SqlCipherEngine.h"

// Must come before the header, because the header only reads it when included; it enables the
// header's declarations for keyed databases, which the engine opens with the database password.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// The count of point events and, separately, of power events; the other point gets a quarter as
// many (25,000), so the table holds 225,000 rows in all.
constexpr int kEvents = 100'000;
// An odd count makes median() return a real sample: with 11 runs it is the sixth smallest, index
// 5.
constexpr int kRuns = 11;
// One serial is shared by the builder, the bare loop and EventLog::read, so all three read the
// same system's rows.
const QString kSerial = QStringLiteral("SV-000001");
// The statement the window reads a log with.
const char kLogSql[] = "SELECT Event_SystemEventSN, Event_Datetime, Event_Condition, Event_SeI_Sensortype, Event_Value "
                       "FROM Events WHERE Event_SyI_Serialnumber=? AND Event_EventSource=? ORDER BY Event_SystemEventSN";

// Builds one system with one point and three power inputs, then its events, all inside a single
// transaction so the build pays one commit rather than one per row.
void createDatabase(const QString &path)
{
    // The schema file creates the tables; the engine then fills them through the same file with
    // the application's password.
    SchemaFile::createDatabase(path);
    SqlCipherEngine e(path, DBConnection::databasePassword());
    e.executeScript(QStringLiteral("PRAGMA synchronous=OFF; BEGIN;"));
    e.execute(QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname, SyI_Used, "
                             "SyI_EventsTable_Pagebyteswritten) VALUES (?,?,?,?,?)"),
              {kSerial, 1, QStringLiteral("Ψυκτικός θάλαμος"), -1, 1000});
    e.execute(QStringLiteral("INSERT INTO Sensors_Info (SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensorname, SeI_Sensortype, "
                             "SeI_Used) VALUES (?,?,?,?,?)"),
              {kSerial, 1, QStringLiteral("Θάλαμος συντήρησης"), 0, 1});
    // Power inputs are numbered 2 to 4; their names are long enough that every power-log row needs
    // a taller row in the grid.
    for (int k = 2; k <= 4; ++k)
        e.execute(QStringLiteral("INSERT INTO Powermonitoring_Info VALUES (?,?,?,?)"),
                  {kSerial, k, QStringLiteral("Δίκτυο ΔΕΗ κτιρίου %1 ανατολικής πτέρυγας").arg(k), 1});
    const QString ins = QStringLiteral("INSERT INTO Events VALUES (?,?,?,?,?,?,?)");
    const QDateTime start(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    qint64 sn = 0;
    // Each step adds a point event at i×600 s, a power event one minute later and, when i is a
    // multiple of 4, an event of source 2 two minutes later. Sequence numbers follow insertion
    // order, so ORDER BY Event_SystemEventSN interleaves the sources as they were written.
    for (int i = 0; i < kEvents; ++i) {
        const QDateTime at = start.addSecs(qint64(i) * 600);
        // The point's readings in tenths, out of limits now and then; the power log reports three networks.
        e.execute(ins, {kSerial, ++sn, 1, at, i % 7 == 0 ? 1 : 0, 0, -5.0 + (i % 250) * 0.1});
        // Source 21 gets a condition that cycles through 48 to 63 with i % 16 (i = 5 gives 53).
        // The point's value above runs from -5.0 to 19.9, and its condition is 1 on every seventh
        // event.
        e.execute(ins, {kSerial, ++sn, 21, at.addSecs(60), 48 | (i % 16), 0, 0.0});
        if (i % 4 == 0) // another point's events interleave, as in the Server's table
            e.execute(ins, {kSerial, ++sn, 2, at.addSecs(120), 0, 1, 55.0});
    }
    e.executeScript(QStringLiteral("COMMIT;"));
}

// The reference: prepare, bind, step and finalize the window's statement, reading each column so
// no read can be skipped. The timing includes prepare and finalize. It returns milliseconds and
// writes the row count into rowsOut.
double bareLoop(sqlite3 *db, int source, int &rowsOut)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, kLogSql, -1, &st, nullptr);
    const QByteArray serial = kSerial.toUtf8();
    // SQLITE_STATIC is enough because serial lives until after sqlite3_finalize below.
    sqlite3_bind_text(st, 1, serial.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_int(st, 2, source);
    int rows = 0;
    double sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // The columns are summed so that their reads have an observable use.
        sum += static_cast<double>(sqlite3_column_int64(st, 0));
        sum += sqlite3_column_bytes(st, 1) + (sqlite3_column_text(st, 1) ? 1 : 0);
        sum += sqlite3_column_int(st, 2) + sqlite3_column_int(st, 3) + sqlite3_column_double(st, 4);
        ++rows;
    }
    sqlite3_finalize(st);
    rowsOut = rows;
    // Printing only on a negative sum keeps the sum live, so the optimizer cannot drop the loop.
    if (sum < 0)
        std::puts("");
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// The offscreen platform says for every window that it cannot pass size hints on; that is noise here.
void quietPlatform(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Only messages mentioning propagateSizeHints are dropped; everything else reaches stderr,
    // with warnings prefixed.
    if (!message.contains(QLatin1String("propagateSizeHints")))
        std::fprintf(stderr, "%s%s\n", type == QtWarningMsg ? "warning: " : "", qPrintable(message));
}

// Takes a copy, sorts it and returns the element at size/2. With an even count this is the upper
// of the two middle values.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char *argv[])
{
    // Set before QApplication is constructed, because the platform plugin is chosen at
    // construction. This overrides any platform the environment asked for.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietPlatform);
    QApplication app(argc, argv);
    // The temporary directory, and with it the database, is removed when main returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("events.db"));
    QElapsedTimer build;
    build.start();
    createDatabase(path);
    std::printf("database: %d events of a point, %d of the power inputs, %d of another point, built in %.1f s\n", kEvents,
                kEvents, kEvents / 4, build.elapsed() / 1000.0);

    // The window reads through DBConnection, while the bare loop uses its own engine connection to
    // the same file, so neither shares prepared statements with the other.
    DBConnection db;
    db.open(path);
    SqlCipherEngine bare(path, DBConnection::databasePassword());
    FakePeerNavigation nav;
    Eventsfrm window(db, nav);
    QElapsedTimer load;
    load.start();
    window.Form_Load();
    std::printf("window load (source list, then the first log painted): %.1f ms\n", static_cast<double>(load.nsecsElapsed()) / 1e6);
    // The loop below selects entries 0, 1 and 2 by index, so any other entry count means the
    // indexes would not map to the expected sources.
    if (Control<QComboBox>(window, "SensorSelect")->count() != 3) {
        std::printf("unexpected source list\n");
        return 1;
    }

    bool ok = true;
    // Each entry holds the list index, the event source it stands for (index 0 is source 1, index
    // 2 is source 21) and a label.
    for (const auto &[line, source, what] : {std::tuple{0, 1, "point log"}, std::tuple{2, 21, "power log (every row taller)"}}) {
        std::vector<double> refTimes, windowTimes, readTimes;
        int refRows = 0;
        int shown = 0;
        // Each run times three things separately: the bare loop, EventLog::read alone, and the
        // window path from selection to a grabbed image.
        for (int run = 0; run < kRuns; ++run) {
            refTimes.push_back(bareLoop(bare.handle(), source, refRows));
            QElapsedTimer r;
            r.start();
            const EventLog log = EventLog::read(db, kSerial, source);
            readTimes.push_back(static_cast<double>(r.nsecsElapsed()) / 1e6);
            QElapsedTimer t;
            t.start();
            Control<QComboBox>(window, "SensorSelect")->setCurrentIndex(line);
            window.SensorSelect_Click(line);
            // Pending events are flushed so that deferred layout and updates fall inside the timed
            // span before the grab forces a paint.
            QCoreApplication::processEvents();
            const QPixmap painted = window.grab();
            windowTimes.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
            // The row count is taken from the grid's model, and the last run's value is the one
            // compared with the bare count.
            shown = Control<QTableView>(window, "MSFlexGrid1")->model()->rowCount();
            if (painted.isNull())
                ok = false;
            // Another source in between, so that every run builds its grid anew.
            window.SensorSelect_Click(1);
        }
        const double ref = median(refTimes), win = median(windowTimes);
        std::printf("%s:\n", what);
        std::printf("  bare prepared-statement loop:          %8.1f ms (%d rows)\n", ref, refRows);
        std::printf("  the read alone (EventLog::read):        %8.1f ms\n", median(readTimes));
        std::printf("  choose source -> grid painted (window): %8.1f ms (%d rows)\n", win, shown);
        std::printf("  ratio window/bare: %.2f (goal <= 1.50)\n", win / ref);
        // A log passes only if the grid shows exactly the bare loop's rows and that count equals
        // kEvents. Sources 1 and 21 each have kEvents rows, and a null grab in any run has already
        // failed the check.
        ok = ok && shown == refRows && refRows == kEvents;
    }
    // The exit status is nonzero when either log failed a check.
    return ok ? 0 : 1;
}
