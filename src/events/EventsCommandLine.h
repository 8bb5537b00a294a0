#pragma once

#include "CommandLine.h"

// durovuz --report events --system SERIAL --source N --from .. --to .. --pdf FILE: the printed
// event log of a source for a period, as the event log window prints it.
CommandLine::Output EventsReportOutput();
