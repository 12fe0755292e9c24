#pragma once
// Budget: the shot budget (NumBubbles) and the three star thresholds of a level.
//
// Without a bot report they come from a transparent heuristic on the board (see README.md): the
// greedy estimate's shots, scaled up for the colour count (the launcher does not always hand over
// the wanted colour) and by a slack that shrinks as the planned difficulty grows; the stars from
// the scores a win must reach (every coloured bubble scores at least DefaultBubbleScore) and the
// scores a strong play reaches (drops and unused shots).
//
// With a bot report, a level the report covers takes its budget from the shots its runs needed to
// clear the board, at the win rate the curve asks for, and its stars from the scores of the runs
// that budget lets win.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Estimate.h"
#include "Plan.h"
#include "board/LevelInfo.h"
#include "devtools/MeasuredBudget.h"

namespace Quorrel::Levelgen {

// The records levelgen shares with the editor's estimate, under levelgen's names.
using Scores = BubbleScores;
using Budget = ShotBudget;
using BotRun = ClearedRun;

struct LevelReport {
  std::vector<BotRun> runs;  // cleared runs only
  int uncleared = 0;         // runs that gave up before the board was clear
  // The check with the shot budgets (--check) found this board under kCheckFloor.
  bool fellShort = false;
};

// A level whose check on fresh seeds falls under this win rate is given the budget for
// kCheckRetarget instead of its curve's target.
inline constexpr double kCheckFloor = 0.3;
inline constexpr double kCheckRetarget = 0.65;

// Keyed by "levels/12#<board fingerprint>" (or "levels/12" for a report that names no board):
// runs measured on one board say nothing about another drawn for the same level.
using Report = std::map<std::string, LevelReport>;

// The report's runs for this level's board; null when it has none.
const LevelReport* FindReport(const Report& report, const LevelPlan& plan, const LevelInfo& level);
// The bot could not clear this board in most runs even without a shot limit: draw another.
bool Unclearable(const LevelReport& report);

// The win rate the curve asks of the average-skill bot at this difficulty.
double TargetWinRate(const LevelPlan& plan);

Budget HeuristicBudget(const LevelPlan& plan, const Estimate& estimate, const Scores& scores);
// nullopt when the report holds no cleared run for the level.
std::optional<Budget> ReportBudget(const LevelPlan& plan, const Estimate& estimate, const LevelReport& report,
                                   const Scores& scores);

// What a report may claim. The bot gives up on a board after 999 shots, so a run of more shots
// than kMaxReportShots comes from a broken or hand-made file; scores stay far inside int, and so
// do the budgets and star thresholds computed from them.
inline constexpr int kMaxReportShots = 100000;
inline constexpr int kMaxReportScore = kMaxRunScore;
inline constexpr int kMaxReportRuns = 1000000000;
// Points per bubble levelgen accepts from the configuration (the game's are 10, 20 and 50).
inline constexpr int kMaxScorePerBubble = 100000;

// Reads the bot report; the error names the file and the place on failure, and a report that
// fails adds nothing. The Read forms take the text, `path` only names it.
bool LoadReport(const std::string& path, Report& report, std::string& error);
bool ReadReport(std::string_view text, const std::string& path, Report& report, std::string& error);
// Reads a check report (played with the budgets) and marks the boards that fell short.
bool LoadCheck(const std::string& path, Report& report, std::string& error);
bool ReadCheck(std::string_view text, const std::string& path, Report& report, std::string& error);
// Reads DefaultBubbleScore, FallBubbleScore and ShootBubbleScore from the game configuration.
bool LoadScores(const std::string& path, Scores& scores, std::string& error);
bool ReadScores(std::string_view text, const std::string& path, Scores& scores, std::string& error);

std::string ReportKey(const LevelPlan& plan);

// The whole file; false with "<path>: cannot open the file" when it cannot be read.
bool ReadText(const std::string& path, std::string& text, std::string& error);

}  // namespace Quorrel::Levelgen
