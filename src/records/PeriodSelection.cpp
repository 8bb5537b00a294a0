/*
 * Builds the period dialog's list texts, turns the ten list indices into a ReportPeriod, and
 * parses the command line's two moments into the same kind of period. Both routes end in
 * PeriodOfMinutes, so To carries its extra second whichever way the period is made. Every list is
 * checked for an in-range selection before any date is built, and the order is checked only after
 * To gets its second. It also supplies each dialog caller's caption, instruction and message
 * title.
 */
#include "PeriodSelection.h"

#include "NaiveDateTime.h"
#include "RecordsTexts.h"

namespace {

constexpr int kFirstYear = 2000;
// Year indices 0..255 map to 2000..2255.
constexpr int kYears = 256;

QStringList numbered(int first, int count, int width)
{
    QStringList lines;
    lines.reserve(count);
    for (int n = first; n < first + count; ++n)
        lines << QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
    return lines;
}

bool chosen(const std::optional<int> &index, int count)
{
    // An unset index, a negative one or one past the list (31 for days) counts as not chosen.
    return index && *index >= 0 && *index < count;
}

bool filled(const PeriodRowChoice &row)
{
    return chosen(row.day, 31) && chosen(row.month, 12) && chosen(row.year, kYears) && chosen(row.hour, 24) &&
           chosen(row.minute, 60);
}

// The day is counted on from the first of the month, so a day the month lacks runs into the next.
QDateTime moment(const PeriodRowChoice &row)
{
    // Indices are 0-based: month index 0 is January, year index 24 is 2024.
    const QDate first(kFirstYear + *row.year, *row.month + 1, 1);
    // Day index 0 is the 1st; index 30 in April gives 1 April + 30 days = 1 May. Seconds are
    // always 0.
    return QDateTime(first.addDays(*row.day), QTime(*row.hour, *row.minute), Qt::UTC);
}

QString endText(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("dd-MM-yyyy HH:mm"));
}

std::optional<QDateTime> parseMinute(const QString &text)
{
    const QByteArray latin = text.toLatin1();
    std::int64_t seconds = 0;
    // Exactly "YYYY-MM-DD HH:MM": the dialog offers minutes, never seconds.
    if (latin.size() != 16 || latin.at(10) != ' ' || !NaiveDateTime::parse(latin.constData(), 16, seconds))
        return std::nullopt;
    return NaiveDateTime::fromSeconds(seconds);
}

} // namespace

namespace PeriodLists {
QStringList days() { return numbered(1, 31, 2); }
QStringList months() { return numbered(1, 12, 2); }
QStringList years() { return numbered(kFirstYear, kYears, 4); }
QStringList hours() { return numbered(0, 24, 2); }
QStringList minutes() { return numbered(0, 60, 2); }
} // namespace PeriodLists

bool ReportPeriod::contains(std::int64_t naiveSeconds) const
{
    // Both ends inclusive, compared as naive seconds.
    return NaiveDateTime::toSeconds(from) <= naiveSeconds && naiveSeconds <= NaiveDateTime::toSeconds(to);
}

bool ReportPeriod::contains(const QDateTime &moment) const
{
    // An invalid moment is turned away before any conversion.
    return moment.isValid() && contains(NaiveDateTime::toSeconds(moment));
}

PeriodVerdict JudgePeriodChoices(const PeriodChoices &choices)
{
    if (!filled(choices.from) || !filled(choices.to))
        return PeriodNotFilled{};
    // Both rows at 05-03-2024 14:30 give 14:30:00 to 14:30:01, which passes the order check below.
    const ReportPeriod period = PeriodOfMinutes(moment(choices.from), moment(choices.to));
    if (period.to < period.from)
        return PeriodOutOfOrder{};
    return period;
}

ReportPeriod PeriodOfMinutes(const QDateTime &from, const QDateTime &to)
{
    return {from, to.addSecs(1)};
}

QString PeriodRangeText(const ReportPeriod &period)
{
    // endText drops the seconds, so the extra second of To does not show.
    return QStringLiteral(" - ΑΠΟ ") + endText(period.from) + QStringLiteral(" ΕΩΣ ") + endText(period.to);
}

CommandLinePeriod PeriodFromCommandLine(const QString &from, const QString &to)
{
    CommandLinePeriod result;
    const std::optional<QDateTime> start = parseMinute(from);
    const std::optional<QDateTime> end = parseMinute(to);
    // --from is checked first; when both are wrong only its error is reported.
    if (!start) {
        result.error = QStringLiteral("--from is no date in the form \"YYYY-MM-DD HH:MM\": %1").arg(from);
    } else if (!end) {
        result.error = QStringLiteral("--to is no date in the form \"YYYY-MM-DD HH:MM\": %1").arg(to);
    } else if (*end < *start) {
        result.error = QStringLiteral("--to is earlier than --from");
    } else {
        result.period = PeriodOfMinutes(*start, *end);
    }
    return result;
}

namespace PeriodCallers {
namespace {
QString pointAndPeriod() { return QStringLiteral("Παρακαλώ επιλέξτε σημείο και χρονική περίοδο"); }
} // namespace

// The records window's menu items name the dialog and its messages.
PeriodCallerTexts recordsReport()
{
    // The records window's menu item text serves as both caption and message title.
    return {RecordsTexts::printItem(), pointAndPeriod(), RecordsTexts::printItem()};
}

PeriodCallerTexts recordsExport()
{
    return {RecordsTexts::saveItem(), pointAndPeriod(), RecordsTexts::saveItem()};
}

PeriodCallerTexts eventsReport()
{
    return {QStringLiteral("Εκτύπωση αρχείου συμβάντων"),
            QStringLiteral("Παρακαλώ επιλέξτε τη πυγή συμβάντων και χρονική περίοδο"), RecordsTexts::printItem()};
}
} // namespace PeriodCallers
