// The flight of a fired bubble: along the predicted path to the predicted slot, the hand-over to
// the rules, leaving the screen, and a resting shot that touches nothing.
#include <gtest/gtest.h>

#include <vector>

#include "support/ShootingFixtures.h"
#include "board/Bubble.h"
#include "board/BubblePool.h"
#include "board/ColorBubble.h"
#include "board/GameLogic.h"
#include "board/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/RectTransform.h"
#include "services/EventManager.h"
#include "services/Events.h"
#include "shooting/Energy.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/ShootBubble.h"
#include "shooting/ShootColorBubble.h"
#include "shooting/Shooter.h"
#include "support/ShootingHarness.h"

namespace Quorrel::Testing {
namespace {

using Platform::Vector2;
using Platform::Vector3;

// Records the shot's position and state after each of its physics steps.
class FlightProbe : public Platform::Component {
 public:
  struct Sample {
    Vector3 position;
    ShootBubbleState state;
  };
  std::vector<Sample> samples;

 protected:
  void FixedUpdate() override {
    // The probe must sit on an object that has a ShootBubble, since the lookup is used without a
    // null check.
    samples.push_back({transform().position(), GetComponent<ShootBubble>()->shootBubbleState});
  }
};

TEST(Flight, ATwoPointPathFliesStraightAndJumpsToTheSlotOneStepAfterItsEnd) {
  ShootingHarness h(MakeLevel(LoneBubbleBoard()));
  const Vector3 lone = h.level().GetTile(3, 5)->transform().position();
  // Still usable after landing, because the shot is returned to its pool and not destroyed. Its
  // colour is read now, before the hand-over.
  Platform::GameObject& shot = *h.launcher().currentBubble;
  const ColorBubbleType color = shot.GetComponent<ShootColorBubble>()->Type();
  auto& probe = shot.AddComponent<FlightProbe>();

  const auto fired = h.Fire(lone);
  ASSERT_EQ(fired.path.size(), 2u);
  ASSERT_TRUE(fired.predicted);
  const Vector3 end = fired.path[1];
  // Steps while it waited in the launcher come first.
  size_t launched = 0;
  while (launched < probe.samples.size() && probe.samples[launched].state == ShootBubbleState::Idle) ++launched;
  // Searches for the exact end point, with no tolerance: the shot must stop precisely there before
  // it moves to the slot.
  size_t atEnd = launched;
  while (atEnd < probe.samples.size() && !(probe.samples[atEnd].position == end)) ++atEnd;
  // The sample after the end is read below, so it has to exist.
  ASSERT_LT(atEnd + 1, probe.samples.size()) << "the shot never stopped exactly at the end point";
  ASSERT_GT(atEnd, launched + 5) << "it flew there step by step";
  for (size_t i = launched; i < atEnd; ++i) {
    EXPECT_EQ(probe.samples[i].state, ShootBubbleState::Shooting);
    EXPECT_NEAR(probe.samples[i].position.x, 0, 1e-4f) << "straight up, step " << i;
  }
  const auto& jump = probe.samples[atEnd + 1];
  EXPECT_EQ(jump.state, ShootBubbleState::Stop);
  EXPECT_EQ(Vector2(jump.position), fired.predicted->Position);

  // Handed over: the launcher object is back in its pool, a board bubble of its colour sits
  // at the slot centre.
  ASSERT_TRUE(fired.landed);
  EXPECT_FALSE(shot.activeSelf());
  // The cast gives null for an empty slot as well as for a bubble of another kind, so the one
  // assertion covers both.
  const auto* placed = dynamic_cast<const ColorBubble*>(h.level().GetTile(fired.landed->Row, fired.landed->Column));
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->Type, color);
  EXPECT_EQ(Vector2(placed->transform().position()), fired.predicted->Position);
}

TEST(Flight, ShotsLandInThePredictedSlotThroughTheRealInputPath) {
  ShootingHarness h(MakeLevel(MixedBoard()));
  int bankShots = 0;
  // The shots follow one another on the same board, so each landing changes what the next one
  // meets. The angles stay within the 15 to 165 degree limit and include shallow ones on both
  // sides, to bring the walls into play.
  for (const float degrees : {90.0f, 70.0f, 110.0f, 30.0f, 150.0f, 55.0f, 125.0f, 22.0f, 158.0f, 84.0f, 35.0f, 142.0f}) {
    const auto shot = h.Fire(h.AimPointAtAngle(degrees));
    ASSERT_TRUE(shot.fired) << degrees;
    ASSERT_TRUE(shot.predicted) << degrees;
    ASSERT_TRUE(shot.landed) << degrees;
    EXPECT_EQ(shot.landed->Row, shot.predicted->Row) << degrees << " degrees";
    EXPECT_EQ(shot.landed->Column, shot.predicted->Column) << degrees << " degrees";
    // Launcher and end make two points, so a longer path has at least one reflection. The minimum
    // checked after the loop keeps the test from passing on straight shots alone.
    if (shot.path.size() > 2) ++bankShots;
  }
  EXPECT_GE(bankShots, 4);
}

// Registers itself by pointer for as long as it lives. Tests declare it after the harness, so it
// is destroyed, and unregistered, first. Other kinds of game end leave the count as it is.
class FlyCounter : public IEventListener<GameEndEvent> {
 public:
  FlyCounter() { EventManager::RegisterListener<GameEndEvent>(this); }
  ~FlyCounter() override { EventManager::UnregisterListener<GameEndEvent>(this); }
  void HandleEvent(GameEndEvent evt) override { flies += evt.Type == GameEndType::Fly ? 1 : 0; }
  int flies = 0;
};

TEST(Flight, AShotLeavingTheBottomOfTheScreenEndsWithoutLanding) {
  ShootingHarness h(MakeLevel(MixedBoard()));
  FlyCounter counter;
  Platform::Ref<Platform::GameObject> shot = h.launcher().currentBubble;
  const Vector3 s = shot->transform().position();
  // Bypasses aiming with a hand-made path 30 units straight down. The slot passed along must go
  // unused, since the shot leaves the screen before it can rest.
  h.launcher().ShootBubble(std::vector<Vector3>{s, s - Vector3{0, 30, 0}}, h.SlotPosition(5, 5));
  ASSERT_TRUE(h.screen().IsInputLocked());
  ASSERT_TRUE(h.world().StepUntil([&] { return !shot; }, 3)) << "the shot object is destroyed";
  EXPECT_EQ(counter.flies, 1);
  EXPECT_FALSE(h.screen().IsInputLocked());
  EXPECT_FALSE(h.logic().lastPlacedBubble);
}

// Row 1 holds one bubble under row 0, row 2 one bubble under that: slot (2, 3) touches (2, 2)
// only edge to edge, so a shot resting there overlaps nothing.
LevelSketch EdgeToEdgeBoard() {
  return {{
              "c9 c9 c9 c9 c9 c9 c9 c9 c9 c9",
              ". . c1 . . . . . . . .",
              ". . c3 . . . . . . .",
              ". . . . . . . . . . .",
          },
          10, 20};
}

TEST(Flight, ARestingShotThatTouchesNothingLandsOnANeighbourAtItsEdgeOrEndsAsIfItLeftTheScreen) {
  struct Case {
    int row, column;
    bool lands;
  };
  // Slot (2, 3) has the bubble in (2, 2) at its edge and must be filled itself. Around (3, 8) the
  // board is empty, so that shot ends as a Fly.
  for (const Case c : {Case{2, 3, true}, Case{3, 8, false}}) {
    ShootingHarness h(MakeLevel(EdgeToEdgeBoard()));
    FlyCounter counter;
    Platform::Ref<Platform::GameObject> shot = h.launcher().currentBubble;
    const Vector2 slot = h.SlotPosition(c.row, c.column);
    const Vector3 s = shot->transform().position();
    // Cleared so that a bubble found here afterwards can only come from this shot.
    h.logic().lastPlacedBubble.Reset();
    // The path stops one unit below the slot, so the shot still has to make its final jump to the
    // slot's centre.
    h.launcher().ShootBubble(std::vector<Vector3>{s, Vector3{slot.x, slot.y - 1, 0}}, slot);
    ASSERT_TRUE(h.world().StepUntil([&] { return !h.screen().IsInputLocked(); }, 3))
        << "input unlocks for the slot " << c.row << ", " << c.column;
    if (c.lands) {
      ASSERT_TRUE(h.logic().lastPlacedBubble);
      EXPECT_EQ(h.logic().lastPlacedBubble->Row, c.row);
      EXPECT_EQ(h.logic().lastPlacedBubble->Column, c.column);
      EXPECT_EQ(counter.flies, 0);
    } else {
      EXPECT_FALSE(h.logic().lastPlacedBubble);
      EXPECT_EQ(counter.flies, 1);
      // Input is unlocked before the object is gone, so one more step is needed before the Ref is
      // empty.
      h.world().Step();
      EXPECT_FALSE(shot);
    }
  }
}

// An aim that finds no slot fires at the last slot found, which may be filled by now. A shot
// resting there with no free slot within reach is not attached, and its turn still ends: input
// comes back and a special shot gives the launcher its queue back.
TEST(Flight, AShotRestingOnAFilledSlotIsDroppedAndItsTurnEnds) {
  struct Case {
    const char* what;
    LevelSketch board;
    int row, column;  // the filled slot it rests on
    bool energyBall;
  };
  // Rows 0 to 3 are full, so the filled slot (1, 5) has no free cell next to it; the nearest empty
  // row is row 4.
  const LevelSketch block{{
                              "c9 c9 c9 c9 c9 c9 c9 c9 c9 c9 c9",
                              "c1 c3 c7 c1 c3 c7 c1 c3 c7 c1",
                              "c3 c7 c1 c3 c7 c1 c3 c7 c1 c3 c7",
                              "c7 c1 c3 c7 c1 c3 c7 c1 c3 c7",
                              ". . . . . . . . . . .",
                          },
                          10, 20};
  const Case cases[] = {
      {"on a lone bubble, its free neighbours a bubble width away", LoneBubbleBoard(), 3, 5, false},
      {"deep in a full block", block, 1, 5, false},
      {"an energy ball on a lone bubble", LoneBubbleBoard(), 3, 5, true},
  };
  // Counts live bubbles over the whole board. Rows alternate between 11 and 10 cells, so the width
  // is asked for row by row.
  auto liveTiles = [](const Level& level) {
    int n = 0;
    for (int r = 0; r < level.RowCount(); ++r)
      for (int c = 0; c < level.RowWidth(r); ++c) n += Bubble::IsLive(level.GetTile(r, c)) ? 1 : 0;
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShootingHarness h(MakeLevel(c.board));
    PlayerBubbles& queue = h.launcher();
    if (c.energyBall) {
      // The special bubble is switched on by a tap on the orb, as a player would do it. This comes
      // before `shot` is read, so that the special shot is the one fired.
      h.Tap(Platform::CanvasUtils::CanvasToWorldPoint(Platform::RectTransform::Of(*h.energyOrb().clickRect)));
      ASSERT_TRUE(queue.IsSpecialBubbleActive);
      h.world().StepSeconds(0.6f);
    }
    const int liveBefore = liveTiles(h.level());
    FlyCounter counter;
    Platform::Ref<Platform::GameObject> shot = queue.currentBubble;
    ASSERT_TRUE(shot);
    const Vector2 slot = h.SlotPosition(c.row, c.column);
    const Vector3 s = shot->transform().position();
    h.logic().lastPlacedBubble.Reset();
    queue.ShootBubble(std::vector<Vector3>{s, Vector3{slot.x, slot.y - 1, 0}}, slot);
    ASSERT_TRUE(h.world().StepUntil([&] { return !h.screen().IsInputLocked(); }, 3)) << "input stays locked";
    EXPECT_FALSE(h.logic().lastPlacedBubble) << "it was attached";
    // The same count before and after shows that the shot neither joined the board nor removed
    // anything from it.
    EXPECT_EQ(liveTiles(h.level()), liveBefore);
    // Unlike a shot that leaves the screen, this one ends its turn without a Fly event.
    EXPECT_EQ(counter.flies, 0);
    h.world().Step();
    ASSERT_TRUE(shot);
    // The Ref still holds but the object is inactive: it was returned to its pool, where a shot
    // that flew off is destroyed.
    EXPECT_FALSE(shot->activeSelf()) << "the shot went back to its pool";
    // This has weight for the energy ball, which set the flag; on the other rows it was not set by
    // the test. The launcher must then offer its primary bubble again.
    EXPECT_FALSE(queue.IsSpecialBubbleActive);
    EXPECT_TRUE(h.WaitUntilReady()) << "the launcher is not ready for the next shot";
    EXPECT_EQ(queue.currentBubble, queue.primaryBubble.Get());
  }
}

TEST(Flight, AShotTakenBackByItsPoolMidFlightComesOutAgainAtRest) {
  ShootingHarness h(MakeLevel(LoneBubbleBoard()));
  Platform::Ref<Platform::GameObject> shot = h.launcher().currentBubble;
  const Vector3 launcher = shot->transform().position();
  h.launcher().ShootBubble(std::vector<Vector3>{launcher, launcher + Vector3{0, 12, 0}}, h.SlotPosition(4, 5));
  // Long enough for the shot to be under way and short enough that it has not finished; the
  // assertion confirms this.
  h.world().StepSeconds(0.1f);
  ASSERT_EQ(shot->GetComponent<ShootBubble>()->shootBubbleState, ShootBubbleState::Shooting);

  // The pool hands its objects out first in, first out: drain it until this one comes back.
  Platform::ObjectPool& pool = *h.bubblePool().shootColorPool;
  pool.ReturnObject(shot.Get());
  std::vector<Platform::GameObject*> others;
  // The bound of 100 ends the search if the shot never comes back. In that case it is still
  // inactive, and the activeSelf check after the loop fails.
  for (int i = 0; i < 100; ++i) {
    Platform::GameObject* next = pool.GetObject(launcher);
    if (next == shot.Get()) break;
    others.push_back(next);
  }
  // The objects taken out on the way go back, so that none of them stays active on the board.
  for (Platform::GameObject* other : others) pool.ReturnObject(other);
  ASSERT_TRUE(shot->activeSelf());

  // A second gives any leftover flight time to show itself. A path that survived the trip through
  // the pool would move the shot off the launcher.
  h.world().StepSeconds(1);
  ASSERT_TRUE(shot) << "it flew its old path off the board and was destroyed";
  EXPECT_EQ(shot->GetComponent<ShootBubble>()->shootBubbleState, ShootBubbleState::Idle);
  EXPECT_EQ(shot->transform().position(), launcher) << "it waits where it was put";
}

}  // namespace
}  // namespace Quorrel::Testing
