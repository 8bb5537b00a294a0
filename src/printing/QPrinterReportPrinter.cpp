/*
 * Paints a report on a QPrinter in one pass at the end. output() keeps every operation except
 * EndDoc and KillDoc, and discard() drops them. finish() begins a painter on the printer, draws
 * the operations with millimetres converted to printer dots, and ends the painter. Because nothing
 * reaches the printer before finish(), a discarded document never starts a print job or PDF file.
 */
#include "QPrinterReportPrinter.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPen>
#include <QPrinter>

QPrinterReportPrinter::QPrinterReportPrinter(QPrinter &printer) : m_printer(printer)
{
}

QPrinterReportPrinter::~QPrinterReportPrinter() = default;

QFont QPrinterReportPrinter::qtFont(const Font &font)
{
    QFont f(font.family);
    f.setPointSizeF(font.pointSize);
    f.setBold(font.bold);
    return f;
}

ReportPrinter::Orientation QPrinterReportPrinter::orientation() const
{
    return m_printer.pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                           : Orientation::Portrait;
}

void QPrinterReportPrinter::setOrientation(Orientation orientation)
{
    m_printer.setPageOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QSizeF QPrinterReportPrinter::printableSize() const
{
    return m_printer.pageLayout().paintRect(QPageLayout::Millimeter).size();
}

double QPrinterReportPrinter::dotsPerInch() const
{
    return m_printer.resolution();
}

double QPrinterReportPrinter::dotsPerMm() const
{
    // Uses the printer's resolution, e.g. 1200 dpi gives 47.24 dots per millimetre. Fonts are
    // measured on the printer too, so the measured widths match the drawn text.
    return m_printer.resolution() / 25.4;
}

const QFontMetricsF &QPrinterReportPrinter::metrics() const
{
    if (!m_metrics)
        m_metrics.emplace(qtFont(font()), &m_printer);
    return *m_metrics;
}

double QPrinterReportPrinter::measureWidth(const QString &line) const
{
    return metrics().horizontalAdvance(line) / dotsPerMm();
}

double QPrinterReportPrinter::lineHeight() const
{
    return metrics().height() / dotsPerMm();
}

void QPrinterReportPrinter::output(const Operation &op)
{
    if (op.kind != Operation::Kind::EndDoc && op.kind != Operation::Kind::KillDoc)
        m_pending.append(op);
}

void QPrinterReportPrinter::discard()
{
    m_pending.clear();
}

bool QPrinterReportPrinter::finish()
{
    m_error.clear();
    // With nothing to print, no painter is begun, so no empty job or file is made.
    if (m_pending.isEmpty())
        return true;
    const QList<Operation> ops = std::move(m_pending);
    m_pending.clear();

    QPainter painter;
    if (!painter.begin(&m_printer)) {
        // The message names the PDF file or the printer, whichever the dialog chose.
        m_error = m_printer.outputFormat() == QPrinter::PdfFormat
                      ? QStringLiteral("cannot write the file %1").arg(m_printer.outputFileName())
                      : QStringLiteral("cannot print on %1").arg(m_printer.printerName());
        return false;
    }
    const double k = dotsPerMm();
    std::optional<Font> current;
    double ascent = 0;
    for (const Operation &op : ops) {
        switch (op.kind) {
        case Operation::Kind::Text:
            // The font and its ascent change only when the operation's font does. The ascent moves
            // the baseline down because op.y is the top of the line.
            if (!current || !(*current == op.font)) {
                current = op.font;
                const QFont f = qtFont(op.font);
                painter.setFont(f);
                ascent = QFontMetricsF(f, &m_printer).ascent();
            }
            painter.drawText(QPointF(op.x * k, op.y * k + ascent), op.text);
            break;
        case Operation::Kind::Line:
        case Operation::Kind::Box: {
            QPen pen(op.colour);
            pen.setWidthF(op.lineWidth * k);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            const QPointF a(op.x * k, op.y * k), b(op.x2 * k, op.y2 * k);
            if (op.kind == Operation::Kind::Line)
                painter.drawLine(a, b);
            else
                painter.drawRect(QRectF(a, b).normalized());
            // Later drawing starts from a black pen again.
            painter.setPen(Qt::black);
            break;
        }
        case Operation::Kind::NewPage:
            // Failing here abandons the remaining operations.
            if (!m_printer.newPage()) {
                m_error = QStringLiteral("the printer refused a new page");
                painter.end();
                return false;
            }
            break;
        case Operation::Kind::EndDoc:
        case Operation::Kind::KillDoc:
            break;
        }
    }
    // Either sign counts as failure: the painter failing to end, or the printer left in its error
    // state.
    if (!painter.end() || m_printer.printerState() == QPrinter::Error) {
        m_error = QStringLiteral("the document could not be completed");
        return false;
    }
    return true;
}
