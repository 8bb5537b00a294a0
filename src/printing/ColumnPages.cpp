/*
 * Places the shared parts of column reports, in millimetres from the page's top left: the body
 * frame split into equal columns, and the page number aligned to the right.
 */
#include "ColumnPages.h"

#include "ReportPrinter.h"

namespace ColumnPages {

// The frame's inner width is shared equally: with a 190 mm wide page and 3 columns, column 1
// starts at 10 + 1 × 170 / 3 ≈ 66.7.
double ColumnLeft(const ReportPrinter &printer, int columns, int column)
{
    return kMargin + column * (printer.pageWidth() - 2 * kMargin) / columns;
}

double Bottom(const ReportPrinter &printer)
{
    return printer.pageHeight() - kMargin;
}

void DrawFrame(ReportPrinter &printer, int columns)
{
    printer.box(kMargin, kFrameTop, printer.pageWidth() - kMargin, Bottom(printer));
    for (int k = 1; k < columns; ++k) {
        const double x = ColumnLeft(printer, columns, k);
        printer.line(x, kFrameTop, x, Bottom(printer));
    }
}

QString PageNumberText(int page, int pages)
{
    return QStringLiteral("Σελίδα %1/%2").arg(page).arg(pages);
}

void PrintPageNumber(ReportPrinter &printer, int page, int pages)
{
    const QString text = PageNumberText(page, pages);
    printer.setCurrentX(printer.pageWidth() - 20 - printer.textWidth(text));
    printer.setCurrentY(10.5);
    printer.printLine(text);
}

} // namespace ColumnPages
