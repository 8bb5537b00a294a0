/*
 * Builds a marked record's texts: its value with the sensor type's unit suffix, and two labelled
 * lines, numbered k, giving its time and value.
 */
#include "MarkedPointTexts.h"

#include "GraphMath.h"
#include "ListDateText.h"
#include "SensorTexts.h"

QString GraphPointValueText(const RecordPoint &point, const QLocale &locale)
{
    return Graph::DecimalText(point.value, locale) + SensorUnitSuffix(point.sensorType);
}

QString MarkedPointText(int k, const RecordPoint &point, const QString &lineBreak, const QLocale &locale)
{
    return QStringLiteral("Χρόνος μαρκαρισμένου σημείου %1: ").arg(k) + ListDateText(point.time) + lineBreak +
           QStringLiteral("Ένδειξη μαρκαρισμένου σημείου %1: ").arg(k) + GraphPointValueText(point, locale);
}
