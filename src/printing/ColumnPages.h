#pragma once

#include <QString>

class ReportPrinter;

// The parts of a page that the reports printed in columns share: a body frame under the title and
// header lines, divided into equal columns, and the page number at the top right.
namespace ColumnPages {
constexpr double kFrameTop = 34;  // the frame's top edge
constexpr double kFirstLine = 35; // where each column's first entry starts
constexpr double kMargin = 10;    // the frame's distance from the left, right and bottom edges

// The frame from (10, 34) to (W - 10, H - 10) and the lines between its columns.
void DrawFrame(ReportPrinter &printer, int columns);
// Left edge of column c of the frame.
double ColumnLeft(const ReportPrinter &printer, int columns, int column);
// The lowest a printed line may end.
double Bottom(const ReportPrinter &printer);

// "Σελίδα 2/5", printed at y = 10.5 (inside the title box) with its right end at W - 20.
QString PageNumberText(int page, int pages);
void PrintPageNumber(ReportPrinter &printer, int page, int pages);
} // namespace ColumnPages
