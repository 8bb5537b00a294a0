/*
 * Prepares the QPrinter a window prints on. The print dialog runs on a high-resolution copy, and
 * its settings are copied back only when the dialog is accepted. A printer with no target is given
 * a PDF file in the documents folder.
 */
#include "PrinterChoice.h"

#include "PdfReport.h"
#include "Prompts.h"

#include <QDir>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
// A PDF output needs a file name and a native one needs a printer name; if either is missing,
// nothing could receive the report.
bool hasUsableTarget(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return !printer.printerName().isEmpty();
}
} // namespace

QString ProposedPdfFileName(const QString &documentName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    // Matches path separators, characters not allowed in file names, and control characters; after
    // trimming, "Αρχείο: 3/4" becomes "Αρχείο_ 3_4.pdf".
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    QString name = documentName.trimmed();
    name.replace(unsafe, QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("SORNAVEX Durovuz plus");
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

void ConfigurePdfOutput(QPrinter &printer, const QString &fileName)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setPageMargins(QMarginsF(kReportPdfMarginMm, kReportPdfMarginMm, kReportPdfMarginMm, kReportPdfMarginMm), QPageLayout::Millimeter);
}

void CopyPrinterSettings(const QPrinter &from, QPrinter &to)
{
    // A native printer is kept by name. Any other output, including a native one with no name, is
    // copied as PDF output with its file name.
    if (from.outputFormat() == QPrinter::NativeFormat && !from.printerName().isEmpty()) {
        to.setPrinterName(from.printerName());
    } else {
        to.setOutputFormat(QPrinter::PdfFormat);
        to.setOutputFileName(from.outputFileName());
    }
    to.setPageLayout(from.pageLayout());
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
    to.setDuplex(from.duplex());
    to.setColorMode(from.colorMode());
    to.setPageOrder(from.pageOrder());
    to.setPaperSource(from.paperSource());
    to.setDocName(from.docName());
    to.setPrintRange(from.printRange());
    to.setFromTo(from.fromPage(), from.toPage());
}

bool ShowPrinterDialog(QPrinter &printer, QWidget *owner)
{
    // The dialog works on a copy, so that a cancelled dialog leaves nothing half-changed.
    QPrinter choice(QPrinter::HighResolution);
    // The copy takes the window printer's resolution, so the choice copied back keeps the
    // resolution the reports are measured at.
    choice.setResolution(printer.resolution());
    CopyPrinterSettings(printer, choice);
    // Without any installed printer Qt starts with a PDF output that has no file yet.
    if (!hasUsableTarget(choice))
        ConfigurePdfOutput(choice, ProposedPdfFileName(printer.docName()));
    if (!Prompts::current().printDialog(owner, choice))
        return false;
    CopyPrinterSettings(choice, printer);
    return true;
}
