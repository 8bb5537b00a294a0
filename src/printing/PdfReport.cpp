#include "PdfReport.h"

#include "AppInfo.h"
#include "PrinterChoice.h"
#include "QPrinterReportPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <sys/stat.h>

namespace {
// A renamed temporary file keeps its private 0600 mode; give it the mode a new file would get.
void giveNewFileMode(const QString &path)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(path).constData(), 0666 & ~mask);
}
} // namespace

PdfReportResult WriteReportPdf(const QString &path, ReportPrinter::Orientation orientation,
                               const QString &documentName, const std::function<void(ReportPrinter &)> &layOut)
{
    PdfReportResult result;
    const QFileInfo target(path);
    QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!temp.open()) {
        result.error = QStringLiteral("cannot create a file in %1: %2").arg(target.absolutePath(), temp.errorString());
        return result;
    }
    temp.close();

    QPrinter printer(QPrinter::HighResolution);
    ConfigurePdfOutput(printer, temp.fileName());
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
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        result.error = QStringLiteral("cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return result;
    }
    temp.setAutoRemove(false);
    giveNewFileMode(target.absoluteFilePath());
    result.ok = true;
    return result;
}
