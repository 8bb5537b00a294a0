/*
 * Thin wrappers that judge a system's capability, limit breaches and stored readings by the same
 * rules the units apply.
 */
#include "SystemKind.h"

#include "UnitRules.h"

#include <cmath>

namespace SystemKind {

bool isExtended(const QString &model, const QString &softver)
{
    return IsExtendedSystem(model, FirmwareVersionNumber(softver));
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
    // Example: 21.44 becomes 214.4, rounds to 214, then 21.4, which is kept as the nearest float.
    return static_cast<double>(static_cast<float>(std::round(value * 10.0) / 10.0));
}

} // namespace SystemKind
