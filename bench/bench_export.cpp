// The records export: a million records written into a copy of TEMPLATE.xlsx, against libxlsxwriter
// in its constant-memory mode writing the same cells into a new workbook, in the same run.
// Each run happens in a child process, so its peak memory is its own. Prints both times (median
// of three runs, alternating), the ratio, and each writer's memory above the records themselves.
//
//   bench_export [RECORDS] [TEMPLATE]
#include "RecordPoint.h"
#include "RecordsExportRules.h"
#include "RecordsWorkbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The oldest record's time. With n counting from the oldest record, record n lies n×120 s after
// it.
constexpr std::int64_t kStart = 1704067200; // 2024-01-01 00:00

// The point is built once by an immediately invoked lambda. Its used limits, 2 and 20, drive both
// RecordsExportOutsideLimits and the header values of both writers.
const RecordsExportPoint kPoint = [] {
    RecordsExportPoint p;
    p.locationNumber = 3;
    p.systemName = QStringLiteral("ΨΥΓΕΙΟ");
    p.serialNumber = QStringLiteral("SV-000001");
    p.sensorNumber = 2;
    p.sensorName = QStringLiteral("ΘΑΛΑΜΟΣ");
    p.sensorType = 0;
    p.maxLimitUsed = true;
    p.maxLimit = 20;
    p.minLimitUsed = true;
    p.minLimit = 2;
    return p;
}();

// Newest first, two minutes apart; readings in quarter degrees (exact in float and double, so
// both writers write the same short numbers); one record in 500 is of another type.
RecordPoints makeRecords(std::int64_t count)
{
    // Index 0 holds the newest record: k = 0 gives n = count−1.
    RecordPoints records(static_cast<std::size_t>(count));
    for (std::int64_t k = 0; k < count; ++k) {
        RecordPoint &r = records[static_cast<std::size_t>(k)];
        // For count = 1,000,000 and k = 0, n = 999,999: the time is kStart + 119,999,880, the
        // value is 99 × 0.25 = 24.75 and the type is 0 (999,999 % 500 = 499). The last element, n
        // = 0, has time kStart and type 1.
        const std::int64_t n = count - 1 - k;
        r.time = kStart + n * 120;
        r.value = static_cast<float>(n % 100) * 0.25f;
        r.recordType = n % 500 == 0 ? 1 : 0;
        r.sensorType = 0;
        // Both writers colour a row from this stored flag, so they agree on which rows are out of
        // limits.
        r.outOfLimits = RecordsExportOutsideLimits(kPoint, r.recordType, r.value);
    }
    return records;
}

// Returns the kB figure of the last /proc/self/status line that begins with field, or -1 if the
// file cannot be opened or has no such line. Parsing starts one character past the field's colon,
// and strtol skips the remaining spaces.
long statusKb(const char *field)
{
    FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0)
            kb = std::strtol(line + n + 1, nullptr, 10);
    std::fclose(f);
    return kb;
}

// Counts CPU time over every thread of the process, so a writer's helper threads are included.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Writing 5 to clear_refs resets the kernel's peak resident size, so VmHWM read afterwards covers
// only the writing. If the file cannot be opened, the peak keeps everything since the process
// started.
void resetPeak()
{
    if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// Streams the rows to the template writer by index through the callback, without building a second
// copy. The reported range runs from kStart to one second past the newest record's time.
bool writeOurs(const QString &templatePath, const QString &target, const RecordPoints &records)
{
    const RecordsWorkbookInfo info = RecordsExportInfo(kPoint, QDateTime::fromSecsSinceEpoch(kStart, Qt::UTC),
                                                       QDateTime::fromSecsSinceEpoch(records.front().time + 1, Qt::UTC));
    const RecordsWorkbookResult result =
        WriteRecordsWorkbook(templatePath, target, info, static_cast<std::int64_t>(records.size()), [&](std::int64_t k) {
            const RecordPoint &r = records[static_cast<std::size_t>(k)];
            return RecordsWorkbookRow{r.time, r.value, r.recordType, r.outOfLimits};
        });
    if (!result.ok)
        std::fprintf(stderr, "export failed: %s\n", result.message.toUtf8().constData());
    return result.ok;
}

// "dd/MM/yyyy - HH:MM" as a user of the reference library would write it.
void dateText(std::int64_t seconds, char *out, std::size_t size)
{
    // The day count is shifted so that it starts on the first of March at the start of a 400-year
    // cycle of 146,097 days. Leap days then fall at the end of each counted year.
    std::int64_t z = seconds / 86400 + 719468;
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    // Removes the leap days counted so far in the cycle before dividing by 365, giving the year
    // within the cycle, 0 to 399.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months are counted from March, so mp values 0 to 9 are March to December and 10 and 11 are
    // January and February. For example, doy 306 gives mp 10, then day 1 and month 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the next calendar year, hence the increment when m ≤ 2.
    const std::int64_t y = yoe + era * 400 + (m <= 2);
    // The time of day is taken from whole UTC seconds, with no time-zone offset.
    const std::int64_t s = seconds % 86400;
    std::snprintf(out, size, "%02d/%02d/%04d - %02d:%02d", int(d), int(m), int(y), int(s / 3600), int(s / 60 % 60));
}

// In constant-memory mode the library writes rows in ascending order only. The header, the data
// rows and the label cells in columns 4 and 5 are therefore written in a single pass over row
// numbers. Returns whether the workbook closed without error.
bool writeReference(const QString &target, const QString &tmpdir, const RecordPoints &records)
{
    const QByteArray tmp = tmpdir.toLocal8Bit();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // The field is a non-const char pointer; tmp stays alive until after workbook_close.
    options.tmpdir = const_cast<char *>(tmp.constData());
    lxw_workbook *book = workbook_new_opt(target.toLocal8Bit().constData(), &options);
    if (!book)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(book, "ΚΑΤΑΓΡΑΦΕΣ");
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format *plain = workbook_add_format(book);
    format_set_num_format(plain, "0.0");
    lxw_format *red = workbook_add_format(book);
    format_set_num_format(red, "0.0");
    format_set_font_color(red, 0xC00000);
    // Columns 0 to 2 get widths and the plain number format by default. Columns 4 and 5, holding
    // labels and values, get widths only.
    worksheet_set_column(sheet, 0, 0, 20.7, plain);
    worksheet_set_column(sheet, 1, 1, 12.7, plain);
    worksheet_set_column(sheet, 2, 2, 8.7, plain);
    worksheet_set_column(sheet, 4, 4, 17.7, nullptr);
    worksheet_set_column(sheet, 5, 5, 50.7, nullptr);

    const RecordsWorkbookInfo info = RecordsExportInfo(kPoint, QDateTime::fromSecsSinceEpoch(kStart, Qt::UTC),
                                                       QDateTime::fromSecsSinceEpoch(records.front().time + 1, Qt::UTC));
    const std::string labels[6] = {"ΣΥΣΤΗΜΑ:", "ΣΗΜΕΙΟ:", "ΑΠΟ:", "ΕΩΣ:", "ΜΕΓΙΣΤΟ ΟΡΙΟ:", "ΕΛΑΧΙΣΤΟ ΟΡΙΟ:"};
    // An absent limit becomes an empty string, so its value cell is written as empty text.
    const std::string values[6] = {info.system.toStdString(), info.point.toStdString(), info.from.toStdString(),
                                   info.to.toStdString(), info.maxLimit.value_or(QString()).toStdString(),
                                   info.minLimit.value_or(QString()).toStdString()};
    // Indexed by record type 0 to 4; an empty entry means no unit cell is written.
    const std::string units[5] = {"°C", " %RH", "", " bar", " mbar"};
    worksheet_write_string(sheet, 0, 0, "ΗΜΕΡΟΜΗΝΙΑ", bold);
    worksheet_write_string(sheet, 0, 1, "ΕΝΔΕΙΞΗ", bold);
    worksheet_write_string(sheet, 0, 2, "ΜΟΝΑΔΑ", bold);
    const auto count = static_cast<lxw_row_t>(records.size());
    // The loop runs to at least row 5 so all six label rows exist even with few records. For count
    // = 3, rows 1 to 3 carry data and rows 0 to 5 carry labels.
    for (lxw_row_t row = 0; row <= std::max<lxw_row_t>(count, 5); ++row) {
        if (row >= 1 && row <= count) {
            const RecordPoint &r = records[row - 1];
            lxw_format *format = r.outOfLimits ? red : plain;
            char date[32];
            dateText(r.time, date, sizeof date);
            worksheet_write_string(sheet, row, 0, date, format);
            if (r.recordType == 2)
                worksheet_write_string(sheet, row, 1, r.value > 0 ? "ΚΛΕΙΣΤΗ" : "ΑΝΟΙΧΤΗ", format);
            else
                worksheet_write_number(sheet, row, 1, static_cast<double>(r.value), format);
            // The type < 5 test keeps the index inside units.
            if (r.recordType < 5 && !units[r.recordType].empty())
                worksheet_write_string(sheet, row, 2, units[r.recordType].c_str(), format);
        }
        if (row <= 5) {
            worksheet_write_string(sheet, row, 4, labels[row].c_str(), bold);
            worksheet_write_string(sheet, row, 5, values[row].c_str(), nullptr);
        }
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

// Sent whole through a pipe from the child to the parent, so it holds plain values only. An ms of
// -1 marks a failed or unreported run.
struct Run {
    double ms = -1;
    double cpuMs = 0;   // processor time, less disturbed by other work on the machine
    long recordsKb = 0; // resident after the records were made
    long peakKb = 0;    // peak while writing
    long long bytes = 0;
};

// Runs one writer in a child process and reports its time and memory.
Run runChild(bool ours, std::int64_t count, const QString &templatePath, const QString &dir)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    // Each writer has its own file name, and it is deleted after every run.
    const QString target = dir + (ours ? QStringLiteral("/ours.xlsx") : QStringLiteral("/reference.xlsx"));
    // The child builds its own records, so its resident and peak figures belong to that run alone.
    // The parent only reads the result and waits.
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(fds[0]);
        Run run;
        {
            const RecordPoints records = makeRecords(count);
            // The resident size right after the records are made is the baseline; the peak minus
            // this is the writer's share.
            run.recordsKb = statusKb("VmRSS:");
            resetPeak();
            QElapsedTimer timer;
            timer.start();
            const double cpuStart = cpuMs();
            const bool ok = ours ? writeOurs(templatePath, target, records) : writeReference(target, dir, records);
            run.ms = ok ? static_cast<double>(timer.nsecsElapsed()) / 1e6 : -1;
            run.cpuMs = cpuMs() - cpuStart;
            run.peakKb = statusKb("VmHWM:");
        }
        // The file size is read after the block, once the records have been destroyed.
        run.bytes = QFileInfo(target).size();
        // _exit leaves without running exit handlers or flushing stdio buffers inherited from the
        // parent, so the child's output does not repeat the parent's.
        if (::write(fds[1], &run, sizeof run) != static_cast<ssize_t>(sizeof run))
            _exit(1);
        _exit(0);
    }
    ::close(fds[1]);
    Run run;
    // A short or failed read counts the run as failed.
    if (::read(fds[0], &run, sizeof run) != static_cast<ssize_t>(sizeof run))
        run.ms = -1;
    ::close(fds[0]);
    int status = 0;
    // Reaps the child before its file is removed.
    waitpid(pid, &status, 0);
    QFile::remove(target);
    return run;
}

// With three runs this returns the middle one.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The record count is the first argument, one million by default. The template is the second
    // argument, or otherwise a path relative to the executable's directory.
    const std::int64_t count = argc > 1 ? std::atoll(argv[1]) : 1000000;
    const QString templatePath = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                          : QDir(QCoreApplication::applicationDirPath())
                                                .filePath(QStringLiteral("../src/app/TEMPLATE.xlsx"));
    if (!QFileInfo::exists(templatePath)) {
        std::fprintf(stderr, "no template at %s\n", templatePath.toUtf8().constData());
        return 1;
    }
    QTemporaryDir dir;

    // Memory at a tenth of the records and at all of them: the writer's own share must not grow.
    const Run oursSmall = runChild(true, count / 10, templatePath, dir.path());
    // The tenth-size runs feed only the memory lines; their times and success are not checked.
    const Run refSmall = runChild(false, count / 10, templatePath, dir.path());

    std::vector<double> ours, reference, oursCpu, referenceCpu;
    Run oursLast, refLast;
    // Each round runs the template export, then the reference, so drift on the machine touches
    // both writers alike.
    for (int i = 0; i < 3; ++i) {
        oursLast = runChild(true, count, templatePath, dir.path());
        refLast = runChild(false, count, templatePath, dir.path());
        // Any failed full-size run ends the benchmark with status 1 before anything is printed.
        if (oursLast.ms < 0 || refLast.ms < 0) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
        ours.push_back(oursLast.ms);
        reference.push_back(refLast.ms);
        oursCpu.push_back(oursLast.cpuMs);
        referenceCpu.push_back(refLast.cpuMs);
    }
    const double a = median(ours), b = median(reference);
    const double ac = median(oursCpu), bc = median(referenceCpu);
    std::printf("records: %lld (plus a run with %lld for memory)\n", static_cast<long long>(count),
                static_cast<long long>(count / 10));
    std::printf("                                    elapsed ms     CPU ms   file MB\n");
    // File sizes come from the last round; the times are medians of the three.
    std::printf("template export (libzip + pugixml): %10.1f %10.1f %9.1f\n", a, ac, oursLast.bytes / 1e6);
    std::printf("libxlsxwriter constant memory:      %10.1f %10.1f %9.1f\n", b, bc, refLast.bytes / 1e6);
    std::printf("ratio export / libxlsxwriter:       %10.2f %10.2f\n", a / b, ac / bc);
    std::printf("records in memory: %.1f MB (%lld), %.1f MB (%lld)\n", oursSmall.recordsKb / 1024.0,
                static_cast<long long>(count / 10), oursLast.recordsKb / 1024.0, static_cast<long long>(count));
    // Peak minus baseline at a tenth of the records and at all of them. Equal figures show the
    // writer's own memory does not grow with the record count.
    std::printf("peak above the records, template export: %6.1f MB (%lld)  %6.1f MB (%lld)\n",
                (oursSmall.peakKb - oursSmall.recordsKb) / 1024.0, static_cast<long long>(count / 10),
                (oursLast.peakKb - oursLast.recordsKb) / 1024.0, static_cast<long long>(count));
    std::printf("peak above the records, libxlsxwriter:   %6.1f MB (%lld)  %6.1f MB (%lld)\n",
                (refSmall.peakKb - refSmall.recordsKb) / 1024.0, static_cast<long long>(count / 10),
                (refLast.peakKb - refLast.recordsKb) / 1024.0, static_cast<long long>(count));
    return 0;
}
