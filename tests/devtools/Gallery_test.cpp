// The gallery built headless: every atlas picture has its named cell, the buttons count taps
// delivered through the event system, the list scrolls under a drag, the backdrop covers any
// window, and the world effects sit on their UI marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "devtools/GalleryScene.h"
#include "devtools/TapCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "support/World.h"

using namespace Quorrel;
using namespace Quorrel::Platform;

namespace {

// Only direct children are searched, and the first match wins. Gallery cells share child names
// such as "Tile" and "Name", so a search of the whole scene could return a part of another cell.
GameObject* Child(GameObject& parent, std::string_view name) {
  for (Transform* t : parent.transform().children())
    if (t->gameObject().name() == name) return &t->gameObject();
  return nullptr;
}

// Captions may be broken over several lines to fit their cells. Removing the breaks makes them
// comparable with the sprite name.
std::string WithoutLineBreaks(std::string s) {
  std::erase(s, '\n');
  return s;
}

// Each test gets a freshly loaded gallery and drives it through pointer events and stepped frames,
// much as a player would.
class GalleryTest : public ::testing::Test {
 protected:
  GalleryTest() {
    RegisterGalleryScene(world.engine().scenes());
    // Googletest's fatal assertions cannot be used in a constructor, so the result is stored and
    // each test asserts it first.
    loaded = world.engine().scenes().LoadSceneNow(kGallerySceneName);
    world.Step(3);
  }

  // Throwing on a missing object lets tests use the reference directly, and the uncaught exception
  // fails the test with the name in its message.
  GameObject& Named(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    if (!go) throw std::runtime_error("the gallery has no object named " + name);
    return *go;
  }

  // The point goes from the canvas through world space to the screen, because pointer events carry
  // screen coordinates.
  static Vector2 ScreenCentre(GameObject& go) {
    return CanvasUtils::WorldToScreenPoint(CanvasUtils::CanvasToWorldPoint(RectTransform::Of(go)));
  }

  // Each event gets a frame of its own, so a press and its release are never handled in the same
  // step.
  void Pointer(PointerEvent::Kind kind, Vector2 at) {
    world.engine().input().PushPointer({kind, at.x, at.y, 0, PointerSource::Mouse});
    world.Step();
  }
  void Tap(Vector2 at) {
    Pointer(PointerEvent::Kind::Down, at);
    Pointer(PointerEvent::Kind::Up, at);
  }

  Testing::World world;
  bool loaded = false;
};

TEST_F(GalleryTest, EveryAtlasSpriteHasACellWithItsPictureAndName) {
  ASSERT_TRUE(loaded);
  const std::vector<std::string> names = SpriteAtlas::Names();
  // Without this check a missing manifest could leave the loop with few or no names, and the test
  // would pass having looked at nothing.
  ASSERT_TRUE(std::count(names.begin(), names.end(), "bubble_9")) << "the generated art manifest was not found";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    GameObject& cell = Named(GalleryCellName(name));
    EXPECT_NE(cell.GetComponentInParent<ScrollRect>(), nullptr) << "the cell is not in the scrolling list";
    GameObject* tile = Child(cell, "Tile");
    GameObject* picture = tile ? Child(*tile, "Picture") : nullptr;
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->GetComponent<Image>(), nullptr);
    // The pointers are compared, so the cell must show the very sprite the atlas hands out for
    // that name.
    EXPECT_EQ(picture->GetComponent<Image>()->sprite(), SpriteAtlas::Get(name));
    GameObject* caption = Child(cell, "Name");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(caption->GetComponent<Text>(), nullptr);
    EXPECT_EQ(WithoutLineBreaks(caption->GetComponent<Text>()->text()), name);
  }
}

TEST_F(GalleryTest, TappedButtonCountsItsOwnTapsAndPops) {
  ASSERT_TRUE(loaded);
  // Two buttons are followed so that a tap counted by the wrong one, or by both, shows up.
  GameObject& play = Named(kGalleryButtons[0]);
  GameObject& collect = Named(kGalleryButtons[3]);
  Text* playCount = play.GetComponent<TapCounter>()->label.Get();
  Text* collectCount = collect.GetComponent<TapCounter>()->label.Get();
  ASSERT_NE(playCount, nullptr);
  ASSERT_NE(collectCount, nullptr);
  EXPECT_EQ(playCount->text(), "0");

  Tap(ScreenCentre(play));
  EXPECT_EQ(playCount->text(), "1");
  // The pop is an animation, so a few frames have to pass before the enlarged scale can be seen.
  world.Step(2);
  EXPECT_GT(play.transform().localScale().x, 1.05f) << "the button did not pop";
  // A second tap during the pop counts too; the pop restarts from rest and settles at 1.
  Tap(ScreenCentre(play));
  EXPECT_EQ(playCount->text(), "2");
  // If the restarted pop took the enlarged button as its base, the scale would settle above 1.
  world.StepSeconds(0.6f);
  EXPECT_NEAR(play.transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(collectCount->text(), "0");

  Tap(ScreenCentre(collect));
  EXPECT_EQ(collectCount->text(), "1");
  EXPECT_EQ(playCount->text(), "2");
}

TEST_F(GalleryTest, DraggingTheListScrollsItAndMovesTheThumb) {
  ASSERT_TRUE(loaded);
  GameObject& list = Named("Sprite List");
  ScrollRect* scroll = list.GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  RectTransform& thumb = RectTransform::Of(Named("Thumb"));
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f) << "the list starts at its top";
  const float thumbStart = thumb.anchoredPosition().y;

  // Started on a cell: the drag goes to the list and the cell takes no click.
  Vector2 at = ScreenCentre(Named(GalleryCellName("bubble_5")));
  Pointer(PointerEvent::Kind::Down, at);
  // Ten moves of 30 add up to 300 pixels, spread over ten frames like a real drag instead of one
  // jump.
  for (int i = 0; i < 10; ++i) {
    at.y += 30;
    Pointer(PointerEvent::Kind::Move, at);
  }
  Pointer(PointerEvent::Kind::Up, at);
  // The wait lets any movement left after the release die down before the position is read.
  world.StepSeconds(2);
  // The normalised position is 1 at the top and 0 at the bottom, so a value strictly between the
  // two shows that the list moved without hitting its end.
  const float position = scroll->verticalNormalizedPosition();
  EXPECT_LT(position, 0.99f);
  EXPECT_GT(position, 0.0f);
  EXPECT_LT(thumb.anchoredPosition().y, thumbStart - 1) << "the thumb did not follow the list";
}

TEST_F(GalleryTest, FillsFollowOneLoopingTween) {
  ASSERT_TRUE(loaded);
  Image* bar = Named("Fill").GetComponent<Image>();
  Image* star = Named("Gold").GetComponent<Image>();
  Text* percent = Named("Percent").GetComponent<Text>();
  ASSERT_TRUE(bar && star && percent);
  struct Sample {
    float atSeconds;
    float fill;
  };
  // 2.4 s up with InOutSine, then 2.4 s back down.
  for (Sample s : {Sample{1.2f, 0.5f}, Sample{2.4f, 1.0f}, Sample{3.6f, 0.5f}, Sample{4.8f, 0.0f}}) {
    world.StepUntil([&] { return Time::time() >= s.atSeconds; });
    SCOPED_TRACE(s.atSeconds);
    // Frames rarely land exactly on the sample time. Around half fill the curve climbs about 0.65
    // per second, so 0.06 allows roughly 0.09 s of drift.
    EXPECT_NEAR(bar->fillAmount(), s.fill, 0.06f);
    // The star and the percentage are held to the bar's actual fill, not to the expected sample,
    // so they have to agree with it exactly on the same frame.
    EXPECT_FLOAT_EQ(star->fillAmount(), bar->fillAmount());
    EXPECT_EQ(percent->text(), std::to_string(static_cast<int>(std::lround(bar->fillAmount() * 100))) + "%");
  }
}

TEST_F(GalleryTest, BackgroundCoversTheWholeViewAtAnyWindowShape) {
  ASSERT_TRUE(loaded);
  auto* background = Named("Background").GetComponent<SpriteRenderer>();
  ASSERT_NE(background, nullptr);
  struct Case {
    int w, h;
  };
  // The shapes run from a narrow strip, 300 / 1400 or about 0.21, to a wide window of about 1.78,
  // so the picture is tried against both tall and wide views.
  for (Case c : {Case{540, 1170}, Case{1080, 1920}, Case{1600, 900}, Case{300, 1400}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    world.engine().SetScreenSize(c.w, c.h);
    // The camera and the backdrop get one frame to fit themselves to the new size before they are
    // measured.
    world.Step();
    const Rect view = Camera::main()->worldRect(), art = background->WorldBounds();
    EXPECT_LE(art.x, view.x + 1e-3f);
    EXPECT_LE(art.y, view.y + 1e-3f);
    EXPECT_GE(art.x + art.width, view.x + view.width - 1e-3f);
    EXPECT_GE(art.y + art.height, view.y + view.height - 1e-3f);
    EXPECT_NEAR(art.Center().x, view.Center().x, 1e-3f);
    EXPECT_NEAR(art.Center().y, view.Center().y, 1e-3f);
    // Cropped on one side only: it fits the view exactly along the other.
    EXPECT_TRUE(std::fabs(art.width - view.width) < 1e-3f || std::fabs(art.height - view.height) < 1e-3f);
  }
}

TEST_F(GalleryTest, AimLineBanksOffTheLeftWallIntoTheTargetAndSparksBurstThere) {
  ASSERT_TRUE(loaded);
  LineRenderer* line = Named("Aim Line").GetComponent<LineRenderer>();
  ASSERT_NE(line, nullptr);
  // GetPosition is called for indices 0 to 2 below, so the count is asserted first.
  ASSERT_EQ(line->positionCount(), 3);
  const Vector2 target = CanvasUtils::CanvasToWorldPoint(RectTransform::Of(Named("Target")));
  const Vector2 launcher = CanvasUtils::CanvasToWorldPoint(RectTransform::Of(Named("Launcher")));
  Vector3 corners[4];
  RectTransform::Of(Named("Effects")).GetWorldCorners(corners);

  const Vector2 start = line->GetPosition(0), bounce = line->GetPosition(1), end = line->GetPosition(2);
  EXPECT_NEAR(end.x, target.x, 1e-4f);
  EXPECT_NEAR(end.y, target.y, 1e-4f);
  // The bounce stays inside the left edge of the effects area, and the next check puts it left of
  // both ends of the line.
  EXPECT_GT(bounce.x, corners[0].x);
  EXPECT_LT(bounce.x, std::min(start.x, end.x)) << "the bounce is not on the left wall";
  // Equal angles in and out of the wall.
  const Vector2 in = (bounce - start).Normalized(), out = (end - bounce).Normalized();
  // A vertical wall reverses the horizontal part of the direction and keeps the vertical part.
  // Coming in along (-0.6, 0.8), the line has to leave along (0.6, 0.8). Normalising first makes
  // the lengths of the two segments irrelevant.
  EXPECT_NEAR(in.x, -out.x, 1e-3f);
  EXPECT_NEAR(in.y, out.y, 1e-3f);
  EXPECT_GT(Vector2::Distance(start, launcher), 0.1f) << "the line should leave the launcher bubble clear";

  GameObject& sparks = Named("Sparks");
  EXPECT_NEAR(sparks.transform().position().x, target.x, 1e-4f);
  EXPECT_NEAR(sparks.transform().position().y, target.y, 1e-4f);
  ParticleSystem* ps = sparks.GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  // The sparks come in bursts, so the test steps until enough particles are alive instead of
  // checking one fixed frame.
  EXPECT_TRUE(world.StepUntil([&] { return ps->particleCount() > 20; }, 2)) << "no burst within a cycle";
}

}  // namespace
