#pragma once

#include "EventLog.h"
#include "PeriodSelection.h"

#include <QString>
#include <vector>

class DBConnection;
class ReportPrinter;

// The printed events of one source within a period: two columns of blocks (date line, description,
// an empty line) to a portrait page, under a boxed title and a header line naming the source and
// the period. Dates and descriptions are the event log window's own.

struct EventsReportData {
    EventSourceEntry source; // the chosen line of the source list
    ReportPeriod period;
    EventLog log;                  // the source's whole log, newest first
    std::vector<std::size_t> rows; // the rows of log within the period, newest first
};

// The log of the source and its rows within From <= t <= To (an event without a date is in no
// period). Throws DbError.
EventsReportData ReadEventsReport(DBConnection &db, const EventSourceEntry &source, const ReportPeriod &period,
                                  const QLocale &locale = QLocale::system());
std::vector<std::size_t> EventsInPeriod(const EventLog &log, const ReportPeriod &period);

// "ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΣΥΜΒΑΝΤΩΝ: [3] ΨΥΓΕΙΟ | [2] ΘΑΛΑΜΟΣ - ΑΠΟ 01-03-2024 00:00 ΕΩΣ 05-03-2024 14:30"
QString EventsReportHeader(const EventsReportData &data);

// The report on any report printer, already in portrait; the caller ends or discards the document.
// The pages are laid out once without drawing to learn their count, then drawn. Returns that
// count (0 when there are no rows, and nothing is drawn).
int LayOutEventsReport(ReportPrinter &printer, const EventsReportData &data);


namespace EventsReportTexts {
QString title(); // "SORNAVEX Durovuz plus / ΑΡΧΕΙΟ ΣΥΜΒΑΝΤΩΝ"
inline QString documentName() { return QStringLiteral("ΑΡΧΕΙΟ ΣΥΜΒΑΝΤΩΝ"); }
// The report's messages carry the records report's title, as the period dialog's do.
QString messageTitle();
inline QString databaseFailure()
{
    return QStringLiteral("Το αρχείο συμβάντων δεν εκτυπώθηκε: δεν είναι δυνατή η ανάγνωση της βάσης δεδομένων.\r\n"
                          "Παρακαλώ ξαναπροσπαθήστε.");
}
inline QString printerFailure()
{
    return QStringLiteral("Το αρχείο συμβάντων δεν εκτυπώθηκε: ο εκτυπωτής δεν είναι διαθέσιμος.\r\n"
                          "Παρακαλώ ξαναπροσπαθήστε.");
}
} // namespace EventsReportTexts
