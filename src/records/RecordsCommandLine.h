#pragma once

#include "CommandLine.h"

// durovuz --report records --system SERIAL --point N --from .. --to .. --pdf FILE: the records
// report of a point for a period, as the records window prints it.
CommandLine::Output RecordsReportOutput();
// durovuz --export records --system SERIAL --point N --from .. --to .. --xlsx FILE [--template PATH]:
// the records of a point for a period in a copy of the template workbook, as the window saves them.
CommandLine::Output RecordsExportOutput();
