/*
 * Unit tests for the graph arithmetic. Each data-driven slot pairs a `_data` table with a body
 * that feeds every row into one function (OpenGraph, ValueTickSteps, TimeStep, N, GraphScrollBars,
 * HScrollMinutes, NearestRecord, ZoomIn, ZoomOut or a text helper) and compares the results
 * exactly. Records are held newest first, and their times are seconds past graphBase(). A
 * GraphSelection names grid rows over those records, and OpenGraph answers with a variant: a
 * GraphState when the graph opens, a GraphRefusal carrying a text and a grid row, or
 * std::monostate when the selection names no records.
 */
#include "GraphKit.h"
#include "GraphMath.h"
#include "ListDateText.h"
#include "GraphState.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace Graph;

namespace {
// Seconds in a minute: record times and view starts are in seconds, while view lengths and the
// table columns are in minutes.
constexpr std::int64_t kMinute = 60;

// The selection keeps a pointer to the caller's points, so those points must outlive it. Both row
// and rowSel are grid rows, where row n is element n - 1, and the tests pass them in either order.
GraphSelection selectionOf(const RecordPoints &points, int row, int rowSel)
{
    GraphSelection s;
    s.points = &points;
    s.row = row;
    s.rowSel = rowSel;
    return s;
}

// Element i gets time base + (size - i) minutes, so with three values the times are +180, +120 and
// +60 seconds: the oldest record lies one minute past the base, not on it.
RecordPoints withValues(const QList<float> &values)
{
    RecordPoints points;
    for (qsizetype i = 0; i < values.size(); ++i) {
        RecordPoint p;
        p.value = values[i];
        p.time = graphBase() + (values.size() - i) * kMinute; // newest first, one minute apart
        points.push_back(p);
    }
    return points;
}
} // namespace

class TestGraphMath : public QObject
{
    Q_OBJECT

private slots:
    void initialRange_data();
    void initialRange();
    void tickSteps_data();
    void tickSteps();
    void timeStep_data();
    void timeStep();
    void roundingToSixteenBits_data();
    void roundingToSixteenBits();
    void scrollBars_data();
    void scrollBars();
    void scrollMinutes_data();
    void scrollMinutes();
    void markerColours();
    void nearestRecord_data();
    void nearestRecord();
    void zoomIn_data();
    void zoomIn();
    void zoomOut_data();
    void zoomOut();
    void refusals_data();
    void refusals();
    void selectionNamingNoRecordsOpensNothing();
    void topDownAndBottomUpGiveTheSameGraph();
    void texts();
};

void TestGraphMath::initialRange_data()
{
    QTest::addColumn<QList<float>>("values");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    // Each row gives the expected whole range. Here a top of 25.4 becomes 30, but a top of exactly
    // 30 becomes 40, so the top lands strictly above the largest value. All-positive data keeps a
    // bottom of 0, and all-negative data keeps a top of 0.
    QTest::newRow("max 25.4") << QList<float>{12.0f, 25.4f} << 0.0 << 30.0;
    QTest::newRow("max 30") << QList<float>{5.0f, 30.0f} << 0.0 << 40.0;
    QTest::newRow("min -3.2") << QList<float>{-3.2f, -1.0f} << -10.0 << 0.0;
    QTest::newRow("min -15") << QList<float>{-2.0f, -15.0f} << -20.0 << 0.0;
    QTest::newRow("all zero") << QList<float>{0.0f, 0.0f, 0.0f} << -10.0 << 0.0;
    QTest::newRow("20 to 30") << QList<float>{20.0f, 24.5f, 30.0f} << 0.0 << 40.0;
    QTest::newRow("-18.5 to -12") << QList<float>{-12.0f, -18.5f, -15.0f} << -20.0 << 0.0;
    QTest::newRow("both signs") << QList<float>{-3.2f, 25.4f} << -10.0 << 30.0;
    // The NaN row expects the same range as 12.0 and 25.4 alone.
    QTest::newRow("unreadable value ignored")
        << QList<float>{std::numeric_limits<float>::quiet_NaN(), 12.0f, 25.4f} << 0.0 << 30.0;
}

void TestGraphMath::initialRange()
{
    QFETCH(QList<float>, values);
    QFETCH(double, bottom);
    QFETCH(double, top);
    const RecordPoints points = withValues(values);
    // Rows 1 to size select every record.
    const GraphOpening o = OpenGraph(selectionOf(points, 1, static_cast<int>(points.size())));
    const auto *s = std::get_if<GraphState>(&o);
    QVERIFY(s);
    QCOMPARE(s->full.bottom, bottom);
    QCOMPARE(s->full.top, top);
    // A freshly opened graph shows the whole range.
    QCOMPARE(s->view, s->full);
}

void TestGraphMath::tickSteps_data()
{
    QTest::addColumn<double>("range");
    QTest::addColumn<double>("major");
    QTest::addColumn<double>("minor");
    // Each minor step is a tenth of its major step. Majors grow 1, 2, 4 per decade: 10 gives 1,
    // 10.5 gives 2, and 20.5 gives 4. Above 40000 the major keeps doubling from 4000, so 100000
    // gets 16000, which makes 6.25 intervals.
    QTest::newRow("10") << 10.0 << 1.0 << 0.1;
    QTest::newRow("10.5") << 10.5 << 2.0 << 0.2;
    QTest::newRow("20") << 20.0 << 2.0 << 0.2;
    QTest::newRow("20.5") << 20.5 << 4.0 << 0.4;
    QTest::newRow("40000") << 40000.0 << 4000.0 << 400.0;
    QTest::newRow("40001, doubled") << 40001.0 << 8000.0 << 800.0;
    QTest::newRow("100000, doubled twice") << 100000.0 << 16000.0 << 1600.0;
    // The smallest 4000 · 2^k whose tenfold reaches 1e30, which is what continued doubling gives.
    const double huge = std::exp2(std::ceil(std::log2(1e30 / 10 / 4000))) * 4000;
    QTest::newRow("1e30 ends") << 1e30 << huge << huge / 10;
    // A range of zero or infinity yields no steps at all.
    QTest::newRow("zero: none") << 0.0 << 0.0 << 0.0;
    QTest::newRow("infinite: none") << std::numeric_limits<double>::infinity() << 0.0 << 0.0;
}

void TestGraphMath::tickSteps()
{
    QFETCH(double, range);
    QFETCH(double, major);
    QFETCH(double, minor);
    const TickSteps s = ValueTickSteps(range);
    QCOMPARE(s.major, major);
    QCOMPARE(s.minor, minor);
    // A real step never splits the range into more than ten intervals.
    if (s.major > 0)
        QVERIFY(range / s.major <= 10);
}

void TestGraphMath::timeStep_data()
{
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<int>("step");
    // The expected steps match minutes / 20, rounded half to even and kept at least 1. For
    // example, 30 → 1.5 → 2, 50 → 2.5 → 2, 70 → 3.5 → 4, 1000 → 50, and 10 → 0.5 → 1.
    QTest::newRow("30 minutes: 1.5 rounds to 2") << qint64(30) << 2;
    QTest::newRow("10 minutes: below 1") << qint64(10) << 1;
    QTest::newRow("1000 minutes") << qint64(1000) << 50;
    QTest::newRow("50 minutes: 2.5 to even") << qint64(50) << 2;
    QTest::newRow("70 minutes: 3.5 to even") << qint64(70) << 4;
}

void TestGraphMath::timeStep()
{
    QFETCH(qint64, minutes);
    QFETCH(int, step);
    QCOMPARE(TimeStep(minutes), step);
}

void TestGraphMath::roundingToSixteenBits_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("n");
    // N rounds half to even and clamps to the signed 16-bit range, so 40000 → 32767. NaN gives 0.
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("1.4") << 1.4 << 1;
    QTest::newRow("above 16 bits") << 40000.0 << 32767;
    QTest::newRow("below 16 bits") << -40000.0 << -32768;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0;
}

void TestGraphMath::roundingToSixteenBits()
{
    QFETCH(double, x);
    QFETCH(int, n);
    QCOMPARE(int(N(x)), n);
}

void TestGraphMath::scrollBars_data()
{
    QTest::addColumn<qint64>("fullMinutes");
    QTest::addColumn<qint64>("viewOffset");
    QTest::addColumn<qint64>("viewMinutes");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("hMax");
    QTest::addColumn<int>("hValue");
    QTest::addColumn<int>("hLarge");
    // Whole graph -20..40; visible values in the last two columns.
    QTest::addColumn<double>("viewBottom");
    QTest::addColumn<double>("viewTop");
    QTest::addColumn<int>("vMin");
    QTest::addColumn<int>("vValue");
    QTest::addColumn<int>("vLarge");

    // In the horizontal columns, the spare is the full length minus the view length, in minutes. A
    // spare up to 32767 keeps one unit per minute, so the 32767 row expects hMax 32767 and hValue
    // equal to the offset, 100. The 40000 row scales by 32767/40000, so its offset of 20000 →
    // 16383.5 → 16384. hLargeChange is a tenth of hMax, rounded: 3276.7 → 3277.
    QTest::newRow("whole selection") << qint64(500) << qint64(0) << qint64(500) << 1.0 << 0 << 0 << 1 << -20.0
                                     << 40.0 << 0 << 0 << 1;
    // Vertically, the spare is 60 minus the view height. It becomes vMin (10 high → 50), vValue is
    // the view bottom minus -20 (0 → 20), and the large change is spare / 10 (5).
    QTest::newRow("spare 32767") << qint64(32867) << qint64(100) << qint64(100) << 1.0 << 32767 << 100 << 3277
                                 << 0.0 << 10.0 << 50 << 20 << 5;
    QTest::newRow("spare 40000") << qint64(40100) << qint64(20000) << qint64(100) << 32767.0 / 40000.0 << 32767
                                 << 16384 << 3277 << -20.0 << 20.0 << 20 << 0 << 2;
    // Here the spare is 55, so the large change is 5.5, which rounds half to even to 6; vValue is
    // 30 - (-20) = 50.
    QTest::newRow("small vertical spare") << qint64(200) << qint64(50) << qint64(100) << 1.0 << 100 << 50 << 10
                                          << 30.0 << 35.0 << 55 << 50 << 6;
}

void TestGraphMath::scrollBars()
{
    QFETCH(qint64, fullMinutes);
    QFETCH(qint64, viewOffset);
    QFETCH(qint64, viewMinutes);
    QFETCH(double, factor);
    QFETCH(int, hMax);
    QFETCH(int, hValue);
    QFETCH(int, hLarge);
    QFETCH(double, viewBottom);
    QFETCH(double, viewTop);
    QFETCH(int, vMin);
    QFETCH(int, vValue);
    QFETCH(int, vLarge);
    const std::int64_t start = graphBase();
    const std::int64_t viewStart = start + viewOffset * kMinute;
    const ScrollBarSettings s = GraphScrollBars(start, start + fullMinutes * kMinute, viewStart,
                                                viewStart + viewMinutes * kMinute, -20, 40, viewBottom, viewTop);
    QCOMPARE(s.scrollFactor, factor);
    QCOMPARE(s.hMax, hMax);
    QCOMPARE(s.hValue, hValue);
    QCOMPARE(s.hLargeChange, hLarge);
    QCOMPARE(s.vMin, vMin);
    QCOMPARE(s.vValue, vValue);
    QCOMPARE(s.vLargeChange, vLarge);
}

void TestGraphMath::scrollMinutes_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("factor");
    QTest::addColumn<qint64>("minutes");
    // The minutes equal delta divided by the factor, rounded half to even. One arrow unit gives
    // 1.22 → 1, and a page of 3277 gives 4000.4 → 4000.
    QTest::newRow("arrow right") << 1 << 32767.0 / 40000.0 << qint64(1);
    QTest::newRow("arrow left") << -1 << 32767.0 / 40000.0 << qint64(-1);
    QTest::newRow("page, one unit per minute") << 10 << 1.0 << qint64(10);
    QTest::newRow("page, scaled") << 3277 << 32767.0 / 40000.0 << qint64(4000);
    QTest::newRow("two units scaled") << 2 << 0.8 << qint64(2); // 2.5 to even
}

void TestGraphMath::scrollMinutes()
{
    QFETCH(int, delta);
    QFETCH(double, factor);
    QFETCH(qint64, minutes);
    QCOMPARE(HScrollMinutes(delta, factor), minutes);
}

void TestGraphMath::markerColours()
{
    // Marker colour indices cycle through 0 to 6, so marker 8 wraps back to 0.
    const QList<int> expected{0, 1, 2, 3, 4, 5, 6, 0, 1};
    for (int k = 1; k <= expected.size(); ++k)
        QCOMPARE(MarkerColourIndex(k), expected[k - 1]);
    // These three colours are the only QBColor values checked.
    QCOMPARE(QBColor(0), QColor(0, 0, 0));
    QCOMPARE(QBColor(3), QColor(0, 128, 128));
    QCOMPARE(QBColor(6), QColor(128, 128, 0));
}

void TestGraphMath::nearestRecord_data()
{
    // Minutes 0, 10, 20, 20, 30: elements (newest first) 0 = 30, 1 and 2 = 20, 3 = 10, 4 = 0.
    QTest::addColumn<double>("cursorMinute");
    // NearestRecord receives the newest and oldest indices (0 and 4) and a cursor time in seconds.
    // It returns an empty optional when the cursor lies before the oldest record.
    QTest::addColumn<int>("index"); // -1: none
    QTest::newRow("on a record") << 10.0 << 3;
    QTest::newRow("nearer the older") << 14.0 << 3;
    // At 15 minutes the records at 10 and 20 are equally near, and the older one, element 3, wins.
    QTest::newRow("tie goes to the older") << 15.0 << 3;
    QTest::newRow("nearer the newer") << 16.0 << 2;
    QTest::newRow("two in one minute: the newer of them") << 20.0 << 1;
    // At 20.9 minutes the cursor counts as minute 20, where the records at 20 and 20.5 both lie,
    // so the newer of them, element 1, is chosen.
    QTest::newRow("seconds do not count") << 20.9 << 1;
    QTest::newRow("oldest") << 0.0 << 4;
    // A cursor past the newest record snaps to the newest, but one before the oldest finds
    // nothing.
    QTest::newRow("after the newest") << 35.0 << 0;
    QTest::newRow("before the oldest") << -1.0 << -1;
}

void TestGraphMath::nearestRecord()
{
    QFETCH(double, cursorMinute);
    QFETCH(int, index);
    // Entries are (minute, value) given oldest first. The helper stores them newest first, so the
    // record at minute 30 is element 0.
    const RecordPoints points = recordsOldestFirst({{0, 1}, {10, 2}, {20, 3}, {20.5, 4}, {30, 5}});
    const auto found = NearestRecord(points, 0, 4, graphBase() + static_cast<std::int64_t>(cursorMinute * 60));
    QCOMPARE(found.value_or(-1), index);
}

void TestGraphMath::zoomIn_data()
{
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y1");
    QTest::addColumn<double>("x2");
    QTest::addColumn<double>("y2");
    QTest::addColumn<bool>("zooms");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    // x is in minutes from the view start, and y is in values. Starts go down and ends go up to
    // whole minutes, so 10.4..20.6 becomes start 10, length 11. Bottoms and tops move out to whole
    // units, so 3.7..8.2 becomes 3..9 and 1.0..2.0 becomes 1..3.
    QTest::newRow("left to right") << 10.4 << 3.7 << 20.6 << 8.2 << true << qint64(10) << qint64(11) << 3.0 << 9.0;
    QTest::newRow("right to left") << 20.6 << 8.2 << 10.4 << 3.7 << true << qint64(10) << qint64(11) << 3.0 << 9.0;
    QTest::newRow("negative band stays inside") << 5.0 << -18.7 << 9.0 << -12.3 << true << qint64(5) << qint64(4)
                                                << -19.0 << -12.0;
    QTest::newRow("one minute") << 10.4 << 1.0 << 10.6 << 2.0 << true << qint64(10) << qint64(1) << 1.0 << 3.0;
    // A drag from 10.2 to 10.4 stays inside one minute, so ZoomIn returns nothing.
    QTest::newRow("less than a minute") << 10.2 << 1.0 << 10.4 << 2.0 << false << qint64(0) << qint64(0) << 0.0
                                        << 0.0;
}

void TestGraphMath::zoomIn()
{
    QFETCH(double, x1);
    QFETCH(double, y1);
    QFETCH(double, x2);
    QFETCH(double, y2);
    QFETCH(bool, zooms);
    QFETCH(qint64, start);
    QFETCH(qint64, minutes);
    QFETCH(double, bottom);
    QFETCH(double, top);
    // The view starts 30 seconds past the base, and the expected start keeps that offset.
    const View view{graphBase() + 30, 100, -20, 40};
    const auto z = ZoomIn(view, x1, y1, x2, y2);
    QCOMPARE(z.has_value(), zooms);
    if (zooms)
        QCOMPARE(*z, (View{view.start + start * kMinute, minutes, bottom, top}));
}

void TestGraphMath::zoomOut_data()
{
    // The whole graph: 1000 minutes, -20..40.
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    QTest::addColumn<qint64>("newStart");
    QTest::addColumn<qint64>("newMinutes");
    QTest::addColumn<double>("newBottom");
    QTest::addColumn<double>("newTop");
    // Zooming out doubles the length and the height around the centre. For 100..150 minutes and
    // 0..10, the centre is 125 and 5, which gives 75 + 100 minutes and -5..15.
    QTest::newRow("around the same place") << qint64(100) << qint64(50) << 0.0 << 10.0 << qint64(75) << qint64(100)
                                           << -5.0 << 15.0;
    // For 100..105 the centre is 102.5, so the new start is 97.5, which rounds half to even to 98,
    // for 10 minutes.
    QTest::newRow("half minute to even") << qint64(100) << qint64(5) << 0.0 << 10.0 << qint64(98) << qint64(10)
                                         << -5.0 << 15.0;
    // The doubled view would start at -15, so it is moved to 0 with its full 100 minutes.
    QTest::newRow("held at the start") << qint64(10) << qint64(50) << 0.0 << 10.0 << qint64(0) << qint64(100) << -5.0
                                       << 15.0;
    // Doubling gives 970..1010, and the row expects 970 with 30 minutes, so the view is cut at the
    // end of the whole graph.
    QTest::newRow("held at the end") << qint64(980) << qint64(20) << 0.0 << 10.0 << qint64(970) << qint64(30)
                                     << -5.0 << 15.0;
    // Doubling -20..-10 gives -25..-5, and the row expects -20..0. Doubling 30..40 gives 25..45,
    // and the row expects 25..40.
    QTest::newRow("held at the bottom") << qint64(100) << qint64(50) << -20.0 << -10.0 << qint64(75) << qint64(100)
                                        << -20.0 << 0.0;
    QTest::newRow("held at the top") << qint64(100) << qint64(50) << 30.0 << 40.0 << qint64(75) << qint64(100)
                                     << 25.0 << 40.0;
    QTest::newRow("whole stays whole") << qint64(0) << qint64(1000) << -20.0 << 40.0 << qint64(0) << qint64(1000)
                                       << -20.0 << 40.0;
}

void TestGraphMath::zoomOut()
{
    QFETCH(qint64, start);
    QFETCH(qint64, minutes);
    QFETCH(double, bottom);
    QFETCH(double, top);
    QFETCH(qint64, newStart);
    QFETCH(qint64, newMinutes);
    QFETCH(double, newBottom);
    QFETCH(double, newTop);
    // The 17 seconds offset checks that ZoomOut moves the start only in whole minutes and keeps
    // the seconds.
    const std::int64_t base = graphBase() + 17; // seconds past the minute are kept
    const View whole{base, 1000, -20, 40};
    const View z = ZoomOut(View{base + start * kMinute, minutes, bottom, top}, whole);
    QCOMPARE(z, (View{base + newStart * kMinute, newMinutes, newBottom, newTop}));
}

void TestGraphMath::refusals_data()
{
    // Rows are grid rows (1 = newest). Each record: (seconds after the base, value, type), oldest last.
    QTest::addColumn<QList<qint64>>("seconds");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rowSel");
    QTest::addColumn<QString>("text"); // empty: the graph opens
    QTest::addColumn<int>("gridRow");

    // Each row's seconds are given newest first. minutely spaces the five records one minute
    // apart.
    const QList<qint64> minutely{240, 180, 120, 60, 0};
    // Scanning from the oldest row, 5, upward, row 4 is the first whose type differs, so row 4 is
    // reported.
    QTest::newRow("type differs: lowest offending row") << minutely << QList<int>{0, 1, 0, 1, 0} << 1 << 5
                                                        << GraphTexts::typeMismatch() << 4;
    // The type mismatch is reported even though every other record is type 2. The expected results
    // show type 2 as the door-contact type, whose refusal has grid row 0.
    QTest::newRow("type checked before door") << minutely << QList<int>{2, 2, 0, 2, 2} << 5 << 1
                                              << GraphTexts::typeMismatch() << 3;
    // Row 3 (59 s) is older than row 4 (60 s), so time runs backward, and row 3 is reported.
    QTest::newRow("time goes back a minute") << QList<qint64>{240, 180, 59, 60, 0} << QList<int>{0, 0, 0, 0, 0} << 1
                                             << 5 << GraphTexts::timeReversal() << 3;
    // Row 3 (100 s) is older than row 4 (110 s), but both lie in the same minute, so the graph
    // still opens.
    QTest::newRow("back within one minute is accepted") << QList<qint64>{240, 180, 100, 110, 0}
                                                        << QList<int>{0, 0, 0, 0, 0} << 1 << 5 << QString() << 0;
    QTest::newRow("door contact") << minutely << QList<int>{2, 2, 2, 2, 2} << 2 << 4 << GraphTexts::doorContact()
                                  << 0;
    // A single door record gets the door text rather than the one-minute text, so the door check
    // comes before the span check.
    QTest::newRow("one door record: door first") << minutely << QList<int>{2, 2, 2, 2, 2} << 3 << 3
                                                 << GraphTexts::doorContact() << 0;
    // Rows 3 to 5 hold 59, 30 and 0 seconds, all within one minute, so the span is too short to
    // graph.
    QTest::newRow("several records in one minute") << QList<qint64>{240, 180, 59, 30, 0}
                                                   << QList<int>{0, 0, 0, 0, 0} << 3 << 5 << GraphTexts::oneMinute()
                                                   << 0;
    QTest::newRow("one record") << minutely << QList<int>{0, 0, 0, 0, 0} << 2 << 2 << GraphTexts::oneMinute() << 0;
    // Row 1 has a different type but lies outside rows 3..5, and the selected records still span
    // two minutes.
    QTest::newRow("outside the selection is not checked") << QList<qint64>{240, 0, 120, 60, 0}
                                                          << QList<int>{1, 0, 0, 0, 0} << 3 << 5 << QString() << 0;
}

void TestGraphMath::refusals()
{
    QFETCH(QList<qint64>, seconds);
    QFETCH(QList<int>, types);
    QFETCH(int, row);
    QFETCH(int, rowSel);
    QFETCH(QString, text);
    QFETCH(int, gridRow);
    RecordPoints points;
    for (qsizetype i = 0; i < seconds.size(); ++i) {
        RecordPoint p;
        p.time = graphBase() + seconds[i];
        p.value = static_cast<float>(i);
        p.sensorType = static_cast<std::uint8_t>(types[i]);
        points.push_back(p);
    }
    const GraphOpening o = OpenGraph(selectionOf(points, row, rowSel));
    if (text.isEmpty()) {
        QVERIFY(std::holds_alternative<GraphState>(o));
        return;
    }
    const auto *r = std::get_if<GraphRefusal>(&o);
    QVERIFY(r);
    QCOMPARE(r->text, text);
    QCOMPARE(r->gridRow, gridRow);
}

// Row 0 and row 3 both name no record of a two-element list. An empty list and a default selection
// also open nothing, rather than being refused.
void TestGraphMath::selectionNamingNoRecordsOpensNothing()
{
    const RecordPoints points = recordsOldestFirst({{0, 1}, {1, 2}});
    QVERIFY(std::holds_alternative<std::monostate>(OpenGraph(selectionOf(points, 0, 2))));
    QVERIFY(std::holds_alternative<std::monostate>(OpenGraph(selectionOf(points, 1, 3))));
    const RecordPoints none;
    QVERIFY(std::holds_alternative<std::monostate>(OpenGraph(selectionOf(none, 1, 1))));
    QVERIFY(std::holds_alternative<std::monostate>(OpenGraph(GraphSelection{})));
}

void TestGraphMath::topDownAndBottomUpGiveTheSameGraph()
{
    // Stored newest first, the minutes are 12, 9, 7, 3, 1, 0. Rows 2..5 are elements 1..4, so the
    // graph spans minute 1 to minute 9, 8 minutes in all. The values -2..12.5 widen to -10..20.
    const RecordPoints points = recordsOldestFirst({{0, 4}, {1, 12.5f}, {3, -2}, {7, 8}, {9, 1}, {12, 3}});
    GraphSelection down = selectionOf(points, 2, 5);
    down.maxLimitText = QStringLiteral("8.0");
    GraphSelection up = down;
    // Swapping the rows selects the same records from the other end, and the test checks that this
    // builds the same graph.
    std::swap(up.row, up.rowSel);
    const GraphOpening a = OpenGraph(down), b = OpenGraph(up);
    const auto *sa = std::get_if<GraphState>(&a);
    const auto *sb = std::get_if<GraphState>(&b);
    QVERIFY(sa && sb);
    QCOMPARE(sa->GraphNewestIndex, 1);
    QCOMPARE(sa->GraphOldestIndex, 4);
    QCOMPARE(sb->GraphNewestIndex, sa->GraphNewestIndex);
    QCOMPARE(sb->GraphOldestIndex, sa->GraphOldestIndex);
    QCOMPARE(sb->full, sa->full);
    QCOMPARE(sa->full, (View{graphBase() + 1 * kMinute, 8, -10, 20}));
    QCOMPARE(sb->MaxLimitText, QStringLiteral("8.0"));
}

void TestGraphMath::texts()
{
    // The time is shown as day/month/year and hour:minute; the 59 seconds are dropped.
    QCOMPARE(ListDateText(NaiveDateTime::toSeconds(NaiveDateTime::make(2024, 3, 9, 7, 5, 59))),
             QStringLiteral("09/03/2024 - 07:05"));
    const QLocale greek(QLocale::Greek, QLocale::Greece);
    // The decimal separator follows the locale, a whole value prints with no fraction, and -0
    // prints without a sign.
    QCOMPARE(DecimalText(25.4f, greek), QStringLiteral("25,4"));
    QCOMPARE(DecimalText(25.4f, QLocale::c()), QStringLiteral("25.4"));
    QCOMPARE(DecimalText(-10.0, QLocale::c()), QStringLiteral("-10"));
    QCOMPARE(DecimalText(-0.0, QLocale::c()), QStringLiteral("0"));
    QCOMPARE(GraphUnitText(0), QStringLiteral("\u00B0C"));
    QCOMPARE(GraphUnitText(1), QStringLiteral("%RH"));
    QCOMPARE(GraphUnitText(4), QStringLiteral("mbar"));
    // Unit codes these tests do not list give an empty text, as 7 does here.
    QCOMPARE(GraphUnitText(7), QString());
    QCOMPARE(LimitValue(QStringLiteral("8,5"), greek).value_or(0), 8.5);
    QCOMPARE(LimitValue(QStringLiteral("-20.0"), QLocale::c()).value_or(0), -20.0);
    // An empty limit text parses to no value.
    QVERIFY(!LimitValue(QString(), QLocale::c()));
}

QTEST_APPLESS_MAIN(TestGraphMath)
#include "TestGraphMath.moc"
