#include "PdfReport.h"

#include "AppInfo.h"
#include "PaintedReportPrinter.h"
#include "SafeOutputFile.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <exception>

namespace {
// The PDF file that could not be opened for writing.
class PdfFileReportPrinter final : public PaintedReportPrinter
{
public:
    PdfFileReportPrinter(QPdfWriter &writer, QString path) : PaintedReportPrinter(writer), m_path(std::move(path)) {}

protected:
    QString cannotBeginText() const override { return QStringLiteral("cannot write the file %1").arg(m_path); }

private:
    QString m_path;
};
} // namespace

PdfReportResult WriteReportPdf(const QString &path, ReportPrinter::Orientation orientation,
                               const QString &documentName, const std::function<void(ReportPrinter &)> &layOut)
{
    PdfReportResult result;
    SafeOutputFile out(path);
    if (!out.open()) {
        result.error = out.errorString();
        return result;
    }

    // The resolution of a printer at its high resolution, so the report is measured as on paper.
    QPdfWriter writer(out.temporaryPath());
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(kReportPdfMarginMm, kReportPdfMarginMm, kReportPdfMarginMm, kReportPdfMarginMm),
                          QPageLayout::Millimeter);
    writer.setTitle(documentName);
    writer.setCreator(AppInfo::title());
    PdfFileReportPrinter report(writer, out.temporaryPath());
    // The temporary file is thrown away on any failure, so each page can go to it when it ends.
    report.paintPagesAsTheyEnd();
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
