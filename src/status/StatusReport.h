#pragma once

#include <QLocale>
#include <QString>

class DBConnection;
class QPrinter;
class QWidget;
class ReportPrinter;

// The printed current status of every system in use on the current printer: printer choice, then
// the report.
void PrintCurrentStatus(DBConnection &db, QWidget *parent);
// The same on a printer the caller prepared (portrait is set here, before the dialog).
void PrintCurrentStatus(DBConnection &db, QWidget *parent, QPrinter &printer);
// Sets the orientation the dialog opens with; call before the printer choice.
void PrepareStatusPrinter(QPrinter &printer);
// The report on a printer already chosen (no dialog); failures are told to the user.
void PrintCurrentStatusOn(DBConnection &db, QWidget *parent, QPrinter &printer);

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
