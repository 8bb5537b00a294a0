/*
 * Places the graph's value strip, plot, time strip, scroll bars and printed legend inside a given
 * area, and builds the picture, legend and page that print a graph without a window.
 * LayOutGraphArea takes the area, subtracts the margins, label strips and scroll bars to get the
 * plot rectangle, then lets GraphSurfacesAround place the strips around that plot.
 * OpeningGraphPage runs the same layout at the opening size and moves every rectangle so the value
 * strip's top-left corner becomes the origin. PictureOf keeps pointers to points and summary, so
 * both must outlive the picture.
 */
#include "GraphLayout.h"

#include <algorithm>

GraphAreaLayout LayOutGraphArea(const QSizeF &area, int scrollBarExtent)
{
    const double bar = scrollBarExtent;
    const double timeHeight = TimeStripHeight();
    const double half = ValueLabelHeight / 2;
    const double left = 4 + kUnitStripWidth;
    const double top = 4 + half;
    // Width and height are held at 40 pixels or more, so even a tiny area gives a plot that
    // DrawGraphPicture will still draw (it needs at least 2 pixels).
    const double width = std::max(40.0, area.width() - left - half - 4 - bar);
    const double height = std::max(40.0, area.height() - top - timeHeight - 4 - bar - 2);
    const GraphSurfaces s = GraphSurfacesAround(QRectF(left, top, width, height), kUnitStripWidth, timeHeight);

    GraphAreaLayout layout;
    // toRect rounds each surface to whole pixels, so the plot, strips and scroll bars line up on
    // pixel boundaries.
    layout.surfaces = {QRectF(s.unitpic.toRect()), QRectF(s.graphpict.toRect()), QRectF(s.timepic.toRect())};
    // The vertical bar sits 4 pixels right of the time strip's right edge and spans the plot's
    // height, starting at the plot's top.
    layout.vScroll = QRect(static_cast<int>(s.timepic.right()) + 4, static_cast<int>(top), scrollBarExtent,
                           static_cast<int>(height));
    layout.hScroll = QRect(static_cast<int>(left), static_cast<int>(s.timepic.bottom()) + 4, static_cast<int>(width),
                           scrollBarExtent);
    // The legend spans from the value strip's left edge to the time strip's right edge, 4 pixels
    // below the time strip, at the same height as the horizontal bar.
    layout.details =
        QRectF(QRect(static_cast<int>(s.unitpic.left()), static_cast<int>(s.timepic.bottom()) + 4,
                     static_cast<int>(s.timepic.right() - s.unitpic.left()), static_cast<int>(kPrintedDetailsHeight)));
    return layout;
}

QSizeF OpeningGraphArea()
{
    // The window's 1180 x 740 less its margins (4 left and top, 8 right and bottom), the 330-pixel
    // side panel and the spacing between them.
    return {1180 - 4 - 8 - 330 - 6, 740 - 4 - 8};
}

GraphPicture PictureOf(const RecordPoints &points, const GraphState &state, const GraphSummary *summary)
{
    GraphPicture pic;
    pic.points = &points;
    pic.oldestIndex = state.GraphOldestIndex;
    pic.newestIndex = state.GraphNewestIndex;
    pic.summary = summary;
    pic.viewStart = state.view.start;
    pic.viewEnd = state.view.end();
    pic.top = state.view.top;
    pic.bottom = state.view.bottom;
    pic.minLimitText = state.MinLimitText;
    pic.maxLimitText = state.MaxLimitText;
    return pic;
}

GraphLegend LegendOf(const RecordPoints &points, const GraphState &state)
{
    GraphLegend legend;
    legend.caption = GraphTexts::caption(state.sensorText);
    // The unit is set only when GraphOldestIndex lies inside points; otherwise it keeps its
    // default.
    if (state.GraphOldestIndex >= 0 && state.GraphOldestIndex < static_cast<int>(points.size()))
        legend.unit = Graph::GraphUnitText(points[static_cast<std::size_t>(state.GraphOldestIndex)].sensorType);
    legend.maxLimit = state.MaxLimitText;
    legend.minLimit = state.MinLimitText;
    return legend;
}

GraphPrintInput OpeningGraphPage(const RecordPoints &points, const GraphState &state, const GraphSummary &summary)
{
    const GraphAreaLayout layout = LayOutGraphArea(OpeningGraphArea(), kOpeningScrollBarExtent);
    // The page is measured from the value strip's top-left corner, not from the window area, so
    // that corner lands at (0, 0).
    const QPointF origin = layout.surfaces.unitpic.topLeft();
    GraphPrintInput input;
    input.picture = PictureOf(points, state, &summary);
    input.surfaces = {layout.surfaces.unitpic.translated(-origin), layout.surfaces.graphpict.translated(-origin),
                      layout.surfaces.timepic.translated(-origin)};
    input.details = layout.details.translated(-origin);
    input.legend = LegendOf(points, state);
    return input;
}
