/*
 * Lays out the marked-points report on a ReportPrinter in two passes. Each marked point becomes a
 * text block whose lines are wrapped one by one to a column. placeBlocks then flows the blocks
 * down a left column and then a right column on each page. The first pass only counts the pages
 * and is discarded with killDoc. The second pass repeats the same placement and draws each page's
 * header, frame and divider through the startPage callback. setUp runs before each pass so both
 * measure text with the same font and scale, and the page count stays the same.
 */
#include "MarkedPointsReport.h"

#include "AppInfo.h"
#include "MarkedPointTexts.h"
#include "PageHelpers.h"

#include <QFont>
#include <QGuiApplication>

#include <functional>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
// Blocks start at 35, 1 mm below the frame's top line at 34, so the first block sits inside the
// frame.
constexpr double kColumnTop = 35;
constexpr double kFrameTop = 34;
constexpr double kBottomMargin = 10;
const QColor kFrameColour(20, 0, 0);

void setUp(ReportPrinter &printer, const ReportPrinter::Font &font)
{
    printer.setFont(font);
    printer.resetScale();
    printer.setLineWidthDots(25);
}

double columnWidth(const ReportPrinter &printer)
{
    // Half of the page less a 10 mm margin on each side; a 210 mm page gives two 95 mm columns.
    return (printer.pageWidth() - 20) / 2;
}

// Each line of a block is wrapped on its own, so that a break never falls into the line above.
QString blockText(ReportPrinter &printer, int k, const RecordPoint &point, const QLocale &locale)
{
    const double width = columnWidth(printer) - 4;
    QStringList lines = MarkedPointText(k, point, kCrLf, locale).split(kCrLf);
    for (QString &line : lines)
        WrapTextToWidth(printer, line, width);
    return lines.join(kCrLf) + kCrLf + kCrLf;
}

// Runs down the left column from 35 mm, then the right one, then a new page. A block that would
// reach the line 10 mm above the bottom edge goes on. startPage(p) is called as page p begins.
int placeBlocks(ReportPrinter &printer, const QStringList &blocks, const std::function<void(int)> &startPage)
{
    const double half = columnWidth(printer);
    int page = 0;
    int column = 0;
    for (const QString &block : blocks) {
        // Fit is measured from the current Y before any column or page change. A block taller than
        // a whole column is still printed in its new column with no further check.
        const bool fits = printer.currentY() + printer.textHeight(block) < printer.pageHeight() - kBottomMargin;
        // Page 0 means no page has begun, so the first block always opens page 1. A block that
        // does not fit in the right column opens a new page; one that does not fit in the left
        // column moves to the right one.
        if (page == 0 || (!fits && column == 1)) {
            if (page > 0)
                printer.newPage();
            ++page;
            // The header runs before Y is reset to the column top, so its own moves of the current
            // position never shift the blocks.
            startPage(page);
            column = 0;
            printer.setCurrentY(kColumnTop);
        } else if (!fits) {
            column = 1;
            printer.setCurrentY(kColumnTop);
        }
        // Left-column text starts at x 12 and right-column text at half + 12, which is 107 for a
        // 95 mm column.
        PrintLinesAt(printer, block, half * column + 12);
    }
    return page;
}

void printHeader(ReportPrinter &printer, const QString &title, int page, int pages)
{
    const double w = printer.pageWidth();
    const double h = printer.pageHeight();
    PrintTitleBox(printer, 10, 10, MarkedPointsText::title());
    PrintLinesAt(printer, title, 10);
    printer.printLine(QString());
    const QString pageText = MarkedPointsText::pageText(page, pages);
    // Right-aligns the page text so it ends 20 mm from the right edge, whatever its width.
    printer.setCurrentX(w - 20 - printer.textWidth(pageText));
    printer.setCurrentY(10.5);
    printer.printLine(pageText);
    printer.setDrawColour(kFrameColour);
    printer.box(10, kFrameTop, w - 10, h - kBottomMargin);
    // The divider lies one column width past the left margin, halfway between the two margins.
    const double divider = columnWidth(printer) + 10;
    printer.line(divider, kFrameTop, divider, h - kBottomMargin);
    printer.setDrawColour(QColor(0, 0, 0));
}
} // namespace

QString MarkedPointsText::title()
{
    return AppInfo::title() + QStringLiteral(" / ΜΑΡΚΑΡΙΣΜΕΝΑ ΣΗΜΕΙΑ");
}

QString MarkedPointsText::pageText(int page, int pages)
{
    return QStringLiteral("Σελίδα %1/%2").arg(page).arg(pages);
}

ReportPrinter::Font RecordsListFont()
{
    const double size = QGuiApplication::font().pointSizeF();
    // A font set in pixels has a point size of -1, so any non-positive size falls back to 8 pt.
    return {QStringLiteral("Arial"), size > 0 ? size : 8, false};
}

int LayOutMarkedPoints(ReportPrinter &printer, const QString &sensorText, const std::vector<RecordPoint> &marks,
                       const ReportPrinter::Font &font, const QLocale &locale)
{
    // Returns before touching the printer, so nothing is set up or printed.
    if (marks.empty())
        return 0;
    setUp(printer, font);
    QString title = sensorText;
    WrapTextToWidth(printer, title, printer.pageWidth() - 20);
    QStringList blocks;
    for (std::size_t i = 0; i < marks.size(); ++i)
        blocks << blockText(printer, static_cast<int>(i) + 1, marks[i], locale);

    // The header names the page count, known only once every block has been placed.
    const int pages = placeBlocks(printer, blocks, [](int) {});
    // Throws away the counting pass; only the pages variable survives it.
    printer.killDoc();

    setUp(printer, font);
    // The blocks were wrapped with the same font, so this pass breaks pages exactly where the
    // counting pass did.
    placeBlocks(printer, blocks, [&](int page) { printHeader(printer, title, page, pages); });
    return pages;
}
