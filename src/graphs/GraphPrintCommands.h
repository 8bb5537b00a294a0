#pragma once

#include "GraphPrint.h"
#include "RecordPoint.h"

#include <QString>

#include <vector>

class QPrinter;
class QWidget;

// Command1 ("Εκτύπωση") of the graph window, on the window's printer. A cancelled printer choice
// prints nothing and says nothing; a printer failure is told with a critical message.
namespace GraphPrintText {
inline QString graphPrinterFailure()
{
    return QStringLiteral("Το γράφημα δεν εκτυπώθηκε: ο εκτυπωτής δεν είναι διαθέσιμος.\r\n"
                          "Παρακαλώ ξαναπροσπαθήστε.");
}
inline QString marksPrinterFailure()
{
    return QStringLiteral("Τα μαρκαρισμένα σημεία δεν εκτυπώθηκαν: ο εκτυπωτής δεν είναι διαθέσιμος.\r\n"
                          "Παρακαλώ ξαναπροσπαθήστε.");
}
} // namespace GraphPrintText

// Option1: landscape, the printer choice, then the picture on one page.
void PrintGraphPicture(QWidget *owner, QPrinter &printer, const GraphPrintInput &input);

// Option2: with no marked point the information message "Δέν υπάρχουν μαρκαρισμένα σημεία !"
// (titled with the application title) and nothing else; otherwise portrait, the printer choice,
// then the report.
void PrintMarkedPoints(QWidget *owner, QPrinter &printer, const QString &sensorText,
                       const std::vector<RecordPoint> &marks);
