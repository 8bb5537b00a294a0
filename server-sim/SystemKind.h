#pragma once

#include <QString>

// What a system can do, judged from its model code and firmware as the units themselves do.
namespace SystemKind {

// Extended systems offer the automatic notification state and take no delay. Model and firmware
// are judged by the monitor's own rule (UnitRules), so both sides agree on every system.
bool isExtended(const QString &model, const QString &softver);

// A reading outside the limits in force, compared in single precision as the units store them,
// so a reading equal to its limit is inside. Door contacts have no limits.
bool isOutOfBounds(double value, int sensorType, double minLimit, double maxLimit, bool minUsed, bool maxUsed);

// A value as the units store it: rounded to one decimal, held in single precision.
double asStored(double value);

} // namespace SystemKind
