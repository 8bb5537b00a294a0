/*
 * Builds the texts and the row flags of a point's records export: the proposed file name, the six
 * information texts of the workbook, and one row per record. The file name and the limit texts
 * read only RecordsExportPoint fields. The information texts also use the shared label and date
 * helpers. Each row gets its dark-red flag from RecordsExportOutsideLimits.
 */
#include "RecordsExportRules.h"

#include "Labels.h"
#include "ListDateText.h"
#include "SensorTexts.h"

#include <charconv>

namespace {

// The point's and the system's parts of the file name use parentheses where the window's
// labels have square brackets.
QString systemPart(const RecordsExportPoint &point)
{
    // With no system name, the part is a fixed word followed by the location number in
    // parentheses; otherwise the number in parentheses comes first and the name follows it.
    return point.systemName.isEmpty() ? QStringLiteral("ΣΥΣΤΗΜΑ (%1)").arg(point.locationNumber)
                                      : QStringLiteral("(%1) %2").arg(point.locationNumber).arg(point.systemName);
}

QString pointPart(const RecordsExportPoint &point)
{
    return point.sensorName.isEmpty() ? QStringLiteral("ΣΗΜΕΙΟ (%1)").arg(point.sensorNumber)
                                      : QStringLiteral("(%1) %2").arg(point.sensorNumber).arg(point.sensorName);
}

} // namespace

QString RecordsExportFileName(const RecordsExportPoint &point, const QDateTime &from, const QDateTime &to)
{
    const QString format = QStringLiteral("dd-MM-yyyy HH.mm");
    // The serial number sits in parentheses between the system part and the point part, and both
    // ends of the period use the dd-MM-yyyy HH.mm form, so the name holds no colon.
    QString name = systemPart(point) + QStringLiteral(" (") + point.serialNumber + QStringLiteral(") - ") + pointPart(point)
        + QStringLiteral(" - ") + from.toString(format) + QStringLiteral(" ΕΩΣ ") + to.toString(format);
    // Every slash is replaced, including one typed inside a system or point name.
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return name;
}

std::optional<QString> RecordsExportLimitText(bool limitUsed, float limit, int sensorType, const QLocale &locale)
{
    // There is no text for an unused limit, or for a sensor type whose unit suffix is empty.
    if (!limitUsed || SensorUnitSuffix(sensorType).isEmpty())
        return std::nullopt;
    char digits[64];
    const float value = limit == 0 ? 0.0f : limit; // no "-0"
    // Fixed notation without a precision gives the shortest digits that read back as the same
    // float, with no exponent: 8.5f gives "8.5" and 1000.0f gives "1000".
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    // If the conversion reports an error, the number part is empty and the result is the unit
    // alone.
    QString text = QString::fromLatin1(digits, ec == std::errc() ? static_cast<int>(end - digits) : 0);
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text + SensorUnitSuffix(sensorType);
}

RecordsWorkbookInfo RecordsExportInfo(const RecordsExportPoint &point, const QDateTime &from, const QDateTime &to,
                                      const QLocale &locale)
{
    RecordsWorkbookInfo info;
    info.system = SystemLabel(point.locationNumber, point.systemName) + QStringLiteral(" (") + point.serialNumber
        + QStringLiteral(")");
    info.point = PointLabel(point.sensorNumber, point.sensorName);
    info.from = ListDateText(from);
    info.to = ListDateText(to);
    info.maxLimit = RecordsExportLimitText(point.maxLimitUsed, point.maxLimit, point.sensorType, locale);
    info.minLimit = RecordsExportLimitText(point.minLimitUsed, point.minLimit, point.sensorType, locale);
    return info;
}

bool RecordsExportOutsideLimits(const RecordsExportPoint &point, int recordType, float value)
{
    // A record of another type than the point's is never marked, and neither is any record of a
    // door point.
    if (recordType != point.sensorType || point.sensorType == SensorType::Door)
        return false;
    return (point.maxLimitUsed && value > point.maxLimit) || (point.minLimitUsed && value < point.minLimit);
}

RecordsWorkbookRow RecordsExportRow(const RecordsExportPoint &point, std::int64_t time, float value, int recordType)
{
    return {time, value, recordType, RecordsExportOutsideLimits(point, recordType, value)};
}
