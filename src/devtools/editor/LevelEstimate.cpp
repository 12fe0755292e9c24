/*
 * Measures an edited level by running the game's binary as child processes, one bot run each, and
 * turning their JSON reports into a win rate and a suggested budget. Start validates the request,
 * writes the level into a temporary folder and fills the worker slots; each Poll then runs Step,
 * which collects exited children, launches further runs and, once none are left, calls Finish.
 * Success and failure both stop everything and store a result in `ready`, which Poll hands over
 * once. The work advances only while the caller polls.
 */
#include "devtools/editor/LevelEstimate.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/LevelFormat.h"
#include "devtools/AutoPlayer.h"
#include "devtools/AutoplayReport.h"
#include "devtools/MeasuredBudget.h"
#include "platform/device/ChildProcess.h"
#include "platform/resources/Resources.h"
#include "services/GameConfiguration.h"

namespace Quorrel {

namespace fs = std::filesystem;
using Platform::ChildProcess;

namespace {

// More would only keep the editor waiting; the bot's reports never go near it.
constexpr int kMaxRuns = 10000;
constexpr int kMaxWorkers = 64;

// A file that cannot be opened gives an empty string, not an error: LastWords then has nothing to
// quote, and Collect sees a report that does not parse.
std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What a failed worker said last: its own "quorrel: …" line if it wrote one, else a sanitizer's
// summary, else its last line.
std::string LastWords(const fs::path& errorFile) {
  std::istringstream lines(ReadWhole(errorFile));
  std::string line, own, summary, last;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    last = line;
    // A later match overwrites an earlier one, so the last such line wins. Both prefixes are 9
    // characters long, hence substr(9).
    if (line.rfind("quorrel: ", 0) == 0) own = line.substr(9);
    if (line.rfind("SUMMARY: ", 0) == 0) summary = line.substr(9);
  }
  std::string said = !own.empty() ? own : !summary.empty() ? summary : last;
  if (said.size() > 300) said = said.substr(0, 300) + "…";
  return said;
}

// A fresh folder for one estimate's files; empty, with the reason, when none can be made.
fs::path MakeFolder(std::string& error) {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) {
    error = "no folder for temporary files: " + ec.message();
    return {};
  }
  // mkdtemp writes a unique suffix over the six X's in place, so the pattern must be a mutable
  // string and afterwards holds the folder's real name.
  std::string pattern = (base / "quorrel-estimate-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error = "cannot make a temporary folder in " + base.string() + ": " + std::strerror(errno);
    return {};
  }
  return pattern;
}

}  // namespace

struct LevelEstimate::Impl {
  // One child process and the files it writes. `run` counts from zero and picks the seed and file
  // names; messages show it plus one.
  struct Worker {
    int run = 0;
    ChildProcess process;
    fs::path report;
    fs::path errors;
  };

  EstimateRequest request;
  std::shared_ptr<LevelInfo> level;
  BubbleScores scores;
  fs::path binary;
  fs::path content;
  fs::path folder;
  fs::path levelFile;
  std::chrono::steady_clock::time_point started;

  bool running = false;
  // Also the number of runs launched so far, since Launch raises it only after a successful start.
  int nextRun = 0;
  int finished = 0;
  std::vector<Worker> workers;
  // Together with `uncleared`, the sample MeasuredBudget works from: cleared.size() + uncleared
  // equals played.
  std::vector<ClearedRun> cleared;
  int uncleared = 0;
  int wins = 0;
  int played = 0;               // runs played to their end (cleared or not)
  std::string firstBrokenOff;   // the first run the game broke off, for the error when all were
  std::optional<EstimateResult> ready;

  // Kills every worker and removes the folder with everything in it.
  void Stop() {
    // Workers go before the folder, as a live child could still be writing its report or log
    // there.
    workers.clear();  // each ChildProcess kills and reaps its child
    if (!folder.empty()) {
      // The error_code overload keeps a file-system error from throwing, which matters because the
      // destructor gets here through Cancel.
      std::error_code ec;
      fs::remove_all(folder, ec);
      folder.clear();
    }
    running = false;
  }

  // `level` is still null when the request is refused before its text parses; the budget is then
  // given as 0.
  EstimateResult Base() const {
    EstimateResult result;
    result.currentBudget = level ? level->NumBubbles : 0;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
  }

  // Ends the estimate but keeps the runs and wins counted so far. Stop clears `running`, so later
  // Polls no longer enter Step.
  void Fail(std::string why) {
    EstimateResult result = Base();
    result.error = std::move(why);
    result.runs = played;
    result.wins = wins;
    Stop();
    ready = std::move(result);
  }

  // Besides checking, this fills level, binary, content and scores, which Launch, Collect and
  // Finish rely on. The first failure ends it.
  bool Validate(std::string& error) {
    if (request.runs < 1 || request.runs > kMaxRuns) {
      error = "the estimate needs from 1 to " + std::to_string(kMaxRuns) + " runs, not " + std::to_string(request.runs);
      return false;
    }
    if (request.workers < 1 || request.workers > kMaxWorkers) {
      error = "the estimate needs from 1 to " + std::to_string(kMaxWorkers) + " workers, not " +
              std::to_string(request.workers);
      return false;
    }
    if (!BotSkill::Parse(request.skill)) {
      error = "the bot's skill \"" + request.skill + "\" is not good, average or degrees of aim noise from 0 to 45";
      return false;
    }
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(request.targetWinRate > 0.0 && request.targetWinRate <= 1.0)) {
      error = "the target win rate must be above 0% and at most 100%";
      return false;
    }
    LevelFormat::ParseOutcome parsed = LevelFormat::TryParseLevel(request.levelText, "the edited level");
    if (!parsed.level) {
      error = parsed.error;
      return false;
    }
    level = std::move(parsed.level);
    binary = request.gameBinary.empty() ? ChildProcess::ThisProgram() : request.gameBinary;
    if (binary.empty()) {
      error = "the game's own program cannot be found to run the bot";
      return false;
    }
    content = request.contentDir.empty() ? Platform::Resources::ContentRoot() : request.contentDir;
    const fs::path config = content / GameConfiguration::ContentFile;
    const std::optional<GameConfiguration> configuration = GameConfiguration::LoadFile(config);
    if (!configuration) {
      error = config.string() + ": the game configuration cannot be read, so the scores are unknown";
      return false;
    }
    scores = {configuration->DefaultBubbleScore, configuration->FallBubbleScore, configuration->ShootBubbleScore};
    return true;
  }

  // Starts the worker for run `nextRun`. Step and Start both answer a failure here by failing the
  // whole estimate, not by trying again.
  bool Launch(std::string& error) {
    const int run = nextRun;
    Worker worker;
    worker.run = run;
    worker.report = folder / ("run" + std::to_string(run) + ".json");
    worker.errors = folder / ("run" + std::to_string(run) + ".log");
    // Each worker plays one run on the seed the bot's report of the whole file gives that run,
    // so the estimate plays exactly the runs `--autoplay --runs N --seed S` plays.
    const uint64_t seed = ReportRunSeed(request.seed, LevelRef{false, 0, levelFile.string()}, run, 1, request.runs);
    ChildProcess::Options options;
    options.program = binary;
    // One run per worker, so Collect expects a single `played` entry. Without a shot limit the
    // report shows how many shots a clear really took, which lets other budgets be judged from the
    // same run.
    options.arguments = {"--headless", "--autoplay", "--no-shot-limit",
                         "--level-file", levelFile.string(),
                         "--runs", "1",
                         "--seed", std::to_string(seed),
                         "--skill", request.skill,
                         "--report", worker.report.string(),
                         "--content", content.string()};
    options.errorFile = worker.errors;
    if (!worker.process.Start(options, error)) {
      error = "the bot cannot start: " + error;
      return false;
    }
    ++nextRun;
    workers.push_back(std::move(worker));
    return true;
  }

  // Reads what a finished worker reported; false, with the reason, when it did not finish well.
  bool Collect(const Worker& worker, std::string& error) {
    const std::string name = "the bot's worker for run " + std::to_string(worker.run + 1);
    if (!worker.process.Succeeded()) {
      const std::string said = LastWords(worker.errors);
      error = name + " " + worker.process.Describe() + (said.empty() ? "" : ": " + said);
      return false;
    }
    // The `false` turns parse exceptions off: an empty or broken report becomes a discarded value,
    // which is not an object and so leaves `run` null.
    const nlohmann::json report = nlohmann::json::parse(ReadWhole(worker.report), nullptr, false);
    const nlohmann::json* run = nullptr;
    if (report.is_object() && report.contains("levels") && report["levels"].is_array() && !report["levels"].empty()) {
      const nlohmann::json& level = report["levels"][0];
      if (level.is_object() && level.contains("played") && level["played"].is_array() && level["played"].size() == 1)
        run = &level["played"][0];
    }
    if (!run || !run->is_object() || !(*run)["cleared"].is_boolean() || !(*run)["shots"].is_number_integer() ||
        !(*run)["score"].is_number_integer()) {
      error = name + " wrote no report of its run";
      return false;
    }
    // Counted before the broken-off check, so Progress still reaches 1 when some runs are broken
    // off.
    ++finished;
    // A run the game broke off says nothing about the level.
    if (run->contains("error")) {
      if (firstBrokenOff.empty()) firstBrokenOff = (*run)["error"].is_string() ? (*run)["error"].get<std::string>() : "";
      return true;
    }
    ++played;
    const ClearedRun measured{(*run)["shots"].get<int>(), (*run)["score"].get<int>()};
    // A clear reported with no shot fired is filed as uncleared, so each entry in `cleared` has at
    // least one shot.
    if (!(*run)["cleared"].get<bool>() || measured.shots < 1) {
      ++uncleared;
      return true;
    }
    cleared.push_back(measured);
    // The bot played without a limit, so a win is worked out afterwards from the run's shots and
    // score against the level's own budget and first star.
    if (WinsAt(measured, level->NumBubbles, level->Star1Score, scores)) ++wins;
    return true;
  }

  void Finish() {
    EstimateResult result = Base();
    result.runs = played;
    result.wins = wins;
    // Broken-off runs stay out of the divisor: of 40 runs with 2 broken off and 19 won, played is
    // 38 and the rate 19 / 38 = 0.5.
    result.winRate = played > 0 ? static_cast<double>(wins) / played : 0.0;
    const int minShots = level->Number >= 1 && level->Number <= 10 ? kTutorialMinShots : kMinShots;
    const std::optional<ShotBudget> budget =
        MeasuredBudget(cleared, uncleared, request.targetWinRate, minShots, ColourBubbleCount(*level), scores);
    if (played == 0) {
      result.error = "the game broke off every run of the bot" + (firstBrokenOff.empty() ? "" : ": " + firstBrokenOff);
    } else if (!budget) {
      result.error = "the bot never cleared this board in " + std::to_string(played) +
                     " runs, so no budget can be measured";
    } else {
      result.suggestedBudget = budget->numBubbles;
      result.suggestedStars = {budget->star1, budget->star2, budget->star3};
    }
    // No worker is left by now, so what remains for Stop is to delete the folder and clear
    // `running`.
    Stop();
    ready = std::move(result);
  }

  // With 10 runs and 4 workers, Start launches runs 0 to 3; if two have exited by the next pass,
  // they are collected and runs 4 and 5 take their slots.
  void Step() {
    std::string error;
    for (auto it = workers.begin(); it != workers.end();) {
      if (!it->process.Poll()) {
        ++it;
        continue;
      }
      // Fail empties `workers` and so invalidates `it`; the loop must be left at once.
      if (!Collect(*it, error)) return Fail(error);
      it = workers.erase(it);
    }
    while (nextRun < request.runs && static_cast<int>(workers.size()) < request.workers)
      if (!Launch(error)) return Fail(error);
    // Checked after the launches, so an empty list means each run asked for has been both started
    // and collected.
    if (workers.empty()) Finish();
  }
};

LevelEstimate::LevelEstimate() : impl_(std::make_unique<Impl>()) {}

LevelEstimate::~LevelEstimate() { Cancel(); }

bool LevelEstimate::Start(const EstimateRequest& request) {
  // Must come before the assignment below, which forgets the old folder's path and would leave
  // that folder on disk.
  Cancel();
  Impl& s = *impl_;
  s = Impl{};
  s.request = request;
  // Set before Validate so that a refused request also gets a true elapsed time from Base.
  s.started = std::chrono::steady_clock::now();
  std::string error;
  if (!s.Validate(error)) {
    s.Fail(error);
    return false;
  }
  s.folder = MakeFolder(error);
  if (s.folder.empty()) {
    s.Fail(error);
    return false;
  }
  s.levelFile = s.folder / "level.json";
  {
    // The inner scope closes the file before a worker reads it, and the checked flush catches a
    // failed write here.
    std::ofstream file(s.levelFile, std::ios::binary);
    file << request.levelText;
    if (!file.flush()) {
      s.Fail(s.levelFile.string() + ": cannot write the level for the bot");
      return false;
    }
  }
  s.running = true;
  while (s.nextRun < request.runs && static_cast<int>(s.workers.size()) < request.workers)
    if (!s.Launch(error)) {
      s.Fail(error);
      return false;
    }
  return true;
}

// Does not depend on `running`, so it also delivers the reason of a Start that failed.
std::optional<EstimateResult> LevelEstimate::Poll() {
  Impl& s = *impl_;
  if (s.running) s.Step();
  return std::exchange(s.ready, std::nullopt);
}

// Unlike Fail, this leaves no result: one still waiting to be polled is dropped.
void LevelEstimate::Cancel() {
  impl_->Stop();
  impl_->ready.reset();
}

bool LevelEstimate::Running() const { return impl_->running; }

float LevelEstimate::Progress() const {
  const Impl& s = *impl_;
  // A refused request may hold a run count of 0 or less, which must not become the divisor.
  if (s.request.runs <= 0) return 0.0f;
  return static_cast<float>(s.finished) / static_cast<float>(s.request.runs);
}

}  // namespace Quorrel
