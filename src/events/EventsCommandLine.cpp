/*
 * Registers the "events" report for the command line. Its run lambda looks the requested system
 * and source up among the lines the event log window would offer, reads that source's events
 * within the From to To period, and writes them to a PDF through the same layout the window prints
 * with. Each outcome has its own exit code: usage for an unknown source, failed for a database or
 * PDF error, nothing-to-report for an empty period, written on success.
 */
#include "EventsCommandLine.h"

#include "DBConnection.h"
#include "EventsReport.h"
#include "PdfReport.h"

#include <exception>
#include <optional>

namespace {
// The source as the event log window offers it, with its line for the report's header.
std::optional<EventSourceEntry> findSource(DBConnection &db, const QString &serial, std::int64_t source)
{
    // Matching against the window's own list means that a source of an unused system, or one with
    // no rows in Events, is refused as unknown, just as the window never offers it.
    const QList<EventSourceEntry> sources = DBConnection::retryWhileBusy([&] { return ReadEventSources(db); });
    for (const EventSourceEntry &e : sources) {
        if (e.serial == serial && e.source == source)
            return e;
    }
    return std::nullopt;
}
} // namespace

CommandLine::Output EventsReportOutput()
{
    CommandLine::Output output;
    output.kind = CommandLine::Output::Kind::Report;
    output.name = QStringLiteral("events");
    output.description = QStringLiteral("The events of a source within a period, as printed from the event log window.");
    output.required = {CommandLine::Option::System, CommandLine::Option::Source, CommandLine::Option::From,
                       CommandLine::Option::To};
    output.run = [](const CommandLine::Request &request) {
        const auto failed = [](const QString &why) {
            CommandLine::Error(QStringLiteral("the events report was not written: %1").arg(why));
            return CommandLine::ExitFailed;
        };
        EventsReportData data;
        try {
            const std::optional<EventSourceEntry> source = findSource(request.db, request.system, *request.source);
            if (!source) {
                CommandLine::Error(QStringLiteral("unknown source: the event log of system %1 has no source %2")
                                       .arg(request.system)
                                       .arg(*request.source));
                return CommandLine::ExitUsage;
            }
            data = ReadEventsReport(request.db, *source, PeriodOfMinutes(request.from, request.to));
        } catch (const std::exception &e) {
            return failed(QString::fromUtf8(e.what()));
        }
        // Checked before WriteReportPdf is called, so an empty period ends the run without this
        // code writing any file.
        if (data.rows.empty()) {
            CommandLine::Error(PeriodTexts::nothingInPeriod());
            return CommandLine::ExitNothingToReport;
        }
        const PdfReportResult result =
            WriteReportPdf(request.file, ReportPrinter::Orientation::Portrait, EventsReportTexts::documentName(),
                           [&data](ReportPrinter &printer) { LayOutEventsReport(printer, data); });
        return result.ok ? CommandLine::ExitWritten : failed(result.error);
    };
    return output;
}
