#pragma once

#include <QString>

class QPrinter;
class QWidget;

// The print dialog before every report, on the printer of the window that prints (each printing
// window owns one, so what the user chose there, printer, paper, copies, PDF file, stays chosen for
// its next report). The caller sets the orientation first so the dialog opens with it. True: the
// chosen printer and settings are now those of printer. False (cancelled): printer is left exactly
// as it was.
//
// With no printer installed, the dialog still offers printing into a PDF file, proposed in the
// user's documents folder under the printer's document name.
bool ShowPrinterDialog(QPrinter &printer, QWidget *owner);

// Output into a PDF file with the margins of a report PDF (kReportPdfMarginMm).
void ConfigurePdfOutput(QPrinter &printer, const QString &fileName);

// The proposed PDF file for a document name: in the documents folder, characters that cannot be
// part of a file name replaced by "_".
QString ProposedPdfFileName(const QString &documentName);

// Copies every setting a user can choose in the print dialog.
void CopyPrinterSettings(const QPrinter &from, QPrinter &to);
