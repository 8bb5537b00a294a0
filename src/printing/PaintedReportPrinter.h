#pragma once

#include "ReportPrinter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPainter;

// Reports painted on a paged device: a PDF file (QPdfWriter) or, from the windows, a printer.
//
// The pages are kept until endDoc() and only then painted, so that killDoc() really discards a
// document: a print job, once begun, cannot be taken back from the printing system. A device whose
// output is thrown away as a whole on failure (a temporary file) can instead be painted page by
// page (paintPagesAsTheyEnd), so that a report of thousands of pages holds one page in memory; a
// killDoc() after a page was painted then spoils the document, and endDoc() reports it.
// Fonts are measured on the device itself, at its resolution.
class PaintedReportPrinter : public ReportPrinter
{
public:
    explicit PaintedReportPrinter(QPagedPaintDevice &device);
    ~PaintedReportPrinter() override;

    Orientation orientation() const override;
    void setOrientation(Orientation orientation) override;
    QString errorText() const override { return m_error; }

    static QFont qtFont(const Font &font);

    void paintPagesAsTheyEnd() { m_paintAsItGoes = true; }

protected:
    // Why nothing could be painted on the device (it refused to begin).
    virtual QString cannotBeginText() const;
    // True when the device reports a failure after the last page.
    virtual bool deviceFailed() const { return false; }

    QSizeF printableSize() const override;
    double measureWidth(const QString &line) const override;
    double lineHeight() const override;
    double dotsPerInch() const override;
    void fontChanged() override { m_metrics.reset(); }
    void output(const Operation &op) override;
    bool finish() override;
    void discard() override;

private:
    const QFontMetricsF &metrics() const;
    double dotsPerMm() const;
    // Paints the operations on the open painter (begun on first use); false on a device failure.
    bool paint(const QList<Operation> &ops);
    void endPainting();

    QPagedPaintDevice &m_device;
    QList<Operation> m_pending;
    std::unique_ptr<QPainter> m_painter; // open while a document is being painted
    std::optional<Font> m_painterFont;
    double m_ascent = 0;
    bool m_paintAsItGoes = false;
    bool m_failed = false;  // painting this document failed already (m_error says why)
    bool m_spoiled = false; // a killed document that already had pages painted
    mutable std::optional<QFontMetricsF> m_metrics;
    QString m_error;
};
