// The end-of-level decision, progress writes, the lifecycle of a level and the star fly-in.
#include <gtest/gtest.h>

#include <optional>

#include "board/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/store/PlayerPrefs.h"
#include "services/EventManager.h"
#include "services/Events.h"
#include "support/GameLogicFixture.h"

namespace Quorrel::Testing {
namespace {

using Platform::PlayerPrefs;

// Runs one table of boards through CheckGoals and compares the screen calls in order, so a win
// announced before the settings button is disabled would fail as surely as a missing call.
TEST(GameLogicGoals, TheEndOfLevelDecision) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int32_t shotsLeft;
    bool loaded;     // a primary bubble still in the launcher
    int32_t score;   // before the decision; the first star is at 30
    std::vector<std::string> calls;  // what the screen is asked to do
    bool won;
    bool lost;
    // Last in the struct so that rows can leave it out. The final row raises it to 100, which the
    // 30 points from one spare shot cannot reach.
    int32_t star1 = 30;
  };
  const std::vector<std::string> cleared = {". .", ". . ."};
  const std::vector<std::string> colouredLeft = {"c1 .", ". . ."};
  const std::vector<std::string> onlyStones = {"s0 .", ". s0 ."};
  const Case cases[] = {
      {"coloured left, shots left: play on", colouredLeft, 3, true, 0, {}, false, false},
      {"coloured left, last bubble still loaded: play on", colouredLeft, 0, true, 0, {}, false, false},
      {"coloured left, no shots: offer more", colouredLeft, 0, false, 0, {"SettingButton:0", "OutOfBubbles"}, false,
       false},
      {"cleared with the last shot, below the first star: lost", cleared, 0, false, 20, {"SettingButton:0", "Lose"},
       false, true},
      {"cleared with the last shot at the first star: won", cleared, 0, false, 30, {"SettingButton:0", "Win"}, true,
       false},
      {"stones never hold the level open", onlyStones, 0, false, 40, {"SettingButton:0", "Win"}, true, false},
      // Shots to spare: the launcher's bonus (30 a shot here) decides.
      {"shots to spare, bonus reaches the star: won", cleared, 1, true, 0,
       {"SettingButton:0", "LevelCompleted", "Win"}, true, false},
      {"shots to spare, still below the star after the bonus: lost", cleared, 1, true, 0,
       {"SettingButton:0", "LevelCompleted", "Lose"}, false, true, 100},
  };
  for (const Case& c : cases) {
    LogicBoard board(c.rows, c.shotsLeft);
    // Shots left and a loaded bubble are separate: with 0 shots left the player can still fire the
    // loaded one, so the offer of more waits until both are gone.
    board.launcher->loaded = c.loaded;
    board.info.Star1Score = c.star1;
    board.logic->GameState.Score = c.score;
    board.logic->CheckGoals();
    EXPECT_EQ(board.screen->calls, c.calls) << c.name;
    EXPECT_EQ(board.logic->GameWon, c.won) << c.name;
    EXPECT_EQ(board.logic->GameLost, c.lost) << c.name;
    // A losing row follows winning ones and still expects 0, so stored progress must not carry
    // over from one board to the next.
    EXPECT_EQ(PlayerPrefs::GetInt("next_level", 0), c.won ? 8 : 0) << c.name;
    EXPECT_EQ(board.launcher->gameEnded, c.won || c.lost ? 1 : 0) << c.name;
    // Once decided, a later check changes nothing.
    board.logic->CheckGoals();
    // Undecided rows are left out because checking them again may rightly repeat a call, such as
    // the offer of more shots.
    if (c.won || c.lost) {
      EXPECT_EQ(board.screen->calls, c.calls) << c.name;
    }
  }
}

TEST(GameLogicGoals, ClearingWithShotsToSpareDropsWhatIsLeft) {
  LogicBoard board({"s0 .", ". s1 ."}, 2);
  const Platform::Ref<Bubble> stone(board.At(0, 0));
  board.logic->CheckGoals();
  // The plain drop takes the objects out of the scene; the bonus then ends the level.
  EXPECT_EQ(board.launcher->endSequences, 1);
  // Two spare shots at 30 points make 60; the dropped stones add nothing.
  EXPECT_EQ(board.logic->GameState.Score, 2 * 30);
  EXPECT_TRUE(board.logic->GameWon);
  // The dropped object is destroyed by the time a step has run, so the Ref is read after it.
  board.world.Step();
  EXPECT_EQ(stone.Get(), nullptr);
}

TEST(GameLogicGoals, WinningWritesProgressOnce) {
  struct Case {
    const char* name;
    // Optional keeps "never stored" apart from a stored 0, which the third row depends on.
    std::optional<int32_t> nextLevel;  // stored before the win; absent when not set
    std::optional<int32_t> levelBox;
    int32_t number;
    int32_t expectedNext;
    int32_t expectedBox;
    // Empty means the key must not be written at all, while 0 means it is written as 0, as after a
    // replay.
    std::optional<int32_t> expectedUnlocked;
  };
  // A level is the frontier when its number equals the stored next_level. Level 7 against 7 moves
  // next_level to 8 and levelbox from 2 to 3; level 3 against 8 leaves both alone. With nothing
  // stored, level 1 gives 2 and 1.
  const Case cases[] = {
      {"the frontier level unlocks the next", 7, 2, 7, 8, 3, 1},
      {"a replay unlocks nothing", 8, 3, 3, 8, 3, 0},
      {"nothing stored: level 1 is the frontier", std::nullopt, std::nullopt, 1, 2, 1, 1},
      {"beyond 100000 nothing moves", 100001, 4, 100001, 100001, 4, std::nullopt},
  };
  for (const Case& c : cases) {
    LogicBoard board({". .", ". . ."}, 0);
    // Stored after the board is built and before EndGame, which compares the level's number with
    // it.
    if (c.nextLevel) PlayerPrefs::SetInt("next_level", *c.nextLevel);
    if (c.levelBox) PlayerPrefs::SetInt("levelbox", *c.levelBox);
    board.info.Number = c.number;
    // Called directly, so the win does not depend on the score or on CheckGoals.
    board.logic->EndGame(true);
    EXPECT_EQ(PlayerPrefs::GetInt("next_level", 0), c.expectedNext) << c.name;
    EXPECT_EQ(PlayerPrefs::GetInt("levelbox", 0), c.expectedBox) << c.name;
    EXPECT_EQ(PlayerPrefs::HasKey("unlocked_next_level"), c.expectedUnlocked.has_value()) << c.name;
    if (c.expectedUnlocked) {
      // The default of -1 cannot be mistaken for either expected value, 0 or 1.
      EXPECT_EQ(PlayerPrefs::GetInt("unlocked_next_level", -1), *c.expectedUnlocked) << c.name;
    }
    EXPECT_FALSE(board.logic->GameStarted) << c.name;
    EXPECT_EQ(board.screen->Count("Win"), 1) << c.name;
  }
}

TEST(GameLogicGoals, ADailyLevelScoresNothingAndAlwaysHasItsStar) {
  {
    // The shot completes a group of three reds, worth 30 points on an ordinary level. Here the
    // bursts still count toward the colour goal while the score stays 0 and the score display is
    // never updated.
    LogicBoard board({
        "c7 c7 c1 c1",
        " . c1 c1",
        "c2 c2 c2 c2",
    }, 0);
    board.logic->IsDailyLevel = true;
    board.ShootColor(ColorBubbleType::Red, 1, 0, 0, 0);
    board.Settle();
    EXPECT_EQ(board.logic->GameState.Score, 0);
    EXPECT_EQ(board.logic->GameState.ExplodedBubbles.at(ColorBubbleType::Red), 3);
    EXPECT_TRUE(board.ui->scores.empty());
    // True at a score of 0, which is what lets a daily level be won without points.
    EXPECT_TRUE(board.logic->CheckoutStar());
  }

  // Clearing the board with the last shot wins, and the progress is left alone.
  LogicBoard last({". .", ". . ."}, 0);
  // An ordinary level cleared with its last shot at a score of 0 would be lost for missing the
  // first star.
  last.logic->IsDailyLevel = true;
  last.logic->CheckGoals();
  EXPECT_TRUE(last.logic->GameWon);
  EXPECT_FALSE(PlayerPrefs::HasKey("next_level"));
  EXPECT_FALSE(PlayerPrefs::HasKey("levelbox"));
}

TEST(GameLogicGoals, RestartContinueAndAShotLostOffScreen) {
  LogicBoard board({"c1 .", ". . ."}, 0);
  board.logic->GameState.Score = 50;
  // Sets up a lost game by hand; the continue has to clear this flag and start play again.
  board.logic->GameLost = true;

  board.logic->ContinueGame(true);
  EXPECT_TRUE(board.logic->GameStarted);
  EXPECT_FALSE(board.logic->GameLost);
  EXPECT_EQ(board.launcher->continuedWithAd, std::optional<bool>(true));
  EXPECT_EQ(board.screen->Count("Continued"), 1);
  EXPECT_EQ(board.logic->GameState.Score, 50);  // a continue keeps the score

  // A shot that flew off the bottom with nothing left to shoot offers more shots.
  EventManager::RaiseEvent(GameEndEvent(GameEndType::Fly));
  EXPECT_EQ(board.screen->Count("OutOfBubbles"), 1);
  // With shots in hand, neither a shot lost off screen nor a normal end may make another offer.
  // Counts add up over the whole test, so the total staying at 1 proves both.
  board.launcher->shotsLeft = 2;
  EventManager::RaiseEvent(GameEndEvent(GameEndType::Fly));
  EventManager::RaiseEvent(GameEndEvent(GameEndType::Normal));
  EXPECT_EQ(board.screen->Count("OutOfBubbles"), 1);

  board.logic->RestartGame();
  EXPECT_EQ(board.screen->calls.back(), "InitializeLevel");
  EXPECT_EQ(board.scroll->scrollsToTop, 1);
  EXPECT_TRUE(board.logic->GameStarted);
  // RestartGame leaves the game started, whereas Reset clears the score and leaves it stopped
  // until something starts it.
  board.logic->Reset();
  EXPECT_EQ(board.logic->GameState.Score, 0);
  EXPECT_FALSE(board.logic->GameStarted);
}

TEST(GameLogicGoals, AReachedStarFliesToItsMark) {
  LogicBoard board({"c1 .", ". . ."});
  // Registered before the event so that the star can be built from it. The tail begins inactive,
  // so finding it active later shows that the flight switched it on.
  Platform::Templates::Register("Fx/Star", [](Platform::GameObject& root) {
    Platform::GameObject::Create("StarTail", &root.transform()).SetActive(false);
  });
  const Platform::Vector3 mark{3, 8, 0};
  EventManager::RaiseEvent(StarCollectedEvent(1, mark));
  Platform::ObjectPool* stars = board.pool->starPool.Get();
  // One child means that a single star was taken out for the event.
  ASSERT_EQ(stars->transform().childCount(), 1);
  Platform::GameObject& star = stars->transform().GetChild(0)->gameObject();
  EXPECT_TRUE(star.activeSelf());
  // The star starts well away from the mark at x = 3, so the final position check proves that it
  // travelled.
  EXPECT_FLOAT_EQ(star.transform().position().x, -0.5f);

  board.world.StepSeconds(1.2f);  // grown, spun, and on its way with its tail
  EXPECT_TRUE(star.transform().Find("StarTail")->gameObject().activeSelf());
  // 1.6 s in total, enough for the flight to end and the star to be handed back.
  board.world.StepSeconds(0.4f);
  EXPECT_FALSE(star.activeSelf());  // back in its pool
  // The position can still be read because the star is deactivated, not destroyed, and stays where
  // it landed.
  EXPECT_NEAR(star.transform().position().x, mark.x, 1e-3f);
  EXPECT_NEAR(star.transform().position().y, mark.y, 1e-3f);
}

}  // namespace
}  // namespace Quorrel::Testing
