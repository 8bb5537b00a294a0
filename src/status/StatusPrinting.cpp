#include "StatusPrinting.h"

#include "PrinterChoice.h"
#include "Prompts.h"
#include "QPrinterReportPrinter.h"
#include "Waitfrm.h"
#include "StatusReport.h"

#include <QLocale>
#include <QPrinter>
#include <QWidget>

#include <exception>

void PrepareStatusPrinter(QPrinter &printer)
{
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(StatusReportText::documentName());
}

void PrintCurrentStatus(DBConnection &db, QWidget *parent, QPrinter &printer)
{
    PrepareStatusPrinter(printer);
    if (ShowPrinterDialog(printer, parent))
        PrintCurrentStatusOn(db, parent, printer);
}

void PrintCurrentStatusOn(DBConnection &db, QWidget *parent, QPrinter &printer)
{
    QPrinterReportPrinter report(printer);
    try {
        // While the report waits for a busy database the window takes no input, so no second
        // report can start on the printer this one is drawing on.
        const DisabledScope disabled(parent ? parent->window() : nullptr);
        LayOutCurrentStatus(db, report, QLocale::system());
    } catch (const std::exception &) {
        // DbError and any other fault of a read alike: no half-printed report, a message, and the
        // window goes on.
        report.killDoc();
        Prompts::current().message(parent, StatusReportText::messageTitle(), StatusReportText::databaseFailure(),
                                   Prompts::Icon::Critical, Prompts::Buttons::Ok);
        return;
    }
    if (!report.endDoc())
        Prompts::current().message(parent, StatusReportText::messageTitle(), StatusReportText::printerFailure(),
                                   Prompts::Icon::Critical, Prompts::Buttons::Ok);
}
