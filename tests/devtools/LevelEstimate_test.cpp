// The editor's difficulty estimate as the editor drives it: the game's own program plays the
// runs in worker processes, the figures match the bot's report of the same file and seed, Poll
// returns while workers run, a cancel leaves no process and no file, and every failure comes
// back as a message.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/LevelFormat.h"
#include "devtools/MeasuredBudget.h"
#include "devtools/editor/LevelEstimate.h"
#include "platform/device/ChildProcess.h"

namespace Quorrel {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, with no error. The cancel test depends on
// this, because its list of process ids does not exist until a worker writes to it.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

fs::path Content() {
  const char* content = std::getenv("QUORREL_CONTENT");
  return content ? fs::path(content) : fs::path(QUORREL_DEFAULT_CONTENT);
}

class Estimate : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes that run side by side out of each other's
  // folders. The path is worked out before TMPDIR changes, so the folder sits in the original
  // temporary folder.
  Estimate() : dir_(fs::temp_directory_path() / ("quorrel_estimate_test_" + std::to_string(::getpid()))) {
    fs::create_directories(dir_ / "tmp");
    // The estimate's own files go here, so the test sees every one it leaves behind.
    oldTmp_ = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
  }
  ~Estimate() override {
    // An empty oldTmp_ stands for a variable that was not set. TMPDIR goes back before the folder
    // is deleted, or the next fixture would build its path inside a folder that is gone.
    if (oldTmp_.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", oldTmp_.c_str(), 1);
    fs::remove_all(dir_);
  }

  bool NoTemporaryFiles() const { return fs::is_empty(dir_ / "tmp"); }

  // A stand-in for the game's program: a shell script with `body`.
  fs::path FakeGame(const std::string& body) {
    // The counter gives each script its own name, since the failure cases create several before
    // the first one runs.
    const fs::path file = dir_ / ("fake" + std::to_string(++fakes_) + ".sh");
    // The unnamed stream closes at the end of this statement, so the script is fully written, and
    // no longer open for writing, before anything executes it.
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    chmod(file.c_str(), 0755);
    return file;
  }

  static EstimateRequest Request(std::string levelText) {
    EstimateRequest request;
    request.levelText = std::move(levelText);
    request.gameBinary = QUORREL_GAME_BINARY;
    request.contentDir = Content();
    return request;
  }

  // Polls as the editor does, once a frame, until the result comes.
  static EstimateResult Finish(LevelEstimate& estimate) {
    // 72,000 polls with 16 ms sleeps give up after a little over 19 minutes, so a stuck estimate
    // becomes a test failure instead of a hang.
    for (int frame = 0; frame < 20 * 60 * 60; ++frame) {
      if (std::optional<EstimateResult> result = estimate.Poll()) return *result;
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    ADD_FAILURE() << "the estimate never finished";
    return {};
  }

  fs::path dir_;

 private:
  std::string oldTmp_;
  int fakes_ = 0;
};

TEST_F(Estimate, AgreesWithTheBotsReportOfTheSameFileAndSeed) {
  const std::string text = ReadFile(Content() / "levels" / "22.json");
  const std::shared_ptr<LevelInfo> level = LevelFormat::TryParseLevel(text, "22").level;
  ASSERT_TRUE(level);

  EstimateRequest request = Request(text);
  // Six runs are shared among three workers here, while the report below comes from one process,
  // so equal figures show that splitting the work does not change the outcome.
  request.runs = 6;
  request.workers = 3;
  request.seed = 11;
  request.targetWinRate = 0.7;
  LevelEstimate estimate;
  ASSERT_TRUE(estimate.Start(request));
  const EstimateResult result = Finish(estimate);
  ASSERT_EQ(result.error, "");
  EXPECT_FALSE(estimate.Running());
  EXPECT_FLOAT_EQ(estimate.Progress(), 1.0f);
  EXPECT_TRUE(NoTemporaryFiles());

  // The bot's own report of the file, in one process.
  const fs::path file = dir_ / "level.json", report = dir_ / "report.json";
  std::ofstream(file, std::ios::binary) << text;
  Platform::ChildProcess bot;
  std::string error;
  // The run count and seed must repeat those of the request above, or the two sides would describe
  // different games.
  ASSERT_TRUE(bot.Start({QUORREL_GAME_BINARY,
                         {"--headless", "--autoplay", "--level-file", file.string(), "--runs", "6", "--seed", "11",
                          "--skill", "average", "--no-shot-limit", "--report", report.string(), "--content",
                          Content().string()},
                         {},
                         {}},
                        error))
      << error;
  bot.Wait();
  ASSERT_TRUE(bot.Succeeded()) << bot.Describe();
  const nlohmann::json played = nlohmann::json::parse(ReadFile(report))["levels"][0]["played"];
  ASSERT_EQ(played.size(), 6u);

  const BubbleScores scores{10, 20, 50};  // the shipped configuration
  std::vector<ClearedRun> cleared;
  int uncleared = 0, wins = 0;
  for (const nlohmann::json& run : played) {
    ASSERT_FALSE(run.contains("error")) << run.dump();
    // An uncleared run has no shot count to offer the budget, so it is only counted. It still
    // weighs on the win rate, which is divided by all six runs: four wins give 4 / 6.
    if (!run["cleared"].get<bool>()) {
      ++uncleared;
      continue;
    }
    cleared.push_back({run["shots"].get<int>(), run["score"].get<int>()});
    // Clearing the board is not enough to win: the run is judged against the level's current
    // budget and first star.
    wins += WinsAt(cleared.back(), level->NumBubbles, level->Star1Score, scores) ? 1 : 0;
  }
  const std::optional<ShotBudget> budget =
      MeasuredBudget(cleared, uncleared, 0.7, kMinShots, ColourBubbleCount(*level), scores);
  ASSERT_TRUE(budget);

  EXPECT_EQ(result.runs, 6);
  EXPECT_EQ(result.wins, wins);
  EXPECT_DOUBLE_EQ(result.winRate, wins / 6.0);
  EXPECT_EQ(result.currentBudget, level->NumBubbles);
  EXPECT_EQ(result.suggestedBudget, budget->numBubbles);
  EXPECT_EQ(result.suggestedStars, (std::array<int, 3>{budget->star1, budget->star2, budget->star3}));
  EXPECT_GT(result.seconds, 0.0);
}

TEST_F(Estimate, PollReturnsWhileWorkersRunAndCancellingLeavesNoProcessOrFile) {
  // Each worker script appends its id here and then uses exec, which keeps the shell's process id
  // for the sleep. The ids are therefore those of the processes that must be gone later.
  const fs::path pids = dir_ / "pids";
  // Workers that never finish on their own; each writes down its process id first.
  const fs::path sleeper = FakeGame("echo $$ >> '" + pids.string() + "'\nexec sleep 600");
  const std::string text = ReadFile(Content() / "levels" / "1.json");
  // Gives every id written since the file was last removed, whether or not that process still
  // lives, which is why the checks after the cancel can use it too.
  auto runningIds = [&] {
    std::vector<int> ids;
    std::istringstream lines(ReadFile(pids));
    for (int id; lines >> id;) ids.push_back(id);
    return ids;
  };

  for (const bool byDestructor : {false, true}) {
    SCOPED_TRACE(byDestructor ? "destroyed" : "cancelled");
    // Without this the second pass would find the first pass's two ids and stop waiting before its
    // own workers had started.
    fs::remove(pids);
    {
      // The inner block ends the estimate's life before the process checks, so the second pass
      // relies on the destructor alone.
      LevelEstimate estimate;
      EstimateRequest request = Request(text);
      request.gameBinary = sleeper;
      // With more runs than workers, exactly two ids show that no third worker starts while both
      // are busy.
      request.runs = 8;
      request.workers = 2;
      ASSERT_TRUE(estimate.Start(request));
      // Polled frame after frame while both workers sleep: no result, and no wait for one.
      for (int frame = 0; frame < 200 && runningIds().size() < 2; ++frame) {
        EXPECT_FALSE(estimate.Poll());
        EXPECT_TRUE(estimate.Running());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      EXPECT_FALSE(estimate.Poll());
      EXPECT_TRUE(estimate.Running());
      EXPECT_FLOAT_EQ(estimate.Progress(), 0.0f);
      ASSERT_EQ(runningIds().size(), 2u) << "two workers at a time";
      EXPECT_FALSE(NoTemporaryFiles());
      if (!byDestructor) {
        estimate.Cancel();
        EXPECT_FALSE(estimate.Running());
        EXPECT_FALSE(estimate.Poll()) << "a cancelled estimate has no result";
      }
    }
    for (const int id : runningIds()) {
      errno = 0;
      // Signal 0 delivers nothing and only asks whether the process exists. A child that has died
      // but was not waited for still counts as existing, so this also demands that workers are
      // reaped.
      EXPECT_EQ(kill(id, 0), -1) << "worker " << id << " is still there";
      EXPECT_EQ(errno, ESRCH);
    }
    EXPECT_TRUE(NoTemporaryFiles());
  }
}

TEST_F(Estimate, FailuresComeBackAsClearMessages) {
  const std::string good = ReadFile(Content() / "levels" / "1.json");
  struct Case {
    const char* name;
    std::string levelText;
    fs::path binary;
    // The value Start must return. Even when it is false, the reason is fetched through Poll like
    // any other result.
    bool starts;
    // Pieces of text that must all appear in the error, in any order.
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"a level that does not load", "{\"Number\": 1, \"Rows\": 3", QUORREL_GAME_BINARY, false, {"the edited level"}},
      {"no such program", good, dir_ / "no_such_game", false, {(dir_ / "no_such_game").string(), "cannot be run"}},
      {"a worker that fails", good, FakeGame("echo 'quorrel: cannot load the level: nonsense' >&2\nexit 1"), true,
       {"run 1", "exited with status 1", "cannot load the level: nonsense"}},
      {"a worker that crashes", good, FakeGame("kill -SEGV $$"), true, {"run 1", "signal 11"}},
      {"a worker that reports nothing", good, FakeGame("exit 0"), true, {"wrote no report"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelEstimate estimate;
    EstimateRequest request = Request(c.levelText);
    request.gameBinary = c.binary;
    request.runs = 4;
    // With a single worker the first run is the first to fail, so the messages can be expected to
    // name run 1.
    request.workers = 1;
    EXPECT_EQ(estimate.Start(request), c.starts);
    const EstimateResult result = Finish(estimate);
    for (const std::string& words : c.said) EXPECT_NE(result.error.find(words), std::string::npos) << result.error;
    EXPECT_FALSE(estimate.Running());
    EXPECT_FALSE(estimate.Poll()) << "the result comes once";
    EXPECT_TRUE(NoTemporaryFiles());
  }
}

}  // namespace
}  // namespace Quorrel
