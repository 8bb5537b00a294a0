#pragma once

#include "ReportPrinter.h"

#include <QList>
#include <QStringList>

// Keeps every operation with its page position instead of printing, so a report can be checked
// line by line. Text metrics are fixed and ignore the font, which makes positions easy to state:
// every character is charWidth wide (2 mm by default) and every line lineHeight high (4 mm).
// The printable area is 200 x 280 mm in portrait (turned for landscape); the resolution is 600 dpi,
// so a 25-dot line is 25.4 / 24 mm wide.
class RecordingReportPrinter final : public ReportPrinter
{
public:
    explicit RecordingReportPrinter(double pageWidth = 200, double pageHeight = 280, double charWidth = 2,
                                    double lineHeight = 4);

    Orientation orientation() const override { return m_orientation; }
    void setOrientation(Orientation orientation) override { m_orientation = orientation; }

    QList<Operation> operations;
    bool ended = false;
    bool discarded = false;

    // The printed texts in order (all pages, or one page).
    QStringList texts() const;
    QStringList textsOnPage(int page) const;
    QList<Operation> ofKind(Operation::Kind kind) const;
    int pageCount() const;

protected:
    QSizeF printableSize() const override;
    double measureWidth(const QString &line) const override { return m_charWidth * static_cast<double>(line.size()); }
    double lineHeight() const override { return m_lineHeight; }
    double dotsPerInch() const override { return 600; }
    void output(const Operation &op) override { operations.append(op); }
    bool finish() override;
    void discard() override;

private:
    Orientation m_orientation = Orientation::Portrait;
    double m_pageWidth, m_pageHeight, m_charWidth, m_lineHeight;
};
