/*
 * Checks the two ways a bubble can fall: a timed fall that ends back in the pool, and a plain drop
 * that destroys the object. The fixture registers the templates and builds a bubble pool and a
 * score label pool. A test takes bubbles from the pool, calls Fall, steps the world, and then
 * reads positions, colours and idle counts. The step lengths matter, since the checks fall either
 * before or after the moment a bubble goes back.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/BubbleTemplates.h"
#include "board/ColorBubble.h"
#include "board/Falling.h"
#include "board/ScoreText.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Template.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "support/BoardFromTokens.h"
#include "support/World.h"

namespace Quorrel {
namespace {

using Platform::GameObject;
using Platform::Vector3;

class FallingBubbles : public ::testing::Test {
 protected:
  FallingBubbles() {
    BubbleTemplates::Register();
    Platform::Templates::Register("Test/ScoreLabel", [](GameObject& root) {
      root.AddComponent<Platform::Text>();
      root.AddComponent<ScoreText>();
    });
    bubbles = &MakePool(BubbleTemplates::ColorBubblePath(ColorBubbleType::Orange));
    labels = &MakePool("Test/ScoreLabel");
  }

  static Platform::ObjectPool& MakePool(const std::string& templatePath) {
    return BubbleTemplates::CreatePool(templatePath);
  }

  // The labels the pool has handed out and not taken back.
  std::vector<GameObject*> ShownLabels() const {
    std::vector<GameObject*> shown;
    // The pool parents its objects to its own transform and keeps idle ones inactive, so the
    // active children are the labels in use.
    for (Platform::Transform* child : labels->transform().children())
      if (child->gameObject().activeSelf()) shown.push_back(&child->gameObject());
    return shown;
  }

  // Declared first, so the world exists before the constructor body registers templates and fills
  // pools.
  Testing::World world;
  Platform::ObjectPool* bubbles = nullptr;
  Platform::ObjectPool* labels = nullptr;
};

TEST_F(FallingBubbles, TwoFallsLandOnTheSamePointEachWithItsOwnLabel) {
  // The start columns differ so that each label can later be traced to its bubble.
  GameObject* left = bubbles->GetObject(Vector3{-2.0f, 3.0f, 0});
  GameObject* right = bubbles->GetObject(Vector3{1.5f, 1.0f, 0});
  ASSERT_TRUE(left && right);
  for (GameObject* bubble : {left, right}) {
    // Wherever the caller aims, every fall ends at the same point.
    bubble->GetComponent<Falling>()->Fall(Vector3{4, 4, 0}, true, labels, 30);
    // No step has run yet: Fall itself must switch the collider off.
    EXPECT_FALSE(bubble->GetComponent<Platform::CircleCollider2D>()->enabled());
  }

  // At 1.3 s the move and the fade are over, but the bubble has not yet gone back to its pool.
  world.StepSeconds(1.3f);
  std::set<float> labelColumns;
  for (GameObject* bubble : {left, right}) {
    EXPECT_NEAR(bubble->transform().position().x, Falling::kJumpTarget.x, 1e-4f);
    EXPECT_NEAR(bubble->transform().position().y, Falling::kJumpTarget.y, 1e-4f);
    EXPECT_FLOAT_EQ(bubble->GetComponent<ColorBubble>()->spriteRenderer->color().a, 0.0f);
    EXPECT_TRUE(bubble->activeSelf());
  }
  const auto shown = ShownLabels();
  ASSERT_EQ(shown.size(), 2u);
  for (GameObject* label : shown) {
    EXPECT_EQ(label->GetComponent<Platform::Text>()->text(), "30");
    labelColumns.insert(label->transform().position().x);
    // Raised above the fall's floor by the jump height.
    const float height = label->transform().position().y - left->GetComponent<Falling>()->fallBottomPos;
    EXPECT_GE(height, 0.8f);
    EXPECT_LE(height, 2.0f);
  }
  // Labels appear in the column where a bubble started, not at the shared landing point. Two
  // labels in one column would shrink the set to one entry and fail here.
  EXPECT_EQ(labelColumns, (std::set<float>{-2.0f, 1.5f}));

  // Two seconds after the fall began both are back in their pool, ready as new.
  world.StepSeconds(0.8f);
  EXPECT_FALSE(left->activeSelf());
  EXPECT_FALSE(right->activeSelf());
  EXPECT_EQ(bubbles->idleCount(), 2u);
  GameObject* again = bubbles->GetObject();
  // Which of the two comes out first is left open.
  ASSERT_TRUE(again == left || again == right);
  EXPECT_FALSE(again->GetComponent<Falling>()->falling);
  EXPECT_TRUE(again->GetComponent<Platform::CircleCollider2D>()->enabled());
  EXPECT_FLOAT_EQ(again->GetComponent<ColorBubble>()->spriteRenderer->color().a, 1.0f);
}

TEST_F(FallingBubbles, ACoveredBubbleGivesItsCoverBackFirst) {
  Platform::ObjectPool& ice = MakePool(BubbleTemplates::CoverPath(CoverType::Ice));
  GameObject* bubble = bubbles->GetObject();
  GameObject* cover = ice.GetObject();
  ASSERT_TRUE(bubble && cover);
  // A cover is both a child object and a CoverType value, so the setup has to supply both.
  cover->transform().SetParent(&bubble->transform());
  auto* colour = bubble->GetComponent<ColorBubble>();
  colour->CoverType = CoverType::Ice;

  bubble->GetComponent<Falling>()->Fall(Vector3{}, true, nullptr, 10);
  EXPECT_EQ(colour->CoverType, CoverType::None);
  EXPECT_EQ(ice.idleCount(), 1u);
  // With the cover moved out, what remains is the bubble's own child.
  EXPECT_EQ(bubble->transform().childCount(), 1);
  EXPECT_TRUE(bubble->activeSelf());

  world.StepSeconds(2.05f);
  EXPECT_EQ(bubbles->idleCount(), 1u);
  EXPECT_TRUE(ShownLabels().empty());
}

TEST_F(FallingBubbles, ThePlainDropRemovesTheObjectForGood) {
  GameObject* bubble = bubbles->GetObject();
  ASSERT_NE(bubble, nullptr);
  // The raw pointer must not be read after the drop; the Ref turns false instead, and the id is
  // copied while the bubble is alive.
  const Platform::Ref<GameObject> dropped(bubble);
  const uint64_t id = bubble->InstanceId();
  bubble->GetComponent<Falling>()->Fall();
  world.Step();
  EXPECT_FALSE(dropped);
  EXPECT_EQ(bubbles->idleCount(), 0u);
  GameObject* next = bubbles->GetObject();
  ASSERT_NE(next, nullptr);
  // Ids are compared because a new object could reuse the old address.
  EXPECT_NE(next->InstanceId(), id);

  // A won level drops every leftover this way, without touching the slots.
  auto board = Testing::BoardFromTokens({" c1 s1", "c2 . b0"});
  board.level.checkNotColorBubbleAndFall(Vector3{});
  world.Step();
  // The slots read as empty because their bubbles were destroyed, which takes the step above.
  for (const auto& row : board.level.Tiles)
    for (const auto& slot : row) EXPECT_FALSE(slot);
}

}  // namespace
}  // namespace Quorrel
