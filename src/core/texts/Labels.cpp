#include "Labels.h"

#include <limits>

namespace {

QString numberedLabel(int number, const QString &name, const QString &emptyWord)
{
    const QString n = QString::number(number);
    const QString shown = DisplayName(name);
    if (shown.isEmpty())
        return emptyWord + QStringLiteral(" [") + n + QLatin1Char(']');
    return QLatin1Char('[') + n + QStringLiteral("] ") + shown;
}

} // namespace

QString SystemLabel(int locationNumber, const QString &name)
{
    return numberedLabel(locationNumber, name, QStringLiteral("ΣΥΣΤΗΜΑ"));
}

QString PointLabel(int sensorNumber, const QString &name)
{
    return numberedLabel(sensorNumber, name, QStringLiteral("ΣΗΜΕΙΟ"));
}

QString PowerInputLabel(int powerNumber, const QString &name)
{
    if (powerNumber == 1)
        return QStringLiteral("ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ");
    return numberedLabel(powerNumber - 1, name, QStringLiteral("ΤΑΣΗ ΔΙΚΤΥΟΥ"));
}

bool IsBitClear(int value, int bit)
{
    // A bit outside the word is never set.
    if (bit < 0 || bit >= std::numeric_limits<unsigned>::digits)
        return true;
    return ((static_cast<unsigned>(value) >> bit) & 1U) == 0;
}
