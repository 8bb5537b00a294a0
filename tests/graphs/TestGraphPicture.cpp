/*
 * Rendering tests for DrawGraphPicture. Each test draws synthetic records into a 760×520 white
 * image around the fixed plot rectangle kPlot, then reads pixel colours: green for the data line,
 * red and blue for the max and min limit lines. They check that per-segment drawing and summary
 * drawing agree within a pixel in every column, and that GraphSummary::range matches a brute-force
 * min/max. They also check that the limit lines sit at their values and that Automatic drawing
 * picks per-segment or summary drawing by record count. main builds a QGuiApplication before
 * running the tests.
 */
#include "GraphKit.h"
#include "GraphMath.h"
#include "GraphPainter.h"
#include "GraphSummary.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

const QRgb kGreen = qRgb(0, 128, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// The plot is 601 x 301 pixels: 600 and 300 steps between its first and last pixel.
const QRectF kPlot(70, 10, 601, 301);

// Minutely spaces records a minute apart, ThreePerMinute 20 seconds apart, and Gaps 1 to 40
// minutes apart. Spikes is minutely with rare extreme values.
enum class Shape { Minutely, ThreePerMinute, Gaps, Spikes };

RecordPoints makeRecords(Shape shape, int count)
{
    // The fixed seed gives the same records on every run, so a failing column can be reproduced.
    std::mt19937 random(12345);
    std::normal_distribution<float> noise(0.0f, 0.6f);
    std::uniform_int_distribution<int> gap(1, 40);
    std::uniform_int_distribution<int> chance(0, 999);
    RecordPoints oldestFirst;
    oldestFirst.reserve(static_cast<std::size_t>(count));
    std::int64_t t = graphBase();
    float level = 5;
    for (int i = 0; i < count; ++i) {
        // A random walk with standard deviation 0.6 per step, clamped to -15..25.
        level = std::clamp(level + noise(random), -15.0f, 25.0f);
        RecordPoint p;
        p.time = t;
        p.value = level;
        // About 3 records in 1000 jump to 1e9 or -35, far outside any view tested.
        if (shape == Shape::Spikes && chance(random) < 3)
            p.value = chance(random) < 500 ? 1e9f : -35.0f;
        oldestFirst.push_back(p);
        switch (shape) {
        case Shape::ThreePerMinute: t += 20; break;
        case Shape::Gaps: t += 60 * gap(random); break;
        default: t += 60; break;
        }
    }
    // The records are built oldest first and then reversed, so element 0 is the newest, as the
    // drawing code expects.
    return RecordPoints(oldestFirst.rbegin(), oldestFirst.rend());
}

QImage render(const GraphPicture &picture, DataLineDrawing drawing)
{
    QImage image(760, 520, QImage::Format_RGB32);
    // A white background means every green, red or blue pixel was drawn by the picture.
    image.fill(Qt::white);
    QPainter p(&image);
    DrawGraphPicture(p, GraphSurfacesAround(kPlot, 64, 150), picture, drawing);
    return image;
}

struct Extent {
    int top = -1;
    int bottom = -1;
};

// This scans one pixel column of the plot from kPlot.top() up to, but not including,
// kPlot.bottom(). It returns the first and last rows in the given colour, or -1 for both when none
// match.
Extent columnExtent(const QImage &image, int x, QRgb colour)
{
    Extent e;
    for (int y = static_cast<int>(kPlot.top()); y < static_cast<int>(kPlot.bottom()); ++y) {
        if (image.pixel(x, y) == colour) {
            if (e.top < 0)
                e.top = y;
            e.bottom = y;
        }
    }
    return e;
}

// Each plot row that has the colour anywhere is listed once, because the scan stops at the first
// match.
QList<int> rowsWith(const QImage &image, QRgb colour)
{
    QList<int> rows;
    for (int y = static_cast<int>(kPlot.top()); y < static_cast<int>(kPlot.bottom()); ++y)
        for (int x = static_cast<int>(kPlot.left()); x < static_cast<int>(kPlot.right()); ++x)
            if (image.pixel(x, y) == colour) {
                rows << y;
                break;
            }
    return rows;
}

} // namespace

class TestGraphPicture : public QObject
{
    Q_OBJECT

private slots:
    void summaryMatchesSegments_data();
    void summaryMatchesSegments();
    void summaryRangesMatchTheRecords();
    void limitLinesLieAtTheirValues();
    void segmentCrossingTheLeftEdgeIsDrawn();
    void automaticDrawingFollowsTheRecordCount();
};

void TestGraphPicture::summaryMatchesSegments_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("startFraction"); // of the whole time span
    QTest::addColumn<double>("widthFraction");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");

    // startFraction and widthFraction pick the view out of the whole time span. Rows range from
    // the full span down to 2 % of the Gaps records, where only a few records fall in each column.
    QTest::newRow("minutely, whole") << int(Shape::Minutely) << 100000 << 0.0 << 1.0 << -20.0 << 30.0;
    QTest::newRow("minutely, middle, values cut") << int(Shape::Minutely) << 100000 << 0.37 << 0.21 << -3.0 << 9.0;
    QTest::newRow("three a minute, whole") << int(Shape::ThreePerMinute) << 120000 << 0.0 << 1.0 << -20.0 << 30.0;
    QTest::newRow("three a minute, near the end") << int(Shape::ThreePerMinute) << 120000 << 0.8 << 0.2 << -20.0
                                                  << 30.0;
    QTest::newRow("gaps, middle") << int(Shape::Gaps) << 60000 << 0.25 << 0.5 << -20.0 << 30.0;
    QTest::newRow("gaps, a few records per column") << int(Shape::Gaps) << 60000 << 0.5 << 0.02 << -20.0 << 30.0;
    QTest::newRow("spikes far outside") << int(Shape::Spikes) << 100000 << 0.1 << 0.6 << -40.0 << 30.0;
}

void TestGraphPicture::summaryMatchesSegments()
{
    QFETCH(int, shape);
    QFETCH(int, count);
    QFETCH(double, startFraction);
    QFETCH(double, widthFraction);
    QFETCH(double, bottom);
    QFETCH(double, top);
    const RecordPoints points = makeRecords(static_cast<Shape>(shape), count);
    const int oldest = count - 1;
    const GraphSummary summary(points, 0, oldest);
    // The span is in whole minutes from the oldest record (the last element) to the newest
    // (element 0).
    const std::int64_t span = Graph::wholeMinutes(points[static_cast<std::size_t>(oldest)].time, points[0].time);

    GraphPicture pic;
    pic.points = &points;
    pic.oldestIndex = oldest;
    pic.newestIndex = 0;
    pic.summary = &summary;
    // The view starts on a whole minute and is at least one minute wide. For example, a 0.02 width
    // of a huge span still yields many minutes.
    pic.viewStart = points[static_cast<std::size_t>(oldest)].time +
                    static_cast<std::int64_t>(std::llround(span * startFraction)) * 60;
    pic.viewEnd = pic.viewStart + std::max<std::int64_t>(1, std::llround(span * widthFraction)) * 60;
    pic.top = top;
    pic.bottom = bottom;

    const QImage segments = render(pic, DataLineDrawing::PerSegment);
    const QImage strokes = render(pic, DataLineDrawing::Summary);
    int drawnColumns = 0;
    for (int x = static_cast<int>(kPlot.left()); x < static_cast<int>(kPlot.right()); ++x) {
        const Extent a = columnExtent(segments, x, kGreen);
        const Extent b = columnExtent(strokes, x, kGreen);
        // Columns empty in both pictures are skipped, but a column drawn in only one of them fails
        // the next check.
        if (a.top < 0 && b.top < 0)
            continue;
        ++drawnColumns;
        const QByteArray where = QByteArray("column ") + QByteArray::number(x) + " rows " +
                                 QByteArray::number(a.top) + ".." + QByteArray::number(a.bottom) + " against " +
                                 QByteArray::number(b.top) + ".." + QByteArray::number(b.bottom);
        QVERIFY2(a.top >= 0 && b.top >= 0, where.constData());
        // A one-pixel difference is allowed at each end of a column's green run.
        QVERIFY2(std::abs(a.top - b.top) <= 1 && std::abs(a.bottom - b.bottom) <= 1, where.constData());
    }
    QVERIFY(drawnColumns > 0);
    // Everything else (ticks, labels, frame) is the same picture.
    for (int y = 0; y < segments.height(); ++y)
        for (int x = 0; x < segments.width(); ++x)
            if (!kPlot.contains(QPointF(x + 0.5, y + 0.5)))
                QCOMPARE(segments.pixel(x, y), strokes.pixel(x, y));
}

void TestGraphPicture::summaryRangesMatchTheRecords()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-50, 50);
    RecordPoints points(5000);
    for (RecordPoint &p : points)
        p.value = value(random);
    // Element 1234 is NaN, so the run {1234, 1234} holds no number and must report an empty range.
    points[1234].value = std::numeric_limits<float>::quiet_NaN();
    const int newest = 3, oldest = 4990;
    const GraphSummary summary(points, newest, oldest);
    std::uniform_int_distribution<int> index(newest, oldest);
    // The fixed runs cover the whole range, single elements, and two more spans, and 300 random
    // runs follow.
    QList<std::pair<int, int>> runs{{newest, oldest}, {newest, newest}, {1234, 1234}, {16, 31}, {15, 4097}};
    for (int i = 0; i < 300; ++i) {
        const int a = index(random), b = index(random);
        runs.append({std::min(a, b), std::max(a, b)});
    }
    for (const auto &[from, to] : runs) {
        // Infinite starting bounds mean lo > hi after the loop exactly when every value in the run
        // was NaN.
        float lo = std::numeric_limits<float>::infinity(), hi = -lo;
        for (int i = from; i <= to; ++i) {
            const float v = points[static_cast<std::size_t>(i)].value;
            if (std::isnan(v))
                continue;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        const GraphSummary::MinMax mm = summary.range(from, to);
        if (lo > hi) {
            QVERIFY(mm.empty());
            continue;
        }
        QCOMPARE(mm.min, lo);
        QCOMPARE(mm.max, hi);
    }
}

void TestGraphPicture::limitLinesLieAtTheirValues()
{
    const RecordPoints points = recordsOldestFirst({{0, 5}, {30, 5}, {60, 5}});
    GraphPicture pic;
    pic.points = &points;
    pic.oldestIndex = 2;
    pic.viewStart = points[2].time;
    pic.viewEnd = points[0].time;
    pic.bottom = 0;
    pic.top = 10;
    pic.locale = QLocale(QLocale::Greek, QLocale::Greece);
    // The limit texts use the Greek decimal comma, so they must be parsed with pic.locale.
    pic.maxLimitText = QStringLiteral("8,0");
    pic.minLimitText = QStringLiteral("2,0");
    const QImage image = render(pic, DataLineDrawing::Automatic);
    // 30 pixels per unit from the top row (10) down.
    const int top = static_cast<int>(kPlot.top());
    QCOMPARE(rowsWith(image, kRed), QList<int>{top + 60});
    QCOMPARE(rowsWith(image, kBlue), QList<int>{top + 240});
    QCOMPARE(rowsWith(image, kGreen), QList<int>{top + 150});

    // With empty limit texts no red or blue line is drawn.
    pic.maxLimitText.clear();
    pic.minLimitText.clear();
    const QImage none = render(pic, DataLineDrawing::Automatic);
    QVERIFY(rowsWith(none, kRed).isEmpty());
    QVERIFY(rowsWith(none, kBlue).isEmpty());
}

void TestGraphPicture::segmentCrossingTheLeftEdgeIsDrawn()
{
    // From 30 at minute 0 to 10 at minute 20; the view starts at minute 10, where the line is at 20.
    const RecordPoints points = recordsOldestFirst({{0, 30}, {20, 10}, {40, 10}});
    const GraphSummary summary(points, 0, 2);
    GraphPicture pic;
    pic.points = &points;
    pic.oldestIndex = 2;
    pic.summary = &summary;
    // The view begins 10 minutes after the oldest record, halfway along the first segment. With
    // 0..40 over 300 pixels, the value 20 lies 150 rows below the top.
    pic.viewStart = points[2].time + 10 * 60;
    pic.viewEnd = points[0].time;
    pic.bottom = 0;
    pic.top = 40;
    for (DataLineDrawing drawing : {DataLineDrawing::PerSegment, DataLineDrawing::Summary}) {
        const QImage image = render(pic, drawing);
        // Only the leftmost plot column is read, and both drawing modes must put green there.
        const Extent e = columnExtent(image, static_cast<int>(kPlot.left()), kGreen);
        QVERIFY(e.top >= 0);
        QVERIFY(std::abs(e.top - (static_cast<int>(kPlot.top()) + 150)) <= 1);
    }
}

void TestGraphPicture::automaticDrawingFollowsTheRecordCount()
{
    // Few records per view: the automatic picture is the per-segment one, pixel for pixel; many:
    // it is the summary one.
    for (const int count : {400, 40000}) {
        const RecordPoints points = makeRecords(Shape::Minutely, count);
        const GraphSummary summary(points, 0, count - 1);
        GraphPicture pic;
        pic.points = &points;
        pic.oldestIndex = count - 1;
        pic.summary = &summary;
        pic.viewStart = points.back().time;
        pic.viewEnd = points.front().time;
        pic.bottom = -20;
        pic.top = 30;
        const QImage automatic = render(pic, DataLineDrawing::Automatic);
        // 601 is the plot's pixel width. 400 records are fewer than its columns, so Automatic
        // should equal PerSegment, while 40000 records should give the Summary picture.
        const DataLineDrawing expected = count < 601 ? DataLineDrawing::PerSegment : DataLineDrawing::Summary;
        QCOMPARE(automatic, render(pic, expected));
    }
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestGraphPicture t;
    return QTest::qExec(&t, argc, argv);
}
#include "TestGraphPicture.moc"
