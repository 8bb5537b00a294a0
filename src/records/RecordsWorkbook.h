#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// The information cells of the exported sheet (column F, rows 1 to 6).
struct RecordsWorkbookInfo {
    QString system; // F1
    QString point;  // F2
    QString from;   // F3
    QString to;     // F4
    std::optional<QString> maxLimit; // F5; the template's cell stays as it is when absent
    std::optional<QString> minLimit; // F6
};

// One record's row: A the date "dd/MM/yyyy - HH:MM", B the door word (type 2) or the reading as a
// number, C the unit of the record's own type (no cell for a door or an unknown type).
struct RecordsWorkbookRow {
    std::int64_t time = 0;   // naive seconds since the epoch (NaiveDateTime)
    float value = 0;         // single precision as stored; written as the shortest decimal that reads back as it
    int recordType = 0;      // the record's own sensor type
    bool darkRed = false;    // the row is outside a limit of its point: dark red text
};

struct RecordsWorkbookResult {
    bool ok = false;
    QString message; // when not ok: what the user is told (Greek, names the file)
};

// Rows below the header row that the sheet format holds (rows 2 to 1,048,576).
inline constexpr std::int64_t kMaxWorkbookRecords = 1048575;

// Row k (0 = newest) of the export. Called twice per row (once to size the sheet, once to write
// it), so it must give the same row each time; an exception it throws ends the export as a failure.
using RecordsWorkbookRowAt = std::function<RecordsWorkbookRow(std::int64_t k)>;

// Writes a copy of the template workbook with the information cells and rowCount record rows on
// its first sheet. The rows are streamed into the sheet, so memory does not grow with rowCount.
// The file appears only when complete (made under a temporary name beside it and renamed); a
// failure leaves an older file of that name as it was, and the template is only ever read.
// More rows than the sheet holds are refused before anything is written.
RecordsWorkbookResult WriteRecordsWorkbook(const QString &templatePath, const QString &targetPath,
                                           const RecordsWorkbookInfo &info, std::int64_t rowCount,
                                           const RecordsWorkbookRowAt &rowAt);

// "TEMPLATE.xlsx" in the program's own folder.
QString RecordsTemplatePath();

// The message for a period with more records than a sheet holds.
QString TooManyRecordsText(std::int64_t count);
