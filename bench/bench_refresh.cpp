// One refresh of the real main window (offscreen) on 100 connected systems x 20 points x 4 power
// inputs, against one statement that reads the same point and power rows, in the same run.
// Prints both medians and the ratio; "changed" is a refresh after every reading has moved.
#include "DBConnection.h"
#include "Mainfrm.h"
#include "PeerWindowSwitcher.h"
#include "SchemaFile.h"
#include "SqlCipherEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// The reference query returns 100 × (20 + 4) = 2,400 rows.
constexpr int kSystems = 100;
constexpr int kPoints = 20;
constexpr int kInputs = 4;
// With 21 runs, median() takes index 10 of the sorted times.
constexpr int kRuns = 21;

// UNION ALL pads the power rows with zeros to the point rows' 15 columns. The four parameters
// select online systems and used points and inputs for each half.
const QString kReference = QStringLiteral(
    "SELECT SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensortype, SeI_Maxlimit, SeI_Minlimit, SeI_Maxlimitused, "
    "SeI_Minlimitused, SeI_Sensorname, SeCC_Sensornumber, SeCC_Currvalue, SeCC_Outofbounds, SeCC_Notpowered, "
    "SyI_Locationnumber, SyI_Systemname, SyI_Softver "
    "FROM Sensors_Info INNER JOIN Systems_Info ON SyI_Serialnumber=SeI_SyI_Serialnumber "
    "LEFT JOIN Sensors_Current_Condition ON SeCC_SyI_Serialnumber=SeI_SyI_Serialnumber "
    "AND SeCC_Sensornumber=SeI_Sensornumber WHERE SyI_Used<>0 AND SyI_Online=? AND SeI_Used=? "
    "UNION ALL "
    "SELECT PmI_SyI_Serialnumber, PmI_Powernumber, 0, 0, 0, 0, 0, PmI_Powername, PmCC_Powernumber, "
    "PmCC_Powercondition, PmCC_Powerfault, 0, SyI_Locationnumber, SyI_Systemname, SyI_Softver "
    "FROM Powermonitoring_Info INNER JOIN Systems_Info ON SyI_Serialnumber=PmI_SyI_Serialnumber "
    "LEFT JOIN Powermonitoring_Current_Condition ON PmCC_SyI_Serialnumber=PmI_SyI_Serialnumber "
    "AND PmCC_Powernumber=PmI_Powernumber WHERE SyI_Used<>0 AND SyI_Online=? AND PmI_Used=?");

// Every system is written with SyI_Used -1, which passes SyI_Used<>0, and with SyI_Online 1.
void createDatabase(const QString &path)
{
    SchemaFile::createDatabase(path);
    SqlCipherEngine e(path, DBConnection::databasePassword());
    e.executeScript(QStringLiteral("PRAGMA synchronous=OFF; BEGIN;"));
    for (int s = 1; s <= kSystems; ++s) {
        // The serial is zero-padded to six digits, for example s = 7 → SV-000007.
        const QString serial = QStringLiteral("SV-%1").arg(s, 6, 10, QLatin1Char('0'));
        e.execute(QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname, "
                                 "SyI_Softver, SyI_Used, SyI_Online) VALUES (?,?,?,?,?,?)"),
                  {serial, s, QStringLiteral("Ψυκτικός θάλαμος %1").arg(s), QStringLiteral("1.22"), -1, 1});
        e.execute(QStringLiteral("INSERT INTO Systems_Current_Condition VALUES (?,?,?,?)"),
                  {serial, 0, 0, QStringLiteral("2024-05-17 10:15:00")});
        for (int p = 1; p <= kPoints; ++p) {
            // Points whose number is a multiple of 3 get an empty name. The type is p % 5.
            e.execute(QStringLiteral("INSERT INTO Sensors_Info (SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensorname, "
                                     "SeI_Sensortype, SeI_Used, SeI_Minlimit, SeI_Maxlimit, SeI_Minlimitused, "
                                     "SeI_Maxlimitused) VALUES (?,?,?,?,?,?,?,?,?)"),
                      {serial, p, p % 3 ? QStringLiteral("Ράφι %1").arg(p) : QString(), p % 5, 1, -20.0, 8.0, -1, -1});
            // Points numbered by multiples of 7 and 11 get non-zero values in the last two
            // columns.
            e.execute(QStringLiteral("INSERT INTO Sensors_Current_Condition VALUES (?,?,?,?,?)"),
                      {serial, p, 2.5 + p * 0.3, p % 7 == 0 ? 1 : 0, p % 11 == 0 ? -1 : 0});
        }
        for (int k = 1; k <= kInputs; ++k) {
            // Only input 3 gets a name. Input 4 gets a 1 in the first flag column of its current
            // row.
            e.execute(QStringLiteral("INSERT INTO Powermonitoring_Info VALUES (?,?,?,?)"),
                      {serial, k, k == 3 ? QStringLiteral("Κουζίνα") : QString(), 1});
            e.execute(QStringLiteral("INSERT INTO Powermonitoring_Current_Condition VALUES (?,?,?,?)"),
                      {serial, k, k == 4 ? 1 : 0, 0});
        }
    }
    e.executeScript(QStringLiteral("COMMIT;"));
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double msOf(const QElapsedTimer &t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("svdb.db"));
    createDatabase(path);

    DBConnection db;
    db.open(path);
    // The switcher is created first because the window takes it in its constructor. The window is
    // then handed back to it.
    PeerWindowSwitcher navigation(db);
    Mainfrm window(db, navigation);
    navigation.setMainWindow(&window);
    QElapsedTimer first;
    first.start();
    window.show(); // the first refresh: every row and cell is created
    // The first refresh is timed once and kept out of the medians.
    const double firstMs = msOf(first);

    // A separate model on the same connection times the status read without the grid.
    MainStatusModel model(db);
    std::vector<double> query, modelOnly, steady, changed;
    std::size_t rows = 0;
    SqlCipherEngine writer(path, DBConnection::databasePassword());
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        // All four parameters are bound to 1.
        const RecordSet rs = db.read(kReference, {1, 1, 1, 1});
        query.push_back(msOf(t));
        rows = rs.rowCount();

        t.restart();
        const MainStatus status = model.read(0, {});
        modelOnly.push_back(msOf(t));

        t.restart();
        // Nothing has been written since the previous refresh, so this times a refresh where
        // nothing changed.
        window.refreshStatus();
        steady.push_back(msOf(t));

        // A separate connection adds 0.1 to every point's current value, so the next refresh sees
        // every point changed while power rows stay as they were.
        writer.execute(QStringLiteral("UPDATE Sensors_Current_Condition SET SeCC_Currvalue=SeCC_Currvalue+?"), {0.1});
        t.restart();
        window.refreshStatus();
        changed.push_back(msOf(t));
        // Delivers the events queued during this round before the next round starts.
        QCoreApplication::processEvents();
    }

    const double q = median(query);
    const double s = median(steady);
    const double c = median(changed);
    std::printf("database: %d systems x %d points x %d power inputs; reference query: %zu rows\n", kSystems, kPoints,
                kInputs, rows);
    std::printf("first refresh (creates the grid rows): %.2f ms\n", firstMs);
    std::printf("single query (median of %d):          %.2f ms\n", kRuns, q);
    std::printf("read model alone (median):             %.2f ms  ratio %.2f\n", median(modelOnly), median(modelOnly) / q);
    std::printf("refresh, nothing changed (median):     %.2f ms  ratio %.2f\n", s, s / q);
    std::printf("refresh, every reading moved (median): %.2f ms  ratio %.2f\n", c, c / q);
    return 0;
}
