#pragma once

#include "CommandLine.h"

// durovuz --report graph --system SERIAL --point N --from "YYYY-MM-DD HH:MM" --to "YYYY-MM-DD HH:MM"
//         --pdf FILE [--database PATH]
// The graph of every record of the point within the period (To includes its first second), as the
// graph window opened on that selection prints it: the same checks refuse it with the window's
// message (exit 3), and the page carries the window's caption and legend.
CommandLine::Output GraphReportOutput();
