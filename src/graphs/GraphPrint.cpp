/*
 * Prints a graph picture on one page. The rectangle from the value labels' top-left corner to the
 * right edge of the time labels and the bottom of the legend is scaled by one factor to fit the
 * page. The shared picture routine and the legend then draw in window pixels under that transform.
 * PaintGraphPage sets up the transform and draws; PrintGraphPage wraps it in a painter's begin and
 * end; WriteGraphPdf paints into a SafeOutputFile's temporary path and commits only after painting
 * succeeded.
 */
#include "GraphPrint.h"

#include "AppInfo.h"
#include "SafeOutputFile.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {
// The legend is written in the window's font: Arial 9 pt, 12 pixels at the screen's 96 dots per inch.
constexpr int kLegendPixels = 12;
// Used on all four sides of the PDF page, read as millimetres by the page layout.
constexpr double kPdfMarginMm = 5;

// Fills the details rectangle white and writes the lines top to bottom, one font line height
// apart; the clip cuts text at the rectangle's edge, and save/restore keeps the clip, pen and font
// from reaching later drawing.
void drawLegend(QPainter &painter, const QRectF &details, const GraphLegend &legend)
{
    painter.save();
    painter.setClipRect(details);
    painter.fillRect(details, Qt::white);
    const QFont font = GraphLegendFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    double y = details.top();
    for (const GraphLegendLine &line : GraphLegendLines(legend)) {
        if (!line.text.isEmpty()) {
            painter.setPen(line.colour);
            // drawText places text by its baseline, so the ascent is added to put the line's top
            // at y.
            painter.drawText(QPointF(details.left(), y + metrics.ascent()), line.text);
        }
        // Empty lines still advance y, which leaves the blank line between the caption and the
        // unit.
        y += metrics.height();
    }
    painter.restore();
}
} // namespace

QList<GraphLegendLine> GraphLegendLines(const GraphLegend &legend)
{
    const QString separator = QStringLiteral(": ");
    return {
        {legend.caption, QColor(0, 0, 0)},
        {QString(), QColor(0, 0, 0)},
        {GraphLegendText::unitCaption() + separator + legend.unit, QColor(0, 128, 0)},
        {GraphLegendText::maxCaption() + separator + legend.maxLimit, QColor(255, 0, 0)},
        {GraphLegendText::minCaption() + separator + legend.minLimit, QColor(0, 0, 255)},
    };
}

QFont GraphLegendFont()
{
    QFont font(QStringLiteral("Arial"));
    // A pixel size in picture pixels makes the legend grow with PaintGraphPage's scale, like the
    // rest of the picture.
    font.setPixelSize(kLegendPixels);
    return font;
}

QRectF GraphPrintExtent(const GraphPrintInput &input)
{
    const QPointF origin = input.surfaces.unitpic.topLeft();
    return QRectF(origin, QPointF(input.surfaces.timepic.right(), input.details.bottom()));
}

double GraphPrintScale(const QSizeF &page, const GraphPrintInput &input)
{
    const QRectF extent = GraphPrintExtent(input);
    // The negated comparisons also reject NaN sizes; the 0 makes PaintGraphPage draw nothing.
    if (!(extent.width() > 0) || !(extent.height() > 0))
        return 0;
    // Example: page 1000x700, extent 800x400 gives min(1.25, 1.75) = 1.25, so the width fills the
    // page.
    return std::min(page.width() / extent.width(), page.height() / extent.height());
}

double PaintGraphPage(QPainter &painter, const QRectF &page, const GraphPrintInput &input)
{
    const double f = GraphPrintScale(page.size(), input);
    if (!(f > 0))
        return 0;
    painter.save();
    painter.translate(page.topLeft());
    painter.scale(f, f);
    // Applied to points in reverse order: extent corner to the origin, then scaled, then moved to
    // the page corner; extent corner (10, 20), f = 2 and page corner (0, 0) map (10, 20) to (0,
    // 0).
    painter.translate(-GraphPrintExtent(input).topLeft());
    GraphPicture picture = input.picture;
    // Makes lines scale with f rather than staying one device pixel wide on a high-resolution
    // printer.
    picture.lineWidth = 1;
    DrawGraphPicture(painter, input.surfaces, picture);
    drawLegend(painter, input.details, input.legend);
    painter.restore();
    return f;
}

bool PrintGraphPage(QPagedPaintDevice &device, const GraphPrintInput &input)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The device's size is its page in device dots, so the picture fills the area the page layout
    // leaves.
    PaintGraphPage(painter, QRectF(0, 0, device.width(), device.height()), input);
    return painter.end();
}

GraphPdfResult WriteGraphPdf(const QString &path, const GraphPrintInput &input)
{
    GraphPdfResult result;
    SafeOutputFile out(path);
    if (!out.open()) {
        result.error = out.errorString();
        return result;
    }
    {
        QPdfWriter writer(out.temporaryPath());
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                                         QPageLayout::Millimeter));
        writer.setTitle(input.legend.caption);
        writer.setCreator(AppInfo::title());
        if (!PrintGraphPage(writer, input)) {
            result.error = QStringLiteral("cannot write the file %1").arg(out.temporaryPath());
            return result;
        }
    }
    // The target file is replaced only here, after the writer has finished.
    if (!out.commit()) {
        result.error = out.errorString();
        return result;
    }
    result.ok = true;
    return result;
}
