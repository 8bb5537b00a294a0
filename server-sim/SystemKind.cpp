#include "SystemKind.h"

#include <cmath>

namespace SystemKind {

int firmwareVersionNumber(const QString &softver)
{
    const qsizetype point = softver.indexOf(QLatin1Char('.'));
    if (point < 0)
        return -1;
    bool ok = false;
    const int n = (softver.left(point) + softver.mid(point + 1, 2)).toInt(&ok);
    return ok ? n : -1;
}

bool isExtended(const QString &model, const QString &softver)
{
    if (model == QLatin1String("SORNAVEX-K1") || model == QLatin1String("SORNAVEX-K2"))
        return firmwareVersionNumber(softver) >= 115;
    static const char *const always[] = {"SORNAVEX-K3", "SORNAVEX-K4", "SORNAVEX-K5",
                                         "SORNAVEX-K6", "SORNAVEX-L4", "SORNAVEX-L5"};
    for (const char *m : always) {
        if (model == QLatin1String(m))
            return true;
    }
    return false;
}

bool isOutOfBounds(double value, int sensorType, double minLimit, double maxLimit, bool minUsed, bool maxUsed)
{
    if (sensorType == 2)
        return false;
    const float v = static_cast<float>(value);
    return (minUsed && v < static_cast<float>(minLimit)) || (maxUsed && v > static_cast<float>(maxLimit));
}

double asStored(double value)
{
    return static_cast<double>(static_cast<float>(std::round(value * 10.0) / 10.0));
}

} // namespace SystemKind
