/*
 * Registers the status report as a command-line output: running it lays out the current status of
 * every system in use into a portrait PDF at the requested file, and returns a written or a failed
 * exit code.
 */
#include "StatusCommandLine.h"

#include "PdfReport.h"
#include "StatusReport.h"

CommandLine::Output StatusReportOutput()
{
    CommandLine::Output output;
    output.kind = CommandLine::Output::Kind::Report;
    output.name = QStringLiteral("status");
    output.description = QStringLiteral("The current status report of every system in use.");
    output.run = [](const CommandLine::Request &request) {
        const PdfReportResult result =
            WriteReportPdf(request.file, ReportPrinter::Orientation::Portrait, StatusReportText::documentName(),
                           [&request](ReportPrinter &printer) { LayOutCurrentStatus(request.db, printer); });
        // A failed write prints the reason it gives and exits with the failure code instead of the
        // written one.
        if (!result.ok) {
            CommandLine::Error(QStringLiteral("the status report was not written: %1").arg(result.error));
            return CommandLine::ExitFailed;
        }
        return CommandLine::ExitWritten;
    };
    return output;
}
