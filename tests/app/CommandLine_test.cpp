// The command line as the player types it: every option lands in its field, and every bad value
// ends the command with status 2 and a message naming the option, before anything runs.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"

namespace Quorrel {
namespace {

// Parses a command line that is expected to be good. A refusal is recorded as a test failure with
// the parser's own reason, and default options are returned so that the caller can go on checking
// without reading an empty optional.
CommandLine Parsed(const std::vector<std::string>& args) {
  auto result = CommandLine::Parse(args);
  EXPECT_TRUE(result.options) << result.error;
  return result.options.value_or(CommandLine{});
}

// Pairs a command line with a condition on the parsed options. The cases stop at parsing and run
// nothing, so files and folders such as my.json or /tmp/q need not exist.
TEST(CommandLine, EveryOptionReachesItsField) {
  struct Case {
    std::vector<std::string> args;
    std::function<bool(const CommandLine&)> holds;
  };
  // The empty command line pins the defaults: no level, one run, skill "good". The long autoplay
  // case sets its options together because --levels, --jobs and --no-shot-limit are refused
  // without --autoplay, as the next test shows. The seed is larger than a signed 64-bit integer
  // can hold (about 9.22e18), so it passes only if it is read as unsigned.
  const std::vector<Case> cases = {
      {{}, [](const CommandLine& o) { return !o.help && !o.headless && !o.level && o.runs == 1 && o.skill == "good"; }},
      {{"--help"}, [](const CommandLine& o) { return o.help; }},
      {{"-h"}, [](const CommandLine& o) { return o.help; }},
      {{"--headless"}, [](const CommandLine& o) { return o.headless; }},
      {{"--gallery"}, [](const CommandLine& o) { return o.gallery; }},
      {{"--level", "42"}, [](const CommandLine& o) { return o.level == 42; }},
      {{"--level-file", "my.json"}, [](const CommandLine& o) { return o.levelFile == "my.json"; }},
      {{"--shots", "90,45.5,120"},
       [](const CommandLine& o) {
         // Exact comparison works here because 90, 45.5 and 120 have exact float values.
         return o.shots == std::vector<float>{90, 45.5f, 120};
       }},
      {{"--autoplay", "--levels", "1-580,daily/1-31", "--runs", "20", "--skill", "average", "--report", "r.json",
        "--no-shot-limit", "--jobs", "4"},
       [](const CommandLine& o) {
         // The level ranges stay as the typed text; parsing does not expand them into level
         // numbers.
         return o.autoplay && o.levels == "1-580,daily/1-31" && o.runs == 20 && o.skill == "average" &&
                o.report == "r.json" && o.noShotLimit && o.jobs == 4;
       }},
      {{"--skill", "2.5"}, [](const CommandLine& o) { return o.skill == "2.5"; }},
      {{"--screenshot", "a.png", "--at", "1.5"},
       [](const CommandLine& o) { return o.screenshot == "a.png" && o.screenshotAt == 1.5f; }},
      {{"--window", "720x1280"}, [](const CommandLine& o) { return o.windowWidth == 720 && o.windowHeight == 1280; }},
      {{"--data-dir", "/tmp/q"}, [](const CommandLine& o) { return o.dataDir == "/tmp/q"; }},
      {{"--content", "/tmp/c"}, [](const CommandLine& o) { return o.contentDir == "/tmp/c"; }},
      {{"--seed", "18246555651970422201"}, [](const CommandLine& o) { return o.seed == 18246555651970422201ull; }},
      {{"--script", "taps.txt"}, [](const CommandLine& o) { return o.script == "taps.txt"; }},
      {{"--edit", "levels/7.json"}, [](const CommandLine& o) { return o.edit == "levels/7.json"; }},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    // The check below is shared by the whole table, so the joined arguments are what tells a
    // reader which case failed.
    SCOPED_TRACE(joined);
    EXPECT_TRUE(c.holds(Parsed(c.args)));
  }
}

// Goes through App::Main instead of the parser alone, so the exit status, the choice of stream and
// the wording are checked together.
TEST(CommandLine, ABadValueExitsWithTwoNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    std::string named;  // what the message must name
  };
  // The table mixes missing values, values out of range, trailing letters ("3x"), options given
  // without --autoplay, options that exclude each other and an unknown option. Where two options
  // clash, the message must name the one listed: --level with --level-file blames --level-file,
  // and a clash with --edit blames --edit whichever comes first.
  const std::vector<Case> cases = {
      {{"--level"}, "--level"},
      {{"--level", "0"}, "--level"},
      {{"--level", "seven"}, "--level"},
      {{"--level", "3x"}, "--level"},
      {{"--level-file"}, "--level-file"},
      {{"--level", "2", "--level-file", "a.json"}, "--level-file"},
      {{"--shots"}, "--shots"},
      {{"--shots", "90,,45"}, "--shots"},
      {{"--shots", "up"}, "--shots"},
      {{"--autoplay", "--levels", "5-2"}, "--levels"},
      {{"--levels", "1-5"}, "--levels"},
      {{"--autoplay", "--runs", "0"}, "--runs"},
      {{"--autoplay", "--jobs", "65"}, "--jobs"},
      {{"--jobs", "2"}, "--jobs"},
      {{"--no-shot-limit"}, "--no-shot-limit"},
      {{"--skill", "superb"}, "--skill"},
      {{"--skill", "90"}, "--skill"},
      {{"--report"}, "--report"},
      {{"--screenshot"}, "--screenshot"},
      {{"--at", "-1"}, "--at"},
      {{"--window", "540"}, "--window"},
      {{"--window", "10x10"}, "--window"},
      {{"--window", "540x99999"}, "--window"},
      {{"--data-dir"}, "--data-dir"},
      {{"--content", ""}, "--content"},
      {{"--seed", "-3"}, "--seed"},
      {{"--script"}, "--script"},
      {{"--edit"}, "--edit"},
      {{"--edit", ""}, "--edit"},
      {{"--edit", "a.json", "--level", "3"}, "--edit"},
      {{"--level-file", "b.json", "--edit", "a.json"}, "--edit"},
      {{"--edit", "a.json", "--shots", "90"}, "--edit"},
      {{"--edit", "a.json", "--autoplay"}, "--edit"},
      {{"--gallery", "--edit", "a.json"}, "--edit"},
      {{"--fast"}, "--fast"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    std::ostringstream out, err;
    EXPECT_EQ(App::Main(c.args, out, err), 2);
    // Both the reason and the usage belong on the error stream, so a script reading standard
    // output gets nothing.
    EXPECT_TRUE(out.str().empty());
    const std::string message = err.str();
    // Only the first line is searched for the option. The usage that follows lists option names
    // itself, so a search of the whole message could succeed even when the reason named the wrong
    // one.
    const std::string firstLine = message.substr(0, message.find('\n'));
    EXPECT_NE(firstLine.find(c.named), std::string::npos) << firstLine;
    EXPECT_NE(message.find("usage: quorrel"), std::string::npos) << "the usage follows the reason";
  }
}

// The reverse of a bad value: the usage was asked for, so it goes to standard output, the error
// stream stays empty and the status is 0.
TEST(CommandLine, HelpPrintsTheUsageAndExitsWithNought) {
  std::ostringstream out, err;
  EXPECT_EQ(App::Main({"--help"}, out, err), 0);
  EXPECT_TRUE(err.str().empty());
  // A sample of the options, not the full list; a new option has to be added here to be checked.
  for (const char* option : {"--level", "--shots", "--autoplay", "--screenshot", "--seed", "--script", "--edit", "--help"})
    EXPECT_NE(out.str().find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace Quorrel
