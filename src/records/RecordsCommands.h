#pragma once

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;
class RecordsModel;

// The records window's two commands on a point and a period the user chooses: the printed records
// and the spreadsheet export. Each runs whole here, from the period dialog to the last message:
// the window is disabled throughout and the please-wait window is up from the accepted period to
// the end; Cancel in any dialog ends quietly; every failure is told in Greek and leaves the window
// usable.
struct RecordsCommandSource {
    QWidget *window = nullptr;   // the records window: owner of the dialogs
    RecordsModel *model = nullptr; // its point list (the dialog's lines are its rows) and locale
    QStringList lines;           // the window's point list as shown
    int selectedLine = -1;       // the line chosen there, offered first in the dialog
};

// Period, then the printer choice (portrait), then the report on that printer.
void PrintRecordsReport(const RecordsCommandSource &source, QPrinter &printer);
// Period, then the file name (proposed from the point and the period), then the workbook from the
// template at templatePath.
void SaveRecordsWorkbook(const RecordsCommandSource &source, const QString &templatePath);
