#include "CommandLineOutputs.h"

#include "GraphCommandLine.h"
#include "MessagesCommandLine.h"
#include "StatusCommandLine.h"

// One line per output: its subsystem builds it (name, options, the function that writes it).
CommandLine::Outputs ProgramOutputs()
{
    CommandLine::Outputs outputs;
    outputs.add(StatusReportOutput());
    outputs.add(MessagesReportOutput());
    outputs.add(GraphReportOutput());
    return outputs;
}
