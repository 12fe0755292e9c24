/*
 * Plays the bot over a list of levels and turns the runs into a JSON report and a printed summary.
 * RunAutoplay splits the list into interleaved shares, PlayShare plays one share on its own
 * engine, and LevelJson condenses a level's runs into one entry. Shares come back as JSON text and
 * are merged by the index in their entries, so the report follows the order of the list whatever
 * the number of jobs. Seeds depend on the base seed, the level and the run, not on the job that
 * plays them.
 */
#include "devtools/AutoplayReport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "board/FileUtils.h"
#include "board/LevelFormat.h"
#include "platform/device/Random.h"
#include "platform/device/Workers.h"
#include "platform/sdl/NullBackend.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Engine.h"
#include "progression/GameAssembly.h"

namespace Quorrel {

using nlohmann::json;
using namespace Platform;

namespace {

// The limit of six digits keeps std::stoi within int, and the digit check refuses the signs and
// spaces it would accept. On failure `value` keeps what it held.
bool ParseInt(const std::string& text, int& value) {
  if (text.empty() || text.size() > 6) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  value = std::stoi(text);
  return true;
}

// std::clock measures the calling process, so a worker's figures cover its own levels and not
// those of its siblings. Use it as a difference of two readings.
double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// A file path wins over the numbered lookups, in the same order of precedence as LevelRef::Key.
LevelRecordLoad Load(const LevelRef& level) {
  if (!level.file.empty()) return FileUtils::LoadLevelFile(level.file);
  return level.daily ? FileUtils::LoadDailyLevelRecord(level.number) : FileUtils::LoadLevelRecord(level.number);
}

// `runs` and `seeds` are parallel: seeds[i] is the stream that runs[i] was played on. Wins, clears
// and stars count over the whole list, while shots and scores are kept just for runs that met the
// mode's goal. With 10 runs and 7 wins, the median covers 7 values but the four star counts still
// add up to 10.
json LevelJson(const LevelRef& ref, const LevelInfo& info, const std::vector<BotRun>& runs,
               const std::vector<uint64_t>& seeds, bool shotLimit, bool throughEnd, double cpuSeconds) {
  std::vector<int> shots, scores;
  int wins = 0, cleared = 0;
  int endedTwice = 0, loseAfterWin = 0, negativeShots = 0;
  int stars[4] = {0, 0, 0, 0};
  long long frames = 0;
  json played = json::array();
  std::vector<std::string> errors;
  for (size_t i = 0; i < runs.size(); ++i) {
    const BotRun& run = runs[i];
    wins += run.won ? 1 : 0;
    cleared += run.cleared ? 1 : 0;
    // The clamp keeps the index inside the four counters whatever the run reports.
    ++stars[std::clamp(run.stars, 0, 3)];
    frames += run.frames;
    // With a shot limit the goal is a win; without one it is a cleared board, since such a run
    // never ends won.
    if (shotLimit ? run.won : run.cleared) {
      shots.push_back(run.shots);
      scores.push_back(run.score);
    }
    json entry = {{"won", run.won}, {"cleared", run.cleared}, {"shots", run.shots}, {"score", run.score},
                  {"stars", run.stars}, {"seed", seeds[i]}};
    if (throughEnd) {
      entry["end_popups"] = {run.winPopups, run.losePopups};
      endedTwice += run.winPopups + run.losePopups > 1 ? 1 : 0;
      loseAfterWin += run.winPopups > 0 && run.losePopups > 0 ? 1 : 0;
      negativeShots += run.leastShotsLeft < 0 ? 1 : 0;
    }
    if (!run.error.empty()) {
      entry["error"] = run.error;
      errors.push_back(run.error);
    }
    played.push_back(std::move(entry));
  }
  // With no runs the divisor is 1, so the rate comes out as 0 instead of 0/0.
  const double n = runs.empty() ? 1.0 : static_cast<double>(runs.size());
  // The rate is rounded to three decimals: 7 wins in 9 runs give round(777.8) / 1000 = 0.778.
  // "best10" is the 10th percentile of the shots because fewer shots are better. Percentiles read
  // 0 when no run met the goal, so check the counts before using them.
  json level = {{"file", ref.Key()},
                {"board", LevelFormat::BoardFingerprint(info)},
                {"num_bubbles", info.NumBubbles},
                {"star_scores", {info.Star1Score, info.Star2Score, info.Star3Score}},
                {"runs", runs.size()},
                {"wins", wins},
                {"cleared", cleared},
                {"win_rate", std::round(1000.0 * (shotLimit ? wins : cleared) / n) / 1000.0},
                {"shots", {{"median", Autoplay::Percentile(shots, 0.5)}, {"best10", Autoplay::Percentile(shots, 0.1)}}},
                {"score",
                 {{"p10", Autoplay::Percentile(scores, 0.1)},
                  {"p25", Autoplay::Percentile(scores, 0.25)},
                  {"p50", Autoplay::Percentile(scores, 0.5)},
                  {"p75", Autoplay::Percentile(scores, 0.75)},
                  {"p90", Autoplay::Percentile(scores, 0.9)}}},
                {"stars", {stars[0], stars[1], stars[2], stars[3]}},
                {"frames", frames},
                {"cpu_seconds", std::round(cpuSeconds * 100.0) / 100.0},
                {"played", std::move(played)}};
  if (!errors.empty()) level["errors"] = errors.size();
  if (throughEnd)
    level["through_end"] = {{"ended_twice", endedTwice}, {"lose_after_win", loseAfterWin}, {"negative_shots", negativeShots}};
  return level;
}

// One worker's share: every `jobs`-th level from `first`. Returns a JSON array of level
// entries, each with its index in the whole list.
std::string PlayShare(const AutoplayOptions& options, int first, int jobs) {
  json share = json::array();
  // The store is opened before the engine exists and closed after the inner block has destroyed
  // it, so engine teardown still finds it open.
  PlayerPrefs::OpenInMemory();
  {
    Engine engine;
    GameAssembly::AttachFramePollers(engine);
    engine.SetBackend(std::make_unique<NullBackend>(engine));
    // Stepping by `jobs` spreads neighbouring levels over the workers: with 3 jobs, the share
    // starting at 1 plays indices 1, 4 and 7. The shares are disjoint and together cover the list.
    for (size_t i = static_cast<size_t>(first); i < options.levels.size(); i += static_cast<size_t>(jobs)) {
      const LevelRef& ref = options.levels[i];
      LevelRecordLoad loaded = Load(ref);
      if (!loaded.level) {
        // A level that fails to load becomes an entry of its own, so the rest of the share is
        // still played and RunAutoplay can print the error.
        share.push_back({{"index", i}, {"file", ref.Key()}, {"load_error", loaded.error}});
        continue;
      }
      const double cpuStart = CpuSeconds();
      std::vector<BotRun> runs;
      std::vector<uint64_t> seeds;
      for (int r = 0; r < options.runs; ++r) {
        // The seed is stored before use so the report can name it. Seeding anew for every run
        // makes the random stream independent of how many numbers the previous run drew.
        seeds.push_back(ReportRunSeed(options.seed, ref, r, options.levels.size(), options.runs));
        Random::Seed(seeds.back());
        runs.push_back(AutoPlayer::PlayRun(engine, *loaded.level, options.run));
      }
      // The CPU time spans the runs alone, since the clock is read after loading.
      json level = LevelJson(ref, *loaded.level, runs, seeds, !options.run.noShotLimit, options.run.throughEnd,
                             CpuSeconds() - cpuStart);
      // The position in the whole list, not in this share; the merge in RunAutoplay depends on it.
      level["index"] = i;
      if (options.progress) {
        // One write per line, so lines of several workers do not interleave.
        std::ostringstream line;
        line << "bot: " << ref.Key() << " done (" << level["cleared"].get<int>() << "/" << options.runs << " cleared)\n";
        *options.progress << line.str() << std::flush;
      }
      share.push_back(std::move(level));
    }
  }
  PlayerPrefs::Close();
  // Text is the form in which a share can cross a process boundary, and the single-job path uses
  // it too so both are merged alike.
  return share.dump();
}

}  // namespace

std::string LevelRef::Key() const {
  if (!file.empty()) return file;
  return (daily ? "daily/" : "levels/") + std::to_string(number);
}

// The "daily/" prefix belongs to one part and does not carry over a comma: "daily/1-3,7" gives
// daily levels 1 to 3 and ordinary level 7. Repeated levels are kept. On false, `out` may already
// hold the parts before the bad one, so use it on success only.
bool ParseLevelRanges(const std::string& text, std::vector<LevelRef>& out) {
  out.clear();
  std::stringstream parts(text);
  std::string part;
  while (std::getline(parts, part, ',')) {
    bool daily = false;
    if (part.rfind("daily/", 0) == 0) {
      daily = true;
      part = part.substr(6);
    }
    int from = 0, to = 0;
    // A missing end, as in "3-" or "-3", leaves an empty string that ParseInt refuses.
    const size_t dash = part.find('-');
    if (dash == std::string::npos) {
      if (!ParseInt(part, from)) return false;
      to = from;
    } else if (!ParseInt(part.substr(0, dash), from) || !ParseInt(part.substr(dash + 1), to)) {
      return false;
    }
    // Levels count from 1, and a range running backwards is an error, not an empty range.
    if (from < 1 || to < from) return false;
    for (int n = from; n <= to; ++n) out.push_back({daily, n, {}});
  }
  return !out.empty();
}

uint64_t RunSeed(uint64_t base, const LevelRef& level, int run) {
  // splitmix64 over (base, level, run): neighbouring levels and runs get unrelated streams.
  uint64_t x = base * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(level.number) * 1000003ull +
               (level.daily ? 0x5bd1e995ull : 0) + static_cast<uint64_t>(run) * 0xBF58476D1CE4E5B9ull;
  // Each shift-xor and each multiplication by an odd constant can be undone modulo 2^64, so two
  // different values of x never mix to the same seed. Changing a constant changes every run of a
  // given base seed.
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  x ^= x >> 31;
  return x;
}

uint64_t ReportRunSeed(uint64_t base, const LevelRef& level, int run, size_t levelCount, int runs) {
  // Passing a reported run's seed back as the base, for that one level and one run, returns it
  // unmixed and so replays the same stream.
  return levelCount == 1 && runs == 1 ? base : RunSeed(base, level, run);
}

namespace Autoplay {

// Takes the vector by value because it sorts it, leaving the caller's order alone.
int Percentile(std::vector<int> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // For 5 values and p = 0.5 the rank is ceil(2.5) = 3, the third smallest, so the result is a
  // value that occurred and not an average. The clamp keeps the rank between 1 and the size before
  // it becomes an index.
  const double rank = std::ceil(p * static_cast<double>(values.size()));
  const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
  return values[index];
}

}  // namespace Autoplay

int RunAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
  const auto wallStart = std::chrono::steady_clock::now();
  // There are no more jobs than levels, so 8 jobs for 3 levels become 3, and an empty list still
  // gets one job.
  const int jobs = std::clamp(options.jobs, 1, std::max(1, static_cast<int>(options.levels.size())));
  std::vector<std::string> shares;
  if (jobs == 1) {
    shares.push_back(PlayShare(options, 0, 1));
  } else {
    std::string error;
    auto results = Workers::Run(jobs, [&options, jobs](int k) { return PlayShare(options, k, jobs); }, error);
    if (!results) {
      err << "quorrel: the bot's workers failed: " << error << '\n';
      return 1;
    }
    shares = std::move(*results);
  }

  std::vector<json> levels(options.levels.size());
  for (const std::string& text : shares) {
    // Exceptions are off, so broken text yields a discarded value that fails the array check
    // below.
    const json share = json::parse(text, nullptr, false);
    if (!share.is_array()) {
      err << "quorrel: a bot worker returned no results\n";
      return 1;
    }
    // Workers may hold any mix of positions, so each entry goes into the slot its index names,
    // which restores the order of the list.
    for (const json& level : share) levels[level.at("index").get<size_t>()] = level;
  }

  int status = 0;
  long long frames = 0;
  double cpu = 0;
  json ends = {{"ended_twice", 0}, {"lose_after_win", 0}, {"negative_shots", 0}};
  json list = json::array();
  for (json& level : levels) {
    if (level.is_null()) continue;
    if (level.contains("load_error")) {
      err << "quorrel: cannot load the level: " << level["load_error"].get<std::string>() << '\n';
      // The failure sets the exit status but does not stop the loop; the levels that did load are
      // still summarised and written.
      status = 1;
      continue;
    }
    // The index served the merge only and is kept out of the report.
    level.erase("index");
    frames += level["frames"].get<long long>();
    cpu += level["cpu_seconds"].get<double>();
    if (level.contains("through_end"))
      for (auto& [name, count] : ends.items()) count = count.get<int>() + level["through_end"][name].get<int>();
    out << level["file"].get<std::string>() << ": " << (options.run.noShotLimit ? "cleared " : "won ")
        << (options.run.noShotLimit ? level["cleared"] : level["wins"]).get<int>() << "/" << level["runs"].get<int>()
        << ", shots median " << level["shots"]["median"].get<int>() << ", score median "
        << level["score"]["p50"].get<int>() << '\n';
    // Moved last, because the lines above still read the entry's fields.
    list.push_back(std::move(level));
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  json report = {{"skill", options.skillName},
                 {"aim_noise_degrees", options.run.skill.aimNoiseDegrees},
                 {"runs_per_level", options.runs},
                 {"shot_limit", !options.run.noShotLimit},
                 {"seed", options.seed},
                 {"jobs", jobs},
                 {"wall_seconds", std::round(wall * 10.0) / 10.0},
                 {"cpu_seconds", std::round(cpu * 10.0) / 10.0},
                 {"frames", frames},
                 {"frames_per_second", cpu > 0 ? std::round(static_cast<double>(frames) / cpu) : 0.0},
                 {"levels", std::move(list)}};
  if (options.run.throughEnd) report["through_end"] = ends;
  out << "bot: " << report["levels"].size() << " levels × " << options.runs << " runs in " << report["wall_seconds"]
      << " s (" << report["cpu_seconds"] << " s of CPU in " << jobs << " processes), " << frames << " frames, "
      << report["frames_per_second"] << " frames per CPU second\n";
  if (options.run.throughEnd)
    out << "bot: past the end: " << ends["ended_twice"] << " runs ended more than once, " << ends["lose_after_win"]
        << " showed a lose popup after a win, " << ends["negative_shots"] << " showed a negative shot count\n";
  if (!options.reportFile.empty()) {
    // Written aside and moved into place, so a failed write never leaves half a report.
    const std::string partial = options.reportFile + ".partial";
    {
      std::ofstream file(partial, std::ios::binary | std::ios::trunc);
      file << report.dump(1) << '\n';
      // Closing before the test flushes the buffer, so an error that appears only then, such as a
      // full disk, is caught as well.
      file.close();
      if (!file) {
        err << "quorrel: cannot write the report " << options.reportFile << '\n';
        std::remove(partial.c_str());
        return 1;
      }
    }
    if (std::rename(partial.c_str(), options.reportFile.c_str()) != 0) {
      err << "quorrel: cannot write the report " << options.reportFile << '\n';
      std::remove(partial.c_str());
      return 1;
    }
  }
  return status;
}

}  // namespace Quorrel
