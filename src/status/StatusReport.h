#pragma once

#include <QLocale>
#include <QString>

class DBConnection;
class ReportPrinter;

// The report laid out on any report printer, from the title box to the closing box; the caller
// ends or discards the document. Readings use the locale's decimal separator. Throws DbError.
void LayOutCurrentStatus(DBConnection &db, ReportPrinter &printer, const QLocale &locale = QLocale::system());

// Titles and texts the report shows.
namespace StatusReportText {
inline QString title() { return QStringLiteral("SORNAVEX DUROVUZ plus / ΑΝΑΦΟΡΑ ΤΡΕΧΟΥΣΑΣ ΚΑΤΑΣΤΑΣΗΣ ΣΥΣΤΗΜΑΤΩΝ"); }
// The menu item's caption titles the report's messages.
inline QString messageTitle() { return QStringLiteral("Εκτύπωση τρέχουσας κατάστασης"); }
inline QString databaseFailure()
{
    return QStringLiteral("Η αναφορά δεν εκτυπώθηκε: δεν είναι δυνατή η ανάγνωση της βάσης δεδομένων.\r\n"
                          "Παρακαλώ ξαναπροσπαθήστε.");
}
inline QString printerFailure()
{
    return QStringLiteral("Η αναφορά δεν εκτυπώθηκε: ο εκτυπωτής δεν είναι διαθέσιμος.\r\n"
                          "Παρακαλώ ξαναπροσπαθήστε.");
}
} // namespace StatusReportText
