#pragma once
// A board in play for the rules tests: the real pools, factory and bubble kinds, a GameLogic wired
// to recording stand-ins for the screen, scroller, launcher and score display, and a camera over
// the board (the colour bomb only picks bubbles on screen). Boards are written with level-file
// tokens, one string per row, and read back the same way:
//
//   LogicBoard board({
//       "c7 c7 c1",
//       "c7 . c1 s0",
//   });
//   board.ShootColor(ColorBubbleType::Red, 1, 1, 0, 1);  // rests at (1, 1), touched (0, 1)
//   board.Settle();
//   EXPECT_EQ(board.Picture(), Rows({". . c1", ". . c1 s0"}));
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/BubbleFactory.h"
#include "board/BubblePool.h"
#include "board/FxPool.h"
#include "board/GameLogic.h"
#include "board/Level.h"
#include "board/LevelInfo.h"
#include "platform/core/Component.h"
#include "platform/tween/Sequence.h"
#include "support/World.h"

namespace Quorrel::Testing {

// The screen: every call is written to `calls` by name ("Win", "Lose", "OutOfBubbles",
// "LevelCompleted", "SettingButton:0", "LockInput", …).
class RecordingScreen : public Platform::Component, public GameLogicScreen {
 public:
  std::vector<std::string> calls;
  int nudges = 0;
  float shakeSeconds = 0.35f;

  int Count(const std::string& call) const;
  void LockInput() override { calls.push_back("LockInput"); }
  void UnlockInput() override { calls.push_back("UnlockInput"); }
  void SetSettingButtonEnable(bool enable) override { calls.push_back(enable ? "SettingButton:1" : "SettingButton:0"); }
  void MoveNeighbours(Bubble&, int, float) override { ++nudges; }
  Platform::Sequence ShakeBubble(Bubble& bubble, Platform::Vector3, float) override;
  void OpenWinPopupAsync() override { calls.push_back("Win"); }
  void OpenLosePopupAsync() override { calls.push_back("Lose"); }
  void OpenOutOfBubblesPopupAsync() override { calls.push_back("OutOfBubbles"); }
  void OpenLevelCompletedAnimation() override { calls.push_back("LevelCompleted"); }
  void OnGameRestarted() override { calls.push_back("Restarted"); }
  void InitializeLevel() override { calls.push_back("InitializeLevel"); }
  void OnGameContinued() override { calls.push_back("Continued"); }
};

class RecordingScroll : public Platform::Component, public GameLogicScroll {
 public:
  int scrolls = 0;
  int scrollsToTop = 0;
  void PerformScroll() override { ++scrolls; }
  void PerformScrollToTop() override { ++scrollsToTop; }
};

// The launcher: a shot budget the test spends, and the end-of-level bonus done at once (each shot
// left bursts as a launcher bubble, then the level ends as the real launcher ends it).
class RecordingLauncher : public Platform::Component, public GameLogicLauncher {
 public:
  int32_t shotsLeft = 0;
  bool loaded = false;
  Platform::Ref<Quorrel::GameLogic> logic;
  Platform::Ref<Quorrel::BubblePool> pool;
  int gameEnded = 0;
  int endSequences = 0;
  int specialShotsDone = 0;
  int colourRefreshes = 0;
  std::optional<bool> continuedWithAd;

  int32_t NumBubblesLeft() const override { return shotsLeft; }
  bool HasBubblesLeftToShoot() const override { return loaded; }
  Platform::Vector3 LastShotDir() const override { return {0, 1, 0}; }
  Platform::Vector3 getEnergyPosition() const override { return {-2, -6, 0}; }
  void OnGameEnded() override { ++gameEnded; }
  void PlayEndOfGameSequence() override;
  void OnGameContinued(bool isAd) override { continuedWithAd = isAd; }
  void OnSpecialBubbleShot() override { ++specialShotsDone; }
  void changePriSecBubbleIfNeeded() override { ++colourRefreshes; }
};

class RecordingScoreDisplay : public Platform::Component, public GameLogicScoreDisplay {
 public:
  std::vector<int32_t> scores;
  void UpdateScore(int32_t score) override { scores.push_back(score); }
};

class LogicBoard {
 public:
  // Default scores: 10 per burst, 20 per fall, 30 per launcher bubble of the bonus.
  explicit LogicBoard(const std::vector<std::string>& rows, int32_t shots = 10);
  ~LogicBoard();
  LogicBoard(const LogicBoard&) = delete;
  LogicBoard& operator=(const LogicBoard&) = delete;

  // A data folder of its own (analytics land there off the phone), removed afterwards.
  std::filesystem::path dataFolder;
  World world;  // everything below lives in its scene
  Level level{0, 2};
  LevelInfo info;
  GameLogic::TilePositions positions;
  GameLogic* logic = nullptr;
  BubblePool* pool = nullptr;
  FxPool* fx = nullptr;
  BubbleFactory* factory = nullptr;
  Platform::ObjectPool* scoreTextPool = nullptr;
  RecordingScreen* screen = nullptr;
  RecordingScroll* scroll = nullptr;
  RecordingLauncher* launcher = nullptr;
  RecordingScoreDisplay* ui = nullptr;

  Bubble* At(int row, int column) const { return level.GetTile(row, column); }
  template <class T> T* As(int row, int column) const { return dynamic_cast<T*>(At(row, column)); }
  // A bubble from the pools for one token, in the slot (the extra row included).
  Bubble* Put(int row, int column, const std::string& token);
  Platform::Vector3 SlotPosition(int row, int column) const;

  // A colour shot that rests at slot (row, column) and touches the board bubble at (touchedRow,
  // touchedColumn), handed over as the flight code does: a board bubble of its colour at the rest
  // point, the launcher bubble back to its pool. Returns the board bubble.
  ColorBubble* ShootColor(ColorBubbleType type, int row, int column, int touchedRow, int touchedColumn);
  // The same through the top boundary, resting at `restPoint`.
  ColorBubble* ShootColorAtTop(ColorBubbleType type, Platform::Vector3 restPoint);
  // A non-colour shot of kind T (energy ball, rocket, bought booster): it becomes the board bubble
  // itself.
  template <class T> T& MakeShot(Platform::Vector3 at);
  void ShootSpecial(Bubble& shot, int row, int column, int touchedRow, int touchedColumn);

  // Steps game time so that every routine and tween of the shot runs out.
  void Settle(float seconds = 4.0f) { world.StepSeconds(seconds); }

  // The board as tokens, one string per row (extra row included when it holds a bubble).
  std::vector<std::string> Picture() const;
  // Labels of the floating score texts now shown, in pool order.
  std::vector<std::string> ScoreLabels() const;
  // The kinds of the "boosters_use" analytics events reported so far, in order.
  std::vector<int> BoosterUses() const;
};

template <class T>
T& LogicBoard::MakeShot(Platform::Vector3 at) {
  auto& object = Platform::GameObject::Create("shot");
  object.transform().SetPosition(at);
  auto& shot = object.AddComponent<T>();
  shot.GameLogic = logic;
  return shot;
}

// An expected board picture: the rows with their spacing normalised, so that a test may indent
// short rows to show the stagger.
std::vector<std::string> Rows(const std::vector<std::string>& rows);

}  // namespace Quorrel::Testing
