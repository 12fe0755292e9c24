// The aim prediction: the angle limit, the top-bar band, reflections off the walls and below the
// top bar, head-on and glancing contacts, the cast cap.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/Bubble.h"
#include "board/ColorBubble.h"
#include "board/GameLogic.h"
#include "board/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "shooting/Laser2D.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/ShootBubble.h"
#include "shooting/ShootColorBubble.h"
#include "shooting/Shooter.h"
#include "support/ShootingFixtures.h"
#include "support/ShootingHarness.h"

namespace Quorrel::Testing {
namespace {

using Platform::Vector2;
using Platform::Vector3;

constexpr float kRadius = 0.5f;

// Returns a reference to the live line, which changes with the next aim. Tests that aim again or
// compare before and after take a copy.
const std::vector<Vector3>& AimLine(ShootingHarness& h) { return h.shooter().line1->line->positions(); }

// The world point 8 units from the launcher whose aim axis passes `offset` to the left of `target`.
Vector2 AimPassing(ShootingHarness& h, Vector2 target, float offset) {
  // Turning the direction by asin(offset / distance) puts the axis exactly `offset` from the
  // target: at distance 8 and offset 0.75 the turn is about 5.4 degrees. A larger angle turns
  // left, so the target ends up on the right of the axis. The offset must not exceed the distance,
  // or asin gives NaN.
  const Vector2 from = h.shooter().transform().position();
  const Vector2 to = target - from;
  const float turn = std::asin(offset / to.Magnitude()) * Platform::Mathf::Rad2Deg;
  return from + Vector2::FromAngleDeg(to.AngleDeg() + turn) * 8;
}

TEST(AimAngle, AimsWithinTheLimitOfTheHorizontalAreRefused) {
  ShootingHarness h(MakeLevel(MixedBoard()));
  struct Case {
    float degrees;
    bool shown;
  };
  // The limit itself is refused on both sides: 15 and 165 show nothing, while a hundredth of a
  // degree further in does.
  for (const Case c : {Case{15, false}, Case{15.01f, true}, Case{165, false}, Case{164.99f, true}, Case{90, true}}) {
    // Hidden again for each case, so an aim shown by the previous case cannot count for this one.
    h.shooter().HideDots();
    const Vector2 at = h.AimPointAtAngle(c.degrees);
    h.shooter().HandleTouchMove({at.x, at.y, 0}, true);
    EXPECT_EQ(!h.shooter().dotsHidden, c.shown) << c.degrees << " degrees";
  }
}

TEST(AimInput, TouchesInTheTopBarBandAreIgnoredEvenWhileDragging) {
  ShootingHarness h(MakeLevel(MixedBoard()));
  h.Aim(h.AimPointAtAngle(80));
  ASSERT_FALSE(h.shooter().dotsHidden);
  const std::vector<Vector3> aimed = AimLine(h);

  const Vector2 inBar{-3, h.TopBarY() + 0.3f};
  // Confirms that the point really lies in the band; otherwise the checks below would say nothing
  // about the bar.
  ASSERT_GE(h.ToScreen(inBar).y, h.shooter().topBarMinPointY);
  h.MoveTo(inBar);
  EXPECT_EQ(AimLine(h), aimed) << "a drag into the bar must not re-aim";
  const int shotsLeft = h.launcher().NumBubblesLeft();
  h.Release();
  EXPECT_EQ(h.launcher().NumBubblesLeft(), shotsLeft) << "a release in the bar must not fire";
  EXPECT_FALSE(h.shooter().dotsHidden);
}

TEST(AimPath, BankShotsReflectOffTheWallLinesOneRadiusInside) {
  ShootingHarness h(MakeLevel(MixedBoard()));
  const Vector3 s = h.shooter().transform().position();
  struct Case {
    float degrees;
    float wallLine;
  };
  for (const Case c : {Case{30, h.ScreenRight() - kRadius}, Case{150, h.ScreenLeft() + kRadius}}) {
    h.Aim(h.AimPointAtAngle(c.degrees));
    const std::vector<Vector3> line = AimLine(h);
    ASSERT_GE(line.size(), 3u) << c.degrees;
    const Vector2 d = Vector2::FromAngleDeg(c.degrees);
    EXPECT_FLOAT_EQ(line[1].x, c.wallLine);
    // The climb is the distance across times d.y / d.x. At 30 degrees that ratio is about 0.577,
    // so 4 units across rise about 2.31. At 150 degrees both the distance and d.x are negative,
    // and the climb is still upward.
    EXPECT_NEAR(line[1].y, s.y + (c.wallLine - s.x) * d.y / d.x, 1e-4f);
    // Mirrored: the same climb per unit across, the other way.
    const Vector3 next = line[2] - line[1];
    EXPECT_NEAR(next.y / next.x, -d.y / d.x, 1e-3f) << c.degrees;
    // Cancelling first keeps the release from firing, so the second case aims at an unchanged
    // board.
    h.MoveTo(Vector2(s) - Vector2{0, 1});  // below the launcher: the aim is cancelled
    h.Release();
  }
}

TEST(AimPath, ReachingTheLineBelowTheTopBarReflectsDownward) {
  ShootingHarnessOptions options;
  options.topBarHeight = 400;  // the bar hides row 0: the path meets its lower edge first
  ShootingHarness h(MakeLevel(TopRowOnlyBoard()), options);
  // The bar's edge must lie more than two radii below row 0. Closer than that, the path would
  // touch a bubble before it reached the edge.
  ASSERT_LT(h.TopBarY(), h.SlotPosition(0, 0).y - 2 * kRadius);
  h.Aim(h.AimPointAtAngle(80));
  const std::vector<Vector3> line = AimLine(h);
  ASSERT_GE(line.size(), 3u);
  const Vector3 s = line[0];
  const Vector2 d = Vector2::FromAngleDeg(80);
  EXPECT_FLOAT_EQ(line[1].y, h.TopBarY());
  // At 80 degrees the path moves about 0.176 across for each unit it climbs.
  EXPECT_NEAR(line[1].x, s.x + (h.TopBarY() - s.y) * d.x / d.y, 1e-3f);
  EXPECT_LT(line[2].y, line[1].y) << "after the top the path keeps running downward";
  // Only the vertical direction flips at the top; the path keeps drifting to the right.
  EXPECT_GT(line[2].x, line[1].x);
}

TEST(AimPath, GlancingContactIsACandidateAndThePathGoesOn) {
  ShootingHarness h(MakeLevel(LoneBubbleBoard()));
  const Bubble* lone = h.level().GetTile(3, 5);
  ASSERT_TRUE(lone);
  // Two bubbles touch when their centres are two radii apart, here 1.0. An axis passing 0.75 from
  // the centre therefore makes contact, but far enough off centre to count as glancing.
  h.Aim(AimPassing(h, lone->transform().position(), 1.5f * kRadius));
  const Shooter& aim = h.shooter();
  ASSERT_EQ(aim.touchedObjects.size(), 1u);
  EXPECT_EQ(aim.touchedObjects[0].Get(), &lone->gameObject());
  ASSERT_EQ(aim.touchedPos.size(), 1u);
  ASSERT_GE(aim.touchedTiles.size(), 2u);
  const auto& first = aim.touchedTiles.front();
  EXPECT_LE(std::abs(first.Row - 3), 1) << "the glancing candidate is a neighbour of the grazed bubble";
  EXPECT_GT(AimLine(h).back().y, lone->transform().position().y + kRadius) << "the path ran past it";
  EXPECT_LE(aim.touchedTiles.back().Row, 1) << "and stopped at the top row";
}

TEST(AimPath, HeadOnContactEndsThePathOneRadiusIntoTheBubble) {
  ShootingHarness h(MakeLevel(LoneBubbleBoard()));
  const Bubble* lone = h.level().GetTile(3, 5);
  const Vector3 b = lone->transform().position();
  h.Aim(AimPassing(h, b, 0.2f * kRadius));
  const std::vector<Vector3> line = AimLine(h);
  ASSERT_EQ(line.size(), 2u);
  const Vector2 d = (Vector2(line[1]) - Vector2(line[0])).Normalized();
  // The contact centre is two radii short of the bubble along the path; the end one radius on.
  const Vector2 along = Vector2(b) - Vector2(line[0]);
  // `d` has length 1, so the cross product is the distance of the bubble's centre from the path
  // and the dot product is how far along the path the closest point lies. Contact comes sqrt(1 -
  // offset²) before that point: for an offset of 0.1 about 0.995 before it, so the path ends about
  // 0.495 before it.
  const float offset = Vector2::Cross(d, along);
  const float contact = Vector2::Dot(along, d) - std::sqrt(4 * kRadius * kRadius - offset * offset);
  EXPECT_NEAR(Vector2::Distance(line[1], line[0]), contact + kRadius, 1e-3f);
  EXPECT_TRUE(h.shooter().touchedObjects.empty());
  ASSERT_EQ(h.shooter().touchedTiles.size(), 1u);
  // One row below the bubble in row 3, the side the shot comes from.
  EXPECT_EQ(h.shooter().touchedTiles[0].Row, 4);
}

TEST(AimPath, APathThatNeverEndsIsCutAfter31Casts) {
  ShootingHarnessOptions options;
  options.topBarHeight = 400;
  ShootingHarness h(MakeLevel(TopRowOnlyBoard()), options);
  // With the bottom line gone, a path sent downward by the top bar meets nothing that ends it, and
  // only the cap on casts does.
  Platform::DestroyImmediate(Platform::GameObject::Find("BottomLine"));
  // 16 degrees is just inside the aim limit of 15, so the aim is still accepted.
  h.Aim(h.AimPointAtAngle(16));
  const std::vector<Vector3> line = AimLine(h);
  // The launcher, one point per cast, and the end where the last cast left off.
  ASSERT_EQ(line.size(), 1u + 31u + 1u);
  // The end repeats the last cast's point, so the 33 points hold 32 steps, the last of length
  // zero.
  EXPECT_EQ(line[line.size() - 1], line[line.size() - 2]);
  EXPECT_TRUE(h.shooter().touchedTiles.empty());
}

}  // namespace
}  // namespace Quorrel::Testing
