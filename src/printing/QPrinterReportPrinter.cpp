#include "QPrinterReportPrinter.h"

#include <QPrinter>

QPrinterReportPrinter::QPrinterReportPrinter(QPrinter &printer) : PaintedReportPrinter(printer), m_printer(printer)
{
}

QString QPrinterReportPrinter::cannotBeginText() const
{
    return m_printer.outputFormat() == QPrinter::PdfFormat
               ? QStringLiteral("cannot write the file %1").arg(m_printer.outputFileName())
               : QStringLiteral("cannot print on %1").arg(m_printer.printerName());
}

bool QPrinterReportPrinter::deviceFailed() const
{
    return m_printer.printerState() == QPrinter::Error;
}

double QPrinterReportPrinter::dotsPerInch() const
{
    return m_printer.resolution();
}
