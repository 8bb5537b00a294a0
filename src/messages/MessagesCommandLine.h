#pragma once

#include "CommandLine.h"

// durovuz --report messages --view new|archive --pdf FILE [--database PATH]: the new messages or the
// archive, as the messages window prints them.
CommandLine::Output MessagesReportOutput();
