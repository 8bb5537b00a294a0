#pragma once

#include "ReportPrinter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <optional>

class QPrinter;

// Reports on a real printer or into a PDF file.
//
// The pages are kept until endDoc() and only then painted, so that killDoc() really discards a
// document: a print job, once begun, cannot be taken back from the printing system.
// Fonts are measured on the printer itself, at its resolution.
class QPrinterReportPrinter final : public ReportPrinter
{
public:
    explicit QPrinterReportPrinter(QPrinter &printer);
    ~QPrinterReportPrinter() override;

    Orientation orientation() const override;
    void setOrientation(Orientation orientation) override;
    QString errorText() const override { return m_error; }

    static QFont qtFont(const Font &font);

protected:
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

    QPrinter &m_printer;
    QList<Operation> m_pending;
    mutable std::optional<QFontMetricsF> m_metrics;
    QString m_error;
};
