// The launcher queue: the shot budget, the last shot, special shots, continuing, the bonus, and
// the routing of taps on the launcher.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/BubbleFactory.h"
#include "board/GameLogic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/PolygonUtils.h"
#include "shooting/ShootColorBubble.h"
#include "shooting/SwapBubble.h"
#include "shooting/Shooter.h"
#include "support/ShootingFixtures.h"
#include "support/ShootingHarness.h"

namespace Quorrel::Testing {
namespace {

using Platform::GameObject;
using Platform::Vector2;
using Platform::Vector3;

// The text the player sees, so a test that compares it with NumBubblesLeft catches a counter that
// changed without its label being redrawn.
std::string Label(ShootingHarness& h) { return h.launcher().numBubblesText->text(); }

// A MixedBoard copy with only the budget changed, so tests with different budgets still play on
// the same bubbles.
LevelSketch WithShots(int shots) {
  LevelSketch sketch = MixedBoard();
  sketch.shots = shots;
  return sketch;
}

TEST(LauncherQueue, ABudgetOfOneShowsTwoBubblesAndNoRefillAfterTheShot) {
  ShootingHarness h(MakeLevel(WithShots(1)));
  PlayerBubbles& queue = h.launcher();
  ASSERT_TRUE(queue.primaryBubble && queue.secondaryBubble);
  // Even with one shot left to fire, the opening fill puts two separate objects in the slots. The
  // next test shows the other case: once firing has brought the budget down to one, a single
  // object fills both.
  EXPECT_NE(queue.primaryBubble, queue.secondaryBubble.Get());
  EXPECT_EQ(Label(h), "1");
  // Kept from before the shot, so the later check proves that this very object stayed in the slot,
  // not a new bubble of the same look.
  GameObject* secondary = queue.secondaryBubble.Get();

  ASSERT_TRUE(h.Fire(h.AimPointAtAngle(90)).fired);
  // The checks below are about things that must not happen. They mean something only after enough
  // time for a refill to have run.
  h.world().StepSeconds(1);
  EXPECT_EQ(Label(h), "0");
  EXPECT_FALSE(queue.primaryBubble);
  EXPECT_FALSE(queue.currentBubble);
  EXPECT_EQ(queue.secondaryBubble.Get(), secondary);
  EXPECT_EQ(Vector2(secondary->transform().position()), Vector2(queue.SecondarySlot())) << "it never moved up";
  EXPECT_EQ(h.screen().outOfBubblesPopups, 1);
}

TEST(LauncherQueue, TheLastShotLeavesTheSecondarySlotEmptyAndRefusesSwapAndOrbs) {
  ShootingHarness h(MakeLevel(WithShots(2)));
  PlayerBubbles& queue = h.launcher();
  ASSERT_TRUE(h.Fire(h.AimPointAtAngle(90)).fired);
  ASSERT_EQ(queue.NumBubblesLeft(), 1);
  EXPECT_EQ(queue.primaryBubble, queue.secondaryBubble.Get()) << "one object fills both slots";
  EXPECT_TRUE(queue.spawningNextBubbles);

  GameObject* primary = queue.primaryBubble.Get();
  // With the same object in both slots there is nothing to exchange, so the call must not even
  // start a swap.
  queue.SwapBubbles();
  EXPECT_FALSE(queue.swappingBubbles);
  queue.CreateEnergyBubble();
  queue.CreateRocketBubble();
  // Lets half a second pass, so a load that starts late would also be caught by the checks below.
  h.world().StepSeconds(0.5f);
  EXPECT_EQ(queue.primaryBubble.Get(), primary);
  EXPECT_FALSE(queue.IsSpecialBubbleActive);
  // A refused orb call may not take a unit. The literal 3 has to match the stock that a harness
  // built without options starts with.
  EXPECT_EQ(queue.energyCount, 3);
  EXPECT_EQ(queue.roketCount, 3);
}

TEST(LauncherQueue, ASpecialShotKeepsTheBudget) {
  ShootingHarness h(MakeLevel(MixedBoard()));
  PlayerBubbles& queue = h.launcher();
  // Both counters are noted, because a special shot must leave each alone. Checking only the shots
  // left would miss one that is still booked as used.
  const int left = queue.NumBubblesLeft();
  const int used = queue.NumBubblesUseCount();
  queue.CreateEnergyBubble();
  ASSERT_TRUE(queue.IsSpecialBubbleActive);
  h.world().StepSeconds(0.6f);  // the entry arc into the launcher slot

  const auto shot = h.Fire(h.AimPointAtAngle(90));
  ASSERT_TRUE(shot.fired);
  ASSERT_TRUE(shot.landed);
  EXPECT_EQ(queue.NumBubblesLeft(), left);
  EXPECT_EQ(queue.NumBubblesUseCount(), used);
  EXPECT_FALSE(queue.IsSpecialBubbleActive) << "the rules reported the energy ball done";
  EXPECT_EQ(queue.currentBubble, queue.primaryBubble.Get());
}

TEST(LauncherQueue, ContinuingSetsTheConfiguredShotsRatherThanAdding) {
  ShootingHarness h(MakeLevel(MixedBoard()));
  const GameConfiguration& config = h.launcher().GameConfig;
  // If the two amounts were equal, a launcher that mixed up the ad and the paid case would pass
  // unnoticed.
  ASSERT_NE(config.ADExtraBubbles, config.NumExtraBubbles);
  for (const bool isAd : {true, false}) {
    // Starting from 7 tells setting from adding: adding would give 7 plus the configured amount,
    // which the equality below rejects. The used count is read after this call, so only the effect
    // of continuing is measured.
    h.launcher().SetNumBubblesLeft(7);
    const int used = h.launcher().NumBubblesUseCount();
    h.launcher().OnGameContinued(isAd);
    EXPECT_EQ(h.launcher().NumBubblesLeft(), isAd ? config.ADExtraBubbles : config.NumExtraBubbles);
    EXPECT_EQ(Label(h), std::to_string(h.launcher().NumBubblesLeft()));
    EXPECT_EQ(h.launcher().NumBubblesUseCount(), used);
    EXPECT_TRUE(h.WaitUntilReady()) << "the launcher fills again";
  }
}

TEST(LauncherBonus, BurstIntervalsSpreadTheBonusOverAboutTwoOneOrHalfASecond) {
  struct Case {
    int shots;
    float interval;
  };
  // Interval times shots gives the total: 25 x 0.08 = 2 s above twenty shots, 20 x 0.05 = 1 s from
  // eleven to twenty, and 10 x 0.05 = 0.5 s up to ten. The pairs 21/20 and 11/10 pin both limits,
  // so moving either by one shot fails here.
  for (const Case c : {Case{25, 0.08f}, Case{21, 2.0f / 21}, Case{20, 0.05f}, Case{15, 1.0f / 15}, Case{11, 1.0f / 11},
                       Case{10, 0.05f}, Case{5, 0.1f}, Case{1, 0.5f}})
    EXPECT_FLOAT_EQ(PlayerBubbles::EndGameBurstInterval(c.shots), c.interval) << c.shots << " shots";
}

TEST(LauncherBonus, EveryShotLeftBurstsOnceAndTheLastEndsTheLevel) {
  ShootingHarness h(MakeLevel(WithShots(5)));
  PlayerBubbles& queue = h.launcher();
  const float start = Platform::Time::time();
  queue.PlayEndOfGameSequence();
  // The 5 s limit turns a sequence that never finishes into a failed test instead of an endless
  // loop.
  ASSERT_TRUE(h.world().StepUntil([&] { return !queue.isPlayingEndGameSequence; }, 5));
  // 1 s before the first burst, then five bursts 0.1 s apart.
  EXPECT_NEAR(Platform::Time::time() - start, 1.5f, 0.1f);
  // The bonus books each unfired shot as used, so the five move from one counter to the other and
  // the label ends at 0.
  EXPECT_EQ(queue.NumBubblesUseCount(), 5);
  EXPECT_EQ(queue.NumBubblesLeft(), 0);
  EXPECT_EQ(Label(h), "0");
  EXPECT_EQ(h.screen().levelCompletedClosed, 1);
  EXPECT_TRUE(h.logic().GameWon) << "the first star needs no score here";
}

TEST(LauncherQueue, AColourRefreshReplacesQueuedBubblesWhoseColourLeftTheBoard) {
  // Each turn builds its own harness, so the second starts with a fresh queue and factory.
  for (const bool predefinedLeft : {false, true}) {
    ShootingHarness h(MakeLevel(MixedBoard()));
    PlayerBubbles& queue = h.launcher();
    BubbleFactory& factory = h.factory();
    GameObject* primary = queue.primaryBubble.Get();
    GameObject* secondary = queue.secondaryBubble.Get();
    // The colours are forced, so the result does not hang on what was dealt. Red and purple are
    // both missing from the blue-only list set below, which makes each slot due for replacement.
    primary->GetComponent<ShootColorBubble>()->SetType(ColorBubbleType::Red);
    secondary->GetComponent<ShootColorBubble>()->SetType(ColorBubbleType::Purple);
    // Only blue is left in sight; the level's fixed sequence is spent unless it is not.
    factory.ColorBubbleTypes = {ColorBubbleType::Blue};
    // Index 0 leaves the whole fixed sequence to be dealt, which shields the queue from the
    // refresh. One past its size means that it is used up, and the refresh may replace bubbles.
    factory.predefinedIndex = predefinedLeft ? 0 : static_cast<int32_t>(h.levelInfo().predefinedColors.size()) + 1;
    queue.changePriSecBubbleIfNeeded();
    if (predefinedLeft) {
      EXPECT_EQ(queue.primaryBubble.Get(), primary) << "the fixed sequence is dealt as authored";
      EXPECT_EQ(queue.secondaryBubble.Get(), secondary);
      continue;
    }
    ASSERT_NE(queue.primaryBubble.Get(), primary);
    EXPECT_FALSE(primary->activeSelf()) << "back in its pool";
    EXPECT_EQ(queue.primaryBubble->GetComponent<ShootColorBubble>()->Type(), ColorBubbleType::Blue);
    // The current bubble has to follow the replacement. Left on the old object, the launcher would
    // hold a bubble that is already switched off.
    EXPECT_EQ(queue.currentBubble, queue.primaryBubble.Get());
    EXPECT_EQ(Vector2(queue.primaryBubble->transform().position()), Vector2(queue.PrimarySlot()));
    // Purple is nowhere on the board either.
    ASSERT_NE(queue.secondaryBubble.Get(), secondary);
    EXPECT_FALSE(secondary->activeSelf());
    EXPECT_EQ(Vector2(queue.secondaryBubble->transform().position()), Vector2(queue.SecondarySlot()));
  }
}

TEST(LauncherQueue, AColourRefreshWhileTheShotFliesLeavesTheShotToLandAndTheLauncherRefills) {
  ShootingHarness h(MakeLevel(MixedBoard()));
  PlayerBubbles& queue = h.launcher();
  BubbleFactory& factory = h.factory();
  // A reference of the test's own, because the launcher empties currentBubble on release and the
  // flying bubble must still be reachable.
  Platform::Ref<GameObject> shot = queue.currentBubble;
  const ColorBubbleType color = shot->GetComponent<ShootColorBubble>()->Type();
  // Cleared so that the wait further down ends on this landing and not on an earlier value.
  h.logic().lastPlacedBubble.Reset();
  // Aim and Release are called apart, without stepping the world to the landing, since the refresh
  // has to come while the shot is in the air.
  h.Aim(h.AimPointAtAngle(90));
  h.Release();
  ASSERT_FALSE(queue.currentBubble) << "the shot is away";
  ASSERT_EQ(queue.primaryBubble, shot.Get()) << "until the refill, the primary is the shot";

  // The refresh after an earlier burst finds the shot's colour gone from the board.
  factory.ColorBubbleTypes = {color == ColorBubbleType::Blue ? ColorBubbleType::Red : ColorBubbleType::Blue};
  // Past the end of the fixed sequence, as otherwise the refresh would keep the queue anyway and
  // the test would prove nothing.
  factory.predefinedIndex = static_cast<int32_t>(h.levelInfo().predefinedColors.size()) + 1;
  queue.changePriSecBubbleIfNeeded();
  EXPECT_TRUE(shot->activeSelf()) << "the shot is still in flight, not back in its pool";
  EXPECT_FALSE(queue.currentBubble) << "nothing to fire before the refill";

  ASSERT_TRUE(h.world().StepUntil([&] { return static_cast<bool>(h.logic().lastPlacedBubble); }, 5)) << "the shot landed";
  ASSERT_TRUE(h.WaitUntilReady()) << "input unlocked and a bubble loaded";
  EXPECT_EQ(queue.currentBubble, queue.primaryBubble.Get());
  EXPECT_EQ(Vector2(queue.primaryBubble->transform().position()), Vector2(queue.PrimarySlot()));
  // A full second shot, at another angle, shows that the refilled launcher really works and does
  // not just hold the right references.
  EXPECT_TRUE(h.Fire(h.AimPointAtAngle(70)).landed) << "and the next shot plays";
}

TEST(LauncherQueue, TheRingShowsOnlyForBlueRedYellowAndGreen) {
  ShootingHarness h(MakeLevel(MixedBoard()));
  auto* shot = h.launcher().primaryBubble->GetComponent<ShootColorBubble>();
  GameObject& ring = *h.swapBubble().bulletComponent;
  // Joins the tags of the quarters that are switched on. None gives an empty string, and two at
  // once give a joined name that matches no case, so a quarter left on from the case before fails
  // as well.
  auto shownQuarter = [&ring]() -> std::string {
    std::string shown;
    for (Platform::Transform* quarter : ring.transform().children())
      if (quarter->gameObject().activeSelf()) shown += quarter->gameObject().tag();
    return shown;
  };
  struct Case {
    ColorBubbleType color;
    const char* quarter;
  };
  // One bubble is retyped in place for all cases, and the colours without a quarter come last.
  // Purple therefore follows green and passes only if the green quarter is switched off again.
  for (const Case c : {Case{ColorBubbleType::Blue, "BlueBulletBg"}, Case{ColorBubbleType::Red, "RedBulletBg"},
                       Case{ColorBubbleType::Yellow, "YellowBulletBg"}, Case{ColorBubbleType::Green, "GreenBulletBg"},
                       Case{ColorBubbleType::Purple, ""}, Case{ColorBubbleType::Black, ""}, Case{ColorBubbleType::White, ""}}) {
    shot->SetType(c.color);
    h.launcher().setShotColorBubbleBg();
    EXPECT_EQ(shownQuarter(), c.quarter) << static_cast<int>(c.color);
  }
}

// --- Taps on the launcher ---

TEST(LauncherTaps, TheSecondarySlotSwapsButTheSwapIconInsideThePrimarySlotDoesNot) {
  struct Case {
    const char* where;
    bool coverSecondary;  // another UI element lies on top of the secondary slot
    bool swaps;
  };
  // The covered case shows that an element lying over the secondary slot does not swallow the
  // swap. The primary case is the one tap that must leave both bubbles where they are.
  for (const Case c : {Case{"secondary", false, true}, Case{"secondary", true, true}, Case{"icon", false, true},
                       Case{"primary", false, false}}) {
    ShootingHarness h(MakeLevel(MixedBoard()));
    PlayerBubbles& queue = h.launcher();
    const Vector2 secondarySlot = queue.SecondarySlot();
    if (c.coverSecondary) {
      GameObject& cover = GameObject::Create("Cover", h.swapIcon().transform().parent());
      Platform::RectTransform& rect = Platform::RectTransform::Of(cover);
      rect.SetSizeDelta({150, 150});
      cover.AddComponent<Platform::Image>();
      cover.transform().SetPosition({secondarySlot.x, secondarySlot.y, 0});
    }
    // A point of the icon away from both slots: below the shots-left label.
    const Vector2 label = queue.numBubblesText->transform().position();
    const std::string where = c.where;
    const Vector2 at = where == "secondary" ? secondarySlot
                       : where == "primary" ? Vector2(queue.PrimarySlot())
                                            : label - Vector2{0, 1.5f};
    GameObject* primary = queue.primaryBubble.Get();
    GameObject* secondary = queue.secondaryBubble.Get();
    h.Tap(at);
    // Time for the swap to finish before the slots are compared.
    h.world().StepSeconds(0.4f);
    EXPECT_EQ(queue.primaryBubble.Get(), c.swaps ? secondary : primary) << c.where << (c.coverSecondary ? " (covered)" : "");
    EXPECT_EQ(queue.currentBubble, queue.primaryBubble.Get());
    // Input is expected on only where no swap took place: a tap on the primary slot counts as
    // aiming, the others do not.
    EXPECT_EQ(h.shooter().isInputEnabled, !c.swaps) << "a swap tap is not an aim";
  }
}

TEST(LauncherTaps, PointInRectangleUsesCrossProductsAndEdgesAreOutside) {
  struct Case {
    Vector2 point;
    bool inside;
  };
  // Corners bottom-left, top-left, top-right, bottom-right, as the UI reports them.
  const Vector3 upright[4] = {{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}};
  // (4, 1), (2, 0) and the corner (0, 0) lie exactly on the border and count as outside; the
  // others stand 0.1 or more to either side of it.
  for (const Case k : {Case{{2, 1}, true}, Case{{3.9f, 1.9f}, true}, Case{{4, 1}, false}, Case{{2, 0}, false},
                       Case{{0, 0}, false}, Case{{4.1f, 1}, false}, Case{{2, -0.1f}, false}})
    EXPECT_EQ(PolygonUtils::IsPointInRectangle(k.point, upright), k.inside) << k.point.x << ", " << k.point.y;

  // Turned by 30 degrees round (1, 1), two units across along u and one along v.
  const Vector2 c{1, 1};
  const Vector2 u = Vector2::FromAngleDeg(30), v = Vector2::FromAngleDeg(120);
  // Same corner order as above, with half extents of 2 along u and 1 along v.
  const Vector3 turned[4] = {c - u * 2 - v, c - u * 2 + v, c + u * 2 + v, c + u * 2 - v};
  // The last point is the telling one. An offset of (0, 1.6) measures about 1.39 along v, beyond
  // the half extent of 1, yet it is inside the upright box round the corners, which reaches about
  // 1.87 above the centre. A plain bounding-box check would wrongly accept it.
  for (const Case k : {Case{c, true}, Case{c + u * 1.9f, true}, Case{c - v * 0.9f, true}, Case{c + u * 2.1f, false},
                       Case{c + v * 1.1f, false}, Case{c + Vector2{0, 1.6f}, false}})
    EXPECT_EQ(PolygonUtils::IsPointInRectangle(k.point, turned), k.inside) << k.point.x << ", " << k.point.y;
}

}  // namespace
}  // namespace Quorrel::Testing
