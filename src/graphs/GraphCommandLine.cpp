/*
 * Builds the "graph" command-line report and writes it to a PDF. writeGraph finds the point the
 * way the records window lists it and reads that point's records for the period. It then runs the
 * selection through the same OpenGraph checks the graph window uses, and draws the opening page
 * with its summary. Each outcome maps to an exit code: bad arguments give ExitUsage, an empty or
 * refused selection gives ExitNothingToReport, a failed write gives ExitFailed, and success gives
 * ExitWritten.
 */
#include "GraphCommandLine.h"

#include "DBConnection.h"
#include "DbError.h"
#include "GraphLayout.h"
#include "GraphSummary.h"
#include "Labels.h"
#include "PeriodSelection.h"
#include "RecordsModel.h"
#include "RecordsReport.h"

#include <exception>
#include <limits>
#include <optional>

namespace {

int writeGraph(const CommandLine::Request &request)
{
    // Equal --from and --to are accepted, because adding one second to To makes the period one
    // second long.
    if (request.to < request.from) {
        CommandLine::Error(QStringLiteral("--to is earlier than --from"));
        return CommandLine::ExitUsage;
    }
    // As the period dialog gives it: To includes its first second.
    const ReportPeriod period{request.from, request.to.addSecs(1)};

    // The point as the records window lists it, so the graph is the one the window would draw.
    const std::optional<RecordsPoint> point = DBConnection::retryWhileBusy(
        [&] { return FindRecordsPoint(request.db, request.system, *request.point); });
    if (!point) {
        CommandLine::Error(
            QStringLiteral("unknown point: system %1 has no point %2").arg(request.system).arg(*request.point));
        return CommandLine::ExitUsage;
    }
    const RecordsReportData data = ReadRecordsReport(request.db, *point, period);
    const RecordPoints &records = data.records;
    if (records.empty()) {
        CommandLine::Error(PeriodTexts::nothingInPeriod());
        return CommandLine::ExitNothingToReport;
    }

    // The whole selection, from the newest record of the period to the oldest.
    const RecordLimitTexts limits = LimitTextsOf(*point, QLocale::system());
    GraphSelection selection;
    selection.points = &records;
    selection.row = 1;
    // rowSel is the record count, capped at the largest int so the narrowing cast cannot wrap to a
    // negative value.
    selection.rowSel = static_cast<int>(std::min<std::size_t>(records.size(), std::numeric_limits<int>::max()));
    selection.maxLimitText = limits.maxLimitText;
    selection.minLimitText = limits.minLimitText;
    selection.sensorText = data.systemPart + ListLineSeparator() + data.pointPart;
    const GraphOpening opening = OpenGraph(selection);
    if (const auto *refusal = std::get_if<GraphRefusal>(&opening)) {
        CommandLine::Error(refusal->text);
        return CommandLine::ExitNothingToReport;
    }
    // If the opening holds neither a refusal nor a state, it is reported the same way as an empty
    // period.
    const auto *state = std::get_if<GraphState>(&opening);
    if (!state) {
        CommandLine::Error(PeriodTexts::nothingInPeriod());
        return CommandLine::ExitNothingToReport;
    }

    // The summary uses the same newest and oldest indices as the opened state, so the legend
    // matches the drawn range.
    const GraphSummary summary(records, state->GraphNewestIndex, state->GraphOldestIndex);
    const GraphPdfResult result = WriteGraphPdf(request.file, OpeningGraphPage(records, *state, summary));
    if (!result.ok) {
        CommandLine::Error(QStringLiteral("the graph was not written: %1").arg(result.error));
        return CommandLine::ExitFailed;
    }
    return CommandLine::ExitWritten;
}

} // namespace

CommandLine::Output GraphReportOutput()
{
    CommandLine::Output output;
    output.kind = CommandLine::Output::Kind::Report;
    output.name = QStringLiteral("graph");
    output.description =
        QStringLiteral("The graph of every record of a point within the period, with its legend, on a landscape page.");
    output.required = {CommandLine::Option::System, CommandLine::Option::Point, CommandLine::Option::From,
                       CommandLine::Option::To};
    // Errors thrown while reading or writing become a message and ExitFailed. DbError is caught on
    // its own so that its detail is shown.
    output.run = [](const CommandLine::Request &request) {
        try {
            return writeGraph(request);
        } catch (const DbError &e) {
            CommandLine::Error(QStringLiteral("the graph was not written: %1").arg(e.detail()));
        } catch (const std::exception &e) {
            CommandLine::Error(QStringLiteral("the graph was not written: %1").arg(QString::fromUtf8(e.what())));
        }
        return CommandLine::ExitFailed;
    };
    return output;
}
