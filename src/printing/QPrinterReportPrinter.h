#pragma once

#include "PaintedReportPrinter.h"

class QPrinter;

// Reports on the printer the user chose in the print dialog (a real printer or a PDF file).
class QPrinterReportPrinter final : public PaintedReportPrinter
{
public:
    explicit QPrinterReportPrinter(QPrinter &printer);

protected:
    QString cannotBeginText() const override;
    bool deviceFailed() const override;
    double dotsPerInch() const override;

private:
    QPrinter &m_printer;
};
