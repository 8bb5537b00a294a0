#pragma once

#include <QLocale>
#include <QString>

// Sensor type codes as stored with points, records and events.
namespace SensorType {
constexpr int Temperature = 0;
constexpr int Humidity = 1;
constexpr int Door = 2;
constexpr int PressureBar = 3;
constexpr int PressureMbar = 4;
} // namespace SensorType

// Unit joined to a formatted reading: "°C", " %RH", " bar", " mbar", or "" (door and unknown types).
QString SensorUnitSuffix(int type);
// "ΚΛΕΙΣΤΗ" for a reading above 0, otherwise "ΑΝΟΙΧΤΗ".
QString DoorStateText(double reading);
// A reading as shown: the door word for type 2, else one decimal (locale separator, no grouping)
// followed by the unit. The reading is a single-precision value and is rounded as one.
QString SensorValueText(double reading, int type, const QLocale &locale = QLocale::system());
// A limit as shown: the reading text when the limit is in force and the point is no door, else "".
QString SensorLimitText(bool limitUsed, double limitValue, int type, const QLocale &locale = QLocale::system());
// The number alone with one decimal ("####0.0"), in the locale's separator.
QString OneDecimalText(double value, const QLocale &locale = QLocale::system());
