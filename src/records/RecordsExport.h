#pragma once

#include "RecordsExportRules.h"
#include "RecordsReport.h"
#include "RecordsWorkbook.h"

#include <QLocale>
#include <QString>

struct RecordsPoint;

// The spreadsheet export of a point's records within a period, for the records window and the
// command line alike. It reads what the records report reads (ReadRecordsReport).

// The point and its system as the export's texts and colours take them.
RecordsExportPoint RecordsExportPointOf(const RecordsPoint &point, const RecordsReportData &data);

// What the save dialog proposes: the export's file name with its extension, in the user's
// documents folder. The name's "HH.MM" would otherwise pass for an extension of its own.
QString ProposedWorkbookPath(const RecordsExportPoint &point, const ReportPeriod &period);

// The workbook of the period's records (F1..F6, then one row per record, newest first from row 2),
// written as WriteRecordsWorkbook writes: whole or not at all. More records than a sheet holds
// are refused before anything is written.
RecordsWorkbookResult WriteRecordsExport(const QString &templatePath, const QString &targetPath,
                                         const RecordsPoint &point, const RecordsReportData &data,
                                         const QLocale &locale = QLocale::system());

namespace RecordsExportTexts {
inline QString fileFilter() { return QStringLiteral("Excel Files (*.xlsx)"); }
inline QString databaseFailure()
{
    return QStringLiteral("Οι καταγραφές δεν αποθηκεύτηκαν: δεν είναι δυνατή η ανάγνωση της βάσης δεδομένων.\r\n"
                          "Παρακαλώ ξαναπροσπαθήστε.");
}
} // namespace RecordsExportTexts
