#pragma once

#include <QString>

class QPrinter;
class QWidget;

// The print dialog before every report. The caller sets the orientation first so the dialog opens
// with it. True: the chosen printer and settings are now those of printer. False (cancelled):
// printer is left exactly as it was. flags is kept for callers written against the classic
// dialog; no flag is used.
//
// With no printer installed, the dialog still offers printing into a PDF file, proposed in the
// user's documents folder under the printer's document name.
bool ShowPrinterDialog(QPrinter &printer, QWidget *owner, int flags = 0);

// The program's current printer: reports print on it, and what the user chose in the print dialog
// (printer, paper, copies, PDF file) stays chosen for the next report while the program runs.
// Needs the application object, which it is released with.
QPrinter &CurrentPrinter();

// Output into a PDF file with the margins of a report PDF (kReportPdfMarginMm).
void ConfigurePdfOutput(QPrinter &printer, const QString &fileName);

// The proposed PDF file for a document name: in the documents folder, characters that cannot be
// part of a file name replaced by "_".
QString ProposedPdfFileName(const QString &documentName);

// Copies every setting a user can choose in the print dialog.
void CopyPrinterSettings(const QPrinter &from, QPrinter &to);
