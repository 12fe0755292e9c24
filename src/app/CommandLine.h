#pragma once
// The game's command line. Parse never exits: it returns the options or the reason they are bad,
// and main prints usage and exits with status 2 on a bad one.
#include <optional>
#include <string>
#include <vector>

namespace Quorrel {

struct CommandLine {
  bool help = false;
  bool headless = false;
  bool autoplay = false;
  bool gallery = false;
  std::optional<int> level;            // --level N
  std::string levelFile;               // --level-file FILE
  std::optional<std::vector<float>> shots;  // --shots A,B,... degrees from +x at the launcher
  std::string levels;                  // --levels A-B (or daily/A-B, several joined by commas)
  int runs = 1;                        // --runs N
  std::string skill = "good";          // --skill good|average (or a number of degrees of aim noise)
  std::string report;                  // --report FILE
  bool noShotLimit = false;            // --no-shot-limit: the bot plays each board until it is clear
  bool throughEnd = false;             // --through-end: the bot watches each end popup before the next run
  int jobs = 1;                        // --jobs N: bot worker processes
  std::string screenshot;              // --screenshot FILE
  float screenshotAt = 0;              // --at SECONDS
  int windowWidth = 540, windowHeight = 1170;  // --window WxH
  std::string dataDir;                 // --data-dir DIR
  std::string contentDir;              // --content DIR
  std::optional<unsigned long long> seed;  // --seed N
  std::string script;                  // --script FILE
  std::string edit;                    // --edit FILE: the level editor on FILE (new when missing)

  struct Result;
  static Result Parse(const std::vector<std::string>& args);
  static const char* Usage();
};

struct CommandLine::Result {
  std::optional<CommandLine> options;
  std::string error;  // set when options is empty
};

}  // namespace Quorrel
