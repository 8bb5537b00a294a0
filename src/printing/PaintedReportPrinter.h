#pragma once

#include "ReportPrinter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <optional>

class QPagedPaintDevice;

// Reports painted on a paged device: a PDF file (QPdfWriter) or, from the windows, a printer.
//
// The pages are kept until endDoc() and only then painted, so that killDoc() really discards a
// document: a print job, once begun, cannot be taken back from the printing system.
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

    QPagedPaintDevice &m_device;
    QList<Operation> m_pending;
    mutable std::optional<QFontMetricsF> m_metrics;
    QString m_error;
};
