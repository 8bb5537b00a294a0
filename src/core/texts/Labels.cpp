/*
 * Builds the numbered labels through one helper, numberedLabel. It shows the name via DisplayName
 * and falls back to the type word and the bracketed number when nothing is left to show.
 */
#include "Labels.h"

#include <limits>

namespace {

QString numberedLabel(const QString &n, const QString &name, const QString &emptyWord)
{
    const QString shown = DisplayName(name);
    // Tested after DisplayName, so a name made only of direction marks also counts as empty.
    if (shown.isEmpty())
        return emptyWord + QStringLiteral(" [") + n + QLatin1Char(']');
    return QLatin1Char('[') + n + QStringLiteral("] ") + shown;
}

} // namespace

QString SystemLabel(std::int64_t locationNumber, const QString &name)
{
    return numberedLabel(QString::number(locationNumber), name, QStringLiteral("ΣΥΣΤΗΜΑ"));
}

QString PointLabel(std::int64_t sensorNumber, const QString &name)
{
    return numberedLabel(QString::number(sensorNumber), name, QStringLiteral("ΣΗΜΕΙΟ"));
}

QString PowerInputLabel(std::int64_t powerNumber, const QString &name)
{
    if (powerNumber == 1)
        return QStringLiteral("ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ");
    // k = number - 1 without overflow at the least stored number.
    const QString k = powerNumber == std::numeric_limits<std::int64_t>::min() ? QStringLiteral("-9223372036854775809")
                                                                              : QString::number(powerNumber - 1);
    return numberedLabel(k, name, QStringLiteral("ΤΑΣΗ ΔΙΚΤΥΟΥ"));
}

bool IsBitClear(int value, int bit)
{
    // A bit outside the word is never set.
    if (bit < 0 || bit >= std::numeric_limits<unsigned>::digits)
        return true;
    return ((static_cast<unsigned>(value) >> bit) & 1U) == 0;
}
