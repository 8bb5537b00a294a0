#include "PdfReport.h"

#include "AppInfo.h"
#include "PrinterChoice.h"
#include "QPrinterReportPrinter.h"
#include "SafeOutputFile.h"

#include <QPageSize>
#include <QPrinter>

#include <exception>

PdfReportResult WriteReportPdf(const QString &path, ReportPrinter::Orientation orientation,
                               const QString &documentName, const std::function<void(ReportPrinter &)> &layOut)
{
    PdfReportResult result;
    SafeOutputFile out(path);
    if (!out.open()) {
        result.error = out.errorString();
        return result;
    }

    QPrinter printer(QPrinter::HighResolution);
    ConfigurePdfOutput(printer, out.temporaryPath());
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(documentName);
    printer.setCreator(AppInfo::title());
    QPrinterReportPrinter report(printer);
    report.setOrientation(orientation);
    try {
        layOut(report);
    } catch (const std::exception &e) {
        report.killDoc();
        result.error = QString::fromUtf8(e.what());
        return result;
    }
    result.pages = report.page();
    if (!report.endDoc()) {
        result.error = report.errorText();
        return result;
    }
    if (!out.commit()) {
        result.error = out.errorString();
        return result;
    }
    result.ok = true;
    return result;
}
