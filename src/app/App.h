#pragma once
// App: sets up the process-wide services from the command line and runs the chosen mode.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace Quorrel::App {

// Returns the process exit status.
int Run(const CommandLine& options);

// The whole command: parses `args` (without the program name); a bad option prints its reason
// and the usage to `err` and gives 2, --help prints the usage to `out` and gives 0, anything
// else runs.
int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Quorrel::App
