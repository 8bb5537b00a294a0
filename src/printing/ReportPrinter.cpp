/*
 * Implements the base printer's position bookkeeping: text and shapes become Operation records,
 * each stamped with the current page, font, line width in mm and draw colour, and handed to the
 * subclass's output(). Positions are kept in the report's scale and turned into page coordinates
 * by subtracting the scale origin when an operation is made. printLine splits text into lines and
 * moves y down by lineHeight per line, opening a new page when a line would pass the bottom.
 * endDoc and killDoc emit a final operation, let the subclass finish or discard, then reset page
 * and position for another document.
 */
#include "ReportPrinter.h"

#include <QRegularExpression>

#include <algorithm>

QStringList ReportTextLines(const QString &text)
{
    // Built once; "\r\n" is listed first so a CR LF pair counts as one break, not two with an
    // empty line between. Splitting an empty text still yields one empty line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

void ReportPrinter::setScaleOrigin(double left, double top)
{
    m_scaleLeft = left;
    m_scaleTop = top;
}

void ReportPrinter::setFont(const Font &font)
{
    m_font = font;
    fontChanged();
}

double ReportPrinter::lineWidth() const
{
    // Dots to millimetres through the printer's resolution: 1 dot at 600 dpi is 25.4 / 600 ≈ 0.042
    // mm.
    return m_lineWidthDots * 25.4 / dotsPerInch();
}

double ReportPrinter::textWidth(const QString &text) const
{
    double widest = 0;
    for (const QString &l : ReportTextLines(text))
        widest = std::max(widest, measureWidth(l));
    return widest;
}

double ReportPrinter::textHeight(const QString &text) const
{
    // "a\r\nb" gives 2 × lineHeight; an empty text still counts as one line.
    return lineHeight() * static_cast<double>(ReportTextLines(text).size());
}

ReportPrinter::Operation ReportPrinter::operation(Operation::Kind kind) const
{
    Operation op;
    op.kind = kind;
    op.page = m_page;
    op.font = m_font;
    op.lineWidth = lineWidth();
    op.colour = m_drawColour;
    return op;
}

void ReportPrinter::printLine(const QString &text)
{
    for (const QString &l : ReportTextLines(text))
        printOneLine(l);
}

void ReportPrinter::printOneLine(const QString &text)
{
    const double h = lineHeight();
    // A line taller than a whole page is printed where it stands rather than paging for ever.
    if (m_y + h > m_scaleTop + pageHeight() && m_y > m_scaleTop) {
        // newPage sets x to 0, so the column is saved and restored to keep the line where it was
        // asked for.
        const double x = m_x;
        newPage();
        m_x = x;
    }
    // An empty line makes no operation but still moves the position down.
    if (!text.isEmpty()) {
        Operation op = operation(Operation::Kind::Text);
        op.text = text;
        // Scale to page: with scaleLeft -10 and x 0, the text is recorded 10 mm in from the edge.
        op.x = m_x - m_scaleLeft;
        op.y = m_y - m_scaleTop;
        output(op);
    }
    m_y += h;
    m_x = 0;
}

void ReportPrinter::line(double x1, double y1, double x2, double y2)
{
    outputShape(Operation::Kind::Line, x1, y1, x2, y2);
}

void ReportPrinter::box(double x1, double y1, double x2, double y2)
{
    outputShape(Operation::Kind::Box, x1, y1, x2, y2);
}

// Both shapes leave the current position at their second corner, as the classic printer does.
void ReportPrinter::outputShape(Operation::Kind kind, double x1, double y1, double x2, double y2)
{
    Operation op = operation(kind);
    op.x = x1 - m_scaleLeft;
    op.y = y1 - m_scaleTop;
    op.x2 = x2 - m_scaleLeft;
    op.y2 = y2 - m_scaleTop;
    output(op);
    // The stored position stays in scale coordinates, unshifted, like the arguments.
    m_x = x2;
    m_y = y2;
}

void ReportPrinter::newPage()
{
    // Incremented first, so the NewPage operation carries the number of the page it opens.
    ++m_page;
    output(operation(Operation::Kind::NewPage));
    m_x = 0;
    m_y = m_scaleTop;
}

bool ReportPrinter::endDoc()
{
    output(operation(Operation::Kind::EndDoc));
    // Font, colour, line width and scale origin are not touched by restart and carry into the next
    // document.
    const bool ok = finish();
    restart();
    return ok;
}

void ReportPrinter::killDoc()
{
    output(operation(Operation::Kind::KillDoc));
    discard();
    restart();
}

void ReportPrinter::restart()
{
    m_page = 1;
    m_x = 0;
    m_y = 0;
}
