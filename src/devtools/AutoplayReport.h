#pragma once
// AutoplayReport: the bot over a range of levels (--autoplay --levels A-B --runs N --report F).
// Each level is played N times, each run on its own seed; per level the report gives the win
// rate, shots used (median and the best tenth), score percentiles and stars reached, and every
// run, which is what levelgen tunes budgets and stars from:
//
//   {"skill": "average", "runs_per_level": 10, "shot_limit": true, "seed": 1, "jobs": 2,
//    "wall_seconds": …, "cpu_seconds": …, "frames": …, "frames_per_second": …,
//    "levels": [{"file": "levels/12", "num_bubbles": 30, "runs": 10, "wins": 7, "cleared": 7,
//                "win_rate": 0.7, "shots": {"median": 24, "best10": 19},
//                "score": {"p10": …, "p25": …, "p50": …, "p75": …, "p90": …},
//                "stars": [3, 2, 4, 1],
//                "played": [{"won": true, "cleared": true, "shots": 23, "score": 1840, "stars": 2}, …]},
//               …]}
//
// Shots and scores are over the winning runs, or with no shot limit over the cleared runs;
// stars[k] counts the runs that reached k stars (a loss reaches 0).
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "devtools/AutoPlayer.h"

namespace Quorrel::Platform {
class Engine;
}

namespace Quorrel {

struct LevelRef {
  bool daily = false;
  int number = 1;
  std::string file;  // a level file anywhere (--level-file); then `daily` and `number` are unused
  // "levels/12" or "daily/5" (the key levelgen reads), or the file.
  std::string Key() const;
};

struct AutoplayOptions {
  std::vector<LevelRef> levels;
  int runs = 1;
  BotRunOptions run;
  std::string skillName = "good";
  uint64_t seed = 1;
  int jobs = 1;            // worker processes
  std::string reportFile;  // empty: the summary goes to the output stream only
  // Where each worker says a level is done, as it happens (long runs); null for quiet.
  std::ostream* progress = nullptr;
};

// Parses "A-B", "daily/A-B", or several of them joined by commas; false on anything else.
bool ParseLevelRanges(const std::string& text, std::vector<LevelRef>& out);

// The seed of run `run` of `level`: distinct per level and run, fixed by the base seed.
uint64_t RunSeed(uint64_t base, const LevelRef& level, int run);
// The seed run `run` of a report over `levelCount` levels of `runs` runs each is played on: the
// run's RunSeed, except that one level played once takes the base seed as given (so any run of
// a report can be replayed by itself).
uint64_t ReportRunSeed(uint64_t base, const LevelRef& level, int run, size_t levelCount, int runs);

// Plays every level of `options` (in `options.jobs` processes), prints one line per level to
// `out`, writes the report file when asked. Returns the exit status: 1 when a level cannot be
// loaded or the report cannot be written.
int RunAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err);

namespace Autoplay {
// Nearest-rank percentile (0 < p ≤ 1) of `values`; 0 when empty.
int Percentile(std::vector<int> values, double p);
}  // namespace Autoplay

}  // namespace Quorrel
