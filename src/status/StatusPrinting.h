#pragma once

class DBConnection;
class QPrinter;
class QWidget;

// The printed current status of every system in use on the printer of the window that prints:
// printer choice (portrait is set before the dialog), then the report.
void PrintCurrentStatus(DBConnection &db, QWidget *parent, QPrinter &printer);
// Sets the orientation the dialog opens with; call before the printer choice.
void PrepareStatusPrinter(QPrinter &printer);
// The report on a printer already chosen (no dialog); failures are told to the user.
void PrintCurrentStatusOn(DBConnection &db, QWidget *parent, QPrinter &printer);
