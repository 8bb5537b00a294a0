#pragma once

#include <QString>

class ReportPrinter;

// The heading of every report: "SORNAVEX DUROVUZ plus / " and the report's document name.
QString ReportHeading(const QString &documentName);
// The text of the box that closes every report.
inline QString ReportEndText() { return QStringLiteral("ΤΕΛΟΣ ΑΝΑΦΟΡΑΣ"); }

// A boxed title line: the box runs from (left, top) to 10 mm before the right edge of the page and
// is one text line plus 1 mm high; the text is centred on the page, not in the box. Leaves the
// position at x = 0, one line below the box. A box that would cross the bottom of the page goes to
// the top of the next one.
void PrintTitleBox(ReportPrinter &printer, int left, int top, const QString &text);

// Breaks text into lines (CR LF) no wider than maxWidth, at spaces only; the space at a break is
// dropped. A word wider than maxWidth on its own is broken at the width. Returns the number of lines.
int WrapTextToWidth(ReportPrinter &printer, QString &text, double maxWidth);

// Prints the lines of text (separated by CR LF) one below the other, each starting at left.
// A text ending in CR LF prints no empty last line.
void PrintLinesAt(ReportPrinter &printer, const QString &text, double left);
