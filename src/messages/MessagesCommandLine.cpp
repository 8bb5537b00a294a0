/*
 * Describes the command line's messages report: its name, its help text, the view option it
 * requires, and a run function that turns the PDF writer's outcome into an exit code.
 */
#include "MessagesCommandLine.h"

#include "MessagesReport.h"

CommandLine::Output MessagesReportOutput()
{
    CommandLine::Output output;
    output.kind = CommandLine::Output::Kind::Report;
    output.name = QStringLiteral("messages");
    output.description = QStringLiteral("The new messages (with the current faults) or the archive of every system "
                                        "in use.");
    output.required = {CommandLine::Option::View};
    output.run = [](const CommandLine::Request &request) {
        // The parser lets only "new" and "archive" through.
        const MessageKind kind = request.view == QLatin1String("archive") ? MessageKind::Archived : MessageKind::New;
        const MessagesPdfResult result = WriteMessagesReportPdf(request.db, kind, request.file);
        switch (result.outcome) {
        case MessagesPdfResult::Outcome::Written:
            return CommandLine::ExitWritten;
        // The nothing-to-print text is reported as it stands, without the "not written" prefix
        // that failures get.
        case MessagesPdfResult::Outcome::NothingToPrint:
            CommandLine::Error(result.text);
            return CommandLine::ExitNothingToReport;
        case MessagesPdfResult::Outcome::Failed:
            // Failed leaves the switch and reaches the shared failure path below.
            break;
        }
        CommandLine::Error(QStringLiteral("the messages report was not written: %1").arg(result.text));
        return CommandLine::ExitFailed;
    };
    return output;
}
