#include "GraphPainter.h"

#include "Colours.h"
#include "GraphMath.h"
#include "ListDateText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

SurfaceScale::SurfaceScale(const QRectF &rect, double x1, double y1, double x2, double y2)
    : m_rect(rect)
    , m_x1(x1)
    , m_y1(y1)
    , m_kx(rect.width() / (x2 - x1))
    , m_ky(rect.height() / (y2 - y1))
{
}

GraphSurfaces GraphSurfacesAround(const QRectF &plot, double unitWidth, double timeHeight)
{
    const double half = ValueLabelHeight / 2;
    GraphSurfaces s;
    s.graphpict = plot;
    s.unitpic = QRectF(plot.left() - unitWidth, plot.top() - half, unitWidth, plot.height() + 2 * half);
    s.timepic = QRectF(plot.left() - TimeLabelHeight / 2, plot.bottom(), plot.width() + TimeLabelHeight,
                       timeHeight);
    return s;
}

QFont GraphFont(const QString &fontName, double height, int weight, bool italic, bool underline, bool strikeOut)
{
    // The height is the whole cell (ascent and descent), as the labels are placed by their cell.
    QFont font(fontName);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(height))));
    const double cell = QFontMetricsF(font).height();
    if (cell > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(height * height / cell))));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

double TimeStripHeight()
{
    const QFont font = GraphFont(GraphLabelFont(), TimeLabelHeight, 400, false, false, false);
    return std::ceil(QFontMetricsF(font).horizontalAdvance(QStringLiteral("00/00/0000 - 00:00"))) + 14;
}

void PrintTextWithFont(QPainter &painter, const SurfaceScale &surface, const QString &text, double x, double y,
                       const QString &fontName, double height, int weight, int angle, bool italic, bool underline,
                       bool strikeOut, double yShift, double xShift)
{
    const QFont font = GraphFont(fontName, height, weight, italic, underline, strikeOut);
    painter.save();
    painter.setFont(font);
    painter.translate(surface.map(x - xShift, y + yShift));
    painter.rotate(-angle);
    painter.drawText(QPointF(0, QFontMetricsF(font).ascent()), text);
    painter.restore();
}

SurfaceScale PlotScale(const QRectF &graphpict, std::int64_t minutes, double top, double bottom)
{
    // The last pixel column is the right edge of the view and the last row its bottom.
    const double range = top - bottom;
    const double pixelHeight = range / (graphpict.height() - 1);
    const double pixelWidth = static_cast<double>(minutes) / (graphpict.width() - 1);
    return SurfaceScale(graphpict, 0, top, static_cast<double>(minutes) + pixelWidth, bottom - pixelHeight);
}

namespace {

const QColor kBlack(0, 0, 0);
const QColor kMaxLimit = Colours::redText();
const QColor kMinLimit = Colours::blueText();
const QColor kDataLine = Colours::dataLine();

// Painter coordinates far outside the plot are held at a distance the rasteriser handles safely;
// the visible part of a line moves by far less than a pixel.
double held(double v)
{
    constexpr double kFar = 1e7;
    return std::clamp(v, -kFar, kFar);
}

// Draws lines in batches: one drawLines call per few thousand segments.
class LineBatch
{
public:
    explicit LineBatch(QPainter &painter)
        : m_painter(painter)
    {
    }
    ~LineBatch() { flush(); }
    void add(double x1, double y1, double x2, double y2)
    {
        // A line of no length would be drawn as a point rounded to a neighbouring pixel; the lines
        // reaching its ends draw it anyway.
        if (!std::isfinite(y1) || !std::isfinite(y2) || (x1 == x2 && y1 == y2))
            return;
        m_lines.append(QLineF(held(x1), held(y1), held(x2), held(y2)));
        if (m_lines.size() == m_lines.capacity())
            flush();
    }
    void flush()
    {
        if (!m_lines.isEmpty())
            m_painter.drawLines(m_lines.constData(), static_cast<int>(m_lines.size()));
        m_lines.clear();
    }

private:
    QPainter &m_painter;
    QVarLengthArray<QLineF, 4096> m_lines;
};

// The data line of one view. Records are newest first; their minutes never increase with the index.
class DataLine
{
public:
    DataLine(const GraphPicture &pic, const SurfaceScale &scale, std::int64_t minutes)
        : m_points(*pic.points)
        , m_newest(pic.newestIndex)
        , m_oldest(pic.oldestIndex)
        , m_viewMinute(Graph::minuteOf(pic.viewStart))
        , m_minutes(minutes)
        , m_scale(scale)
    {
        // Records right of the left edge and left of the right edge: [m_interiorNewest, m_interiorEnd).
        m_interiorNewest = firstAtOrBefore(m_minutes - 1);
        m_interiorEnd = firstAtOrBefore(0);
    }

    std::int64_t interiorCount() const { return m_interiorEnd - m_interiorNewest; }

    // Segment from record i to the next newer one, i - 1, drawn when one end lies left of the right
    // edge and one end right of the left edge; those crossing an edge are drawn whole (clipped).
    void drawSegments(QPainter &painter) const
    {
        LineBatch batch(painter);
        const int first = std::max(m_interiorNewest, m_newest + 1);
        const int last = std::min(m_interiorEnd, m_oldest);
        for (int i = first; i <= last; ++i)
            segment(batch, i);
    }

    // The same picture from a min/max summary: the two edge segments and the segments between
    // neighbouring pixel columns are drawn as they are; inside one column the segments between its
    // records are one vertical stroke from their smallest to their largest value.
    void drawSummary(QPainter &painter, const GraphSummary &summary) const
    {
        // On a pixel grid (the screen) a stroke is a one-pixel-wide rectangle: the same pixels as
        // the line, filled row by row instead of stroked pixel by pixel.
        const QTransform t = painter.deviceTransform();
        const bool onPixelGrid = t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
                                 t.dy() == std::floor(t.dy());
        const QColor colour = painter.pen().color();
        LineBatch batch(painter);
        if (m_interiorEnd <= m_oldest && m_interiorEnd - 1 >= m_newest)
            segment(batch, m_interiorEnd);
        if (m_interiorNewest >= m_newest + 1 && m_interiorNewest <= m_oldest && m_interiorNewest != m_interiorEnd)
            segment(batch, m_interiorNewest);

        int i = m_interiorEnd - 1; // oldest record of the current column
        int lastCount = 1;         // records in the column before: the guess for the next one
        while (i >= m_interiorNewest) {
            const std::int64_t column = columnOf(x(i));
            const int newestInColumn =
                summary.firstNotAfter(m_viewMinute + lastMinuteInColumn(column), m_interiorNewest, i, lastCount);
            lastCount = i - newestInColumn + 1;
            if (newestInColumn < i) {
                const GraphSummary::MinMax mm = summary.range(newestInColumn, i);
                const double top = held(m_scale.mapY(mm.max)), bottom = held(m_scale.mapY(mm.min));
                if (!mm.empty() && std::isfinite(top) && std::isfinite(bottom)) {
                    const double px = columnX(x(i));
                    if (onPixelGrid)
                        painter.fillRect(QRectF(std::floor(px), std::floor(top), 1,
                                                std::floor(bottom) - std::floor(top) + 1),
                                         colour);
                    else
                        batch.add(px, top, px, bottom);
                }
            }
            if (newestInColumn - 1 >= m_interiorNewest)
                segment(batch, newestInColumn);
            i = newestInColumn - 1;
        }
    }

private:
    std::int64_t x(int i) const
    {
        return Graph::minuteOf(m_points[static_cast<std::size_t>(i)].time) - m_viewMinute;
    }
    float value(int i) const { return m_points[static_cast<std::size_t>(i)].value; }

    void segment(LineBatch &batch, int i) const
    {
        batch.add(columnX(x(i)), m_scale.mapY(value(i)), columnX(x(i - 1)), m_scale.mapY(value(i - 1)));
    }

    // Records are drawn at the middle of their pixel column. The rasteriser then puts every line
    // between two records of one column into that column, whichever way it is drawn; sub-pixel
    // lines near a column's edge would otherwise land on either side of it.
    double columnX(std::int64_t minute) const { return static_cast<double>(columnOf(minute)) + 0.5; }

    // First index from the newest whose minute (from the left edge) is at most limit.
    int firstAtOrBefore(std::int64_t limit) const
    {
        int lo = m_newest, hi = m_oldest + 1;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (x(mid) > limit)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }

    // The rasteriser puts a one-pixel line at painter x into column floor(x).
    std::int64_t columnOf(std::int64_t minute) const
    {
        return static_cast<std::int64_t>(std::floor(m_scale.mapX(static_cast<double>(minute))));
    }
    std::int64_t lastMinuteInColumn(std::int64_t column) const
    {
        auto guess = static_cast<std::int64_t>(std::floor(m_scale.unmapX(static_cast<double>(column + 1))));
        while (guess > 0 && columnOf(guess) > column)
            --guess;
        while (columnOf(guess + 1) <= column)
            ++guess;
        return guess;
    }

    const RecordPoints &m_points;
    int m_newest;
    int m_oldest;
    std::int64_t m_viewMinute;
    std::int64_t m_minutes;
    SurfaceScale m_scale;
    int m_interiorNewest = 0;
    int m_interiorEnd = 0;
};

// Steps from bottom to top inclusive, computed from the start so that no rounding creeps in.
template<typename F>
void forEachStep(double from, double to, double step, F &&f)
{
    if (!(step > 0) || !std::isfinite(from) || !std::isfinite(to))
        return;
    const double count = std::floor((to - from) / step + 1e-9);
    for (double k = 0; k <= count; ++k)
        f(from + k * step);
}

void drawPlot(QPainter &p, const SurfaceScale &plot, const GraphPicture &pic, std::int64_t minutes,
              const Graph::TickSteps &steps, int timeStep, DataLineDrawing drawing)
{
    const double m = static_cast<double>(minutes);
    const double range = pic.top - pic.bottom;
    auto line = [&](double x1, double y1, double x2, double y2) { p.drawLine(plot.map(x1, y1), plot.map(x2, y2)); };

    p.setPen(QPen(kBlack, pic.lineWidth));
    forEachStep(pic.bottom, pic.top, steps.minor, [&](double y) { line(0, y, m / 340, y); });
    forEachStep(pic.bottom, pic.top, steps.major, [&](double y) { line(0, y, m / 150, y); });

    if (const auto limit = Graph::LimitValue(pic.maxLimitText, pic.locale)) {
        p.setPen(QPen(kMaxLimit, pic.lineWidth, Qt::DashLine));
        line(0, *limit, m, *limit);
    }
    if (const auto limit = Graph::LimitValue(pic.minLimitText, pic.locale)) {
        p.setPen(QPen(kMinLimit, pic.lineWidth, Qt::DotLine));
        line(0, *limit, m, *limit);
    }

    p.setPen(QPen(kBlack, pic.lineWidth));
    for (std::int64_t x = 0; x <= minutes; x += timeStep)
        line(static_cast<double>(x), pic.bottom, static_cast<double>(x), pic.bottom + range / 64);
    p.drawRect(QRectF(plot.map(0, pic.top), plot.map(m, pic.bottom)));

    if (!pic.points || pic.newestIndex < 0 || pic.oldestIndex >= static_cast<int>(pic.points->size()) ||
        pic.newestIndex > pic.oldestIndex)
        return;
    p.setPen(QPen(kDataLine, pic.lineWidth));
    const DataLine data(pic, plot, minutes);
    const bool summaryBuilt = pic.summary && pic.summary->isBuilt();
    const bool useSummary = summaryBuilt && (drawing == DataLineDrawing::Summary ||
                                             (drawing == DataLineDrawing::Automatic &&
                                              data.interiorCount() > static_cast<std::int64_t>(plot.rect().width())));
    if (useSummary)
        data.drawSummary(p, *pic.summary);
    else
        data.drawSegments(p);
}

} // namespace

void DrawGraphPicture(QPainter &p, const GraphSurfaces &s, const GraphPicture &pic, DataLineDrawing drawing)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const QRectF &r : {s.unitpic, s.timepic, s.graphpict})
        p.fillRect(r, Qt::white);

    const std::int64_t minutes = Graph::wholeMinutes(pic.viewStart, pic.viewEnd);
    const double range = pic.top - pic.bottom;
    if (minutes < 1 || !(range > 0) || s.graphpict.width() < 2 || s.graphpict.height() < 2 ||
        s.unitpic.height() < 2) {
        p.restore();
        return;
    }
    const double m = static_cast<double>(minutes);
    const double valueMargin = (ValueLabelHeight / 2) * range / (s.unitpic.height() - 1);
    const double timeMargin = (TimeLabelHeight / 2) * m / (s.graphpict.width() - 1);
    const Graph::TickSteps steps = Graph::ValueTickSteps(range);
    const int timeStep = Graph::TimeStep(minutes);

    const SurfaceScale plot = PlotScale(s.graphpict, minutes, pic.top, pic.bottom);
    const SurfaceScale unit(s.unitpic, 0, pic.top + valueMargin, 1, pic.bottom - valueMargin);
    const SurfaceScale time(s.timepic, -timeMargin, 1, m + timeMargin, 0);

    p.setClipRect(s.graphpict);
    drawPlot(p, plot, pic, minutes, steps, timeStep, drawing);

    p.setClipRect(s.unitpic);
    p.setPen(kBlack);
    const QFontMetricsF valueMetrics(GraphFont(GraphLabelFont(), ValueLabelHeight, 400, false, false, false));
    forEachStep(pic.bottom, pic.top, steps.major, [&](double y) {
        const QString text = Graph::DecimalText(y, pic.locale);
        const double x = 1 - unit.widthToUnits(valueMetrics.horizontalAdvance(text));
        PrintTextWithFont(p, unit, text, x, y, GraphLabelFont(), ValueLabelHeight, 400, 0, false, false, false,
                          valueMargin, 0);
    });

    p.setClipRect(s.timepic);
    for (std::int64_t x = 0; x <= minutes; x += timeStep) {
        const QString text = ListDateText(pic.viewStart + x * 60);
        PrintTextWithFont(p, time, text, static_cast<double>(x), 0, GraphLabelFont(), TimeLabelHeight, 400, 90,
                          false, false, false, 0, timeMargin);
    }
    p.restore();
}
