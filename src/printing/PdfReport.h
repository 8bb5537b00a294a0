#pragma once

#include "ReportPrinter.h"

#include <QString>
#include <functional>

// A report written into a PDF file with no dialog (command line, benchmarks).
struct PdfReportResult {
    bool ok = false;
    QString error; // what failed, when not ok
    int pages = 0;
};

// Lays the report out with layOut and writes it to path (A4, 5 mm margins). The file appears only
// when the whole report was written: it is made under a temporary name in the same folder and
// renamed at the end, so a failure never leaves a partial file or spoils an older one.
// An exception thrown by layOut (a database error) is reported in the result.
PdfReportResult WriteReportPdf(const QString &path, ReportPrinter::Orientation orientation,
                               const QString &documentName, const std::function<void(ReportPrinter &)> &layOut);
