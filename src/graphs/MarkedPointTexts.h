#pragma once

#include "RecordPoint.h"

#include <QLocale>
#include <QString>

// The reading of a record as the graph shows it under the mouse: its decimal text and the unit of
// the point's sensor type ("12.5°C", "85 %RH", "1.2 bar").
QString GraphPointValueText(const RecordPoint &point, const QLocale &locale = QLocale::system());

// The two lines of marked point k (from 1), joined by lineBreak and without one at the end, as the
// window lists them and the marked points report prints them:
// "Χρόνος μαρκαρισμένου σημείου k: dd/MM/yyyy - HH:MM", "Ένδειξη μαρκαρισμένου σημείου k: 12.5°C".
QString MarkedPointText(int k, const RecordPoint &point, const QString &lineBreak,
                        const QLocale &locale = QLocale::system());
