// The command line: arguments separated by NUL bytes; any list gives options or a reason.
#include "FuzzSupport.h"

#include <algorithm>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = Quorrel::Fuzz::Text(data, size);
  std::vector<std::string> args;
  size_t start = 0;
  // The <= keeps a trailing empty argument: "a" followed by NUL gives "a" and "", and empty input
  // gives one empty argument.
  while (start <= text.size()) {
    // With no NUL left, find returns npos, which min turns into the end of the text.
    const size_t end = std::min(text.find('\0', start), text.size());
    args.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  const Quorrel::CommandLine::Result result = Quorrel::CommandLine::Parse(args);
  // Equal sides mean both are present or both missing; exactly one is allowed.
  if (result.options.has_value() == !result.error.empty()) Quorrel::Fuzz::Fail("options and error disagree");
  if (result.options) {
    const Quorrel::CommandLine& o = *result.options;
    if (o.screenshotAt < 0 || o.windowWidth < 64 || o.windowHeight < 64 || o.runs < 1 || o.jobs < 1)
      Quorrel::Fuzz::Fail("an option out of range was accepted");
  }
  return 0;
}
