#include "Labels.h"

#include <limits>

namespace {

QString numberedLabel(const QString &n, const QString &name, const QString &emptyWord)
{
    if (name.isEmpty())
        return emptyWord + QStringLiteral(" [") + n + QLatin1Char(']');
    return QLatin1Char('[') + n + QStringLiteral("] ") + name;
}

bool allAsciiDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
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

int FirmwareVersionNumber(const QString &softver)
{
    const QString text = softver.trimmed();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QStringView major = point < 0 ? QStringView(text) : QStringView(text).left(point);
    const QStringView minor = point < 0 ? QStringView(u"00") : QStringView(text).mid(point + 1, 2);
    if (!allAsciiDigits(major) || !allAsciiDigits(minor))
        return 0;
    // toInt refuses anything beyond int, so an absurdly long version reads as unknown.
    bool ok = false;
    const int number = (major.toString() + minor.toString()).toInt(&ok, 10);
    return ok ? number : 0;
}

bool IsBitClear(int value, int bit)
{
    // A bit outside the word is never set.
    if (bit < 0 || bit >= std::numeric_limits<unsigned>::digits)
        return true;
    return ((static_cast<unsigned>(value) >> bit) & 1U) == 0;
}
