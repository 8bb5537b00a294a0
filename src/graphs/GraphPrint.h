#pragma once

#include "GraphPainter.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QPainter;

// The printed graph: the picture as the window shows it (value labels, plot, time labels) with the
// legend composed below the time labels, scaled by one factor to fit the page with its
// proportions kept. It is drawn by the screen's own paint routine at the printer's resolution;
// the markers and the cursor line are the window's, not the picture's, and are not printed.

namespace GraphLegendText {
// The unit's caption begins with a Latin capital M.
inline QString unitCaption() { return QStringLiteral("Mονάδα μέτρησης"); }
inline QString maxCaption() { return QStringLiteral("Μέγιστο Όριο"); }
inline QString minCaption() { return QStringLiteral("Ελάχιστο Όριο"); }
} // namespace GraphLegendText

// What the legend says: the window's caption, the unit and the two limits (empty when not in use).
struct GraphLegend {
    QString caption;
    QString unit;
    QString maxLimit;
    QString minLimit;
};

// One line of the legend in its colour.
struct GraphLegendLine {
    QString text;
    QColor colour;
    bool operator==(const GraphLegendLine &) const = default;
};

// The five lines of the legend: the caption (black), an empty line, then
// "Mονάδα μέτρησης: " + unit in green RGB(0, 128, 0), "Μέγιστο Όριο: " + maximum in red and
// "Ελάχιστο Όριο: " + minimum in blue; a limit not in use leaves its line ending in ": ".
QList<GraphLegendLine> GraphLegendLines(const GraphLegend &legend);
// The legend's font (Arial, sized in picture pixels so that it scales with the picture).
QFont GraphLegendFont();

// Everything a printed graph shows, in the window's pixels. The picture's extent runs from the
// top-left corner of the value labels (surfaces.unitpic) to the right edge of the time labels and
// the bottom edge of the legend.
struct GraphPrintInput {
    GraphPicture picture;
    GraphSurfaces surfaces;
    QRectF details; // where the window composes the legend (PrintedGraphDetails), below the time labels
    GraphLegend legend;
};

// The picture's extent (see GraphPrintInput).
QRectF GraphPrintExtent(const GraphPrintInput &input);
// The one factor for both directions: the smaller of page width / picture width and page height /
// picture height. 0 for an empty picture.
double GraphPrintScale(const QSizeF &page, const GraphPrintInput &input);

// Draws the printed graph with its top-left corner at the page's; page is in the painter's
// coordinates (a printer's dots). Returns the factor used.
double PaintGraphPage(QPainter &painter, const QRectF &page, const GraphPrintInput &input);

// One page on a printer or PDF writer whose page is already set up (landscape for a graph): begins
// a painter, paints the graph on the printable area and ends it. False when the device could not
// be painted on.
bool PrintGraphPage(QPagedPaintDevice &device, const GraphPrintInput &input);

// The printed graph into a PDF file without a window (command line): A4 landscape with 5 mm
// margins, written through a SafeOutputFile so that a failure leaves no partial file.
struct GraphPdfResult {
    bool ok = false;
    QString error;
};
GraphPdfResult WriteGraphPdf(const QString &path, const GraphPrintInput &input);
