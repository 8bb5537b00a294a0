/*
 * Turns stored readings into display text. The door type gets a word, and every other type gets a
 * one-decimal number followed by the unit suffix chosen by type.
 */
#include "SensorTexts.h"

#include "SinglePrecision.h"

QString SensorUnitSuffix(int type)
{
    switch (type) {
    case SensorType::Temperature: return QStringLiteral("\u00B0C");
    case SensorType::Humidity: return QStringLiteral(" %RH");
    case SensorType::PressureBar: return QStringLiteral(" bar");
    case SensorType::PressureMbar: return QStringLiteral(" mbar");
    default: return QString();
    }
}

QString DoorStateText(double reading)
{
    // Any positive reading means closed; 0 and negatives mean open.
    return reading > 0 ? QStringLiteral("ΚΛΕΙΣΤΗ") : QStringLiteral("ΑΝΟΙΧΤΗ");
}

QString OneDecimalText(double value, const QLocale &locale)
{
    // Plain ASCII digits and an ASCII minus whatever the locale's own digits and signs are;
    // only the decimal separator is the user's.
    QString text = QString::number(value, 'f', 1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // Only the one '.' written by QString::number is swapped for the locale's separator, so -3.5
    // becomes "-3,5" in a comma locale. Infinities and NaN have no point and are returned as
    // written.
    if (point >= 0)
        text.replace(point, 1, locale.decimalPoint());
    return text;
}

QString SensorValueText(double reading, int type, const QLocale &locale)
{
    if (type == SensorType::Door)
        return DoorStateText(reading);
    return OneDecimalText(static_cast<double>(ToSingle(reading)), locale) + SensorUnitSuffix(type);
}

QString SensorLimitText(bool limitUsed, double limitValue, int type, const QLocale &locale)
{
    // A door has no limit text even when its limit is marked used.
    if (!limitUsed || type == SensorType::Door)
        return QString();
    return SensorValueText(limitValue, type, locale);
}
