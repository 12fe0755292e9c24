#include "Budget.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "board/LevelFormat.h"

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

double Quantile(std::vector<int> values, double q) {
  std::sort(values.begin(), values.end());
  const double at = q * static_cast<double>(values.size() - 1);
  const size_t low = static_cast<size_t>(std::floor(at));
  const size_t high = std::min(values.size() - 1, low + 1);
  const double t = at - static_cast<double>(low);
  return values[low] * (1.0 - t) + values[high] * t;
}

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

}  // namespace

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

namespace {

// The score a cleared run ends with under `budget`: each unused shot bursts for ShootBubbleScore,
// and so does the bubble still waiting in the second slot when the bonus starts.
int FinalScore(const BotRun& run, int budget, const Scores& scores) {
  const int unused = budget - run.shots;
  return run.score + (unused > 0 ? (unused + 1) * scores.shot : 0);
}

}  // namespace

std::optional<Budget> ReportBudget(const LevelPlan& plan, const Estimate& estimate, const LevelReport& report,
                                   const Scores& scores) {
  if (report.runs.empty()) return std::nullopt;
  // Runs that never cleared the board count as needing more shots than any budget.
  std::vector<int> shots;
  for (const BotRun& run : report.runs) shots.push_back(run.shots);
  std::sort(shots.begin(), shots.end());
  const size_t total = shots.size() + static_cast<size_t>(report.uncleared);
  // A run wins when its shots fit the budget: the budget is the fewest shots that let the target
  // share of all runs win (nearest rank). A board the bot cannot clear that often gets the most
  // any cleared run needed.
  const double target = report.fellShort ? std::max(TargetWinRate(plan), kCheckRetarget) : TargetWinRate(plan);
  const size_t rank = static_cast<size_t>(std::ceil(target * static_cast<double>(total)));
  Budget b;
  b.numBubbles = shots[std::min(std::max<size_t>(rank, 1), shots.size()) - 1];
  // First levels forgive a beginner's aim; no level is over in a handful of shots.
  b.numBubbles = std::max(b.numBubbles, !plan.daily && plan.number <= 10 ? kTutorialMinShots : kMinShots);

  std::vector<int> winning;
  for (const BotRun& run : report.runs)
    if (run.shots <= b.numBubbles) winning.push_back(FinalScore(run, b.numBubbles, scores));
  // Every coloured bubble bursts or drops on a win and scores at least `bubble`, so a threshold
  // no higher than that lets every win earn its star (a cleared board under Star1Score loses).
  const int lowest = *std::min_element(winning.begin(), winning.end());
  b.star1 = std::max(10, std::min(lowest, estimate.colourBubbles * scores.bubble) / 10 * 10);
  b.star2 = RoundNear(Quantile(winning, 0.5), 10);
  b.star3 = RoundNear(Quantile(winning, 0.8), 10);
  b.star2 = std::max(b.star2, b.star1 + 10);
  b.star3 = std::max(b.star3, b.star2 + 10);
  return b;
}

bool LoadReport(const std::string& path, Report& report, std::string& error) {
  std::string text;
  if (!ReadText(path, text, error)) return false;
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    error = path + ": invalid JSON: " + e.what();
    return false;
  }
  if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
    error = path + ": expected an object with a list \"levels\"";
    return false;
  }
  if (doc.contains("shot_limit") && doc["shot_limit"] != false) {
    error = path + ": budgets come from a report played with no shot limit (quorrel --autoplay --no-shot-limit)";
    return false;
  }
  const auto& levels = doc["levels"];
  for (size_t i = 0; i < levels.size(); ++i) {
    const auto& entry = levels[i];
    const std::string place = path + ": levels entry " + std::to_string(i);
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string() || !entry.contains("played") ||
        !entry["played"].is_array()) {
      error = place + ": expected {\"file\": \"levels/N\" or \"daily/N\", \"played\": [...]}";
      return false;
    }
    LevelReport level;
    for (const auto& run : entry["played"]) {
      if (!run.is_object() || !run.contains("cleared") || !run["cleared"].is_boolean() || !run.contains("shots") ||
          !run["shots"].is_number_integer() || !run.contains("score") || !run["score"].is_number_integer() ||
          run["shots"].get<int64_t>() < 0 || run["score"].get<int64_t>() < 0) {
        error = place + ": a run needs \"cleared\" (bool), \"shots\" (≥ 0) and \"score\" (≥ 0)";
        return false;
      }
      // A run the game broke off says nothing about the level.
      if (run.contains("error")) continue;
      if (run["cleared"].get<bool>() && run["shots"].get<int>() >= 1)
        level.runs.push_back({run["shots"].get<int>(), run["score"].get<int>()});
      else
        ++level.uncleared;
    }
    // A level several reports cover on the same board pools their runs.
    std::string key = entry["file"].get<std::string>();
    if (entry.contains("board") && entry["board"].is_string()) key += "#" + entry["board"].get<std::string>();
    LevelReport& pooled = report[key];
    pooled.runs.insert(pooled.runs.end(), level.runs.begin(), level.runs.end());
    pooled.uncleared += level.uncleared;
  }
  return true;
}

bool LoadCheck(const std::string& path, Report& report, std::string& error) {
  std::string text;
  if (!ReadText(path, text, error)) return false;
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array() || doc.value("shot_limit", false) != true) {
    error = path + ": expected a bot report played with the shot budgets";
    return false;
  }
  for (const auto& entry : doc["levels"]) {
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string() || !entry.contains("board") ||
        !entry["board"].is_string() || !entry.contains("win_rate") || !entry["win_rate"].is_number()) {
      error = path + ": a level entry needs \"file\", \"board\" and \"win_rate\"";
      return false;
    }
    if (entry["win_rate"].get<double>() >= kCheckFloor) continue;
    // Only the board that was checked: a board drawn again is measured afresh.
    const std::string key = entry["file"].get<std::string>() + "#" + entry["board"].get<std::string>();
    if (auto it = report.find(key); it != report.end()) it->second.fellShort = true;
  }
  return true;
}

bool LoadScores(const std::string& path, Scores& scores, std::string& error) {
  std::string text;
  if (!ReadText(path, text, error)) return false;
  try {
    const auto doc = nlohmann::json::parse(text);
    auto read = [&](const char* key, int& out) {
      if (!doc.contains(key) || !doc[key].is_number_integer() || doc[key].get<int64_t>() < 0)
        throw std::runtime_error(std::string("field ") + key + " must be a whole number ≥ 0");
      out = doc[key].get<int>();
    };
    read("DefaultBubbleScore", scores.bubble);
    read("FallBubbleScore", scores.fall);
    read("ShootBubbleScore", scores.shot);
  } catch (const std::exception& e) {
    error = path + ": " + e.what();
    return false;
  }
  return true;
}

}  // namespace Quorrel::Levelgen
