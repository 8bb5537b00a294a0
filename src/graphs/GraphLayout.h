#pragma once

#include "GraphPainter.h"
#include "GraphPrint.h"
#include "GraphState.h"

#include <QRect>
#include <QSizeF>

// Where the graph window places its drawing surfaces, scroll bars and printed legend in the area
// left of its side panel, in the area's pixels. Shared by the window and by a graph printed
// without one, so that both print the same picture.
struct GraphAreaLayout {
    GraphSurfaces surfaces; // whole pixels
    QRectF details;         // PrintedGraphDetails: the printed legend, below the time labels
    QRect hScroll;
    QRect vScroll;
};

// The value strip's width, in pixels.
constexpr double kUnitStripWidth = 64;
// The legend's height below the time labels, in pixels.
constexpr double kPrintedDetailsHeight = 90;

GraphAreaLayout LayOutGraphArea(const QSizeF &area, int scrollBarExtent);

// The graph area of the window as it opens (1180 x 740 pixels), and the scroll bars' thickness there:
// what a graph printed without a window is laid out on.
QSizeF OpeningGraphArea();
constexpr int kOpeningScrollBarExtent = 14;

// What a picture of the graph state draws: the records of points from GraphOldestIndex to
// GraphNewestIndex, its visible part and its limit texts. points and summary must outlive it.
GraphPicture PictureOf(const RecordPoints &points, const GraphState &state, const GraphSummary *summary);

// The legend as the window shows it: its caption, the unit of the oldest record's type and the limits
// in use.
GraphLegend LegendOf(const RecordPoints &points, const GraphState &state);

// The printed page of a graph laid out at the window's opening size, without a window: the picture
// of the whole selection with the window's legend. points and summary must outlive it.
GraphPrintInput OpeningGraphPage(const RecordPoints &points, const GraphState &state, const GraphSummary &summary);
