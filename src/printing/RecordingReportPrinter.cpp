/*
 * A ReportPrinter for checks: output() appends each operation to operations, and the query methods
 * filter that list by kind or page. finish() and discard() only set flags.
 */
#include "RecordingReportPrinter.h"

RecordingReportPrinter::RecordingReportPrinter(double pageWidth, double pageHeight, double charWidth, double lineHeight)
    : m_pageWidth(pageWidth), m_pageHeight(pageHeight), m_charWidth(charWidth), m_lineHeight(lineHeight)
{
}

QSizeF RecordingReportPrinter::printableSize() const
{
    // Landscape swaps the sides, so the default page becomes 280 × 200 mm.
    if (m_orientation == Orientation::Landscape)
        return {m_pageHeight, m_pageWidth};
    return {m_pageWidth, m_pageHeight};
}

bool RecordingReportPrinter::finish()
{
    ended = true;
    return true;
}

void RecordingReportPrinter::discard()
{
    // The recorded operations are kept, so a check can still inspect a killed document.
    discarded = true;
}

QStringList RecordingReportPrinter::texts() const
{
    QStringList out;
    for (const Operation &op : operations) {
        if (op.kind == Operation::Kind::Text)
            out << op.text;
    }
    return out;
}

QStringList RecordingReportPrinter::textsOnPage(int page) const
{
    QStringList out;
    for (const Operation &op : operations) {
        if (op.kind == Operation::Kind::Text && op.page == page)
            out << op.text;
    }
    return out;
}

QList<ReportPrinter::Operation> RecordingReportPrinter::ofKind(Operation::Kind kind) const
{
    QList<Operation> out;
    for (const Operation &op : operations) {
        if (op.kind == kind)
            out << op;
    }
    return out;
}

// The page number carried by the last NewPage, or 1 when the report never started a new page.
int RecordingReportPrinter::pageCount() const
{
    int pages = 1;
    for (const Operation &op : operations) {
        if (op.kind == Operation::Kind::NewPage)
            pages = op.page;
    }
    return pages;
}
