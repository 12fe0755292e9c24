// levelgen: writes every built-in level (levels/1.json … 580.json) and every daily level
// (daily/1.json … 31.json) from a seed per level; the same build writes the same files.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Budget.h"
#include "Generator.h"
#include "Plan.h"
#include "Plot.h"
#include "board/LevelFormat.h"

namespace {

namespace fs = std::filesystem;
using namespace Quorrel;
using namespace Quorrel::Levelgen;

constexpr const char* Usage =
    "usage: levelgen --out DIR [--report FILE] [--config FILE] [--plot FILE] [--quiet]\n"
    "       levelgen --curve\n"
    "\n"
    "Writes DIR/levels/1.json … 580.json and DIR/daily/1.json … 31.json.\n"
    "  --out DIR      the content folder to write into (the repository's content/)\n"
    "  --report FILE  a bot report: levels it covers take their shot budget and star\n"
    "                 thresholds from the bot's runs (see README.md); the rest keep the heuristic.\n"
    "                 Given more than once, the runs of every report are pooled\n"
    "  --check FILE   a bot report played with the budgets on fresh seeds: a board it found\n"
    "                 under 30% wins gets the budget for 65% (with --report)\n"
    "  --config FILE  game configuration with the score values\n"
    "                 (default DIR/config/game_configuration.json)\n"
    "  --plot FILE    also draw the planned difficulty per level into a PNG\n"
    "  --plot-wins REPORT FILE  draw the win rate per level of a bot report (played with the\n"
    "                 budgets) against the curve's target into a PNG; --out is then optional\n"
    "  --curve        print the plan of every level (number, difficulty, hard, rows, colours,\n"
    "                 picture, paint, kinds) and write nothing\n"
    "  --explain      print, per level, the board figures behind its budget and stars\n"
    "  --quiet        no summary line\n"
    "  --help         show this text\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 bad arguments.\n";

int BadArguments(const std::string& message) {
  std::fprintf(stderr, "levelgen: %s\n%s", message.c_str(), Usage);
  return 2;
}

bool WriteText(const fs::path& path, const std::string& text, std::string& error) {
  // Written beside the target and renamed, so a reader never sees half a level.
  fs::path temp = path;
  temp += ".tmp";
  {
    std::ofstream file(temp, std::ios::binary);
    file << text;
    if (!file.flush()) {
      error = temp.string() + ": cannot write the file";
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    error = path.string() + ": cannot replace the file: " + ec.message();
    return false;
  }
  return true;
}

void PrintCurve() {
  std::printf("level difficulty hard rows colours picture paint kinds\n");
  for (int n = 1; n <= LevelCount; ++n) {
    const LevelPlan plan = PlanLevel(n);
    std::string kinds;
    for (Kind k : plan.kinds) kinds += (kinds.empty() ? "" : ",") + std::string(KindName(k));
    std::printf("%d %.3f %d %d %d %s %s %s\n", n, plan.difficulty, plan.hard ? 1 : 0, plan.rows, plan.colours,
                std::string(ShapeName(plan.shape)).c_str(), std::string(PaintName(plan.paint)).c_str(),
                kinds.empty() ? "-" : kinds.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir;
  std::vector<std::string> reportPaths;
  std::string checkPath;
  std::string configPath;
  std::string plotPath;
  std::string winReport, winPlot;
  bool curve = false;
  bool quiet = false;
  bool explain = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      std::fputs(Usage, stdout);
      return 0;
    } else if (arg == "--out") {
      if (!value(outDir)) return BadArguments("--out needs a folder");
    } else if (arg == "--report") {
      std::string reportPath;
      if (!value(reportPath)) return BadArguments("--report needs a file");
      reportPaths.push_back(reportPath);
    } else if (arg == "--check") {
      if (!value(checkPath)) return BadArguments("--check needs a file");
    } else if (arg == "--config") {
      if (!value(configPath)) return BadArguments("--config needs a file");
    } else if (arg == "--plot") {
      if (!value(plotPath)) return BadArguments("--plot needs a file");
    } else if (arg == "--plot-wins") {
      if (!value(winReport) || !value(winPlot)) return BadArguments("--plot-wins needs a bot report and a PNG file");
    } else if (arg == "--curve") {
      curve = true;
    } else if (arg == "--explain") {
      explain = true;
    } else if (arg == "--quiet") {
      quiet = true;
    } else {
      return BadArguments("unknown argument " + arg);
    }
  }
  if (curve) {
    PrintCurve();
    return 0;
  }
  if (!winPlot.empty()) {
    std::string error;
    if (!PlotWinRates(winReport, winPlot, error)) {
      std::fprintf(stderr, "levelgen: %s\n", error.c_str());
      return 1;
    }
    if (outDir.empty()) return 0;
  }
  if (outDir.empty()) return BadArguments("--out is required");
  if (configPath.empty()) configPath = (fs::path(outDir) / "config" / "game_configuration.json").string();

  std::string error;
  Scores scores;
  if (!LoadScores(configPath, scores, error)) {
    std::fprintf(stderr, "levelgen: %s\n", error.c_str());
    return 1;
  }
  Report report;
  for (const std::string& reportPath : reportPaths) {
    if (LoadReport(reportPath, report, error)) continue;
    std::fprintf(stderr, "levelgen: %s\n", error.c_str());
    return 1;
  }
  if (!checkPath.empty() && !LoadCheck(checkPath, report, error)) {
    std::fprintf(stderr, "levelgen: %s\n", error.c_str());
    return 1;
  }

  std::error_code ec;
  for (const char* folder : {"levels", "daily"}) {
    fs::create_directories(fs::path(outDir) / folder, ec);
    if (ec) {
      std::fprintf(stderr, "levelgen: %s: cannot create the folder: %s\n", (fs::path(outDir) / folder).string().c_str(),
                   ec.message().c_str());
      return 1;
    }
  }

  std::set<std::string> boards;
  int fromReport = 0;
  int redrawn = 0;
  int written = 0;
  auto emit = [&](const LevelPlan& plan) {
    Generated g;
    // No two levels share a board: a repeat is drawn again from the next attempt.
    for (int attempt = 0;; ++attempt) {
      g = Generate(plan, scores, reportPaths.empty() ? nullptr : &report, attempt);
      const std::string tiles = LevelFormat::ToJson(g.level)["Tiles"].dump();
      // A board the bot could not clear in most runs, even without a shot limit, is drawn again.
      const LevelReport* runs = FindReport(report, plan, g.level);
      if (runs && Unclearable(*runs)) {
        ++redrawn;
        continue;
      }
      if (boards.insert(tiles).second) break;
    }
    fromReport += g.fromReport ? 1 : 0;
    if (explain)
      std::printf("%s%d: difficulty %.2f%s, %d colour bubbles in %d groups; greedy clear %s in %d shots (%d burst, %d dropped)"
                  " -> %d shots, stars %d/%d/%d%s\n",
                  plan.daily ? "daily " : "level ", plan.number, plan.difficulty, plan.hard ? " (hard)" : "",
                  g.estimate.colourBubbles, g.estimate.groups, g.estimate.cleared ? "done" : "NOT done", g.estimate.shots,
                  g.estimate.burst, g.estimate.dropped, g.level.NumBubbles, g.level.Star1Score, g.level.Star2Score,
                  g.level.Star3Score, g.fromReport ? " (bot report)" : "");
    const fs::path file = fs::path(outDir) / (plan.daily ? "daily" : "levels") / (std::to_string(plan.number) + ".json");
    if (!WriteText(file, LevelFormat::ToText(g.level), error)) return false;
    ++written;
    return true;
  };
  for (int n = 1; n <= LevelCount; ++n)
    if (!emit(PlanLevel(n))) {
      std::fprintf(stderr, "levelgen: %s\n", error.c_str());
      return 1;
    }
  for (int day = 1; day <= DailyCount; ++day)
    if (!emit(PlanDaily(day))) {
      std::fprintf(stderr, "levelgen: %s\n", error.c_str());
      return 1;
    }
  if (!plotPath.empty() && !PlotCurve(plotPath, error)) {
    std::fprintf(stderr, "levelgen: %s\n", error.c_str());
    return 1;
  }
  if (!quiet)
    std::printf("levelgen: wrote %d levels into %s (%d budgets from the bot report, %d boards drawn again)\n", written,
                outDir.c_str(), fromReport, redrawn);
  return 0;
}
