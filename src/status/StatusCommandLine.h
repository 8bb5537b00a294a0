#pragma once

#include "CommandLine.h"

// durovuz --report status --pdf FILE [--database PATH]: the current status report of every system
// in use, as the main window's menu prints it.
CommandLine::Output StatusReportOutput();
