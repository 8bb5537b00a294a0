#pragma once

#include "GraphSummary.h"
#include "RecordPoint.h"

#include <QLocale>
#include <QRectF>
#include <QString>
#include <cstdint>

class QFont;
class QPainter;

// A user coordinate system on a rectangle of a painter: (x1, y1) at the top-left corner and
// (x2, y2) at the bottom-right corner of the rectangle (one pixel beyond the last row and column).
class SurfaceScale
{
public:
    SurfaceScale() = default;
    SurfaceScale(const QRectF &rect, double x1, double y1, double x2, double y2);

    double mapX(double x) const { return m_rect.left() + (x - m_x1) * m_kx; }
    double mapY(double y) const { return m_rect.top() + (y - m_y1) * m_ky; }
    QPointF map(double x, double y) const { return {mapX(x), mapY(y)}; }
    double unmapX(double px) const { return m_x1 + (px - m_rect.left()) / m_kx; }
    double unmapY(double py) const { return m_y1 + (py - m_rect.top()) / m_ky; }
    // A painter distance across (pixels) in units of this scale.
    double widthToUnits(double pixels) const { return pixels / m_kx; }
    const QRectF &rect() const { return m_rect; }

private:
    QRectF m_rect;
    double m_x1 = 0, m_y1 = 0;
    double m_kx = 1, m_ky = 1;
};

// Where the three surfaces of a graph lie on the painter: the value labels (Unitpic), the plot
// (GraphPict) and the time labels (Timepic). Whole pixels.
struct GraphSurfaces {
    QRectF unitpic;
    QRectF graphpict;
    QRectF timepic;
};

// The label surfaces around a plot: the value strip left of it and the time strip under it, each
// reaching half a label height beyond the plot so that the end labels are whole.
GraphSurfaces GraphSurfacesAround(const QRectF &plot, double unitWidth, double timeHeight);
// Height of the time strip that holds the longest time label with a small gap above it.
double TimeStripHeight();

// What one picture shows.
struct GraphPicture {
    const RecordPoints *points = nullptr;
    int oldestIndex = 0;
    int newestIndex = 0;
    const GraphSummary *summary = nullptr; // over oldestIndex..newestIndex; none: per-segment only
    std::int64_t viewStart = 0;
    std::int64_t viewEnd = 0;
    double top = 0;
    double bottom = 0;
    QString minLimitText;
    QString maxLimitText;
    QLocale locale = QLocale::system();
    // Width of the plot's lines in the picture's units: 0 draws them one device pixel wide (the
    // screen); a printed page gives 1, so that they scale with the picture as its labels do.
    double lineWidth = 0;
};

enum class DataLineDrawing {
    Automatic,  // min/max strokes when the view holds more records than the plot has columns
    PerSegment, // one segment per pair of neighbouring records
    Summary,    // min/max strokes whenever a summary is given
};

// Label heights of both axes, in pixels: the labels' font is made this high.
constexpr double TimeLabelHeight = 18;
constexpr double ValueLabelHeight = 18;
inline QString GraphLabelFont() { return QStringLiteral("Arial"); }

// The scale of the plot for a picture: x in minutes from the left edge, y in the sensor's unit.
SurfaceScale PlotScale(const QRectF &graphpict, std::int64_t minutes, double top, double bottom);

// Draws a whole picture: clears the three surfaces, then ticks, limit lines, value labels, time
// labels, time ticks, frame and data line. Everything a screen or a printed page shows of a graph
// is drawn here; the painter's own transform scales it (a printed page).
void DrawGraphPicture(QPainter &painter, const GraphSurfaces &surfaces, const GraphPicture &picture,
                      DataLineDrawing drawing = DataLineDrawing::Automatic);

// Prints text with a font made for this one call, its top-left corner (in the text's own
// direction) at (x - xShift, y + yShift) of the scale. height is the font's cell height in painter
// units; weight 400 is normal; angle is in degrees counter-clockwise.
void PrintTextWithFont(QPainter &painter, const SurfaceScale &surface, const QString &text, double x, double y,
                       const QString &fontName, double height, int weight, int angle, bool italic, bool underline,
                       bool strikeOut, double yShift, double xShift);

// The font PrintTextWithFont makes.
QFont GraphFont(const QString &fontName, double height, int weight, bool italic, bool underline, bool strikeOut);
