#pragma once

#include "RecordPoint.h"

#include <QColor>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>

// The arithmetic of the graph: ranges, ticks, time steps, scroll bars, zoom and the nearest
// record. Plain values in, plain values out, so every rule can be checked without a window.
//
// Times are naive seconds since the epoch (as RecordPoint::time); the graph works with them to the
// minute.
namespace Graph {

// Minute boundaries crossed from a to b (both truncated to the minute).
std::int64_t wholeMinutes(std::int64_t fromSeconds, std::int64_t toSeconds);
// The minute a time falls in, counted from the epoch.
std::int64_t minuteOf(std::int64_t seconds);

// Nearest integer, halves to the even neighbour.
double roundHalfEven(double x);
// x as a 16-bit scroll-bar number, rounded halves to even. Values beyond 16 bits are held at the
// nearest end instead of failing; NaN gives 0.
std::int16_t N(double x);

// The value range of a whole graph: the top always lies strictly above the data (by up to 10),
// the bottom at 0 or strictly below the data.
struct ValueRange {
    double bottom = 0;
    double top = 0;
    friend bool operator==(const ValueRange &, const ValueRange &) = default;
};
ValueRange InitialValueRange(double minValue, double maxValue, bool anyAboveZero, bool anyBelowZero);

// Major and minor step of the value ticks and labels for a visible range. A range up to 10 takes 1
// and 0.1; above, the smallest even j with range <= 10 j, doubling beyond 4000 so that about ten
// major ticks remain. A range that is not a positive finite number gives 0 and 0: no ticks.
struct TickSteps {
    double major = 0;
    double minor = 0;
    friend bool operator==(const TickSteps &, const TickSteps &) = default;
};
TickSteps ValueTickSteps(double range);

// Minutes between time labels: about twenty labels across the visible part, at least one minute.
int TimeStep(std::int64_t minutes);

// Settings of the two scroll bars for a visible part inside the whole graph.
// The horizontal bar runs from 0 to hMax in scroll units (scrollFactor units per minute). The
// vertical bar runs upside down, from vMin at its top to 0 at its bottom, in value units.
struct ScrollBarSettings {
    double scrollFactor = 1;
    int hMax = 0;
    int hValue = 0;
    int hLargeChange = 1;
    int vMin = 0;
    int vValue = 0;
    int vLargeChange = 1;
};
ScrollBarSettings GraphScrollBars(std::int64_t fullStart, std::int64_t fullEnd, std::int64_t viewStart,
                                  std::int64_t viewEnd, double fullBottom, double fullTop, double viewBottom,
                                  double viewTop);

// Minutes the visible part moves when the horizontal bar moves by delta units: an arrow click
// (one unit) moves one minute, anything else delta / scrollFactor minutes, rounded.
std::int64_t HScrollMinutes(int delta, double scrollFactor);

// The sixteen-colour palette of the markers (indices 0 to 6 are used).
QColor QBColor(int index);
// Marker K (from 1) always takes QBColor((K - 1) mod 7), wherever the view lies.
int MarkerColourIndex(int markNumber);

// The visible part of a graph.
struct View {
    std::int64_t start = 0; // time at the left edge
    std::int64_t minutes = 0; // width in whole minutes
    double bottom = 0;
    double top = 0;
    std::int64_t end() const { return start + minutes * 60; }
    friend bool operator==(const View &, const View &) = default;
};

// Zoom into the rectangle dragged from (x1, y1) to (x2, y2), in plot units (minutes from the left
// edge, values). Refused (nullopt) when it spans less than one whole minute.
std::optional<View> ZoomIn(const View &view, double x1, double y1, double x2, double y2);
// About twice the visible part around the same place, kept inside the whole graph.
View ZoomOut(const View &view, const View &whole);

// The record shown under a cursor at cursorTime: among elements newest..oldest (newest first, times
// never decreasing towards newest) the one nearest in whole minutes; at equal distance the older
// one. nullopt when every record is newer than the cursor.
std::optional<int> NearestRecord(const RecordPoints &points, int newest, int oldest, std::int64_t cursorTime);

// A number as plain decimal text: the shortest text that reads back as the same value, in the
// locale's decimal separator ("25.4", "-10", "0.1").
QString DecimalText(double value, const QLocale &locale = QLocale::system());
QString DecimalText(float value, const QLocale &locale = QLocale::system());
// The unit of a graph, shown next to "Mονάδα μέτρησης": "°C", "%RH", "bar", "mbar" or "".
QString GraphUnitText(int sensorType);
// A limit text ("8,0" or "8.0") as a number; nullopt when it is empty or no number.
std::optional<double> LimitValue(const QString &text, const QLocale &locale = QLocale::system());

} // namespace Graph
