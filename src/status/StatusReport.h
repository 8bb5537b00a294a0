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
// The document's name: the print job's, the proposed PDF file's and the report's heading.
inline QString documentName() { return QStringLiteral("ΑΝΑΦΟΡΑ ΤΡΕΧΟΥΣΑΣ ΚΑΤΑΣΤΑΣΗΣ ΣΥΣΤΗΜΑΤΩΝ"); }
// The main window's menu item, which also titles the report's messages.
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
