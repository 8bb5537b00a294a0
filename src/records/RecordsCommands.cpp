/*
 * Runs the records window's print and save commands from start to finish: ask the period, read the
 * point and its records under a please-wait scope, then either show the printer dialog and lay out
 * the report, or propose a file name and write the workbook. Each step that stops a command yields
 * an Ending (message text and icon), which tell shows only after the wait scope has closed.
 * readChosen, shared by both commands, turns a database exception or an empty period into an
 * Ending. Cancel in the period, printer or save dialog leaves the Ending empty, so nothing is
 * shown.
 */
#include "RecordsCommands.h"

#include "PrinterChoice.h"
#include "Prompts.h"
#include "QPrinterReportPrinter.h"
#include "RecordsExport.h"
#include "RecordsModel.h"
#include "RecordsReport.h"
#include "Selectionfrm2.h"
#include "Waitfrm.h"

#include <QPageLayout>
#include <QPrinter>

#include <exception>
#include <optional>

namespace {

// What a command ends with: a message, or nothing to say.
struct Ending {
    // Empty means there is nothing to tell.
    QString text;
    Prompts::Icon icon = Prompts::Icon::None;
};

Ending warning(const QString &text)
{
    return {text, Prompts::Icon::Exclamation};
}

Ending failure(const QString &text)
{
    return {text, Prompts::Icon::Critical};
}

std::optional<ChosenPeriod> askPeriod(const RecordsCommandSource &source, const PeriodCallerTexts &texts)
{
    // The scope ends when this function returns, so it covers the period dialog alone.
    const DisabledScope disabled(source.window);
    return AskPeriod(source.window, source.lines, source.selectedLine, texts);
}

// The chosen point and its records in the period; an ending when there is nothing to go on with.
std::optional<Ending> readChosen(const RecordsCommandSource &source, const ChosenPeriod &chosen,
                                 const QString &databaseFailure, RecordsPoint &point, RecordsReportData &data)
{
    try {
        // pointAt is inside the try too, so its failure gets the same database message.
        point = source.model->pointAt(chosen.sourceLine);
        data = ReadRecordsReport(source.model->database(), point, chosen.period);
    } catch (const std::exception &) {
        // The exception's text is dropped; each command passes its own message.
        return failure(databaseFailure);
    }
    // An empty period is a warning (exclamation), not a failure (critical).
    if (data.records.empty())
        return warning(PeriodTexts::nothingInPeriod());
    return std::nullopt;
}

// The message comes once the please-wait window is gone and the window is enabled again.
void tell(const RecordsCommandSource &source, const QString &title, const Ending &ending)
{
    // Cancel paths leave the text empty and end silently.
    if (!ending.text.isEmpty())
        Prompts::current().message(source.window, title, ending.text, ending.icon, Prompts::Buttons::Ok);
}

} // namespace

void PrintRecordsReport(const RecordsCommandSource &source, QPrinter &printer)
{
    const PeriodCallerTexts texts = PeriodCallers::recordsReport();
    const std::optional<ChosenPeriod> chosen = askPeriod(source, texts);
    if (!chosen)
        return;
    Ending ending;
    {
        // In an inner block so the please-wait window is gone before tell runs.
        const WaitScope wait(source.window);
        RecordsPoint point;
        RecordsReportData data;
        if (std::optional<Ending> stop = readChosen(source, *chosen, RecordsReportTexts::databaseFailure(), point, data)) {
            ending = *stop;
        } else {
            // Set before the dialog so the dialog starts from portrait and shows the document
            // name.
            printer.setPageOrientation(QPageLayout::Portrait);
            printer.setDocName(RecordsReportTexts::documentName());
            // False on Cancel, which leaves the Ending empty.
            if (ShowPrinterDialog(printer, source.window)) {
                QPrinterReportPrinter report(printer);
                LayOutRecordsReport(report, data, source.model->locale());
                // A failed endDoc gets the fixed printer-failure text; errorText is not shown.
                if (!report.endDoc())
                    ending = failure(RecordsReportTexts::printerFailure());
            }
        }
    }
    tell(source, texts.messageTitle, ending);
}

void SaveRecordsWorkbook(const RecordsCommandSource &source, const QString &templatePath)
{
    const PeriodCallerTexts texts = PeriodCallers::recordsExport();
    const std::optional<ChosenPeriod> chosen = askPeriod(source, texts);
    if (!chosen)
        return;
    Ending ending;
    {
        const WaitScope wait(source.window);
        RecordsPoint point;
        RecordsReportData data;
        // Reads data only when called, after readChosen has filled it.
        const auto count = [&data] { return static_cast<std::int64_t>(data.records.size()); };
        if (std::optional<Ending> stop = readChosen(source, *chosen, RecordsExportTexts::databaseFailure(), point, data)) {
            ending = *stop;
        } else if (count() > kMaxWorkbookRecords) {
            // Said before a file name is asked for, since no name would help.
            ending = warning(TooManyRecordsText(count()));
        } else {
            const std::optional<QString> target =
                Prompts::current().saveFile(source.window, texts.caption, RecordsExportTexts::fileFilter(),
                                            ProposedWorkbookPath(RecordsExportPointOf(point, data), data.period));
            // No name or an empty name is taken as Cancel.
            if (target && !target->isEmpty()) {
                const RecordsWorkbookResult result =
                    WriteRecordsExport(templatePath, *target, point, data, source.model->locale());
                if (!result.ok)
                    ending = failure(result.message);
            }
        }
    }
    tell(source, texts.messageTitle, ending);
}
