/*
 * Runs the window's print command in stages. First a database check for anything to print, then a
 * rebuild of the view through the caller's callback, then the printer dialog, and finally the
 * layout on a QPrinter-backed report printer. Any stage can end the command early. Only a database
 * failure, a printer failure or finding nothing to print brings up a message.
 */
#include "MessagesPrintCommands.h"

#include "Clock.h"
#include "DBConnection.h"
#include "PrinterChoice.h"
#include "Prompts.h"
#include "QPrinterReportPrinter.h"
#include "Waitfrm.h"

#include <QPageLayout>
#include <QPrinter>
#include <QWidget>

#include <exception>

namespace {
void tell(QWidget *owner, const QString &text)
{
    Prompts::current().message(owner, MessagesReportText::messageTitle(), text, Prompts::Icon::Critical,
                               Prompts::Buttons::Ok);
}
} // namespace

void PrintMessagesReport(DBConnection &db, QWidget *owner, QPrinter &printer, MessageKind kind,
                         const std::function<MessagesView()> &rebuildView)
{
    bool any = false;
    {
        // While the check waits for a busy database the window takes no input, so no second
        // printing can start meanwhile.
        const DisabledScope disabled(owner ? owner->window() : nullptr);
        try {
            any = AnyMessagesToPrint(db, kind);
        } catch (const std::exception &) {
            tell(owner, MessagesReportText::databaseFailure());
            return;
        }
    }
    if (!any) {
        Prompts::current().message(owner, MessagesReportText::nothingToPrintTitle(),
                                   MessagesReportText::nothingToPrint(kind), Prompts::Icon::Exclamation,
                                   Prompts::Buttons::Ok);
        return;
    }

    // The view is rebuilt after the check, so the printed text is the one the window now shows. An
    // empty text means the rebuild failed and the window has already said so.
    const MessagesView view = rebuildView();
    if (view.text.isEmpty())
        return;

    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(MessagesReportText::documentName(kind));
    if (!ShowPrinterDialog(printer, owner))
        return;
    QPrinterReportPrinter report(printer);
    // The moment of printing is read after the dialog closes, not when the command starts.
    LayOutMessagesReport(report, view, Clock::current().now());
    // endDoc returning false is the only printer failure reported here.
    if (!report.endDoc())
        tell(owner, MessagesReportText::printerFailure());
}
