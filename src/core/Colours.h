#pragma once

#include <QColor>

// The program's colours, for windows, reports and the spreadsheet export alike.
namespace Colours {

// A cell, button or panel in its normal state; the waiting window.
inline QColor normalGrey() { return QColor(0xE0, 0xE0, 0xE0); }
// A cell, button or panel that calls for attention.
inline QColor alarmRed() { return QColor(0xFF, 0x80, 0x80); }
// Text of a record above its maximum, of an alarm event, of an exported row outside a limit.
inline QColor darkRedText() { return QColor(0xC0, 0x00, 0x00); }
// Text of a record below its minimum and of the grids' headers; the graph's minimum limit.
inline QColor blueText() { return QColor(0x00, 0x00, 0xFF); }
// A system that cannot be reached; the graph's maximum limit.
inline QColor redText() { return QColor(0xFF, 0x00, 0x00); }
// A system connected.
inline QColor greenText() { return QColor(0x00, 0xFF, 0x00); }
// The background of the grids' headers.
inline QColor headerBackground() { return QColor(0xFF, 0xFF, 0xFF); }
// Text still on screen after a failed read: no longer current.
inline QColor staleText() { return QColor(0x80, 0x80, 0x80); }
// The graph's data line and its caption.
inline QColor dataLine() { return QColor(0x00, 0x80, 0x00); }

} // namespace Colours
