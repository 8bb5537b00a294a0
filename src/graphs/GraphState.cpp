/*
 * Turns a grid selection into a graph state or a refusal. The rows are 1-based and may come in
 * either order; the smaller row is the newest record. It checks sensor type and time order, door
 * contacts and a zero-minute span, then derives the value range from the finite values.
 */
#include "GraphState.h"

#include "AppInfo.h"
#include "SensorTexts.h"

#include <algorithm>
#include <cmath>

QString GraphTexts::caption(const QString &sensorText)
{
    return AppInfo::title() + QStringLiteral(" / Γράφημα (") + sensorText + QStringLiteral(")");
}

GraphOpening OpenGraph(const GraphSelection &sel)
{
    if (!sel.points)
        return {};
    const RecordPoints &points = *sel.points;
    // Capped at the int maximum so that comparing with the int rows cannot overflow on a huge
    // list.
    const int count = static_cast<int>(std::min<std::size_t>(points.size(), 0x7fffffff));
    const int a = sel.row, b = sel.rowSel;
    // Example: rows 7 and 3 of 10 records give newest 2 and oldest 6; a row of 0 or 11 gives
    // std::monostate.
    if (std::min(a, b) < 1 || std::max(a, b) > count)
        return {};
    const int newest = std::min(a, b) - 1;
    const int oldest = std::max(a, b) - 1;
    auto at = [&](int i) -> const RecordPoint & { return points[static_cast<std::size_t>(i)]; };

    const int type = at(oldest).sensorType;
    // Walks from the oldest record towards the newest; a refusal selects row i + 1, the 1-based
    // row of the record that differs or that lies a whole minute or more before its older
    // neighbour.
    for (int i = oldest - 1; i >= newest; --i) {
        if (at(i).sensorType != type)
            return GraphRefusal{GraphTexts::typeMismatch(), i + 1};
        if (Graph::wholeMinutes(at(i + 1).time, at(i).time) <= -1)
            return GraphRefusal{GraphTexts::timeReversal(), i + 1};
    }
    // Checked only after the whole run has passed, and selects no row.
    if (type == SensorType::Door)
        return GraphRefusal{GraphTexts::doorContact(), 0};

    GraphState s;
    s.full.start = at(oldest).time;
    s.fullEndTime = at(newest).time;
    s.full.minutes = Graph::wholeMinutes(s.full.start, s.fullEndTime);
    // Oldest and newest within the same whole minute leave no width to draw.
    if (s.full.minutes == 0)
        return GraphRefusal{GraphTexts::oneMinute(), 0};

    // Unreadable values (NaN, infinities) take no part in the range.
    double lo = 0, hi = 0;
    bool any = false, above = false, below = false;
    for (int j = newest; j <= oldest; ++j) {
        const double v = at(j).value;
        if (!std::isfinite(v))
            continue;
        // The first finite value sets both lo and hi; with none, both stay 0 and above and below
        // stay false.
        lo = any ? std::min(lo, v) : v;
        hi = any ? std::max(hi, v) : v;
        any = true;
        above = above || v > 0;
        below = below || v < 0;
    }
    const Graph::ValueRange range = Graph::InitialValueRange(lo, hi, above, below);
    s.full.bottom = range.bottom;
    s.full.top = range.top;
    // The view starts as the whole extent.
    s.view = s.full;
    s.GraphOldestIndex = oldest;
    s.GraphNewestIndex = newest;
    s.MinLimitText = sel.minLimitText;
    s.MaxLimitText = sel.maxLimitText;
    s.sensorText = sel.sensorText;
    s.sensorType = type;
    return s;
}
