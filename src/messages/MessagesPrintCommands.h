#pragma once

#include "MessagesReport.h"

#include <QString>

#include <functional>

class DBConnection;
class QPrinter;
class QWidget;

// The printed messages on the window's printer.
namespace MessagesReportText {
// The menu item's caption titles the report's failure messages.
inline QString messageTitle() { return QStringLiteral("Εκτύπωση μηνυμάτων"); }
inline QString databaseFailure()
{
    return QStringLiteral("Τα μηνύματα δεν εκτυπώθηκαν: δεν είναι δυνατή η ανάγνωση της βάσης δεδομένων.\r\n"
                          "Παρακαλώ ξαναπροσπαθήστε.");
}
inline QString printerFailure()
{
    return QStringLiteral("Τα μηνύματα δεν εκτυπώθηκαν: ο εκτυπωτής δεν είναι διαθέσιμος.\r\n"
                          "Παρακαλώ ξαναπροσπαθήστε.");
}
} // namespace MessagesReportText

// Printmsgs of the messages window, the whole command on the window's printer:
// 1. nothing of the kind to print: the exclamation message with an empty title, nothing else;
// 2. rebuildView() shows the view anew in the window and returns it (a view without any text
//    means it could not be read, which the window has told the user: nothing is printed);
// 3. portrait, the printer choice (cancel: nothing printed, no message);
// 4. the report, at the moment Clock::current().now().
// A database or printer failure is told with a critical message; the window stays usable.
void PrintMessagesReport(DBConnection &db, QWidget *owner, QPrinter &printer, MessageKind kind,
                         const std::function<MessagesView()> &rebuildView);
