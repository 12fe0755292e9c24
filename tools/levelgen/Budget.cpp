#include "Budget.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "board/LevelFormat.h"
#include "platform/resources/JsonText.h"

namespace Quorrel::Levelgen {

namespace {

int RoundDown(double value, int step) { return std::max(step, static_cast<int>(std::floor(value / step)) * step); }
int RoundNear(double value, int step) { return std::max(step, static_cast<int>(std::lround(value / step)) * step); }

// Star thresholds strictly rising, on a step of 50 where there is room.
Budget Ordered(Budget b) {
  b.star2 = std::max(b.star2, b.star1 + 50);
  b.star3 = std::max(b.star3, b.star2 + 50);
  return b;
}

}  // namespace

bool ReadText(const std::string& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the file";
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

const LevelReport* FindReport(const Report& report, const LevelPlan& plan, const LevelInfo& level) {
  if (auto it = report.find(ReportKey(plan) + "#" + LevelFormat::BoardFingerprint(level)); it != report.end())
    return &it->second;
  if (auto it = report.find(ReportKey(plan)); it != report.end()) return &it->second;
  return nullptr;
}

bool Unclearable(const LevelReport& report) {
  return report.runs.size() < static_cast<size_t>(report.uncleared);
}

std::string ReportKey(const LevelPlan& plan) { return (plan.daily ? "daily/" : "levels/") + std::to_string(plan.number); }

double TargetWinRate(const LevelPlan& plan) {
  if (!plan.daily && plan.number <= 10) return 0.97;
  // 90% on the gentlest levels down to 50% on the steepest peaks: near the 40% a peak should
  // feel like, with room above the 25% no level may fall under when checked on fresh seeds.
  return std::clamp(0.92 - 0.62 * plan.difficulty, 0.5, 0.95);
}

Budget HeuristicBudget(const LevelPlan& plan, const Estimate& est, const Scores& scores) {
  // The greedy run always holds the wanted colour and finds every drop. A player draws from the
  // colours on the board (with one swap), misses now and then and finds about half the drops, so
  // the estimate is the larger of the greedy count and 30% of the shots the groups need one by
  // one (the rest burst with neighbours or drop), scaled by the colour count.
  const double colourFactor = 1.5 + 0.15 * (plan.colours - 3);
  const double slack = (!plan.daily && plan.number <= 10) ? 2.0 : 1.6 - 0.6 * plan.difficulty;
  const double needed = std::max({1.0, static_cast<double>(est.shots), 0.3 * est.groupShots}) * colourFactor;
  Budget b;
  // A floor of one shot for every few bubbles keeps drop-heavy boards from a budget too thin, and
  // a ceiling keeps splintered boards from one too loose.
  const bool tutorial = !plan.daily && plan.number <= 10;
  const double floorPerShot = tutorial ? 2.5 : 2.5 + 3.5 * plan.difficulty;
  const double ceilingPerShot = tutorial ? 1.5 : 1.6 + 1.2 * plan.difficulty;
  const int floor = static_cast<int>(std::ceil(est.colourBubbles / floorPerShot));
  const int ceiling = static_cast<int>(std::ceil(est.colourBubbles / ceilingPerShot));
  const int wanted = static_cast<int>(std::ceil(needed * slack)) + 2;
  b.numBubbles = std::max({12, floor, std::min(wanted, ceiling)});

  // Any win bursts or drops every coloured bubble, and each scores at least `bubble`.
  b.star1 = RoundDown(0.9 * est.colourBubbles * scores.bubble, 50);
  const double unused = std::max(0.0, b.numBubbles - needed);
  const double played = est.burst * scores.bubble + est.dropped * scores.fall;
  b.star3 = RoundNear(played + 0.75 * unused * scores.shot, 50);
  b.star2 = RoundNear((b.star1 + b.star3) / 2.0, 50);
  return Ordered(b);
}

std::optional<Budget> ReportBudget(const LevelPlan& plan, const Estimate& estimate, const LevelReport& report,
                                   const Scores& scores) {
  const double target = report.fellShort ? std::max(TargetWinRate(plan), kCheckRetarget) : TargetWinRate(plan);
  // First levels forgive a beginner's aim.
  const int minShots = !plan.daily && plan.number <= 10 ? kTutorialMinShots : kMinShots;
  return MeasuredBudget(report.runs, report.uncleared, target, minShots, estimate.colourBubbles, scores);
}

namespace {

using nlohmann::json;
using Platform::JsonText::Describe;

// The document of a report or configuration; an error line naming the file and the place if not.
std::optional<json> ParseDocument(std::string_view text, const std::string& source, std::string& error) {
  Platform::JsonText::Parsed parsed = Platform::JsonText::Parse(text);
  if (!parsed) error = source + ": " + parsed.Error();
  return std::move(parsed.document);
}

// A whole number field of `object` in [low, high]; the error names the place and what was found.
std::optional<int> WholeField(const json& object, const char* key, int low, int high, const std::string& place,
                              std::string& error) {
  const auto it = object.find(key);
  if (it == object.end()) {
    error = place + ": \"" + key + "\" is missing";
    return std::nullopt;
  }
  const std::optional<int64_t> n = Platform::JsonText::IntegerIn(*it, low, high);
  if (!n) {
    error = place + ": \"" + key + "\" must be a whole number from " + std::to_string(low) + " to " +
            std::to_string(high) + ", found " + Describe(*it);
    return std::nullopt;
  }
  return static_cast<int>(*n);
}

// A "file" and optional "board" string of a level entry; false when either is the wrong type.
bool EntryKey(const json& entry, bool boardRequired, std::string& key) {
  const auto file = entry.find("file");
  if (file == entry.end() || !file->is_string()) return false;
  key = file->get<std::string>();
  const auto board = entry.find("board");
  if (board == entry.end()) return !boardRequired;
  if (!board->is_string()) return false;
  key += "#" + board->get<std::string>();
  return true;
}

}  // namespace

bool ReadReport(std::string_view text, const std::string& path, Report& report, std::string& error) {
  const std::optional<json> parsed = ParseDocument(text, path, error);
  if (!parsed) return false;
  const json& doc = *parsed;
  const auto levels = doc.is_object() ? doc.find("levels") : doc.end();
  if (!doc.is_object() || levels == doc.end() || !levels->is_array()) {
    error = path + ": expected an object with a list \"levels\"";
    return false;
  }
  if (const auto limit = doc.find("shot_limit"); limit != doc.end() && *limit != false) {
    error = path + ": budgets come from a report played with no shot limit (quorrel --autoplay --no-shot-limit)";
    return false;
  }
  // Read into a copy, so a bad entry leaves what earlier reports gave untouched.
  Report merged = report;
  for (size_t i = 0; i < levels->size(); ++i) {
    const json& entry = (*levels)[i];
    const std::string place = path + ": levels entry " + std::to_string(i);
    std::string key;
    const auto played = entry.is_object() ? entry.find("played") : entry.end();
    if (!entry.is_object() || !EntryKey(entry, false, key) || played == entry.end() || !played->is_array()) {
      error = place + ": expected {\"file\": \"levels/N\" or \"daily/N\", \"board\": \"...\", \"played\": [...]}";
      return false;
    }
    LevelReport level;
    for (size_t r = 0; r < played->size(); ++r) {
      const json& run = (*played)[r];
      const std::string runPlace = place + " run " + std::to_string(r);
      const auto cleared = run.is_object() ? run.find("cleared") : run.end();
      if (cleared == run.end() || !cleared->is_boolean()) {
        error = runPlace + ": a run needs \"cleared\" (true or false), \"shots\" and \"score\"";
        return false;
      }
      const std::optional<int> shots = WholeField(run, "shots", 0, kMaxReportShots, runPlace, error);
      const std::optional<int> score = shots ? WholeField(run, "score", 0, kMaxReportScore, runPlace, error) : std::nullopt;
      if (!shots || !score) return false;
      // A run the game broke off says nothing about the level.
      if (run.contains("error")) continue;
      if (cleared->get<bool>() && *shots >= 1)
        level.runs.push_back({*shots, *score});
      else if (level.uncleared < kMaxReportRuns)
        ++level.uncleared;
    }
    // A level several reports cover on the same board pools their runs.
    LevelReport& pooled = merged[key];
    pooled.runs.insert(pooled.runs.end(), level.runs.begin(), level.runs.end());
    pooled.uncleared = std::min(kMaxReportRuns, pooled.uncleared + level.uncleared);
  }
  report = std::move(merged);
  return true;
}

bool ReadCheck(std::string_view text, const std::string& path, Report& report, std::string& error) {
  const std::optional<json> parsed = ParseDocument(text, path, error);
  if (!parsed) return false;
  const json& doc = *parsed;
  const auto levels = doc.is_object() ? doc.find("levels") : doc.end();
  const auto limit = doc.is_object() ? doc.find("shot_limit") : doc.end();
  if (!doc.is_object() || levels == doc.end() || !levels->is_array() || limit == doc.end() || *limit != true) {
    error = path + ": expected a bot report played with the shot budgets";
    return false;
  }
  std::vector<std::string> fellShort;
  for (size_t i = 0; i < levels->size(); ++i) {
    const json& entry = (*levels)[i];
    std::string key;
    const auto rate = entry.is_object() ? entry.find("win_rate") : entry.end();
    const std::optional<double> winRate = rate != entry.end() ? Platform::JsonText::Number(*rate) : std::nullopt;
    if (!entry.is_object() || !EntryKey(entry, true, key) || !winRate || *winRate < 0 || *winRate > 1) {
      error = path + ": levels entry " + std::to_string(i) +
              ": a level entry needs \"file\", \"board\" and \"win_rate\" (from 0 to 1)";
      return false;
    }
    // Only the board that was checked: a board drawn again is measured afresh.
    if (*winRate < kCheckFloor) fellShort.push_back(std::move(key));
  }
  for (const std::string& key : fellShort)
    if (auto it = report.find(key); it != report.end()) it->second.fellShort = true;
  return true;
}

bool ReadScores(std::string_view text, const std::string& path, Scores& scores, std::string& error) {
  const std::optional<json> parsed = ParseDocument(text, path, error);
  if (!parsed) return false;
  if (!parsed->is_object()) {
    error = path + ": expected the game configuration object";
    return false;
  }
  Scores read;
  for (auto [key, out] : {std::pair{"DefaultBubbleScore", &read.bubble}, std::pair{"FallBubbleScore", &read.fall},
                          std::pair{"ShootBubbleScore", &read.shot}}) {
    const std::optional<int> n = WholeField(*parsed, key, 0, kMaxScorePerBubble, path, error);
    if (!n) return false;
    *out = *n;
  }
  scores = read;
  return true;
}

bool LoadReport(const std::string& path, Report& report, std::string& error) {
  std::string text;
  return ReadText(path, text, error) && ReadReport(text, path, report, error);
}

bool LoadCheck(const std::string& path, Report& report, std::string& error) {
  std::string text;
  return ReadText(path, text, error) && ReadCheck(text, path, report, error);
}

bool LoadScores(const std::string& path, Scores& scores, std::string& error) {
  std::string text;
  return ReadText(path, text, error) && ReadScores(text, path, scores, error);
}

}  // namespace Quorrel::Levelgen
