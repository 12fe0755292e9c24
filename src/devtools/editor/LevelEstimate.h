#pragma once
// LevelEstimate: how hard an edited level is, measured by the game's own bot in worker processes
// while the editor keeps drawing. Start it, call Poll once a frame, read the result when it is
// done. The budget and stars it suggests come from the same tuning levelgen applies to the
// built-in levels, so a designer's level is tuned like the shipped ones.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Quorrel {

struct EstimateRequest {
  std::string levelText;              // the level as the editor would save it
  int runs = 40;                      // bot runs in all
  int workers = 4;                    // worker processes
  std::string skill = "average";      // as --skill takes it
  double targetWinRate = 0.6;         // what the suggested budget aims for
  uint64_t seed = 1;
  std::filesystem::path gameBinary;   // the game's own executable (empty: this process's)
  std::filesystem::path contentDir;   // handed to the workers as --content
};

struct EstimateResult {
  std::string error;                  // empty when the estimate ran; otherwise why it did not
  int runs = 0;                       // runs played at the level's current budget
  int wins = 0;
  double winRate = 0.0;
  int currentBudget = 0;              // the level's shot budget as given
  int suggestedBudget = 0;            // levelgen's budget for targetWinRate
  std::array<int, 3> suggestedStars{};  // levelgen's star thresholds for that budget
  double seconds = 0.0;               // wall time the estimate took
};

class LevelEstimate {
 public:
  LevelEstimate();
  ~LevelEstimate();  // cancels a running estimate
  LevelEstimate(const LevelEstimate&) = delete;
  LevelEstimate& operator=(const LevelEstimate&) = delete;

  // False (with the reason in the next Poll's result) when it cannot start; a running estimate
  // is cancelled first.
  bool Start(const EstimateRequest& request);
  // Never blocks. Returns the result once, the call after the last worker is done.
  std::optional<EstimateResult> Poll();
  void Cancel();  // stops the workers and removes their files

  bool Running() const;
  float Progress() const;  // 0..1: runs finished out of runs asked

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Quorrel
