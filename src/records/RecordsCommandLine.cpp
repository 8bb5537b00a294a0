/*
 * Registers the two command-line outputs for a point's records: a PDF report and a workbook
 * export. Both go through readRecords, which finds the point (retrying while the database is
 * busy), reads the period's records and maps each failure to an exit code with a message on
 * standard error. Only when it returns ExitWritten does a run go on to write its file. The period
 * is made from --from and --to through PeriodOfMinutes, as the dialog makes it. Both require
 * system, point, from and to; the export also takes a template path.
 */
#include "RecordsCommandLine.h"

#include "DBConnection.h"
#include "PdfReport.h"
#include "PeriodSelection.h"
#include "RecordsExport.h"
#include "RecordsModel.h"
#include "RecordsReport.h"

#include <exception>

namespace {

using CommandLine::Option;

// The point and the period's records of a request. ExitWritten when there is something to write;
// otherwise the exit code, with the reason on standard error.
int readRecords(const CommandLine::Request &request, const QString &what, RecordsPoint &point, RecordsReportData &data)
{
    try {
        // request.point is dereferenced; recordsOutput lists Point among the required options of
        // both outputs.
        const std::optional<RecordsPoint> found = DBConnection::retryWhileBusy(
            [&] { return FindRecordsPoint(request.db, request.system, *request.point); });
        if (!found) {
            CommandLine::Error(QStringLiteral("unknown point: system %1 has no point %2 with records")
                                   .arg(request.system)
                                   .arg(*request.point));
            // A point that is not found is a usage error, not a failure of the program.
            return CommandLine::ExitUsage;
        }
        point = *found;
        // Reading is inside the try, so a database exception becomes ExitFailed with its text.
        data = ReadRecordsReport(request.db, point, PeriodOfMinutes(request.from, request.to));
    } catch (const std::exception &e) {
        // The exception's message is taken as UTF-8.
        CommandLine::Error(QStringLiteral("the %1 was not written: %2").arg(what, QString::fromUtf8(e.what())));
        return CommandLine::ExitFailed;
    }
    // Reached only after a successful read; an empty period has its own exit code, apart from
    // failures.
    if (data.records.empty()) {
        CommandLine::Error(PeriodTexts::nothingInPeriod());
        return CommandLine::ExitNothingToReport;
    }
    return CommandLine::ExitWritten;
}

CommandLine::Output recordsOutput(CommandLine::Output::Kind kind, const QString &description)
{
    CommandLine::Output output;
    output.kind = kind;
    // Both outputs share this name; the kind (report or export) tells them apart.
    output.name = QStringLiteral("records");
    output.description = description;
    // Point is dereferenced by readRecords, so it must stay among the required options.
    output.required = {Option::System, Option::Point, Option::From, Option::To};
    return output;
}

} // namespace

CommandLine::Output RecordsReportOutput()
{
    CommandLine::Output output = recordsOutput(CommandLine::Output::Kind::Report,
                                               QStringLiteral("The records of a point within a period, as printed "
                                                              "from the records window."));
    output.run = [](const CommandLine::Request &request) {
        const QString what = QStringLiteral("records report");
        RecordsPoint point;
        RecordsReportData data;
        // ExitWritten here means "go on"; any other code is handed back unchanged.
        if (const int code = readRecords(request, what, point, data); code != CommandLine::ExitWritten)
            return code;
        const PdfReportResult result =
            WriteReportPdf(request.file, ReportPrinter::Orientation::Portrait, RecordsReportTexts::documentName(),
                           [&data](ReportPrinter &printer) { LayOutRecordsReport(printer, data); });
        if (!result.ok) {
            // A PDF that could not be written is reported with the writer's own error text.
            CommandLine::Error(QStringLiteral("the %1 was not written: %2").arg(what, result.error));
            return CommandLine::ExitFailed;
        }
        return CommandLine::ExitWritten;
    };
    return output;
}

CommandLine::Output RecordsExportOutput()
{
    CommandLine::Output output = recordsOutput(CommandLine::Output::Kind::Export,
                                               QStringLiteral("The records of a point within a period in a copy of "
                                                              "the template workbook, as saved from the records window."));
    output.optional = {Option::Template};
    output.run = [](const CommandLine::Request &request) {
        const QString what = QStringLiteral("records export");
        RecordsPoint point;
        RecordsReportData data;
        if (const int code = readRecords(request, what, point, data); code != CommandLine::ExitWritten)
            return code;
        // An empty --template falls back to RecordsTemplatePath.
        const QString templatePath = request.templatePath.isEmpty() ? RecordsTemplatePath() : request.templatePath;
        const RecordsWorkbookResult result = WriteRecordsExport(templatePath, request.file, point, data);
        if (!result.ok) {
            // The workbook writer's message goes to standard error with the same prefix as read
            // failures.
            CommandLine::Error(QStringLiteral("the %1 was not written: %2").arg(what, result.message));
            return CommandLine::ExitFailed;
        }
        return CommandLine::ExitWritten;
    };
    return output;
}
