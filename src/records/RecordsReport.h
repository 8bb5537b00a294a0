#pragma once

#include "PeriodSelection.h"
#include "RecordPoint.h"

#include <QLocale>
#include <QString>

class DBConnection;
class ReportPrinter;
struct RecordsPoint;

// The printed records of one point within a period: four columns of entries (date and time on the
// left, the reading right-aligned) to a portrait page, under a boxed title and the information line.

// What the report prints: the names of the point and its system, the period, and the point's
// records within it, newest first.
struct RecordsReportData {
    QString systemPart; // "[3] ΨΥΓΕΙΟ", "ΣΥΣΤΗΜΑ [3]"
    QString serial;
    QString pointPart; // "[2] ΘΑΛΑΜΟΣ", "ΣΗΜΕΙΟ [2]"
    ReportPeriod period;
    RecordPoints records; // only those within the period
    int locationNumber = 0; // SyI_Locationnumber and SyI_Systemname, when the system has its row
    QString systemName;
};

// The records of the point (the records window's read, newest first) within From <= t <= To, and
// the names the information line shows. Throws DbError.
RecordsReportData ReadRecordsReport(DBConnection &db, const RecordsPoint &point, const ReportPeriod &period);
// The records of `all` (in their order) within the period.
RecordPoints RecordsInPeriod(const RecordPoints &all, const ReportPeriod &period);

// "ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΚΑΤΑΓΡΑΦΩΝ: [3] ΨΥΓΕΙΟ [S] - [2] ΘΑΛΑΜΟΣ - ΑΠΟ 01-03-2024 00:00 ΕΩΣ 05-03-2024 14:30"
QString RecordsReportInformationLine(const RecordsReportData &data);

// The report on any report printer, already in portrait, from the first page to the last page
// number; the caller ends or discards the document. Nothing is drawn when there are no records.
// Readings read as in the records window's grid, in the given locale.
void LayOutRecordsReport(ReportPrinter &printer, const RecordsReportData &data, const QLocale &locale = QLocale::system());


namespace RecordsReportTexts {
inline QString title() { return QStringLiteral("SORNAVEX DUROVUZ plus / ΑΡΧΕΙΟ ΚΑΤΑΓΡΑΦΩΝ"); }
inline QString documentName() { return QStringLiteral("ΑΡΧΕΙΟ ΚΑΤΑΓΡΑΦΩΝ"); }
inline QString databaseFailure()
{
    return QStringLiteral("Οι καταγραφές δεν εκτυπώθηκαν: δεν είναι δυνατή η ανάγνωση της βάσης δεδομένων.\r\n"
                          "Παρακαλώ ξαναπροσπαθήστε.");
}
inline QString printerFailure()
{
    return QStringLiteral("Οι καταγραφές δεν εκτυπώθηκαν: ο εκτυπωτής δεν είναι διαθέσιμος.\r\n"
                          "Παρακαλώ ξαναπροσπαθήστε.");
}
} // namespace RecordsReportTexts
