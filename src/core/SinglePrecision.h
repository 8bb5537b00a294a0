#pragma once

#include <cmath>
#include <limits>

// Readings and limits are single-precision values in the Server's data. A double beyond the range
// of float is undefined to narrow, so it becomes an infinity of the same sign.
inline float ToSingle(double value)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isfinite(value) && std::fabs(value) > kMax)
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}
