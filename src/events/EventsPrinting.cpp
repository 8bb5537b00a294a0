/*
 * Runs the window's print command in a fixed order: the period dialog, the database read, the
 * printer dialog, then the layout onto the window's QPrinter. Any message is collected in text and
 * shown only after the disabled and please-wait scopes have ended.
 */
#include "EventsPrinting.h"

#include "Eventsfrm.h"
#include "EventsReport.h"
#include "PrinterChoice.h"
#include "Prompts.h"
#include "QPrinterReportPrinter.h"
#include "Selectionfrm2.h"
#include "Waitfrm.h"

#include <QPageLayout>
#include <QPrinter>

#include <exception>
#include <optional>

void PrintEventLog(Eventsfrm &window)
{
    const PeriodCallerTexts texts = PeriodCallers::eventsReport();
    QStringList lines;
    for (const EventSourceEntry &e : window.sources())
        lines << e.line;
    std::optional<ChosenPeriod> chosen;
    {
        const DisabledScope disabled(&window);
        chosen = AskPeriod(&window, lines, window.chosenLine(), texts);
    }
    // A line outside the window's list, -1 included, ends quietly like Cancel, which keeps the
    // at() call below in range.
    if (!chosen || chosen->sourceLine < 0 || chosen->sourceLine >= window.sources().size())
        return;

    QString text;
    Prompts::Icon icon = Prompts::Icon::Critical;
    {
        const WaitScope wait(&window);
        EventsReportData data;
        try {
            data = ReadEventsReport(window.database(), window.sources().at(chosen->sourceLine), chosen->period);
        } catch (const std::exception &) {
            text = EventsReportTexts::databaseFailure();
        }
        // text is still empty only when the read succeeded, so the empty-period message cannot
        // hide a database failure.
        if (text.isEmpty() && data.rows.empty()) {
            text = PeriodTexts::nothingInPeriod();
            icon = Prompts::Icon::Exclamation;
        } else if (text.isEmpty()) {
            QPrinter &printer = window.printer();
            printer.setPageOrientation(QPageLayout::Portrait);
            printer.setDocName(EventsReportTexts::documentName());
            if (ShowPrinterDialog(printer, &window)) {
                QPrinterReportPrinter report(printer);
                LayOutEventsReport(report, data);
                // Only endDoc reports a printer failure; a cancelled printer dialog leaves text
                // empty, so nothing is said.
                if (!report.endDoc())
                    text = EventsReportTexts::printerFailure();
            }
        }
    }
    // Told once the please-wait window is gone and the window is enabled again.
    if (!text.isEmpty())
        Prompts::current().message(&window, EventsReportTexts::messageTitle(), text, icon, Prompts::Buttons::Ok);
}
