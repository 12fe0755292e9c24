// Whole in-level flows, headless, from the scene's start: the level-start popups, the opening pan,
// shots through the real input path, the end of the level, a restart in place, and scrolling.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "board/BoardAnchor.h"
#include "board/Bubble.h"
#include "board/GameLogic.h"
#include "board/GameplayConstants.h"
#include "board/Level.h"
#include "devtools/ShotsRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Engine.h"
#include "platform/ui/Text.h"
#include "screens/AlertPopup.h"
#include "screens/GameScroll.h"
#include "screens/GoalWidget.h"
#include "screens/LevelGoalsWidget.h"
#include "screens/LevelNewBubblePopup.h"
#include "screens/OutOfBubblesPopup.h"
#include "screens/Popup.h"
#include "screens/WinPopup.h"
#include "progression/LevelSceneBuilder.h"
#include "progression/LevelScreen.h"
#include "shooting/PlayerBubbles.h"
#include "support/SceneFixture.h"

namespace Quorrel::Testing {
namespace {

using Platform::GameObject;
using Platform::PlayerPrefs;

// A red pair on a full top row and red shots: one shot up the middle clears the board.
constexpr const char* kPairLevel = R"({"Number": 20, "Rows": 1, "Columns": 11, "NumBubbles": 5,
  "Star1Score": 10, "Star2Score": 20, "Star3Score": 30,
  "Tiles": [[".", ".", ".", ".", "c7", "c7", ".", ".", ".", ".", "."]],
  "AvailableColors": [7], "predefinedColors": [7, 7, 7, 7, 7], "Goals": [{"kind": "CollectBubbles", "Type": 7, "Amount": 2}]})";

// Blue bubbles and one red shot: the shot lands without a match and the level is out of shots.
constexpr const char* kOneShotLevel = R"({"Number": 20, "Rows": 1, "Columns": 11, "NumBubbles": 1,
  "Star1Score": 10, "Star2Score": 20, "Star3Score": 30,
  "Tiles": [["c1", "c1", ".", ".", ".", ".", ".", ".", ".", "c1", "c1"]],
  "AvailableColors": [7], "predefinedColors": [7], "Goals": []})";

std::string LevelWithNumber(const char* json, int number) {
  std::string text = json;
  const std::string from = R"("Number": 20)";
  text.replace(text.find(from), from.size(), R"("Number": )" + std::to_string(number));
  return text;
}

// A board of `rows` full-width rows of alternating colours (odd row count: every even row full).
std::string TallLevel(int rows) {
  std::string tiles;
  for (int r = 0; r < rows; ++r) {
    const int width = r % 2 == 0 ? 11 : 10;
    tiles += r ? ",[" : "[";
    for (int c = 0; c < width; ++c) tiles += std::string(c ? "," : "") + ((r + c) % 2 ? "\"c1\"" : "\"c3\"");
    tiles += "]";
  }
  return R"({"Number": 30, "Rows": )" + std::to_string(rows) +
         R"(, "Columns": 11, "NumBubbles": 20, "Star1Score": 10, "Star2Score": 20, "Star3Score": 30, "Tiles": [)" +
         tiles + R"(], "AvailableColors": [1, 3], "predefinedColors": [], "Goals": []})";
}

// The end-of-level popups, standing in for the win and lose popups: they record what the
// screen told them.
class RecordingEndPopup : public Popup, public EndGamePopupInfo {
 public:
  int32_t stars = -1;
  int32_t score = -1;
  void SetStars(int32_t s, int32_t) override { stars = s; }
  void SetScore(int32_t s) override { score = s; }
};

void RegisterEndPopups() {
  for (const char* path : {GameScreen::kWinPopup, GameScreen::kLosePopup})
    Platform::Templates::Register(path, [](GameObject& root) { root.AddComponent<RecordingEndPopup>(); });
}

std::string TopPopupName(const GameScreen& screen) {
  const auto& popups = screen.CurrentPopups();
  if (popups.empty() || !popups.back()) return "";
  return popups.back()->name();
}

class GameSceneScenario : public SceneFixture {
 protected:
  // Steps frame by frame until `pred`, returning the game time it took (or -1).
  template <class Pred>
  float TimeUntil(Pred pred, float maxSeconds = 15) {
    const float step = 1.0f / 60.0f;
    for (float t = 0; t <= maxSeconds; t += step) {
      if (pred()) return t;
      world.Step();
    }
    return -1;
  }

  // Steps until the player may shoot.
  void PlayUntilReady(GameScreen& screen) { ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 20)); }
};

TEST_F(GameSceneScenario, ThePairLevelIsWonFromTheStartWithTheBonus) {
  GameScreen& screen = Load(Parse(kPairLevel));
  RegisterEndPopups();  // over the real popups the scene registers

  PlayUntilReady(screen);
  EXPECT_EQ(screen.Level()->GetAllBubbleCount(), 2);

  ASSERT_TRUE(Shots::Fire(world.engine(), screen, 90));
  // The cleared board shows the banner while the four shots left turn into bonus points.
  EXPECT_GE(TimeUntil([&] { return static_cast<bool>(screen.levelCompletedAnimation); }), 0);
  const int32_t scoreBeforeBonus = screen.GameLogic->GameState.Score;
  ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 20));

  EXPECT_EQ(Shots::StateOf(screen), Shots::State::Won);
  EXPECT_EQ(screen.PlayerBubbles->NumBubblesLeft(), 0);
  const int32_t score = screen.GameLogic->GameState.Score;
  EXPECT_GT(score, scoreBeforeBonus);
  world.Step(2);
  ASSERT_EQ(TopPopupName(screen), "WinPopup");
  const auto* win = screen.CurrentPopups().back()->GetComponent<RecordingEndPopup>();
  EXPECT_EQ(win->stars, 3);
  EXPECT_EQ(win->score, score);
  EXPECT_EQ(PlayerPrefs::GetInt("level_stars_20", 0), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("level_score_20", 0), score);
  EXPECT_EQ(PlayerPrefs::GetInt("next_level", 0), 21);
  EXPECT_FALSE(screen.CanPlayerShoot());
  // The goal counter of the two reds ticked.
  const auto& goals = screen.LevelGoalsWidget->goalWidgets;
  ASSERT_EQ(goals.size(), 1u);
  const auto* reds = goals[0]->GetComponent<CollectBubblesGoalWidget>();
  ASSERT_NE(reds, nullptr);
  EXPECT_EQ(reds->remaining(), 0);
  EXPECT_TRUE(reds->tickShown());
}

TEST_F(GameSceneScenario, TheLastShotWithoutAMatchOpensTheOutOfBubblesRequestOnce) {
  GameScreen& screen = Load(Parse(kOneShotLevel));
  PlayUntilReady(screen);
  ASSERT_TRUE(Shots::Fire(world.engine(), screen, 90));
  ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 20));
  EXPECT_EQ(Shots::StateOf(screen), Shots::State::OutOfShots);
  EXPECT_TRUE(screen.outOfBubblesPopupRequested);
  EXPECT_FALSE(screen.CanPlayerShoot());
  EXPECT_FALSE(screen.SettingButtonEnable);

  // A second request while one is pending is dropped.
  screen.outOfBubblesPopupRequested = false;
  screen.OpenOutOfBubblesPopupAsync();
  world.StepSeconds(1);
  EXPECT_FALSE(screen.outOfBubblesPopupRequested);

  // Extra shots from the out-of-bubbles popup's advert: the level goes on.
  world.Step(2);
  ASSERT_TRUE(screen.HasOpenPopup());
  auto* offer = screen.CurrentPopups().back()->GetComponent<OutOfBubblesPopup>();
  ASSERT_NE(offer, nullptr) << "the out-of-bubbles popup is on top";
  offer->OnWatchAdButtonPressed();  // the desktop advert pays out at once
  world.StepSeconds(1);
  EXPECT_FALSE(screen.HasOpenPopup()) << TopPopupName(screen) << " still open";
  ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 20));
  EXPECT_EQ(Shots::StateOf(screen), Shots::State::Playing);
  EXPECT_GT(screen.PlayerBubbles->NumBubblesLeft(), 0);
}

TEST_F(GameSceneScenario, ARestartRebuildsTheBoardInPlaceWithoutTheStartPopups) {
  GameScreen& screen = Load(Parse(kOneShotLevel));
  PlayUntilReady(screen);
  const std::string fresh = Shots::Report(screen);
  ASSERT_TRUE(Shots::Fire(world.engine(), screen, 90));
  ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 20));
  ASSERT_NE(Shots::Report(screen), fresh);

  // The out-of-bubbles offer is put away (as the pause popup's restart does) before restarting.
  world.Step(2);
  while (screen.HasOpenPopup()) screen.CloseCurrentPopup();
  world.Step();
  screen.GameLogic->RestartGame();
  EXPECT_TRUE(screen.GameLogic->GameStarted);
  EXPECT_FALSE(screen.isOpenNoBubblesPopup);
  float shownPopup = -1;
  const float ready = TimeUntil([&] {
    if (screen.HasOpenPopup() && shownPopup < 0) shownPopup = 0;
    return Shots::Settled(screen);
  });
  EXPECT_GT(ready, 1.5f);  // the opening pan ran again
  EXPECT_LT(shownPopup, 0) << "no level-start popup on a restart";
  EXPECT_EQ(Shots::Report(screen), fresh);
  EXPECT_EQ(screen.GameLogic->GameState.Score, 0);

  // The boundary lines were made once.
  int topLines = 0, bottomLines = 0;
  for (GameObject* go : world.scene().RootObjects()) {
    topLines += go->name() == "TopLine";
    bottomLines += go->name() == "BottomLine";
  }
  EXPECT_EQ(topLines, 1);
  EXPECT_EQ(bottomLines, 1);
}

TEST_F(GameSceneScenario, TheStartPopupsComeInOrderWithTheirTimings) {
  struct Case {
    int level;
    bool introduced;
  };
  for (const Case c : {Case{16, true}, Case{17, false}}) {
    SCOPED_TRACE(c.level);
    World fresh;  // each level in a world of its own
    GameSceneOptions options;
    options.levelFile = Parse(LevelWithNumber(kPairLevel, c.level));
    RegisterGameScene(fresh.engine().scenes(), options);
    ASSERT_TRUE(fresh.engine().scenes().LoadSceneNow(kGameSceneName));
    GameScreen& screen = *FindGameScreen();

    // Each popup as it first reaches the top, the moment the stack last emptied, and the
    // moment input came back.
    std::vector<std::pair<float, std::string>> shown;
    float emptiedAt = -1, unlockedAt = -1;
    const float frame = 1.0f / 60.0f;
    for (float t = 0; t < 10 && unlockedAt < 0; t += frame) {
      const std::string now = TopPopupName(screen);
      if (!now.empty() && (shown.empty() || shown.back().second != now)) {
        shown.emplace_back(t, now);
        emptiedAt = -1;
        if (now == "LevelNewBubblePopup") {
          const auto* popup = screen.CurrentPopups().back()->GetComponent<LevelNewBubblePopup>();
          EXPECT_EQ(popup->levelIndex, c.level);
        }
      }
      if (now.empty() && !shown.empty() && emptiedAt < 0) emptiedAt = t;
      if (!screen.IsInputLocked()) unlockedAt = t;
      fresh.Step();
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].second, "LevelGoalsPopup");
    EXPECT_NEAR(shown[0].first, 0.5f, 0.05f);
    if (c.introduced) {
      ASSERT_EQ(shown.size(), 2u);
      EXPECT_EQ(shown[1].second, "LevelNewBubblePopup");
      EXPECT_NEAR(shown[1].first, 2.0f, 0.1f);
      EXPECT_NEAR(emptiedAt, 4.5f, 0.1f);
      // Closing starts the pan: 0.2 s, then 1.5 s of movement.
      EXPECT_NEAR(unlockedAt, 6.2f, 0.1f);
    } else {
      // Opened and closed at once: on the stack for the frame before it starts, no longer.
      ASSERT_EQ(shown.size(), 2u);
      EXPECT_LT(emptiedAt - shown[1].first, 0.05f);
      EXPECT_NEAR(emptiedAt, 2.0f, 0.1f);
      EXPECT_NEAR(unlockedAt, 3.7f, 0.1f);
    }
    EXPECT_TRUE(Shots::WaitUntilSettled(fresh.engine(), 5));
  }
}

class ScrollScenario : public GameSceneScenario {
 protected:
  // Takes the bubbles of the lowest occupied row off the board, as a burst would.
  static void ClearLowestRow(Quorrel::Level& level) {
    const int row = level.GetGround();
    for (int c = 0; c < level.RowWidth(row); ++c) {
      if (Bubble* b = level.GetTile(row, c)) {
        level.ClearTile(row, c);
        Platform::DestroyImmediate(&b->gameObject());
      }
    }
  }

  // Every bubble stands on its slot of the shared table.
  static void ExpectBubblesOnTheTable(const GameScreen& screen) {
    const Quorrel::Level& level = *screen.Level();
    for (int r = 0; r < level.Rows; ++r) {
      for (int c = 0; c < level.RowWidth(r); ++c) {
        const Bubble* b = level.GetTile(r, c);
        if (!b) continue;
        ASSERT_NEAR(b->transform().position().y, screen.tilePositions[size_t(r)][size_t(c)].y, 1e-3f) << r << "," << c;
      }
    }
  }
};

TEST_F(ScrollScenario, ATallBoardPansUpThenFollowsItsLowestRowUntilItPins) {
  GameScreen& screen = Load(Parse(TallLevel(15)));
  PlayUntilReady(screen);
  Quorrel::GameScroll& scroll = *screen.GameScroll;
  const float pitch = screen.tileHeight * GameplayConstants::TileHeightMultiplier;
  // After the pan the last defined row sits one pitch above the bottom anchor.
  EXPECT_NEAR(screen.tilePositions[14][0].y, scroll.bottomPivotPos.y + pitch, 1e-3f);
  EXPECT_NEAR(screen.tilePositions[0][0].y, scroll.bottomPivotPos.y + 15 * pitch, 1e-3f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(BoardAnchor::ScrolledHeightKey, 1), 0);
  ExpectBubblesOnTheTable(screen);
  ASSERT_GT(screen.tilePositions[0][0].y, scroll.topPivotPos.y + pitch);

  // Each cleared lowest row brings the board one pitch down, until row 0 would pass the anchor.
  float scrolled = 0;
  while (screen.tilePositions[0][0].y - pitch > scroll.topPivotPos.y) {
    const float before = screen.tilePositions[0][0].y;
    ClearLowestRow(*screen.level);
    scroll.PerformScroll();
    EXPECT_FALSE(screen.CanPlayerShoot());
    world.StepSeconds(0.7f);
    scrolled -= pitch;
    EXPECT_NEAR(screen.tilePositions[0][0].y, before - pitch, 1e-3f);
    EXPECT_NEAR(PlayerPrefs::GetFloat(BoardAnchor::ScrolledHeightKey, 0), scrolled, 1e-3f);
    EXPECT_FALSE(scroll.ScrollLock);
    EXPECT_FALSE(screen.IsInputLocked());
    ExpectBubblesOnTheTable(screen);
  }

  // The next one pins the board: row 0 exactly on the anchor, the top line 0.6 above it. Input
  // comes back once, when the bubbles have snapped to their slots, so a shot fired then keeps
  // its lock until it is resolved.
  ClearLowestRow(*screen.level);
  scroll.PerformScroll();
  ASSERT_TRUE(world.StepUntil([&] { return !screen.IsInputLocked(); }, 1));
  ExpectBubblesOnTheTable(screen);
  screen.LockInput();
  world.StepSeconds(0.3f);
  EXPECT_TRUE(screen.IsInputLocked()) << "the snap gave back a lock it did not take";
  screen.UnlockInput();
  EXPECT_TRUE(scroll.ScrollLock);
  EXPECT_NEAR(screen.tilePositions[0][0].y, scroll.topPivotPos.y, 1e-3f);
  EXPECT_NEAR(screen.topLine->transform().position().y, scroll.topPivotPos.y + 0.6f * screen.tileHeight, 1e-3f);
  EXPECT_FALSE(screen.IsInputLocked());
  ExpectBubblesOnTheTable(screen);
}

TEST_F(ScrollScenario, AShotThatLeavesTheLowestRowAloneDoesNotMoveTheBoard) {
  GameScreen& screen = Load(Parse(TallLevel(15)));
  PlayUntilReady(screen);
  const float top = screen.tilePositions[0][0].y;
  screen.GameScroll->PerformScroll();
  world.StepSeconds(0.45f);
  EXPECT_TRUE(screen.IsInputLocked());
  world.StepSeconds(0.1f);
  EXPECT_FALSE(screen.IsInputLocked());
  EXPECT_FLOAT_EQ(screen.tilePositions[0][0].y, top);
}

// A content folder of the shipped configuration and the first `good` shipped levels, where the
// test spoils what it needs; the scene reads it in place of the shipped content.
class UnloadableLevel : public SceneFixture {
 protected:
  static constexpr int kGood = 6;

  // A folder of its own per process: ctest runs the cases side by side.
  UnloadableLevel()
      : root(std::filesystem::temp_directory_path() / ("quorrel_unloadable_levels_" + std::to_string(::getpid()))) {
    namespace fs = std::filesystem;
    fs::remove_all(root);
    fs::create_directories(root / "levels");
    const fs::path shipped = Platform::Resources::ContentRoot();
    fs::copy(shipped / "config", root / "config", fs::copy_options::recursive);
    for (int n = 1; n <= kGood; ++n) fs::copy(shipped / "levels" / Name(n), root / "levels" / Name(n));
    std::ofstream(root / "levels" / Name(kGood + 1)) << R"({"Number": 7, "Rows": "many"})";
    previous = Platform::Resources::ContentRoot();
    Platform::Resources::SetContentRoot(root);
  }
  ~UnloadableLevel() override {
    Platform::Resources::SetContentRoot(previous);
    std::filesystem::remove_all(root);
  }
  static std::string Name(int n) { return std::to_string(n) + ".json"; }
  static std::string AlertText(const GameScreen& screen) {
    const auto& popups = screen.CurrentPopups();
    const auto* alert = popups.empty() || !popups.back() ? nullptr : popups.back()->GetComponent<AlertPopup>();
    return alert && alert->textLabel ? alert->textLabel->text() : "<no alert>";
  }

  // The scene's alert closed as the player closes it, then the wait for what follows.
  void CloseTheAlert(GameScreen& screen) {
    ASSERT_EQ(TopPopupName(screen), "AlertPopup");
    screen.CloseCurrentPopup();
    world.StepSeconds(1.5f);
  }

  std::filesystem::path root;
  std::filesystem::path previous;
};

TEST_F(UnloadableLevel, TheAlertLeadsToTheMapAndTheStoredLevelFallsBackToOneThatLoads) {
  struct Case {
    int stored;
    const char* why;
  };
  for (const Case c : {Case{kGood + 1, "its file is malformed"}, Case{kGood + 3, "its file and the one below are missing"},
                       Case{2000000000, "past the loop, whose definitions are partly missing"}}) {
    SCOPED_TRACE(c.why);
    PlayerPrefs::SetInt(GameScreen::kLastSelectedLevelKey, c.stored);
    GameScreen& screen = Load(nullptr);
    RegisterLevelScene(world.engine().scenes());
    world.StepSeconds(0.2f);
    EXPECT_FALSE(screen.HasLevel());
    EXPECT_NE(AlertText(screen).find("could not be loaded"), std::string::npos) << AlertText(screen);
    EXPECT_EQ(PlayerPrefs::GetInt(GameScreen::kLastSelectedLevelKey, 0), kGood) << "a new launch must not fail again";
    world.StepSeconds(3);
    EXPECT_EQ(TopPopupName(screen), "AlertPopup") << "no level-start popup without a board";
    EXPECT_FALSE(screen.CanPlayerShoot());

    CloseTheAlert(screen);
    EXPECT_EQ(world.scene().name(), kLevelSceneName) << "the way on is the map";
    EXPECT_NE(GameObject::Find(LevelScreen::kObjectName), nullptr);

    // Played again (the map's play, a new launch), the stored level is one that loads.
    GameScreen* next = &Load(nullptr);
    world.Step();
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->HasLevel()) << next->loadError;
    EXPECT_EQ(next->levelInfo.Number, kGood);
    ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 20));
    EXPECT_TRUE(next->CanPlayerShoot());
    next->OnPauseButtonPressed();
    world.StepSeconds(0.5f);
    EXPECT_EQ(TopPopupName(*next), "PausePopup") << "the pause button works again";
  }
}

// The top bar names the level that failed, whether the scene is fresh or the last level's board
// was on it (next on the win popup restarts the scene in place, and the old board is freed).
TEST_F(UnloadableLevel, TheTopBarNamesTheLevelThatFailedToLoad) {
  {
    SCOPED_TRACE("a fresh scene, the stored level missing");
    PlayerPrefs::SetInt(GameScreen::kLastSelectedLevelKey, kGood + 3);
    GameScreen& screen = Load(nullptr);
    world.StepSeconds(0.2f);
    ASSERT_EQ(TopPopupName(screen), "AlertPopup");
    EXPECT_EQ(screen.LevelNum->text(), std::to_string(kGood + 3));
  }
  SCOPED_TRACE("next on the win popup of the level below a malformed one");
  PlayerPrefs::SetInt(GameScreen::kLastSelectedLevelKey, kGood);
  GameScreen& screen = Load(nullptr);
  ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 20));
  ASSERT_EQ(screen.LevelNum->text(), std::to_string(kGood));
  screen.OpenWinPopup();
  world.StepSeconds(1);
  auto* win = screen.CurrentPopups().back()->GetComponent<WinPopup>();
  ASSERT_NE(win, nullptr);
  win->OnNextButtonPressed();
  world.StepSeconds(1);
  EXPECT_FALSE(screen.HasLevel());
  ASSERT_EQ(TopPopupName(screen), "AlertPopup");
  EXPECT_NE(AlertText(screen).find("Level " + std::to_string(kGood + 1)), std::string::npos) << AlertText(screen);
  EXPECT_EQ(screen.LevelNum->text(), std::to_string(kGood + 1)) << "the top bar still shows the level before";
  // The board of the level before is gone: nothing may act on it while the alert is up.
  RegisterLevelScene(world.engine().scenes());
  world.StepSeconds(3);
  EXPECT_FALSE(screen.CanPlayerShoot());
  CloseTheAlert(screen);
  EXPECT_EQ(world.scene().name(), kLevelSceneName) << "the way on is the map";
}

TEST_F(UnloadableLevel, ANegativeStoredLevelPlaysLevelOneWithoutAnAlert) {
  PlayerPrefs::SetInt(GameScreen::kLastSelectedLevelKey, -5);
  GameScreen& screen = Load(nullptr);
  world.Step();
  ASSERT_TRUE(screen.HasLevel()) << screen.loadError;
  EXPECT_EQ(screen.levelInfo.Number, 1);
  EXPECT_EQ(PlayerPrefs::GetInt(GameScreen::kLastSelectedLevelKey, 0), 1);
  world.StepSeconds(0.7f);
  EXPECT_NE(TopPopupName(screen), "AlertPopup");
}

TEST_F(UnloadableLevel, WhenNoLevelLoadsClosingTheAlertEndsTheGame) {
  for (int n = 1; n <= kGood; ++n) std::filesystem::remove(root / "levels" / Name(n));
  PlayerPrefs::SetInt(GameScreen::kLastSelectedLevelKey, kGood + 1);
  GameScreen& screen = Load(nullptr);
  world.StepSeconds(0.2f);
  EXPECT_NE(AlertText(screen).find("No level can be loaded"), std::string::npos) << AlertText(screen);
  EXPECT_FALSE(world.engine().quitRequested());
  CloseTheAlert(screen);
  EXPECT_TRUE(world.engine().quitRequested()) << "rather than a dead screen";
}

}  // namespace
}  // namespace Quorrel::Testing
