#pragma once

#include "ReportPrinter.h"

#include <QString>
#include <functional>

// Margins of a report written into a PDF file, those of a common office printer, so that a report
// looks as it does on paper.
constexpr double kReportPdfMarginMm = 5;

// A report written into a PDF file with no dialog (command line, benchmarks).
struct PdfReportResult {
    bool ok = false;
    QString error; // what failed, when not ok
    int pages = 0;
};

// Lays the report out with layOut and writes it to path (A4, kReportPdfMarginMm margins) through a
// SafeOutputFile: the file appears only when the whole report was written, so a failure never
// leaves a partial file or spoils an older one; a symbolic link is written through to its file,
// and anything at path that is not a regular file (a directory, FIFO, device) is refused untouched.
// An exception thrown by layOut (a database error) is reported in the result.
PdfReportResult WriteReportPdf(const QString &path, ReportPrinter::Orientation orientation,
                               const QString &documentName, const std::function<void(ReportPrinter &)> &layOut);
