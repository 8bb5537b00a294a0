/*
 * Runs the graph window's two print commands on a given printer. Each command sets the orientation
 * and document name, lets the user choose through ShowPrinterDialog, then prints. A cancelled
 * choice returns without a message; a failure shows a critical message under the graph title.
 */
#include "GraphPrintCommands.h"

#include "AppInfo.h"
#include "GraphState.h"
#include "MarkedPointsReport.h"
#include "PrinterChoice.h"
#include "Prompts.h"
#include "QPrinterReportPrinter.h"

#include <QPageLayout>
#include <QPrinter>

namespace {
void tell(QWidget *owner, const QString &text)
{
    Prompts::current().message(owner, GraphTexts::title(), text, Prompts::Icon::Critical, Prompts::Buttons::Ok);
}
} // namespace

void PrintGraphPicture(QWidget *owner, QPrinter &printer, const GraphPrintInput &input)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(input.legend.caption);
    if (!ShowPrinterDialog(printer, owner))
        return;
    // A false from painting and a printer left in the Error state both count as a failure.
    if (!PrintGraphPage(printer, input) || printer.printerState() == QPrinter::Error)
        tell(owner, GraphPrintText::graphPrinterFailure());
}

void PrintMarkedPoints(QWidget *owner, QPrinter &printer, const QString &sensorText,
                       const std::vector<RecordPoint> &marks)
{
    // Checked before the dialog, so with no marks no printer choice appears.
    if (marks.empty()) {
        Prompts::current().message(owner, AppInfo::title(), MarkedPointsText::noMarks(), Prompts::Icon::Information,
                                   Prompts::Buttons::Ok);
        return;
    }
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(MarkedPointsText::documentName());
    if (!ShowPrinterDialog(printer, owner))
        return;
    QPrinterReportPrinter report(printer);
    LayOutMarkedPoints(report, sensorText, marks);
    // Only a false from endDoc is told as a failure of the report.
    if (!report.endDoc())
        tell(owner, GraphPrintText::marksPrinterFailure());
}
