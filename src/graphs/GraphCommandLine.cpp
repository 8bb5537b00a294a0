#include "GraphCommandLine.h"

#include "DBConnection.h"
#include "DbError.h"
#include "GraphLayout.h"
#include "GraphSummary.h"
#include "Labels.h"
#include "PeriodSelection.h"
#include "RecordsModel.h"
#include "RecordsReport.h"
#include "RecordsTexts.h"
#include "SinglePrecision.h"

#include <exception>
#include <limits>
#include <optional>

namespace {

const QString kPointSql = QStringLiteral(
    "SELECT SeI_Sensortype, SeI_Maxlimit, SeI_Minlimit, SeI_Maxlimitused, SeI_Minlimitused, SeI_Sensorname "
    "FROM Sensors_Info WHERE SeI_SyI_Serialnumber=? AND SeI_Sensornumber=?");
const QString kSystemSql =
    QStringLiteral("SELECT SyI_Locationnumber, SyI_Systemname FROM Systems_Info WHERE SyI_Serialnumber=?");

// The point with its line in the records window's point list ("[3] ΨΥΓΕΙΟ | [2] ΘΑΛΑΜΟΣ").
struct ListedPoint {
    RecordsPoint point;
    QString line;
};

std::optional<ListedPoint> readPoint(DBConnection &db, const QString &serial, std::int64_t number)
{
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    const RecordSet row = db.readWhenFree(kPointSql, {serial, static_cast<qlonglong>(number)});
    if (row.isEmpty())
        return std::nullopt;
    ListedPoint p;
    p.point.serial = serial;
    p.point.number = static_cast<int>(number);
    const std::int64_t type = row.value(0, 0).toInt64();
    // A code outside a byte is a type with no unit, as in the records window.
    p.point.type = type >= 0 && type <= 255 ? static_cast<std::uint8_t>(type) : std::uint8_t(255);
    p.point.maxLimit = ToSingle(row.value(0, 1).toDouble());
    p.point.minLimit = ToSingle(row.value(0, 2).toDouble());
    p.point.maxUsed = row.value(0, 3).toBool();
    p.point.minUsed = row.value(0, 4).toBool();
    p.point.name = row.value(0, 5).toString();

    const RecordSet system = db.readWhenFree(kSystemSql, {serial});
    const QString systemPart = system.isEmpty()
                                   ? RecordsTexts::unknownSystem(serial)
                                   : SystemLabel(system.value(0, 0).toInt(), system.value(0, 1).toString());
    p.line = systemPart + ListLineSeparator() + PointLabel(p.point.number, p.point.name);
    return p;
}

int writeGraph(const CommandLine::Request &request)
{
    if (request.to < request.from) {
        CommandLine::Error(QStringLiteral("--to is earlier than --from"));
        return CommandLine::ExitUsage;
    }
    // As the period dialog gives it: To includes its first second.
    const ReportPeriod period{request.from, request.to.addSecs(1)};

    const std::optional<ListedPoint> listed = readPoint(request.db, request.system, *request.point);
    if (!listed) {
        CommandLine::Error(
            QStringLiteral("unknown point: system %1 has no point %2").arg(request.system).arg(*request.point));
        return CommandLine::ExitUsage;
    }
    const RecordPoints records = RecordsInPeriod(
        DBConnection::retryWhileBusy([&] { return ReadPointRecords(request.db, listed->point); }), period);
    if (records.empty()) {
        CommandLine::Error(PeriodTexts::nothingInPeriod());
        return CommandLine::ExitNothingToReport;
    }

    // The whole selection, from the newest record of the period to the oldest.
    const RecordLimitTexts limits = LimitTextsOf(listed->point, QLocale::system());
    GraphSelection selection;
    selection.points = &records;
    selection.row = 1;
    selection.rowSel = static_cast<int>(std::min<std::size_t>(records.size(), std::numeric_limits<int>::max()));
    selection.maxLimitText = limits.maxLimitText;
    selection.minLimitText = limits.minLimitText;
    selection.sensorText = listed->line;
    const GraphOpening opening = OpenGraph(selection);
    if (const auto *refusal = std::get_if<GraphRefusal>(&opening)) {
        CommandLine::Error(refusal->text);
        return CommandLine::ExitNothingToReport;
    }
    const auto *state = std::get_if<GraphState>(&opening);
    if (!state) {
        CommandLine::Error(PeriodTexts::nothingInPeriod());
        return CommandLine::ExitNothingToReport;
    }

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
