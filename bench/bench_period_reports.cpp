// The records report of a point with 100,000 records in the period, and the event log report of a
// system's power inputs with 10,000 events (half of the 20,000 in the table), each into a PDF file
// as the command line writes them, against the plain read of the same rows in the same run. Prints
// the times, the ratios and the page counts.
#include "DBConnection.h"
#include "EventsReport.h"
#include "NaiveDateTime.h"
#include "PdfReport.h"
#include "RecordsModel.h"
#include "RecordsReport.h"
#include "SchemaFile.h"
#include "SqlCipherEngine.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Point 2 of kSerial gets this many rows in Records, one minute apart. The last one falls
// 6,000,000 s after the start, well inside the report period built in main.
constexpr int kRecords = 100000;
// Events alternate by the parity of i: odd i go to source 2 and even i to source 21. The event
// report of source 21 therefore reads 10,000 of these rows.
constexpr int kEvents = 20000;
// Each printed time is the median of kRuns runs. With three runs, median() picks the middle one,
// at index 1.
constexpr int kRuns = 3;
const QString kSerial = QStringLiteral("SV-000001");

// Builds a fresh schema, then fills it through a second engine on the same path. The whole fill
// runs as one transaction with synchronous=OFF, so 120,000 inserts are not synced one by one.
void createDatabase(const QString &path)
{
    SchemaFile::createDatabase(path);
    SqlCipherEngine e(path, DBConnection::databasePassword());
    e.executeScript(QStringLiteral("PRAGMA synchronous=OFF; BEGIN;"));
    e.execute(QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname, SyI_Softver, "
                             "SyI_Used, SyI_Online, SyI_EventsTable_Pagebyteswritten) VALUES (?,3,?,'1.22',-1,1,100)"),
              {kSerial, QStringLiteral("Ψυκτικός θάλαμος")});
    e.execute(QStringLiteral("INSERT INTO Sensors_Info (SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensorname, SeI_Sensortype, "
                             "SeI_Used, SeI_Maxlimit, SeI_Maxlimitused, SeI_RecordsTable_Pagebyteswritten) "
                             "VALUES (?,2,?,0,1,8,-1,64)"),
              {kSerial, QStringLiteral("Θάλαμος")});
    e.execute(QStringLiteral("INSERT INTO Powermonitoring_Info VALUES (?,2,?,1)"), {kSerial, QStringLiteral("Κτίριο")});
    // Records are placed at start + 60·i seconds and events at start + 300·i. Both series end
    // 6,000,000 s (about 69 days) after start.
    const QDateTime start = NaiveDateTime::make(2024, 1, 1);
    // The value cycles from -5.0 to 11.9 every 170 rows, and the last bound value i numbers each
    // record from 1.
    for (int i = 1; i <= kRecords; ++i)
        e.execute(QStringLiteral("INSERT INTO Records VALUES (?,2,?,?,0,?)"),
                  {kSerial, start.addSecs(60 * i), -5.0 + (i % 170) * 0.1, i});
    // Odd i (source 2) get condition 1. Even i get i % 64, which is an even number from 0 to 62.
    // Values cycle from 4.0 to 12.9 every 90 events.
    for (int i = 1; i <= kEvents; ++i)
        e.execute(QStringLiteral("INSERT INTO Events (Event_SyI_Serialnumber, Event_SystemEventSN, Event_EventSource, "
                                 "Event_Datetime, Event_Condition, Event_SeI_Sensortype, Event_Value) VALUES (?,?,?,?,?,0,?)"),
                  {kSerial, i, i % 2 ? 2 : 21, start.addSecs(300 * i), i % 2 ? i % 2 : (i % 64), 4.0 + (i % 90) * 0.1});
    e.executeScript(QStringLiteral("COMMIT;"));
}

// Turns the timer's nanoseconds into milliseconds, for example 2,500,000 ns → 2.5 ms.
double msSince(const QElapsedTimer &t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// Takes v by value, so sorting leaves the caller's vector in run order. It returns the element at
// size/2, which is the middle for an odd count and the upper middle for an even count. The vector
// needs at least one element.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Holds one time per run for each measured step. rows and pages keep only the last run's values.
struct Figures {
    std::vector<double> read, report;
    int pages = 0;
    std::size_t rows = 0;
};

void print(const char *what, const Figures &f)
{
    // The ratio divides the median report time by the median read time, for example 250 ms / 25 ms
    // prints 10.0.
    const double read = median(f.read), report = median(f.report);
    std::printf("%s: %zu rows, %d pages\n", what, f.rows, f.pages);
    std::printf("  plain read of the rows   %9.1f ms\n", read);
    std::printf("  report into a PDF file   %9.1f ms\n", report);
    std::printf("  ratio                    %9.1f\n", report / read);
}
} // namespace

int main(int argc, char *argv[])
{
    // With no display and no platform chosen, the offscreen platform lets the GUI application
    // start on a headless machine. A platform the caller already set is kept.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The temporary directory holds the database and both PDF files, and it is removed when dir
    // goes out of scope at the end of main.
    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("svdb.db"));
    createDatabase(dbPath);
    DBConnection db;
    db.open(dbPath);
    // The period spans years around every inserted timestamp, so no record or event is left out by
    // date.
    const ReportPeriod period{NaiveDateTime::make(2023, 1, 1), NaiveDateTime::make(2026, 1, 1)};

    Figures records, events;
    // The result is dereferenced without a check. createDatabase inserted point 2 of kSerial just
    // above.
    const RecordsPoint point = *FindRecordsPoint(db, kSerial, 2);
    // Source 21 selects the even-numbered events written by createDatabase.
    const EventSourceEntry source{kSerial, 21, QStringLiteral("[3] Ψυκτικός θάλαμος | ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ")};
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        // The plain read is timed on its own, and its row count is what print reports.
        records.rows = ReadPointRecords(db, point).size();
        records.read.push_back(msSince(t));
        t.restart();
        // The report time covers reading the period's data, laying it out and writing the PDF. The
        // ratio therefore compares the whole report path with the bare read.
        const RecordsReportData data = ReadRecordsReport(db, point, period);
        const PdfReportResult pdf =
            WriteReportPdf(dir.filePath(QStringLiteral("records.pdf")), ReportPrinter::Orientation::Portrait,
                           RecordsReportTexts::documentName(), [&](ReportPrinter &p) { LayOutRecordsReport(p, data); });
        records.report.push_back(msSince(t));
        // A failed write is shown as -1 pages instead of stopping the run.
        records.pages = pdf.ok ? pdf.pages : -1;

        t.restart();
        // The event read takes every event of source 21, with no period applied.
        events.rows = EventLog::read(db, source.serial, source.source).size();
        events.read.push_back(msSince(t));
        t.restart();
        const EventsReportData log = ReadEventsReport(db, source, period);
        const PdfReportResult eventsPdf =
            WriteReportPdf(dir.filePath(QStringLiteral("events.pdf")), ReportPrinter::Orientation::Portrait,
                           EventsReportTexts::documentName(), [&](ReportPrinter &p) { LayOutEventsReport(p, log); });
        events.report.push_back(msSince(t));
        events.pages = eventsPdf.ok ? eventsPdf.pages : -1;
    }
    print("records report", records);
    print("event log report (power inputs)", events);
    return 0;
}
