// The orb boosters: unlocking by level, loading and cancelling with a refund, buying when out of
// stock, and the rocket that flies through the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/ColorBubble.h"
#include "board/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shooting/Energy.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/RocketBubble.h"
#include "shooting/ShootColorBubble.h"
#include "shooting/Shooter.h"
#include "shooting/SpecialBubble.h"
#include "support/ShootingFixtures.h"
#include "support/ShootingHarness.h"

namespace Quorrel::Testing {
namespace {

using Platform::GameObject;
using Platform::Vector2;

// Lets one test body run for both boosters; the helpers below turn the value into the matching
// orb, count and storage key.
enum class Orb { Energy, Rocket };

Energy& OrbOf(ShootingHarness& h, Orb orb) { return orb == Orb::Energy ? h.energyOrb() : h.rocketOrb(); }

// The launcher's count in memory. Stored reads the saved one, and tests compare both, so a change
// that is made but not saved shows up.
int Stock(ShootingHarness& h, Orb orb) { return orb == Orb::Energy ? h.launcher().energyCount : h.launcher().roketCount; }

int Stored(Orb orb) {
  return Platform::PlayerPrefs::GetInt(PlayerBubbles::BoosterCountKey(
      orb == Orb::Energy ? PurchasableBoosterBubbleType::Energy : PurchasableBoosterBubbleType::Rocket));
}

// Goes through a real tap instead of calling the launcher, so the orb's own checks run too. The
// click area lies on the canvas, hence the conversion to a world point first.
void TapOrb(ShootingHarness& h, Orb orb) {
  h.Tap(Platform::CanvasUtils::CanvasToWorldPoint(Platform::RectTransform::Of(*OrbOf(h, orb).clickRect)));
}

const char* Name(Orb orb) { return orb == Orb::Energy ? "energy ball" : "rocket"; }

// The picture a launcher bubble shows, and the one its colour calls for.
std::string Shown(const GameObject& bubble) {
  // A bubble without a renderer or a sprite gives an empty name, so a lost picture fails the
  // comparison instead of crashing the test.
  const auto* renderer = bubble.GetComponentInChildren<Platform::SpriteRenderer>(true);
  return renderer && renderer->sprite ? renderer->sprite->name : "";
}
std::string Expected(const GameObject& bubble) {
  // Worked out from the bubble's colour alone, independent of what is drawn, so that comparing it
  // with Shown finds a picture that does not fit the colour.
  const auto* shot = bubble.GetComponent<ShootColorBubble>();
  return shot ? ColorBubble::SpriteName(shot->Type()) : "";
}

TEST(Orbs, EachUnlocksAtItsLevelAndALockedTapShowsTheLevelsLeft) {
  struct Case {
    Orb orb;
    int level;
    bool available;
    const char* toast = "";
  };
  // The energy ball opens at level 4 and the rocket at level 8. The toast gives the difference, 4
  // - 1 = 3 levels or 4 - 3 = 1 level, with the singular for one. Each orb is tried right below
  // and right at its limit.
  for (const Case c : {Case{Orb::Energy, 1, false, "3 levels left to unlock"}, Case{Orb::Energy, 3, false, "1 level left to unlock"},
                       Case{Orb::Energy, 4, true}, Case{Orb::Rocket, 7, false, "1 level left to unlock"},
                       Case{Orb::Rocket, 8, true}}) {
    LevelSketch sketch = MixedBoard();
    sketch.number = c.level;
    ShootingHarness h(MakeLevel(sketch));
    Energy& orb = OrbOf(h, c.orb);
    EXPECT_EQ(orb.Avaliable(), c.available) << Name(c.orb) << " at level " << c.level;
    EXPECT_EQ(orb.Lock->activeSelf(), !c.available);
    // The same tap has two outcomes: an open orb loads its special bubble and shows no toast, a
    // locked one does the reverse.
    TapOrb(h, c.orb);
    EXPECT_EQ(h.launcher().IsSpecialBubbleActive, c.available);
    EXPECT_EQ(orb.energyToast->activeSelf(), !c.available);
    if (!c.available) {
      EXPECT_EQ(orb.energyToastText->text(), c.toast);
      // A little over the toast's time, so the check does not fall on the very frame where it goes
      // away.
      h.world().StepSeconds(Energy::kToastSeconds + 0.1f);
      EXPECT_FALSE(orb.energyToast->activeSelf());
    }
  }
}

TEST(Orbs, LoadingThenCancellingGivesTheUnitBack) {
  for (const Orb orb : {Orb::Energy, Orb::Rocket}) {
    ShootingHarness h(MakeLevel(MixedBoard()));
    PlayerBubbles& queue = h.launcher();
    const int stock = Stock(h, orb);
    TapOrb(h, orb);
    ASSERT_TRUE(queue.IsSpecialBubbleActive) << Name(orb);
    // Kept because cancelling points currentBubble back at the primary, and the special must still
    // be checked afterwards.
    GameObject* special = queue.currentBubble.Get();
    ASSERT_TRUE(special && special->GetComponent<SpecialBubble>());
    // Both boosters carry a SpecialBubble, but only the rocket has a RocketBubble as well, which
    // tells the two apart.
    EXPECT_EQ(special->GetComponent<RocketBubble>() != nullptr, orb == Orb::Rocket);
    EXPECT_EQ(Stock(h, orb), stock - 1);
    // The unit is taken and saved on loading, not on firing. Cancelling therefore has to write the
    // refund to storage too, or the unit would be gone after a restart.
    EXPECT_EQ(Stored(orb), stock - 1);
    EXPECT_TRUE(h.screen().energyUiHidden);
    EXPECT_FALSE(queue.primaryBubble->activeSelf()) << "the queue hides behind the special";
    ASSERT_NE(queue.primaryBubble.Get(), queue.secondaryBubble.Get());
    // Noted while the special is loaded, from the colours, so the pictures shown after cancelling
    // have something fixed to be held against.
    const std::string primaryPicture = Expected(*queue.primaryBubble);
    const std::string secondaryPicture = Expected(*queue.secondaryBubble);
    ASSERT_NE(primaryPicture, secondaryPicture) << "two colours, so a swapped picture shows too";
    // Waits out the entry arc, so the cancel below meets a special that is already resting in the
    // launcher slot.
    h.world().StepSeconds(0.6f);
    EXPECT_EQ(Vector2(special->transform().position()), Vector2(queue.PrimarySlot()));

    h.screen().PressCancelButton();
    EXPECT_FALSE(queue.IsSpecialBubbleActive);
    EXPECT_EQ(Stock(h, orb), stock);
    EXPECT_EQ(Stored(orb), stock);
    EXPECT_EQ(queue.currentBubble, queue.primaryBubble.Get());
    EXPECT_TRUE(queue.primaryBubble->activeSelf());
    EXPECT_EQ(Shown(*queue.primaryBubble), primaryPicture) << "each bubble shows its own colour again";
    EXPECT_EQ(Shown(*queue.secondaryBubble), secondaryPicture);
    // Being visible again is not enough: a bubble whose collider stayed off would look right and
    // still touch nothing.
    EXPECT_TRUE(queue.primaryBubble->GetComponent<Platform::CircleCollider2D>()->enabled());
    EXPECT_FALSE(special->activeSelf()) << "back in its pool";
    EXPECT_FALSE(h.screen().energyUiHidden);
    EXPECT_FALSE(h.screen().IsInputLocked());
  }
}

TEST(Orbs, AnEmptyStockOpensThePurchasePopupAndRereadsTheStockWhenItCloses) {
  ShootingHarnessOptions options;
  options.energyStock = 0;
  ShootingHarness h(MakeLevel(MixedBoard()), options);
  // Only the orb with no stock offers the add sign; the rocket keeps its default stock and serves
  // as the counterpart.
  EXPECT_TRUE(h.energyOrb().Add->activeSelf());
  EXPECT_FALSE(h.rocketOrb().Add->activeSelf());
  TapOrb(h, Orb::Energy);
  EXPECT_FALSE(h.launcher().IsSpecialBubbleActive);
  ASSERT_EQ(h.screen().openedPopups, std::vector<std::string>{"Popups/BuyBoostersPopup"});
  auto* popup = h.screen().popups.back()->GetComponent<TestPurchasePopup>();
  EXPECT_EQ(popup->initializedFor, PurchasableBoosterBubbleType::Energy);

  // Changes the saved count only, as a purchase would, and leaves the launcher's own count alone.
  // The 5 expected below can reach it only if closing the popup reads the storage again.
  Platform::PlayerPrefs::SetInt(PlayerBubbles::BoosterCountKey(PurchasableBoosterBubbleType::Energy), 5);
  popup->Close();
  EXPECT_EQ(h.launcher().energyCount, 5);
  EXPECT_EQ(h.energyOrb().progressText->text(), "5");
  EXPECT_FALSE(h.energyOrb().Add->activeSelf());
}

TEST(Orbs, ATapWhileTheLastShotFliesLoadsNothingAndSpendsNothing) {
  for (const Orb orb : {Orb::Energy, Orb::Rocket}) {
    LevelSketch sketch = LoneBubbleBoard();
    sketch.shots = 1;
    ShootingHarness h(MakeLevel(sketch));
    PlayerBubbles& queue = h.launcher();
    const int stock = Stock(h, orb);
    // Aimed and released without waiting for the landing, so that the tap on the orb comes during
    // the flight.
    h.Aim(h.AimPointAtAngle(90));
    h.Release();
    ASSERT_FALSE(queue.primaryBubble) << "the budget is spent";

    TapOrb(h, orb);
    EXPECT_FALSE(queue.IsSpecialBubbleActive) << Name(orb);
    EXPECT_EQ(Stock(h, orb), stock);
    EXPECT_EQ(Stored(orb), stock);
    EXPECT_EQ(OrbOf(h, orb).progressText->text(), std::to_string(stock));
    EXPECT_FALSE(h.screen().energyUiHidden) << "the booster controls stay in view";
    EXPECT_FALSE(queue.energyBubble || queue.rocketBubble) << "nothing taken from the pools";

    // The refused tap must not hold up the level either: the shot still has to land and bring up
    // the popup.
    ASSERT_TRUE(h.world().StepUntil([&] { return h.screen().outOfBubblesPopups > 0; }, 5))
        << "the shot lands and the level runs out of shots as usual";
  }
}

// Two bubbles straight above the launcher and row 0 beyond them.
LevelSketch RocketColumn() {
  // Odd rows have eleven places and even rows ten, so column 5 is the exact middle of rows 1 and
  // 3, while columns 4 and 5 of row 0 sit on either side of that line. A rocket going straight up
  // meets all four bubbles.
  return {{
              "c9 c9 c9 c9 c9 c9 c9 c9 c9 c9",
              ". . . . . c1 . . . . .",
              ". . . . . . . . . .",
              ". . . . . c3 . . . . .",
          },
          10, 20};
}

TEST(Rocket, FliesThroughEveryBubbleOnItsLineAndTheLauncherRecoversAtTheFirstHit) {
  ShootingHarness h(MakeLevel(RocketColumn()));
  PlayerBubbles& queue = h.launcher();
  const int shots = queue.NumBubblesLeft();
  TapOrb(h, Orb::Rocket);
  h.world().StepSeconds(0.6f);
  GameObject* rocket = queue.currentBubble.Get();
  ASSERT_TRUE(rocket && rocket->GetComponent<RocketBubble>());

  h.Aim(h.AimPointAtAngle(90));
  const std::vector<Bubble*> onLine = {h.level().GetTile(3, 5), h.level().GetTile(1, 5), h.level().GetTile(0, 4),
                                       h.level().GetTile(0, 5)};
  // Equal size plus finding each expected bubble below means that the marked set holds these four
  // and no other.
  ASSERT_EQ(h.shooter().lastHintBubbles.size(), onLine.size()) << "every bubble on the line is marked";
  for (const Bubble* b : onLine) {
    const bool marked = std::any_of(h.shooter().lastHintBubbles.begin(), h.shooter().lastHintBubbles.end(),
                                    [b](const auto& hint) { return hint == b; });
    EXPECT_TRUE(marked) << b->Row << ", " << b->Column;
  }

  h.Release();
  auto* flying = rocket->GetComponent<RocketBubble>();
  ASSERT_TRUE(flying->shooting);
  // The special state ends at the first hit, not when the rocket is gone. The two checks after
  // this wait need the rocket still in the air at that moment.
  ASSERT_TRUE(h.world().StepUntil([&] { return !queue.IsSpecialBubbleActive; }, 2));
  EXPECT_TRUE(rocket->activeSelf() && flying->shooting) << "the rocket flies on after its first hit";
  EXPECT_EQ(queue.currentBubble, queue.primaryBubble.Get());

  ASSERT_TRUE(h.world().StepUntil([&] { return !rocket->activeSelf(); }, 3)) << "back to its pool past the top";
  // A short wait for the last bursts to clear their places before the board is read.
  h.world().StepSeconds(0.2f);
  for (const auto& [row, column] : std::vector<std::pair<int, int>>{{3, 5}, {1, 5}, {0, 4}, {0, 5}})
    EXPECT_EQ(h.level().GetTile(row, column), nullptr) << row << ", " << column;
  // This neighbour has the same colour as the row 0 bubbles that were hit, so its survival shows
  // that the rocket destroys by touch and does not set off a colour match.
  EXPECT_TRUE(h.level().GetTile(0, 3)) << "bubbles off the line stay";
  EXPECT_EQ(queue.NumBubblesLeft(), shots);
  EXPECT_FALSE(h.screen().IsInputLocked());
}

// The rocket's line straight up, with a bubble on either side exactly two radii from it: the
// rocket passes them untouched, so the prediction must not mark them.
LevelSketch RocketBetweenGrazers() {
  // RocketColumn with two bubbles added in row 1, at columns 4 and 6. Each still touches a row 0
  // bubble off the line, at column 3 or 6, so neither is cut loose when the middle is destroyed.
  return {{
              "c9 c9 c9 c9 c9 c9 c9 c9 c9 c9",
              ". . . . c2 c1 c2 . . . .",
              ". . . . . . . . . .",
              ". . . . . c3 . . . . .",
          },
          10, 20};
}

TEST(Rocket, MarksExactlyTheBubblesItDestroys) {
  ShootingHarness h(MakeLevel(RocketBetweenGrazers()));
  PlayerBubbles& queue = h.launcher();
  TapOrb(h, Orb::Rocket);
  h.world().StepSeconds(0.6f);
  GameObject* rocket = queue.currentBubble.Get();
  ASSERT_TRUE(rocket && rocket->GetComponent<RocketBubble>());
  h.Aim(h.AimPointAtAngle(90));
  // Copied before the release, so nothing the shot does to the shooter's list can alter the
  // prediction under test.
  std::vector<Platform::Ref<Bubble>> marked = h.shooter().lastHintBubbles;
  // Every bubble on the board is noted, not just the marked ones, so that one destroyed without a
  // mark is found as well.
  std::vector<Platform::Ref<Bubble>> board;
  for (const auto& row : h.level().Tiles)
    for (const auto& slot : row)
      if (slot) board.push_back(slot);

  h.Release();
  ASSERT_TRUE(h.world().StepUntil([&] { return !rocket->activeSelf(); }, 3));
  h.world().StepSeconds(0.2f);
  for (const Platform::Ref<Bubble>& bubble : board) {
    const bool wasMarked = std::find(marked.begin(), marked.end(), bubble) != marked.end();
    const Bubble* b = bubble.Get();
    // Destroyed means no longer live, or no longer the bubble held at its own place. The live
    // check has to come first, because Row and Column may be read only from a bubble that still
    // exists.
    const bool destroyed = !Bubble::IsLive(b) || h.level().GetTile(b->Row, b->Column) != b;
    // Equality tests both directions: a marked bubble that survives fails just like an unmarked
    // one that goes.
    EXPECT_EQ(wasMarked, destroyed) << (b ? std::to_string(b->Row) + ", " + std::to_string(b->Column) : "gone")
                                    << (wasMarked ? " was marked" : " was not marked");
  }
  // Without this count the loop would also pass for a rocket that marked nothing and hit nothing.
  EXPECT_EQ(marked.size(), 4u) << "row 3, row 1 and the two row-0 bubbles over the line";
}

}  // namespace
}  // namespace Quorrel::Testing
