#pragma once

#include "RecordPoint.h"

#include <QString>
#include <functional>

// What the records window hands to the graph when its graph button is pressed.
//
// The rows are the grid's (1-based, row 0 being the header): the selection runs from the current
// row `row` to the end of the selection `rowSel`, in either direction. Grid row r is element r - 1
// of `points`, newest first.
struct GraphSelection {
    const RecordPoints *points = nullptr;
    int row = 0;
    int rowSel = 0;
    QString maxLimitText; // "####0.0" without unit, empty when that limit is not in use
    QString minLimitText;
    QString sensorText; // the chosen point's line in the records window, for the caption
    // Selects one grid row (current row and selection), called when the graph is refused because
    // of that row. May be empty.
    std::function<void(int gridRow)> selectRow;
};
