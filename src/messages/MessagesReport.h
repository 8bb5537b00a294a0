#pragma once

#include "MessagesView.h"

#include <QDateTime>
#include <QString>

class DBConnection;
class ReportPrinter;

// The printed messages: the view the window shows (new messages or the archive), as it reads after
// a fresh rebuild, with a boxed title, the moment of printing, the text 10 mm in and a closing box.
// Printing only reads: the same messages stay new.
namespace MessagesReportText {
// "Nothing to print" is shown with an empty title.
inline QString nothingToPrintTitle() { return QString(); }
inline QString nothingToPrint(MessageKind kind)
{
    return kind == MessageKind::Archived ? QStringLiteral("Δέν υπάρχουν αρχειοθετημένα μηνύματα για εκτύπωση")
                                         : QStringLiteral("Δέν υπάρχουν νέα μηνύματα για εκτύπωση");
}
// application title + " / ΝΕΑ ΜΗΝΥΜΑΤΑ" or " / ΑΡΧΕΙΟ ΜΗΝΥΜΑΤΩΝ"
QString title(MessageKind kind);
// The closing box. The archive's "ΑΡΧΕΙΟY" ends in a Latin capital Y, as the product prints it.
inline QString closing(MessageKind kind)
{
    return kind == MessageKind::Archived ? QStringLiteral("ΤΕΛΟΣ ΑΡΧΕΙΟY ΜΗΝΥΜΑΤΩΝ")
                                         : QStringLiteral("ΤΕΛΟΣ ΝΕΩΝ ΜΗΝΥΜΑΤΩΝ");
}
// The print job's name (printer queue, proposed PDF file).
inline QString documentName(MessageKind kind) { return MessageTexts::heading(kind); }
} // namespace MessagesReportText

// The view to print from the window's heading (Label1): the new messages only when it reads
// "ΝΕΑ ΜΗΝΥΜΑΤΑ", otherwise the archive.
MessageKind PrintedMessageKind(const QString &heading);

// True when some system in use has messages of the kind (SystemHasMessages: for the new view a
// current fault is enough). Waits out a busy database; throws DbError.
bool AnyMessagesToPrint(DBConnection &db, MessageKind kind);

// The report laid out on any report printer, from the title box to the closing box; the caller
// ends or discards the document. printedAt is the moment of printing (naive local time).
// The view's lines are printed as they stand, none wrapped.
void LayOutMessagesReport(ReportPrinter &printer, const MessagesView &view, const QDateTime &printedAt);

// The report into a PDF file without a window (command line), at the moment Clock::current().now():
// nothing of the kind gives the Greek "nothing to print" message and no file; a failure leaves no
// file either.
struct MessagesPdfResult {
    enum class Outcome { Written, NothingToPrint, Failed };
    Outcome outcome = Outcome::Failed;
    QString text; // NothingToPrint: the Greek message; Failed: what failed
};
MessagesPdfResult WriteMessagesReportPdf(DBConnection &db, MessageKind kind, const QString &path);
