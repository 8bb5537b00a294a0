// The new-messages view of 100 systems with 50 messages each (and a fault on every tenth system):
// building its text against bare prepared-statement loops over the same rows (systems, message
// rows, point and network names, faults), in the same run. Prints the medians and the ratio, and
// the time of the whole button press in the window (build, text box filled, painted).
#include "DBConnection.h"
#include "MessagesView.h"
#include "Msgsfrm.h"
#include "FakePeerNavigation.h"
#include "SchemaFile.h"
#include "SqlCipherEngine.h"

// Must come before the header, which declares the keyed-database entry points only when this is
// defined.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <QApplication>
#include <QPixmap>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int kSystems = 100;
constexpr int kPoints = 4;
// Message m goes to point 1 + m % 4, so each of the four points gets 10 of the 40.
constexpr int kSensorMessages = 40; // per system, spread over its points
constexpr int kPowerMessages = 10;  // per system
constexpr int kRuns = 11;

// Zero-pads to six digits, so system 7 becomes "SV-000007".
QString serialOf(int s)
{
    return QStringLiteral("SV-%1").arg(s, 6, 10, QLatin1Char('0'));
}

// Each system gets four points, four power rows, 50 messages with recipients 1, one archived
// message with recipients 0, and a fault when its number is a multiple of 10. Everything happens
// in one transaction.
void createDatabase(const QString &path)
{
    SchemaFile::createDatabase(path);
    SqlCipherEngine e(path, DBConnection::databasePassword());
    e.executeScript(QStringLiteral("PRAGMA synchronous=OFF; BEGIN;"));
    const QDateTime start(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC);
    for (int s = 1; s <= kSystems; ++s) {
        const QString serial = serialOf(s);
        e.execute(QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname, SyI_Used) "
                                 "VALUES (?,?,?,?)"),
                  {serial, s, QStringLiteral("Ψυκτικός θάλαμος %1").arg(s), -1});
        // Sensor types 1 to 4 come from p % 5.
        for (int p = 1; p <= kPoints; ++p)
            e.execute(QStringLiteral("INSERT INTO Sensors_Info (SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensorname, "
                                     "SeI_Sensortype, SeI_Used) VALUES (?,?,?,?,?)"),
                      {serial, p, QStringLiteral("Ράφι %1").arg(p), p % 5, 1});
        // Only power number 2 has a name; the others are bound an empty QString.
        for (int k = 1; k <= 4; ++k)
            e.execute(QStringLiteral("INSERT INTO Powermonitoring_Info VALUES (?,?,?,?)"),
                      {serial, k, k == 2 ? QStringLiteral("Δίκτυο ΔΕΗ") : QString(), 1});
        // Every fifth message (m % 5 == 0) gets an invalid QVariant instead of a time, 8 of the
        // 40. Event types alternate with m, and the counter is m×37.
        for (int m = 1; m <= kSensorMessages; ++m)
            e.execute(QStringLiteral("INSERT INTO Sensors_Events (SeE_SyI_Serialnumber, SeE_Sensornumber, SeE_Eventnumber, "
                                     "SeE_Eventtype, SeE_Recordedvalue, SeE_Recordeddatetime, SeE_Recipients, "
                                     "SeE_BeforeCounter) VALUES (?,?,?,?,?,?,?,?)"),
                      {serial, 1 + m % kPoints, m, m % 2, 4.0 + m * 0.1,
                       m % 5 ? QVariant(start.addSecs(m * 60)) : QVariant(), 1, m * 37});
        // Odd m gets condition 1; even m gets 32 | (m % 4), so m = 2 gives 34 and m = 4 gives 32.
        for (int m = 1; m <= kPowerMessages; ++m)
            e.execute(QStringLiteral("INSERT INTO Powermonitoring_Events (PmE_SyI_Serialnumber, PmE_Eventnumber, "
                                     "PmE_Eventpowercondition, PmE_Recordeddatetime, PmE_Recipients, PmE_BeforeCounter) "
                                     "VALUES (?,?,?,?,?,?)"),
                      {serial, m, m % 2 ? 1 : (32 | (m % 4)), start.addSecs(m * 90), 1, 0});
        // Archived rows the new view must pass over.
        e.execute(QStringLiteral("INSERT INTO Sensors_Events (SeE_SyI_Serialnumber, SeE_Sensornumber, SeE_Eventnumber, "
                                 "SeE_Recipients) VALUES (?,?,?,?)"),
                  {serial, 1, 1000, 0});
        // Systems 10, 20, …, 100 get a fault, ten in all.
        if (s % 10 == 0)
            e.execute(QStringLiteral("INSERT INTO Systems_Faults (SyF_SyI_Serialnumber, SyF_Faulttype, SyF_Faultinfo) VALUES (?,?,?)"),
                      {serial, 0, QStringLiteral("3")});
    }
    e.executeScript(QStringLiteral("COMMIT;"));
}

// Steps a statement bound to a serial and reads every column of every row.
double step(sqlite3 *db, sqlite3_stmt *st, const QByteArray &serial)
{
    // The reset lets one prepared statement run again for every serial. An empty serial leaves the
    // previous binding in place.
    sqlite3_reset(st);
    if (!serial.isEmpty())
        sqlite3_bind_text(st, 1, serial.constData(), -1, SQLITE_STATIC);
    double sum = 0;
    // Text columns add their byte length and all others their value as a double, so every column
    // of every row is read.
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sum += sqlite3_column_type(st, c) == SQLITE_TEXT ? sqlite3_column_bytes(st, c) : sqlite3_column_double(st, c);
    }
    (void)db;
    return sum;
}

// The rows the view is made of, read with no more than a loop per query.
double bareReads(sqlite3 *db)
{
    // Recipients <> 0 passes over the archived row each system has.
    static const char *const perSystem[] = {
        "SELECT SeE_Sensornumber, SeE_Eventtype, SeE_Recordedvalue, SeE_Recordeddatetime, SeE_BeforeCounter "
        "FROM Sensors_Events WHERE SeE_SyI_Serialnumber=? AND SeE_Recipients<>0 ORDER BY SeE_Sensornumber, SeE_Eventnumber",
        "SELECT PmE_Eventpowercondition, PmE_Recordeddatetime, PmE_BeforeCounter FROM Powermonitoring_Events "
        "WHERE PmE_SyI_Serialnumber=? AND PmE_Recipients<>0 ORDER BY PmE_Eventnumber",
        "SELECT SeI_Sensornumber, SeI_Sensorname, SeI_Sensortype FROM Sensors_Info WHERE SeI_SyI_Serialnumber=?",
        "SELECT PmI_Powernumber, PmI_Powername FROM Powermonitoring_Info WHERE PmI_SyI_Serialnumber=? "
        "AND PmI_Powernumber BETWEEN 2 AND 4",
        "SELECT SyF_Faulttype, SyF_Faultinfo FROM Systems_Faults WHERE SyF_SyI_Serialnumber=?"};
    QElapsedTimer t;
    t.start();
    std::vector<sqlite3_stmt *> statements;
    for (const char *sql : perSystem) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        statements.push_back(st);
    }
    sqlite3_stmt *systems = nullptr;
    // Every system was inserted with SyI_Used −1, so all 100 pass the filter.
    sqlite3_prepare_v2(db, "SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname FROM Systems_Info WHERE SyI_Used<>0 "
                           "ORDER BY SyI_Locationnumber", -1, &systems, nullptr);
    double sum = 0;
    std::vector<QByteArray> serials;
    while (sqlite3_step(systems) == SQLITE_ROW) {
        // The serial text is copied because the column pointer is valid only until the next step
        // of that statement.
        serials.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(systems, 0)));
        sum += sqlite3_column_int(systems, 1) + sqlite3_column_bytes(systems, 2);
    }
    for (const QByteArray &serial : serials) {
        // 100 serials × 5 statements, 500 loops per call.
        for (sqlite3_stmt *st : statements)
            sum += step(db, st, serial);
    }
    sqlite3_finalize(systems);
    for (sqlite3_stmt *st : statements)
        sqlite3_finalize(st);
    // Printing only on a negative sum keeps the sum live, so the reads cannot be optimized away.
    if (sum < 0)
        std::puts("");
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

void quietPlatform(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Drops only the offscreen platform's size-hint messages; warnings are prefixed.
    if (!message.contains(QLatin1String("propagateSizeHints")))
        std::fprintf(stderr, "%s%s\n", type == QtWarningMsg ? "warning: " : "", qPrintable(message));
}

double median(std::vector<double> v)
{
    // Sorts a copy and returns the element at size/2, the sixth of 11 runs.
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char *argv[])
{
    // Must be set before QApplication exists, since the platform is chosen at its construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietPlatform);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("messages.db"));
    createDatabase(path);
    std::printf("database: %d systems x %d messages (%d of points, %d of power), a fault on every tenth system\n", kSystems,
                kSensorMessages + kPowerMessages, kSensorMessages, kPowerMessages);

    DBConnection db;
    db.open(path);
    SqlCipherEngine bare(path, DBConnection::databasePassword());
    FakePeerNavigation nav;
    Msgsfrm window(db, nav);
    // Loaded once, outside every timed span.
    window.Form_Load();
    std::vector<double> refTimes, viewTimes, windowTimes;
    qsizetype length = 0;
    for (int run = 0; run < kRuns; ++run) {
        refTimes.push_back(bareReads(bare.handle()));
        QElapsedTimer t;
        t.start();
        // Times the new-messages build alone, without the window, for the view/bare ratio.
        const MessagesView view = BuildMessagesView(db, MessageKind::New);
        viewTimes.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        length = view.text.size();
        // The window: the archive, then the new view built again and painted.
        window.Command5_Click();
        QElapsedTimer w;
        w.start();
        // Times the press itself, including filling the text box, then an offscreen grab that
        // forces the paint.
        window.Command4_Click();
        const QPixmap painted = window.grab();
        windowTimes.push_back(static_cast<double>(w.nsecsElapsed()) / 1e6);
        // A null grab zeroes the length, which turns the exit status into a failure.
        if (painted.isNull())
            length = 0;
    }
    const double ref = median(refTimes), built = median(viewTimes);
    std::printf("bare reads of the same rows:  %8.2f ms\n", ref);
    std::printf("new-messages view built:      %8.2f ms (%lld characters)\n", built, static_cast<long long>(length));
    std::printf("ratio view/bare: %.2f\n", built / ref);
    std::printf("new view in the window, built, shown and painted: %8.2f ms (ratio to bare %.2f)\n", median(windowTimes),
                median(windowTimes) / ref);
    // The status rests on the last run: a non-empty view and a painted window.
    return length > 0 ? 0 : 1;
}
