/*
 * Lays out and writes the messages report. AnyMessagesToPrint decides whether there is anything to
 * print, and LayOutMessagesReport draws the view on any ReportPrinter. WriteMessagesReportPdf
 * joins these with BuildMessagesView for the command line and turns each stage's outcome into a
 * MessagesPdfResult.
 */
#include "MessagesReport.h"

#include "AppInfo.h"
#include "Clock.h"
#include "DBConnection.h"
#include "GreekDateText.h"
#include "PageHelpers.h"
#include "PdfReport.h"
#include "ReportPrinter.h"
#include "SystemMessages.h"

#include <cmath>
#include <exception>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

QString MessagesReportText::title(MessageKind kind)
{
    return AppInfo::title() +
           (kind == MessageKind::Archived ? QStringLiteral(" / ΑΡΧΕΙΟ ΜΗΝΥΜΑΤΩΝ") : QStringLiteral(" / ΝΕΑ ΜΗΝΥΜΑΤΑ"));
}

MessageKind PrintedMessageKind(const QString &heading)
{
    // Any other heading maps to the archive, including the Latin-lettered design heading "NEA
    // MHNYMATA".
    return heading == MessageTexts::newHeading() ? MessageKind::New : MessageKind::Archived;
}

bool AnyMessagesToPrint(DBConnection &db, MessageKind kind)
{
    // The whole scan runs inside retryWhileBusy and returns true at the first system with
    // messages, taking systems in location order.
    return DBConnection::retryWhileBusy([&] {
        RecordSet systems = db.read(QStringLiteral("SELECT SyI_Serialnumber, SyI_Locationnumber FROM Systems_Info "
                                                   "WHERE SyI_Used<>0"),
                                    {}, {QStringLiteral("SyI_Locationnumber")});
        for (systems.moveFirst(); !systems.eof(); systems.moveNext()) {
            if (SystemHasMessages(db, kind, systems.field(0).toString()))
                return true;
        }
        return false;
    });
}

void LayOutMessagesReport(ReportPrinter &printer, const MessagesView &view, const QDateTime &printedAt)
{
    printer.setFont({QStringLiteral("Arial"), 8, true});
    printer.resetScale();
    printer.setLineWidthDots(25);
    PrintTitleBox(printer, 10, 10, MessagesReportText::title(view.kind));
    printer.setCurrentX(10);
    printer.printLine(GreekDateText(printedAt, true));
    printer.printLine(kCrLf + kCrLf);

    // The text flows onto further sheets by itself, each continued at the top without a title.
    printer.setScaleOrigin(-10, printer.scaleTop());
    printer.setCurrentX(0);
    printer.printLine(view.text);

    // The scale is reset so the closing box's X 10 is again measured from the page edge.
    printer.resetScale();
    printer.printLine(kCrLf);
    // Rounded as the classic printer converts a position to a whole number (halves to even).
    PrintTitleBox(printer, 10, static_cast<int>(std::nearbyint(printer.currentY())),
                  MessagesReportText::closing(view.kind));
}

MessagesPdfResult WriteMessagesReportPdf(DBConnection &db, MessageKind kind, const QString &path)
{
    MessagesPdfResult result;
    MessagesView view;
    try {
        if (!AnyMessagesToPrint(db, kind)) {
            result.outcome = MessagesPdfResult::Outcome::NothingToPrint;
            result.text = MessagesReportText::nothingToPrint(kind);
            return result;
        }
        view = DBConnection::retryWhileBusy([&] { return BuildMessagesView(db, kind); });
    } catch (const std::exception &e) {
        result.text = QString::fromUtf8(e.what());
        return result;
    }
    // The moment is read once, before the file is written, and the layout callback captures it.
    const QDateTime now = Clock::current().now();
    const PdfReportResult pdf =
        WriteReportPdf(path, ReportPrinter::Orientation::Portrait, MessagesReportText::documentName(kind),
                       [&](ReportPrinter &printer) { LayOutMessagesReport(printer, view, now); });
    // The PDF writer's error becomes the result text, and the outcome stays Failed.
    if (!pdf.ok) {
        result.text = pdf.error;
        return result;
    }
    result.outcome = MessagesPdfResult::Outcome::Written;
    return result;
}
