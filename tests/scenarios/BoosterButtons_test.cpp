// The bought boosters from the level's booster buttons, headless through the real scene: each
// loads in front of the launcher, flies up and takes its share of a small board, and a press
// that can load nothing costs nothing.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "board/Bubble.h"
#include "board/Level.h"
#include "devtools/ShotsRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvent.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/InGameBoosterButton.h"
#include "screens/InGameBoostersWidget.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/PurchasableBoosterBubble.h"
#include "support/SceneFixture.h"

namespace Quorrel::Testing {
namespace {

using Platform::GameObject;
using Platform::PlayerPrefs;
using Slots = std::vector<std::pair<int, int>>;

// Both buttons unlocked. A shot straight up stops in row 2 under the red pair of row 1, which
// joins the red trio in the middle of row 0; blue and green around them.
std::string BoosterLevel(int shots) {
  return R"({"Number": 20, "Rows": 3, "Columns": 11, "NumBubbles": )" + std::to_string(shots) +
         R"(, "Star1Score": 10, "Star2Score": 20, "Star3Score": 30, "Tiles": [
    ["c1", "c1", "c1", "c1", "c7", "c7", "c7", "c1", "c1", "c1", "c1"],
    ["c3", "c3", "c3", "c3", "c7", "c7", "c3", "c3", "c3", "c3"],
    [".", ".", ".", ".", ".", ".", ".", ".", ".", ".", "."]],
    "AvailableColors": [1, 3, 7], "predefinedColors": [1, 1, 1, 1, 1], "Goals": []})";
}

class BoosterButtons : public SceneFixture {
 protected:
  GameScreen& Play(int shots) {
    GameScreen& screen = Load(Parse(BoosterLevel(shots)));
    EXPECT_TRUE(Shots::WaitUntilSettled(world.engine(), 20));
    world.StepSeconds(0.6f);  // the booster buttons fade in
    return screen;
  }

  // The rainbow has its own button; the other kinds go on the line bomb's, as a scene may set it.
  static InGameBoosterButton& ButtonFor(GameScreen& screen, PurchasableBoosterBubbleType type) {
    InGameBoosterButton& button =
        *screen.inGameBoostersWidget->buttons[type == PurchasableBoosterBubbleType::Rainbow ? 1 : 0];
    button.boosterBubbleType = type;
    return button;
  }

  // A finger's press and release on the button, then its delayed click.
  void Tap(const InGameBoosterButton& button) {
    Platform::Vector2 corners[4];
    Platform::CanvasUtils::GetScreenCorners(Platform::RectTransform::Of(button.gameObject()), corners);
    const Platform::Vector2 at = (corners[0] + corners[2]) * 0.5f;
    for (const auto kind : {Platform::PointerEvent::Kind::Down, Platform::PointerEvent::Kind::Up}) {
      world.engine().input().PushTouch(kind, at);
      world.Step();
    }
    world.StepSeconds(AnimatedButton::kClickDelay);
    world.Step();
  }
};

TEST_F(BoosterButtons, EachBoughtBoosterLoadsFliesAndTakesItsShareOfTheBoard) {
  struct Case {
    PurchasableBoosterBubbleType type;
    Slots cleared;
    Slots kept;
    int left;
  };
  const Slots rowOne = {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}};
  const Case cases[] = {
      // The bought bomb, as the energy ball and the rocket are sold: the slot's neighbours.
      {PurchasableBoosterBubbleType::Energy, {{1, 4}, {1, 5}}, {{0, 4}, {0, 5}, {1, 3}, {1, 6}}, 19},
      {PurchasableBoosterBubbleType::Rocket, {{1, 4}, {1, 5}}, {{0, 4}, {0, 5}, {1, 3}, {1, 6}}, 19},
      // The touched bubble's row.
      {PurchasableBoosterBubbleType::HorizontalBomb, rowOne, {{0, 0}, {0, 4}, {0, 10}}, 11},
      // The touched bubble's colour group, reaching into row 0.
      {PurchasableBoosterBubbleType::Rainbow, {{1, 4}, {1, 5}, {0, 4}, {0, 5}, {0, 6}}, {{0, 3}, {0, 7}, {1, 3}, {1, 6}},
       16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.type)));
    GameScreen& screen = Play(5);
    PlayerBubbles& launcher = *screen.PlayerBubbles;
    InGameBoosterButton& button = ButtonFor(screen, c.type);
    const std::string stockKey = PlayerBubbles::BoosterCountKey(c.type);
    PlayerPrefs::SetInt(stockKey, 2);

    Tap(button);
    ASSERT_TRUE(launcher.IsSpecialBubbleActive) << "the press loaded nothing";
    Platform::Ref<GameObject> loaded = launcher.currentBubble;
    const auto* booster = loaded ? loaded->GetComponent<PurchasableBoosterBubble>() : nullptr;
    ASSERT_NE(booster, nullptr);
    EXPECT_EQ(booster->Type, c.type);
    EXPECT_EQ(PlayerPrefs::GetInt(stockKey, -1), 1);
    EXPECT_EQ(button.amountText->text(), "1");
    EXPECT_TRUE(launcher.primaryBubble->activeSelf()) << "the queue stays in view behind it";

    ASSERT_TRUE(Shots::Fire(world.engine(), screen, 90));
    ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 20));
    // The launcher is given back as the booster's wave starts; the wave and the floating check
    // run on.
    world.StepSeconds(2);
    const Level& level = *screen.Level();
    for (const auto& [row, column] : c.cleared) EXPECT_EQ(level.GetTile(row, column), nullptr) << row << ", " << column;
    for (const auto& [row, column] : c.kept) EXPECT_NE(level.GetTile(row, column), nullptr) << row << ", " << column;
    EXPECT_EQ(level.GetTile(2, 5), nullptr) << "the booster leaves the board with its share";
    EXPECT_EQ(level.GetAllBubbleCount(), c.left);

    EXPECT_FALSE(loaded->activeSelf()) << "back in its pool";
    EXPECT_FALSE(launcher.IsSpecialBubbleActive);
    EXPECT_EQ(launcher.currentBubble, launcher.primaryBubble.Get());
    EXPECT_EQ(launcher.NumBubblesLeft(), 5) << "a booster shot keeps the budget";
    EXPECT_EQ(PlayerPrefs::GetInt(stockKey, -1), 1);
  }
}

TEST_F(BoosterButtons, APressWhileTheShotIsAwayLoadsNothingAndKeepsTheStock) {
  // With one shot the queue is empty behind the flying shot; with more, the refill is coming.
  for (const int shots : {1, 5}) {
    SCOPED_TRACE(shots);
    GameScreen& screen = Play(shots);
    PlayerBubbles& launcher = *screen.PlayerBubbles;
    InGameBoosterButton& lineBomb = ButtonFor(screen, PurchasableBoosterBubbleType::HorizontalBomb);
    const std::string stockKey = PlayerBubbles::BoosterCountKey(PurchasableBoosterBubbleType::HorizontalBomb);
    PlayerPrefs::SetInt(stockKey, 2);

    ASSERT_TRUE(Shots::Fire(world.engine(), screen, 90));
    Tap(lineBomb);
    EXPECT_FALSE(launcher.IsSpecialBubbleActive);
    EXPECT_EQ(PlayerPrefs::GetInt(stockKey, -1), 2);
    EXPECT_EQ(lineBomb.amountText->text(), "2");

    ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 20));
    EXPECT_EQ(Shots::StateOf(screen), shots == 1 ? Shots::State::OutOfShots : Shots::State::Playing);
    EXPECT_FALSE(launcher.IsSpecialBubbleActive);
    EXPECT_EQ(launcher.currentBubble, launcher.primaryBubble.Get());
  }
}

}  // namespace
}  // namespace Quorrel::Testing
