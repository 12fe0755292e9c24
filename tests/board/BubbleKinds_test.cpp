/*
 * Checks the rules that set the bubble kinds apart: what each bomb takes, what an explosion or a
 * fall may remove, and how bubbles and covers are restored by their pools. Boards are built from
 * text tokens and results are compared as row and column pairs, with row 0 at the top. Tests that
 * depend on visibility must render after their last change to the board, because the colour bomb
 * picks only bubbles seen on screen. The last part checks the cheap kind tests against
 * dynamic_cast.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <typeinfo>

#include "board/BlockerBubble.h"
#include "board/BombBubble.h"
#include "board/BoosterBubble.h"
#include "board/BubblePool.h"
#include "board/BubbleTemplates.h"
#include "board/CloudCover.h"
#include "board/CollectableBubble.h"
#include "board/ColorBombBubble.h"
#include "board/ColorBubble.h"
#include "board/HorizontalBombBubble.h"
#include "board/LevelUtils.h"
#include "board/RandomBubble.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/PooledObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/NullBackend.h"
#include "shooting/BombBoosterBubble.h"
#include "shooting/HorizontalBombBoosterBubble.h"
#include "shooting/RainbowBoosterBubble.h"
#include "shooting/RocketBubble.h"
#include "shooting/ShootColorBubble.h"
#include "shooting/ShotTemplates.h"
#include "shooting/SpecialBubble.h"
#include "support/BoardFromTokens.h"
#include "support/World.h"

namespace Quorrel {
namespace {

using Platform::GameObject;
using Platform::Vector3;
using Testing::BoardFromTokens;
using Testing::SlotList;
using Testing::SlotsOf;

// Sets up a world that can render without a window and registers the board and shot templates that
// the tests build from.
class BubbleKinds : public ::testing::Test {
 protected:
  BubbleKinds() {
    // Headless frames that still work out what is on screen (no camera: everything is).
    world.engine().SetBackend(std::make_unique<Platform::NullBackend>(world.engine()));
    BubbleTemplates::Register();
    ShotTemplates::Register();
  }

  static Platform::ObjectPool& MakePool(const std::string& templatePath) {
    return BubbleTemplates::CreatePool(templatePath);
  }

  // Lets UpdateVisibility see one rendered frame.
  void Render() { world.Step(2); }

  Testing::World world;
};

// Being destroyable and being able to fall are separate rules: iron fails the first but must still
// obey the second.
TEST_F(BubbleKinds, IronIsNeverTakenByAnExplosionButFallsWithItsIsland) {
  auto board = BoardFromTokens({
      " s3 s0 s2",
      "c2 s1 c4 c3",
  });
  EXPECT_TRUE(board.At(0, 0)->CanBeDestroyed());   // sticky
  EXPECT_TRUE(board.At(0, 1)->CanBeDestroyed());   // stone
  EXPECT_TRUE(board.At(0, 2)->CanBeDestroyed());   // void
  EXPECT_FALSE(board.At(1, 1)->CanBeDestroyed());  // iron
  EXPECT_TRUE(board.At(1, 0)->CanBeDestroyed());

  // Rows 0 and 1 of a two-row board: drop row 0 and the iron hangs from nothing.
  for (int column = 0; column < 3; ++column) board.Remove(0, column);
  // The islands are worked out first, then the bubbles that fall with them. Iron has to be in that
  // result although CanBeDestroyed refuses it.
  const auto falling = LevelUtils::GetFallingBubbles(LevelUtils::FindFloatingIslands(board.level));
  EXPECT_NE(std::find(falling.begin(), falling.end(), board.At(1, 1)), falling.end());
}

// Row 0 is shifted half a bubble to the right, so the bomb at (1, 1) touches (0, 0) and the empty
// (0, 1), but not c2 at (0, 2). The lists are compared in order, which fixes the bomb itself as
// the last entry.
TEST_F(BubbleKinds, BombTakesItsNeighboursThenItself) {
  auto board = BoardFromTokens({
      " c1 . c2",
      "c3 b0 c4 .",
  });
  auto* bomb = board.As<BombBubble>(1, 1);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(SlotsOf(bomb->Resolve(board.level, nullptr)), (SlotList{{0, 0}, {1, 0}, {1, 2}, {1, 1}}));
}

// The gap at column 2 is skipped and does not stop the sweep, so column 3 is still taken. The bomb
// appears in its column's place, not last as with the round bomb, and row 0 is left alone.
TEST_F(BubbleKinds, LineBombTakesItsWholeRowItselfIncluded) {
  auto board = BoardFromTokens({
      " c1 c1 c1",
      "c2 b1 . c3",
  });
  auto* lineBomb = board.As<HorizontalBombBubble>(1, 1);
  ASSERT_NE(lineBomb, nullptr);
  EXPECT_EQ(SlotsOf(lineBomb->Resolve(board.level, nullptr)), (SlotList{{1, 0}, {1, 1}, {1, 3}}));
}

// Red (7) bubbles by distance from the ground (row 6): rows 6-4 fill the first bucket, rows 3-1
// the second, row 0 the third.
Testing::TokenBoard RedsAtAllHeights() {
  // The reds number three in the bucket nearest the ground, two in the middle one and one at the
  // top, in column 0 of row 0.
  return BoardFromTokens({
      "c7 c1 c1 c1",
      " c1 c1 c1",
      "c1 c7 c1 c1",
      " c1 c1 c7",
      "c1 c1 c1 c7",
      " c7 c1 c1",
      "c1 c1 c7 c1",
  });
}

// Picks go one bucket at a time, ground, middle, top, and then start again at the ground for a
// fourth and fifth. Both the number of picks and the bubble within a bucket may vary, hence the
// repeated draws.
TEST_F(BubbleKinds, ColourBombPicksRoundRobinFromTheGroundUp) {
  auto board = RedsAtAllHeights();
  // The bubble that set the bomb off lies in the extra row, below the ground.
  auto* trigger = dynamic_cast<ColorBubble*>(board.Put(7, 0, "c7"));
  ASSERT_NE(trigger, nullptr);
  Render();

  const std::set<std::pair<int, int>> nearGround{{6, 2}, {5, 0}, {4, 3}};
  const std::set<std::pair<int, int>> middle{{3, 2}, {2, 1}};
  for (int draw = 0; draw < 20; ++draw) {
    const SlotList picked = SlotsOf(ColorBombBubble::GetRandomDestroyBubble(board.level, *trigger));
    // An ASSERT, because the lines below read the first three picks by index.
    ASSERT_GE(picked.size(), 3u);
    ASSERT_LE(picked.size(), 5u);
    EXPECT_TRUE(nearGround.count(picked[0]));
    EXPECT_TRUE(middle.count(picked[1]));
    // The top bucket holds a single red, so the third pick is the same in every draw.
    EXPECT_EQ(picked[2], (std::pair{0, 0}));
    if (picked.size() > 3) {
      EXPECT_TRUE(nearGround.count(picked[3]));
    }
    if (picked.size() > 4) {
      EXPECT_TRUE(middle.count(picked[4]));
    }
    // A set drops duplicates, so equal sizes mean that no bubble was picked twice.
    EXPECT_EQ(std::set(picked.begin(), picked.end()).size(), picked.size());
  }
}

// Two reds remain visible, fewer than the usual minimum of three, so both are taken and the list
// is not padded. The trigger at (1, 1) is itself one of them.
TEST_F(BubbleKinds, ColourBombWithFewCandidatesTakesEveryVisibleOne) {
  auto board = BoardFromTokens({
      " c7 c1 c7",
      "c1 c7 c2 c2",
  });
  // A red the player cannot see does not count.
  board.At(0, 2)->transform().GetChild(0)->gameObject().SetActive(false);
  // Has to come after the picture is switched off, since visibility is worked out from a rendered
  // frame.
  Render();

  auto* trigger = board.As<ColorBubble>(1, 1);
  ASSERT_NE(trigger, nullptr);
  const std::set<std::pair<int, int>> visibleReds{{0, 0}, {1, 1}};
  for (int draw = 0; draw < 10; ++draw) {
    const SlotList picked = SlotsOf(ColorBombBubble::GetRandomDestroyBubble(board.level, *trigger));
    // Compared as a set because the order is not at issue here; the size check below rules out
    // repeats.
    EXPECT_EQ(std::set(picked.begin(), picked.end()), visibleReds);
    EXPECT_EQ(picked.size(), 2u);
  }
}

// Five reds are on the board, so an empty answer comes from the trigger, a stone or null, and not
// from a lack of targets.
TEST_F(BubbleKinds, ColourBombOnlyAnswersAColouredTrigger) {
  auto board = BoardFromTokens({
      " c7 c7 b2",
      "c7 s0 c7 c7",
  });
  Render();
  auto* colorBomb = board.As<ColorBombBubble>(0, 2);
  ASSERT_NE(colorBomb, nullptr);
  EXPECT_TRUE(colorBomb->Resolve(board.level, board.At(1, 1)).empty());
  EXPECT_TRUE(colorBomb->Resolve(board.level, nullptr).empty());
  EXPECT_GE(colorBomb->Resolve(board.level, board.At(1, 0)).size(), 3u);
}

TEST_F(BubbleKinds, DistanceFromAPointToALine) {
  struct Case {
    Vector3 point, a, b;
    float distance;
  };
  // In the last case the two points are treated as one, giving the distance 1 to (1, 0, 0); taken
  // as the line x = 1 the answer would be 0. The second case needs the wide tolerance: its squares
  // are near 8, where floats lie about 1e-6 apart, and the root of that error is about 1e-3.
  const Case cases[] = {
      {{0, 1, 0}, {-1, 0, 0}, {1, 0, 0}, 1.0f},
      {{2, 2, 0}, {0, 0, 0}, {1, 1, 0}, 0.0f},      // on the line, beyond the two points
      {{0, 0, 2}, {0, -3, 0}, {0, 5, 0}, 2.0f},     // z counts
      {{3, 4, 0}, {0, 0, 0}, {0, 0, 0}, 5.0f},      // equal points: distance to the point
      {{1, 1, 0}, {1, 0, 0}, {1, 0.000001f, 0}, 1.0f},  // too close to give a direction
  };
  // The distance is the root of a difference of squares: near the line only about half of the
  // float's digits survive.
  for (const Case& c : cases)
    EXPECT_NEAR(Bubble::distancePoint2Line(c.point, c.a, c.b), c.distance, 2e-3f)
        << "point (" << c.point.x << ", " << c.point.y << ", " << c.point.z << ")";
}

// Changes the state an explosion and a cover leave behind, then checks that one return and one
// fetch bring the bubble back as new.
TEST_F(BubbleKinds, APoolTripUndoesWhatAnExplosionChanged) {
  Platform::ObjectPool& pool = MakePool(BubbleTemplates::ColorBubblePath(ColorBubbleType::Red));
  GameObject* object = pool.GetObject();
  ASSERT_NE(object, nullptr);
  auto* bubble = object->GetComponent<ColorBubble>();
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(bubble->ShowDestroyFx);
  // Kept before anything is changed, so the restored picture can be compared with the template's.
  const auto original = bubble->spriteRenderer->sprite;

  bubble->IsBeingDestroyed = true;
  bubble->CoverType = CoverType::Cloud;
  bubble->Explode();
  bubble->childTransform->SetLocalScale({0.3f, 0.3f, 1});
  bubble->spriteRenderer->sprite = Platform::SpriteAtlas::Get("stone");
  EXPECT_FALSE(bubble->circleCollider->enabled());

  pool.ReturnObject(object);
  // The picture is already back on return, before the bubble is fetched again.
  EXPECT_EQ(bubble->spriteRenderer->sprite, original);
  // It must be the same object; a fresh instance would pass the checks below without showing any
  // reset.
  ASSERT_EQ(pool.GetObject(), object);
  EXPECT_TRUE(bubble->circleCollider->enabled());
  EXPECT_FALSE(bubble->IsBeingDestroyed);
  EXPECT_EQ(bubble->CoverType, CoverType::None);
  EXPECT_EQ(bubble->childTransform->localScale(), (Vector3{1, 1, 1}));
}

// A radius of 0 means not measured, and new instances then keep the template's. A measured value
// is applied to instances created afterwards.
TEST_F(BubbleKinds, NewBubbleInstancesTakeTheMeasuredRadius) {
  Platform::ObjectPool& bubbles = MakePool(BubbleTemplates::ColorBubblePath(ColorBubbleType::Pink));
  const float authored = bubbles.CreateInstance()->GetComponent<Platform::CircleCollider2D>()->radius();
  EXPECT_GT(authored, 0.0f);  // not measured yet: the template's own radius

  BubblePool::BubbleRadius = 0.42f;
  EXPECT_FLOAT_EQ(bubbles.CreateInstance()->GetComponent<Platform::CircleCollider2D>()->radius(), 0.42f);
  // The radius is static and would otherwise carry over into later tests, so it goes back to
  // unmeasured.
  BubblePool::BubbleRadius = 0;
}

// The cover is attached by hand from a second pool, so the test can tell the cover's own pool from
// the bubble's.
TEST_F(BubbleKinds, CoversGoBackToTheirOwnPool) {
  Platform::ObjectPool& bubbles = MakePool(BubbleTemplates::ColorBubblePath(ColorBubbleType::Blue));
  Platform::ObjectPool& clouds = MakePool(BubbleTemplates::CoverPath(CoverType::Cloud));
  GameObject* object = bubbles.GetObject();
  GameObject* cloud = clouds.GetObject();
  ASSERT_TRUE(object && cloud);
  cloud->transform().SetParent(&object->transform());
  auto* renderer = cloud->GetComponent<Platform::SpriteRenderer>();
  const auto cloudPicture = renderer->sprite;
  // The picture and sorting order are altered so that the checks below can show the return resets
  // them, the order from 9 to 2.
  renderer->sprite = Platform::SpriteAtlas::Get("ice");
  renderer->sortingOrder = 9;

  // Despite its name the call also takes off a cloud.
  object->GetComponent<ColorBubble>()->removeIceCover();
  EXPECT_EQ(object->transform().childCount(), 1);
  EXPECT_EQ(cloud->transform().parent(), &clouds.transform());
  EXPECT_EQ(clouds.idleCount(), 1u);
  EXPECT_EQ(renderer->sprite, cloudPicture);
  EXPECT_EQ(renderer->sortingOrder, 2);

  // Without a cover nothing happens.
  object->GetComponent<ColorBubble>()->removeIceCover();
  EXPECT_EQ(object->transform().childCount(), 1);
}

// The rules' cheap kind tests must answer as dynamic_cast does for every kind, the shot kinds
// included (a kind whose constructor forgot its tag would slip out of waves and falls).
template <class Kind> void ExpectKindTestsMatchCasts() {
  auto& object = GameObject::Create("kind");
  object.SetActive(false);  // no Awake: only the type matters here
  // Held as a plain Bubble pointer, so the kind tests must find the real type from the object and
  // not from the static type.
  Bubble* bubble = &object.AddComponent<Kind>();
  // The const pointer selects the const overloads, which need checking in their own right.
  const Bubble* constant = bubble;
  const char* name = typeid(Kind).name();
  EXPECT_EQ(AsColorBubble(bubble), dynamic_cast<ColorBubble*>(bubble)) << name;
  EXPECT_EQ(AsColorBubble(constant), dynamic_cast<const ColorBubble*>(constant)) << name;
  EXPECT_EQ(AsBlocker(bubble), dynamic_cast<BlockerBubble*>(bubble)) << name;
  EXPECT_EQ(AsBlocker(constant), dynamic_cast<const BlockerBubble*>(constant)) << name;
  EXPECT_EQ(AsBooster(bubble), dynamic_cast<BoosterBubble*>(bubble)) << name;
}

// A new bubble kind has to be added to this list, or a wrong tag on it goes unnoticed here.
TEST_F(BubbleKinds, KindTestsAnswerAsCastsDo) {
  ExpectKindTestsMatchCasts<ColorBubble>();
  ExpectKindTestsMatchCasts<BlockerBubble>();
  ExpectKindTestsMatchCasts<BombBubble>();
  ExpectKindTestsMatchCasts<HorizontalBombBubble>();
  ExpectKindTestsMatchCasts<ColorBombBubble>();
  ExpectKindTestsMatchCasts<RandomBubble>();
  ExpectKindTestsMatchCasts<CollectableBubble>();
  ExpectKindTestsMatchCasts<ShootColorBubble>();
  ExpectKindTestsMatchCasts<SpecialBubble>();
  ExpectKindTestsMatchCasts<RocketBubble>();
  ExpectKindTestsMatchCasts<BombBoosterBubble>();
  ExpectKindTestsMatchCasts<HorizontalBombBoosterBubble>();
  ExpectKindTestsMatchCasts<RainbowBoosterBubble>();
  // The casts choose between the const and non-const overloads, which a bare nullptr would leave
  // ambiguous. Null must give null, as dynamic_cast does.
  EXPECT_EQ(AsColorBubble(static_cast<Bubble*>(nullptr)), nullptr);
  EXPECT_EQ(AsBlocker(static_cast<const Bubble*>(nullptr)), nullptr);
  EXPECT_EQ(AsBooster(nullptr), nullptr);
}

}  // namespace
}  // namespace Quorrel
