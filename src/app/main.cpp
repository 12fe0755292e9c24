// quorrel: the game's entry point. Parses the command line, then hands over to the app.
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = Quorrel::CommandLine::Parse(args);
  if (!parsed.options) {
    std::fprintf(stderr, "quorrel: %s\n\n%s", parsed.error.c_str(), Quorrel::CommandLine::Usage());
    return 2;
  }
  if (parsed.options->help) {
    std::fputs(Quorrel::CommandLine::Usage(), stdout);
    return 0;
  }
  return Quorrel::App::Run(*parsed.options);
}
