#pragma once
// App: sets up the process-wide services from the command line and runs the chosen mode.
#include "app/CommandLine.h"

namespace Quorrel::App {

// Returns the process exit status.
int Run(const CommandLine& options);

}  // namespace Quorrel::App
