#pragma once

#include "RecordPoint.h"
#include "ReportPrinter.h"

#include <QLocale>
#include <QString>
#include <vector>

// The printed list of a graph's marked points: portrait pages with a boxed title, the point's line
// from the records window, "Σελίδα p/m", and the points' blocks in two framed columns.
namespace MarkedPointsText {
inline QString noMarks() { return QStringLiteral("Δέν υπάρχουν μαρκαρισμένα σημεία !"); }
// application title + " / ΜΑΡΚΑΡΙΣΜΕΝΑ ΣΗΜΕΙΑ"
QString title();
// "Σελίδα p/m"
QString pageText(int page, int pages);
inline QString documentName() { return QStringLiteral("ΜΑΡΚΑΡΙΣΜΕΝΑ ΣΗΜΕΙΑ"); }
} // namespace MarkedPointsText

// The report's font: that of the records window's point list (Arial at the application's size).
ReportPrinter::Font RecordsListFont();

// The report laid out on any report printer. A counting pass lays the blocks out and is
// discarded (killDoc) to learn the page count; the printing pass then prints every page with its
// header. The caller ends the document. Returns the page count (0 when nothing is marked: nothing
// is printed). sensorText is the point's line in the records window; marks[K - 1] is point K.
int LayOutMarkedPoints(ReportPrinter &printer, const QString &sensorText, const std::vector<RecordPoint> &marks,
                       const ReportPrinter::Font &font = RecordsListFont(), const QLocale &locale = QLocale::system());
