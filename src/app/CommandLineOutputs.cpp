#include "CommandLineOutputs.h"

#include "GraphCommandLine.h"
#include "MessagesCommandLine.h"
#include "EventsCommandLine.h"
#include "RecordsCommandLine.h"
#include "StatusCommandLine.h"

// One line per output: its subsystem builds it (name, options, the function that writes it).
CommandLine::Outputs ProgramOutputs()
{
    CommandLine::Outputs outputs;
    outputs.add(StatusReportOutput());
    outputs.add(RecordsReportOutput());
    outputs.add(EventsReportOutput());
    outputs.add(MessagesReportOutput());
    outputs.add(GraphReportOutput());
    outputs.add(RecordsExportOutput());
    return outputs;
}
