/*
 * Turns the report operations collected by ReportPrinter into QPainter drawing on a paged device,
 * converting millimetres to device dots. output() buffers operations in m_pending, and finish()
 * paints them at endDoc; in page-by-page mode each NewPage first paints the page before it. The
 * painter stays open between those batches. m_failed and m_spoiled carry a painting failure or a
 * late killDoc into finish(), which reports it through m_error.
 */
#include "PaintedReportPrinter.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <utility>

PaintedReportPrinter::PaintedReportPrinter(QPagedPaintDevice &device) : m_device(device)
{
}

PaintedReportPrinter::~PaintedReportPrinter() = default;

QFont PaintedReportPrinter::qtFont(const Font &font)
{
    QFont f(font.family);
    f.setPointSizeF(font.pointSize);
    f.setBold(font.bold);
    return f;
}

ReportPrinter::Orientation PaintedReportPrinter::orientation() const
{
    return m_device.pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                           : Orientation::Portrait;
}

void PaintedReportPrinter::setOrientation(Orientation orientation)
{
    m_device.setPageOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QSizeF PaintedReportPrinter::printableSize() const
{
    return m_device.pageLayout().paintRect(QPageLayout::Millimeter).size();
}

double PaintedReportPrinter::dotsPerInch() const
{
    return m_device.logicalDpiY();
}

double PaintedReportPrinter::dotsPerMm() const
{
    // At 1200 dpi this gives 47.24 dots per millimetre.
    return dotsPerInch() / 25.4;
}

QString PaintedReportPrinter::cannotBeginText() const
{
    return QStringLiteral("the report could not be painted");
}

const QFontMetricsF &PaintedReportPrinter::metrics() const
{
    // Built lazily on the device with the current font, so widths are measured at the device's
    // resolution. fontChanged() drops it, so the next measurement uses the new font.
    if (!m_metrics)
        m_metrics.emplace(qtFont(font()), &m_device);
    return *m_metrics;
}

double PaintedReportPrinter::measureWidth(const QString &line) const
{
    return metrics().horizontalAdvance(line) / dotsPerMm();
}

double PaintedReportPrinter::lineHeight() const
{
    return metrics().height() / dotsPerMm();
}

void PaintedReportPrinter::output(const Operation &op)
{
    // EndDoc and KillDoc carry nothing to paint, so they are not kept.
    if (op.kind == Operation::Kind::EndDoc || op.kind == Operation::Kind::KillDoc)
        return;
    // A page is complete when the next one begins: paint it and let it go.
    if (m_failed)
        return;
    // The NewPage itself is kept after the painted page. The device's newPage() is therefore
    // called at the start of the next batch, just before that page's content.
    if (m_paintAsItGoes && op.kind == Operation::Kind::NewPage) {
        const QList<Operation> page = std::move(m_pending);
        m_pending.clear();
        if (!paint(page)) {
            m_failed = true;
            return;
        }
    }
    m_pending.append(op);
}

void PaintedReportPrinter::discard()
{
    m_pending.clear();
    m_failed = false;
    // Pages already on the device cannot be withdrawn, so the painter is closed and the document
    // is marked spoiled for finish() to report.
    if (m_painter) {
        m_spoiled = true;
        endPainting();
    }
}

void PaintedReportPrinter::endPainting()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    m_painterFont.reset();
}

bool PaintedReportPrinter::paint(const QList<Operation> &ops)
{
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(&m_device)) {
            m_painter.reset();
            m_error = cannotBeginText();
            return false;
        }
    }
    QPainter &painter = *m_painter;
    const double k = dotsPerMm();
    for (const Operation &op : ops) {
        switch (op.kind) {
        case Operation::Kind::Text:
            // The font is set only when it changes. Its ascent is kept because op.y is the top of
            // the line, while drawText places the baseline.
            if (!m_painterFont || !(*m_painterFont == op.font)) {
                m_painterFont = op.font;
                const QFont f = qtFont(op.font);
                painter.setFont(f);
                m_ascent = QFontMetricsF(f, &m_device).ascent();
            }
            painter.drawText(QPointF(op.x * k, op.y * k + m_ascent), op.text);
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
            // The pen goes back to black after each line or box.
            painter.setPen(Qt::black);
            break;
        }
        case Operation::Kind::NewPage:
            if (!m_device.newPage()) {
                m_error = QStringLiteral("the printer refused a new page");
                endPainting();
                return false;
            }
            break;
        case Operation::Kind::EndDoc:
        case Operation::Kind::KillDoc:
            break;
        }
    }
    return true;
}

bool PaintedReportPrinter::finish()
{
    const QList<Operation> ops = std::move(m_pending);
    m_pending.clear();
    const bool spoiled = std::exchange(m_spoiled, false);
    // A failure during page-by-page painting has already set m_error, so it is returned before
    // m_error is cleared below.
    if (std::exchange(m_failed, false)) {
        endPainting();
        return false;
    }
    m_error.clear();
    if (spoiled) {
        endPainting();
        m_error = QStringLiteral("the document was cancelled after pages were painted");
        return false;
    }
    // A document with no operations that never opened the painter ends without touching the
    // device.
    if (ops.isEmpty() && !m_painter)
        return true;
    if (!paint(ops))
        return false;
    const bool ended = m_painter->end();
    m_painter.reset();
    m_painterFont.reset();
    if (!ended || deviceFailed()) {
        m_error = QStringLiteral("the document could not be completed");
        return false;
    }
    return true;
}
