// The current status report of a large installation into a PDF file, against the plain database
// reads of the same rows in the same run. Prints both times, the ratio and the page count.
#include "DBConnection.h"
#include "FaultTexts.h"
#include "NaiveDateTime.h"
#include "PdfReport.h"
#include "QPrinterReportPrinter.h"
#include "SchemaFile.h"
#include "SqlCipherEngine.h"
#include "StatusReport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// 100 systems with 20 points and 4 inputs each.
constexpr int kSystems = 100;
constexpr int kPoints = 20;
constexpr int kInputs = 4;
// Three runs, with median() taking the middle one.
constexpr int kRuns = 3;

void createDatabase(const QString &path)
{
    SchemaFile::createDatabase(path);
    SqlCipherEngine e(path, DBConnection::databasePassword());
    e.executeScript(QStringLiteral("PRAGMA synchronous=OFF; BEGIN;"));
    // Every system's current condition row gets this same time.
    const QDateTime rtc = NaiveDateTime::make(2024, 5, 17, 9, 41);
    for (int s = 1; s <= kSystems; ++s) {
        const QString serial = QStringLiteral("SV-%1").arg(s, 6, 10, QLatin1Char('0'));
        // Location numbers run in reverse, with s = 1 → 100 and s = 100 → 1, so ordering by
        // location reverses serial order. Systems numbered by multiples of 3 get an empty name,
        // and the version alternates with s.
        e.execute(QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname, SyI_Softver, "
                                 "SyI_Used, SyI_Online) VALUES (?,?,?,?,?,?)"),
                  {serial, kSystems + 1 - s, s % 3 ? QStringLiteral("Ψυκτικός θάλαμος %1").arg(s) : QString(),
                   s % 2 ? QStringLiteral("1.22") : QStringLiteral("1.21"), -1, 1});
        // Each system gets s % 4 and s % 2 in its two condition columns.
        e.execute(QStringLiteral("INSERT INTO Systems_Current_Condition VALUES (?,?,?,?)"), {serial, s % 4, s % 2, rtc});
        for (int p = 1; p <= kPoints; ++p) {
            e.execute(QStringLiteral("INSERT INTO Sensors_Info (SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensorname, "
                                     "SeI_Sensortype, SeI_Used) VALUES (?,?,?,?,1)"),
                      {serial, p, p % 2 ? QStringLiteral("Σημείο %1").arg(p) : QString(), p % 5});
            e.execute(QStringLiteral("INSERT INTO Sensors_Current_Condition VALUES (?,?,?,?,?)"),
                      {serial, p, -20.0 + p * 1.37, p % 7 == 0 ? 1 : 0, p % 11 == 0 ? -1 : 0});
        }
        for (int k = 1; k <= kInputs; ++k) {
            // Only input 3 is named. Inputs 2 and 4 each get a 1 in one of the two condition
            // columns.
            e.execute(QStringLiteral("INSERT INTO Powermonitoring_Info VALUES (?,?,?,1)"),
                      {serial, k, k == 3 ? QStringLiteral("Κουζίνα") : QString()});
            e.execute(QStringLiteral("INSERT INTO Powermonitoring_Current_Condition VALUES (?,?,?,?)"),
                      {serial, k, k == 2 ? 1 : 0, k == 4 ? 1 : 0});
        }
        // Every tenth system, 10 systems in all, gets one fault row.
        if (s % 10 == 0)
            e.execute(QStringLiteral("INSERT INTO Systems_Faults (SyF_SyI_Serialnumber, SyF_Faulttype, SyF_Faultinfo) "
                                     "VALUES (?,0,'3')"),
                      {serial});
    }
    e.executeScript(QStringLiteral("COMMIT;"));
}

// The reference: the same statements for the same rows, every field read, nothing laid out.
double plainReads(DBConnection &db, std::size_t &rowsOut)
{
    QElapsedTimer t;
    t.start();
    std::size_t rows = 0;
    // The third argument names the sort column, as the sort list does in the read profile.
    RecordSet systems = db.read(QStringLiteral("SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname, SyI_Online, SyI_Used, "
                                               "SyI_Softver FROM Systems_Info WHERE SyI_Used<>0"),
                                {}, {QStringLiteral("SyI_Locationnumber")});
    for (systems.moveFirst(); !systems.eof(); systems.moveNext()) {
        ++rows;
        const QString serial = systems.field(QStringLiteral("SyI_Serialnumber")).toString();
        RecordSet cc = db.read(QStringLiteral("SELECT SyCC_SyI_Serialnumber, SyCC_Alarmcondition, SyCC_RelayBcondition, SyCC_Rtc "
                                              "FROM Systems_Current_Condition WHERE SyCC_SyI_Serialnumber=?"),
                               {serial});
        rows += cc.rowCount();
        RecordSet points = db.read(QStringLiteral("SELECT SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensortype, SeI_Sensorname, "
                                                  "SeI_Used FROM Sensors_Info WHERE SeI_SyI_Serialnumber=? AND SeI_Used=1"),
                                   {serial}, {QStringLiteral("SeI_Sensornumber")});
        for (points.moveFirst(); !points.eof(); points.moveNext()) {
            RecordSet v = db.read(QStringLiteral("SELECT SeCC_SyI_Serialnumber, SeCC_Sensornumber, SeCC_Currvalue, SeCC_Outofbounds, "
                                                 "SeCC_Notpowered FROM Sensors_Current_Condition "
                                                 "WHERE SeCC_SyI_Serialnumber=? AND SeCC_Sensornumber=?"),
                                  {serial, points.field(QStringLiteral("SeI_Sensornumber")).toInt()});
            rows += 1 + v.rowCount();
        }
        RecordSet inputs = db.read(QStringLiteral("SELECT PmI_SyI_Serialnumber, PmI_Powernumber, PmI_Powername, PmI_Used "
                                                  "FROM Powermonitoring_Info WHERE PmI_SyI_Serialnumber=? AND PmI_Used=1"),
                                   {serial}, {QStringLiteral("PmI_Powernumber")});
        for (inputs.moveFirst(); !inputs.eof(); inputs.moveNext()) {
            RecordSet v = db.read(QStringLiteral("SELECT PmCC_SyI_Serialnumber, PmCC_Powernumber, PmCC_Powerfault, PmCC_Powercondition "
                                                 "FROM Powermonitoring_Current_Condition "
                                                 "WHERE PmCC_SyI_Serialnumber=? AND PmCC_Powernumber=?"),
                                  {serial, inputs.field(QStringLiteral("PmI_Powernumber")).toInt()});
            rows += 1 + v.rowCount();
        }
        // Fault lines count as one row, whatever the number of lines.
        if (SystemHasFaults(db, serial))
            rows += static_cast<std::size_t>(SystemFaultLines(db, serial).size() > 0);
    }
    rowsOut = rows;
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// The report measured and laid out on the PDF printer but discarded: where the painting starts.
double layoutOnly(DBConnection &db, const QString &pdfPath)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    QElapsedTimer t;
    t.start();
    QPrinterReportPrinter report(printer);
    LayOutCurrentStatus(db, report);
    report.killDoc();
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
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("svdb.db"));
    const QString pdfPath = dir.filePath(QStringLiteral("status.pdf"));
    createDatabase(dbPath);

    DBConnection db;
    db.open(dbPath);
    std::vector<double> reads, reports, layouts;
    std::size_t rows = 0;
    int pages = 0;
    // The rows of this call are overwritten by the timed calls.
    plainReads(db, rows); // warm the file cache and the prepared statements for both
    for (int run = 0; run < kRuns; ++run) {
        reads.push_back(plainReads(db, rows));
        // A separate file name leaves the real report's PDF untouched.
        layouts.push_back(layoutOnly(db, dir.filePath(QStringLiteral("discarded.pdf"))));
        QElapsedTimer t;
        t.start();
        const PdfReportResult r = WriteReportPdf(pdfPath, ReportPrinter::Orientation::Portrait, QStringLiteral("bench"),
                                                 [&db](ReportPrinter &p) { LayOutCurrentStatus(db, p); });
        reports.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        // A failed report prints its error and ends with status 1, with no times printed.
        if (!r.ok) {
            std::fprintf(stderr, "report failed: %s\n", qPrintable(r.error));
            return 1;
        }
        // The page count and the file size printed below come from the last run.
        pages = r.pages;
    }
    const double read = median(reads), report = median(reports);
    std::printf("status report: %d systems x %d points x %d power inputs (%zu rows read)\n", kSystems, kPoints, kInputs, rows);
    std::printf("plain database reads: %9.1f ms (median of %d)\n", read, kRuns);
    std::printf("laid out, discarded:  %9.1f ms (median of %d)\n", median(layouts), kRuns);
    std::printf("report into PDF:      %9.1f ms (median of %d), %d pages, %lld bytes\n", report, kRuns, pages,
                static_cast<long long>(QFileInfo(pdfPath).size()));
    std::printf("ratio report / reads: %9.2f\n", report / read);
    return 0;
}
