#pragma once

#include "CommandLine.h"

// Every output the command line can write in this build.
CommandLine::Outputs ProgramOutputs();
