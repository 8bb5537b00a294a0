#pragma once

#include <QStringList>

// Reports without a window: durovuz --report status --pdf FILE [--database PATH]
namespace CommandLineReport {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// True when the raw arguments name any report option (decided before Qt starts, so that a report can
// run without a display).
bool requested(int argc, char **argv);
// With no display at hand, reports are drawn off screen.
void chooseHeadlessPlatform();
// Runs the report the arguments ask for (arguments without the program name); gives the exit code.
int run(const QStringList &arguments);
// The usage text printed on wrong arguments.
QString usage();

} // namespace CommandLineReport
