// The tutorials of levels 1, 2, 3, 4 and 8 through the real scene: the aiming hand's path with the
// aim line on it, the spotlight's taps inside and outside, the energy ball's purchase popup, a
// restart showing the tutorial again, and levels that show none.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/GameLogic.h"
#include "board/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/BuyBoostersPopup.h"
#include "services/AndroidHandle.h"
#include "shooting/InputDetector.h"
#include "shooting/Laser2D.h"
#include "shooting/Shooter.h"
#include "support/TutorialFixture.h"

namespace Quorrel::Testing {
namespace {

using namespace Platform;

class TutorialsTest : public TutorialFixture {
 protected:
  Shooter& Aim() const { return *screen->Shooter; }
  static InputDetector& Detector() { return *GameObject::Find("InputDetector")->GetComponent<InputDetector>(); }

  std::string Caption() const {
    const Text* label = Mask() ? Mask()->guideDesc.Get() : nullptr;
    if (!label) return "(no caption)";
    const Transform* panel = label->transform().parent();
    return panel && panel->gameObject().activeInHierarchy() ? label->text() : "";
  }

  float QuarterX() const {
    const Camera* camera = Camera::main();
    return camera->ScreenToWorldPoint({0.25f * static_cast<float>(camera->pixelWidth()), 0, 0}).x;
  }

  // The first segment of the drawn aim line points from the launcher at `target`.
  void ExpectAimLineTowards(Vector2 target, const std::string& when) {
    const LineRenderer* line = Aim().line1 ? Aim().line1->line.Get() : nullptr;
    ASSERT_TRUE(line) << when;
    EXPECT_FALSE(Aim().dotsHidden) << when << ": the aim line is hidden";
    ASSERT_GE(line->positionCount(), 2) << when;
    const Vector2 from(line->positions()[0]);
    const Vector2 drawn = (Vector2(line->positions()[1]) - from).Normalized();
    const Vector2 wanted = (target - Vector2(Aim().transform().position())).Normalized();
    EXPECT_NEAR(drawn.x, wanted.x, 0.02f) << when;
    EXPECT_NEAR(drawn.y, wanted.y, 0.02f) << when;
    EXPECT_EQ(Aim().circle->positionCount(), 0) << when << ": a demonstration draws no target circle";
  }

  // The drawn aim line's first stretch ends on a side wall (where a shot's centre turns, one
  // radius in from the screen edge) and the line goes on from there.
  void ExpectBounceOffTheSideWall(const std::string& when) {
    const LineRenderer* line = Aim().line1 ? Aim().line1->line.Get() : nullptr;
    ASSERT_TRUE(line) << when;
    ASSERT_GE(line->positionCount(), 3) << when << ": the line ends before any wall";
    const GameObject* loaded = Launcher().currentBubble.Get();
    ASSERT_TRUE(loaded) << when;
    const float r = loaded->GetComponent<CircleCollider2D>()->radius();
    const float x = line->positions()[1].x;
    EXPECT_TRUE(std::abs(x - (Aim().leftEdge.x + r)) < 1e-3f || std::abs(x - (Aim().rightEdge.x - r)) < 1e-3f)
        << when << ": the first stretch ends at x " << x << ", not on a side wall";
  }

  // Steps until the launcher holds its first bubbles.
  void AwaitLauncher() {
    ASSERT_TRUE(world.StepUntil([&] { return Launcher().primaryBubble && Launcher().secondaryBubble; }, 5));
  }

  // The tutorial has handed the game back: input unlocked, presses routed, no darkening.
  void ExpectPlayerHasTheGame(const std::string& when) {
    EXPECT_TRUE(screen->CanPlayerShoot()) << when;
    EXPECT_FALSE(screen->isShowingGuideMask) << when;
    EXPECT_FALSE(Detector().newbieGuide) << when << ": presses are still held back";
    EXPECT_FALSE(Mask()->IsShown()) << when;
    EXPECT_EQ(Caption(), "") << when;
  }
};

struct HandStep {
  float seconds;  // after the previous step
  bool alongX;    // which coordinate the step moves
  float quarters;  // the expected coordinate: h + quarters * a + offset
  float offset;
};

struct AimingCase {
  int level;
  const char* caption;
  Vector2 start;  // in units of (a, 0) from the hand start H
  std::vector<HandStep> steps;
  // The bank shot: the hand starts at the quarter mark or further out towards the wall, where
  // the line meets the side wall before any bubble at every step.
  bool bank = false;
};

// The hand's place after each step of the demonstration, with a = the world x a quarter of the
// way across the screen and H the hand start halfway between the lowest row and the launcher.
TEST_F(TutorialsTest, AimingHandFollowsItsPathWithTheAimLineAndGivesInputBackAfterTheFade) {
  const AimingCase cases[] = {
      {1, "Drag to aim, release to shoot", {0, 0}, {{0.7f + 1.5f, true, 1, 0}, {3.0f, true, -1, 0}, {1.0f, true, -1, -0.7f}}},
      {2, "Bounce off walls to drop bubbles", {1, 0}, {{0.7f + 1.0f, false, 0, 0.8f}, {1.0f, false, 0, 0.3f}}, true},
  };
  for (const AimingCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Play(c.level);
    ASSERT_TRUE(AwaitHand()) << "no aiming tutorial started";
    GameObject& handObject = *Ray()->hand;
    auto handAt = [&] { return WorldOf(handObject); };
    const float a = QuarterX();
    const float launcherY = WorldOf(Launcher().primaryBubblePivot->gameObject()).y;
    const Vector2 h{0, (screen->Level()->GetLastRowPosY() + launcherY) * 0.5f};
    const float startX = handAt().x;
    if (c.bank) {
      EXPECT_LE(startX, h.x + c.start.x * a + 1e-3f);
      EXPECT_GE(startX, Aim().leftEdge.x);
    } else {
      EXPECT_NEAR(startX, h.x + c.start.x * a, 1e-3f);
    }
    EXPECT_NEAR(handAt().y, h.y, 1e-3f);
    EXPECT_EQ(Ray()->guideDesc->text(), c.caption);
    EXPECT_TRUE(screen->IsInputLocked());
    EXPECT_TRUE(Detector().newbieGuide);

    for (size_t i = 0; i < c.steps.size(); ++i) {
      const HandStep& step = c.steps[i];
      world.StepSeconds(step.seconds);
      const std::string when = "after step " + std::to_string(i + 1);
      const float wanted = (step.alongX ? h.x : h.y) + step.quarters * a + step.offset;
      EXPECT_NEAR(step.alongX ? handAt().x : handAt().y, wanted, 0.02f) << when;
      ExpectAimLineTowards(Vector2(handAt()), when);
      if (c.bank) {
        EXPECT_NEAR(handAt().x, startX, 1e-3f) << when << ": the bank shot's hand moves only up and down";
        ExpectBounceOffTheSideWall(when);
      }
      EXPECT_FALSE(screen->CanPlayerShoot()) << when;
    }
    // A drag during the fade is not a shot.
    const Ref<GameObject> loaded = Launcher().currentBubble;
    EXPECT_FALSE(Shots::Fire(world.engine(), *screen, 80)) << "a shot went out during the tutorial";
    world.StepSeconds(0.6f);
    EXPECT_FALSE(Ray()->hand) << "the hand outlived its fade";
    EXPECT_EQ(Ray()->guideDesc->text(), "");
    EXPECT_TRUE(screen->CanPlayerShoot());
    EXPECT_TRUE(Aim().dotsHidden) << "the demonstration's line stays up after the tutorial";
    EXPECT_EQ(Launcher().currentBubble.Get(), loaded.Get());
    EXPECT_TRUE(Shots::Fire(world.engine(), *screen, 80)) << "input did not come back";
  }
}

TEST_F(TutorialsTest, SwapSpotlightIgnoresTapsOutsideAndSwapsOnATapInside) {
  Play(3);
  ASSERT_TRUE(AwaitSpotlight());
  AwaitLauncher();
  RectTransform& slot = *Launcher().secondaryBubblePivot;
  EXPECT_EQ(Caption(), "Tap here to switch bubbles");
  EXPECT_EQ(Mask()->maskType, CircleMaskType::SwapBubble);
  EXPECT_FLOAT_EQ(slot.rect().width, 300);
  EXPECT_FLOAT_EQ(slot.rect().height, 300);
  // The hole is drawn over the slot, as wide as the slot.
  const Vector2 slotCentre = CentreOf(slot);
  EXPECT_NEAR(HoleOnScreen().x, slotCentre.x, 1.0f);
  EXPECT_NEAR(HoleOnScreen().y, slotCentre.y, 1.0f);
  Vector2 corners[4];
  CanvasUtils::GetScreenCorners(slot, corners);
  EXPECT_NEAR(HoleRadiusPixels(), (corners[3].x - corners[0].x) * 0.5f, 1.0f);
  EXPECT_TRUE(screen->IsInputLocked());
  EXPECT_TRUE(screen->isShowingGuideMask);

  const Ref<GameObject> primary = Launcher().primaryBubble;
  const Ref<GameObject> secondary = Launcher().secondaryBubble;
  // The pause button and a booster button under the darkening, and the open board.
  screen->OnPauseButtonPressed();
  TapAt(CentreOf(RectTransform::Of(*GameObject::Find("LineBombButton"))));
  TapAt({static_cast<float>(world.engine().screenWidth()) * 0.5f, static_cast<float>(world.engine().screenHeight()) * 0.5f});
  world.StepSeconds(0.5f);
  EXPECT_FALSE(screen->HasOpenPopup()) << "a press outside the spotlight opened a popup";
  EXPECT_FALSE(Launcher().IsSpecialBubbleActive);
  EXPECT_TRUE(Mask()->IsShown()) << "a press outside the spotlight ended the tutorial";
  EXPECT_EQ(Launcher().primaryBubble.Get(), primary.Get());

  TapAt(HoleOnScreen());
  world.StepSeconds(0.3f);
  ExpectPlayerHasTheGame("after the tap in the spotlight");
  EXPECT_EQ(Launcher().primaryBubble.Get(), secondary.Get()) << "the tap in the spotlight did not swap";
  EXPECT_EQ(Launcher().secondaryBubble.Get(), primary.Get());
  EXPECT_FLOAT_EQ(slot.rect().width, 300) << "the swap slot's tap area shrank back during the level";
  EXPECT_TRUE(Shots::Fire(world.engine(), *screen, 80));
}

struct OrbCase {
  int level;
  PurchasableBoosterBubbleType type;
  CircleMaskType mask;
  int stock;
  float liftPixels;  // the second spotlight above the screen centre
};

// A tap on the spotlighted orb does what a tap on the orb does: it loads the shot from stock, and
// the spotlight moves to the middle, where a tap hands the game back without firing; or with none
// it opens the purchase popup, and with nothing loaded to fire the tutorial hands the game back
// (rather than asking the player to shoot a shot that is not there).
TEST_F(TutorialsTest, OrbSpotlightLoadsTheShotAndMovesToTheMiddleOrOpensThePurchaseAndEnds) {
  const OrbCase cases[] = {
      {4, PurchasableBoosterBubbleType::Energy, CircleMaskType::Energy, 2, CircleMaskGuide::kEnergyLiftPixels},
      {4, PurchasableBoosterBubbleType::Energy, CircleMaskType::Energy, 0, CircleMaskGuide::kEnergyLiftPixels},
      {8, PurchasableBoosterBubbleType::Rocket, CircleMaskType::Rocket, 1, 0},
  };
  for (const OrbCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " with a stock of " + std::to_string(c.stock));
    SetStock(c.type, c.stock);
    Play(c.level);
    ASSERT_TRUE(AwaitSpotlight());
    AwaitLauncher();
    EXPECT_EQ(Mask()->maskType, c.mask);
    GameObject& orb = c.type == PurchasableBoosterBubbleType::Energy ? *Launcher().energyObject : *Launcher().rocketObject;
    const Vector2 orbCentre = CentreOf(RectTransform::Of(orb));
    EXPECT_NEAR(HoleOnScreen().x, orbCentre.x, 1.0f);
    EXPECT_NEAR(HoleOnScreen().y, orbCentre.y, 1.0f);
    // The hand points from the upper left, inside the spotlight.
    ASSERT_TRUE(Mask()->hand && Mask()->hand->activeInHierarchy());
    const Vector2 tip = Vector2(Camera::main()->WorldToScreenPoint(WorldOf(*Mask()->hand)));
    EXPECT_LT(tip.x, orbCentre.x);
    EXPECT_GT(tip.y, orbCentre.y);
    EXPECT_LT(Vector2::Distance(tip, orbCentre), HoleRadiusPixels());

    TapAt(HoleOnScreen());
    if (c.stock == 0) {
      world.StepSeconds(0.6f);
      ASSERT_TRUE(screen->HasOpenPopup() && screen->CurrentPopups().back()->GetComponent<BuyBoostersPopup>())
          << "an empty stock did not open the purchase popup";
      EXPECT_FALSE(Launcher().IsSpecialBubbleActive);
      EXPECT_FALSE(Mask()->IsShown()) << "the tutorial asks to fire a shot that was never loaded";
      Transform* close = screen->CurrentPopups().back()->transform().Find("Panel/CloseButton");
      ASSERT_NE(close, nullptr);
      TapAt(CentreOf(RectTransform::Of(close->gameObject())));
      world.StepSeconds(0.6f);
      ExpectPlayerHasTheGame("after the purchase offer closed");
      EXPECT_TRUE(Shots::Fire(world.engine(), *screen, 80)) << "input did not come back";
      continue;
    }
    EXPECT_TRUE(Launcher().IsSpecialBubbleActive) << "the tap loaded nothing";
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerBubbles::BoosterCountKey(c.type)), c.stock - 1);
    world.StepSeconds(CircleMaskGuide::kMoveSeconds + 0.1f);
    EXPECT_EQ(Mask()->maskType, CircleMaskType::Shoot);
    const float w = static_cast<float>(world.engine().screenWidth());
    const float h = static_cast<float>(world.engine().screenHeight());
    EXPECT_NEAR(HoleOnScreen().x, std::floor(w / 2), 1.0f);
    EXPECT_NEAR(HoleOnScreen().y, std::floor(h / 2) + c.liftPixels, 1.0f);
    EXPECT_TRUE(screen->IsInputLocked());
    world.StepSeconds(0.6f);

    const Ref<GameObject> loaded = Launcher().currentBubble;
    TapAt(HoleOnScreen());
    world.StepSeconds(0.5f);
    ExpectPlayerHasTheGame("after the tap in the middle");
    EXPECT_EQ(Launcher().currentBubble.Get(), loaded.Get()) << "the tap that ended the tutorial fired";
  }
}

// A popup that opens while a tutorial is up (the pause over the aiming demonstration, the
// purchase offer the energy spotlight opens with an empty stock) is what the player sees and
// presses: drawn over the darkening, the hand and the caption, its buttons taking the presses.
TEST_F(TutorialsTest, APopupOpenedDuringATutorialIsOnTopOfIt) {
  auto expectPopupOnTop = [&](const std::string& when, bool tutorialShown) {
    ASSERT_TRUE(screen->HasOpenPopup()) << when;
    GameObject* popup = screen->CurrentPopups().back().Get();
    DrawList list;
    world.engine().render().Collect(list);
    list.Sort();
    int lastGuide = -1, firstPopup = -1;
    const Texture* panel = nullptr;
    if (const Transform* body = popup->transform().Find("Panel/PanelArt"))
      if (const auto* picture = body->gameObject().GetComponent<Image>(); picture && picture->sprite())
        panel = picture->sprite()->texture.get();
    ASSERT_NE(panel, nullptr) << when;
    for (size_t i = 0; i < list.commands().size(); ++i) {
      const Texture* texture = list.commands()[i].texture;
      if (!texture) continue;
      if (texture->name() == "caption_panel" || texture->name() == "tutorial_hand") lastGuide = static_cast<int>(i);
      if (texture == panel && firstPopup < 0) firstPopup = static_cast<int>(i);
    }
    if (tutorialShown) {
      ASSERT_GE(lastGuide, 0) << when << ": no tutorial on the screen";
    }
    EXPECT_GT(firstPopup, lastGuide) << when << ": the tutorial is drawn over the popup";
    for (AnimatedButton* button : popup->GetComponentsInChildren<AnimatedButton>()) {
      const auto hits = EventSystem::Get().RaycastAll(CentreOf(RectTransform::Of(button->gameObject())));
      ASSERT_FALSE(hits.empty()) << when;
      EXPECT_EQ(hits.front().gameObject ? hits.front().gameObject->GetComponentInParent<AnimatedButton>() : nullptr, button)
          << when << ": a press on " << button->gameObject().name() << " goes to " << hits.front().gameObject->name();
    }
  };

  Play(1);
  ASSERT_TRUE(AwaitHand());
  world.StepSeconds(1.5f);
  screen->OnPauseButtonPressed();
  world.StepSeconds(0.6f);
  expectPopupOnTop("the pause over the aiming demonstration", true);

  SetStock(PurchasableBoosterBubbleType::Energy, 0);
  Play(4);
  ASSERT_TRUE(AwaitSpotlight());
  AwaitLauncher();
  TapAt(HoleOnScreen());
  world.StepSeconds(0.6f);
  ASSERT_TRUE(screen->HasOpenPopup() && screen->CurrentPopups().back()->GetComponent<BuyBoostersPopup>());
  expectPopupOnTop("the purchase offer the energy spotlight opened", false);
  Transform* close = screen->CurrentPopups().back()->transform().Find("Panel/CloseButton");
  ASSERT_NE(close, nullptr);
  TapAt(CentreOf(RectTransform::Of(close->gameObject())));
  world.StepSeconds(0.6f);
  EXPECT_FALSE(screen->HasOpenPopup()) << "the close button under the darkening took no press";
}

TEST_F(TutorialsTest, RestartShowsTheTutorialAgain) {
  SetStock(PurchasableBoosterBubbleType::Rocket, 1);
  Play(8);
  ASSERT_TRUE(AwaitSpotlight());
  AwaitLauncher();
  TapAt(HoleOnScreen());
  world.StepSeconds(0.6f);
  TapAt(HoleOnScreen());
  world.StepSeconds(0.2f);
  ASSERT_FALSE(Mask()->IsShown());

  screen->GameLogic->RestartGame();
  ASSERT_TRUE(AwaitSpotlight()) << "the restarted level showed no tutorial";
  EXPECT_EQ(Mask()->maskType, CircleMaskType::Rocket);
  EXPECT_TRUE(screen->IsInputLocked());
}

// Daily levels never show a tutorial, nor do levels that have none; their input comes back at
// the end of the opening pan.
TEST_F(TutorialsTest, DailyLevelsAndOtherLevelsShowNone) {
  struct Case {
    int level;
    bool daily;
  };
  // Level 5 first: the process start-up of the first load clears the daily flag, as the daily
  // level is only ever entered from the map, after it.
  for (const Case c : {Case{5, false}, Case{1, true}, Case{3, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.daily ? " as the daily level" : ""));
    AndroidHandle::isDailyLevel = c.daily;
    Play(c.level);
    bool tutorial = false;
    const bool playable = world.StepUntil(
        [&] {
          tutorial = tutorial || (Ray() && Ray()->hand) || (Mask() && Mask()->IsShown());
          return screen->CanPlayerShoot();
        },
        15);
    AndroidHandle::isDailyLevel = false;
    EXPECT_TRUE(playable);
    world.StepSeconds(1);
    tutorial = tutorial || (Ray() && Ray()->hand) || (Mask() && Mask()->IsShown());
    EXPECT_FALSE(tutorial);
  }
}

}  // namespace
}  // namespace Quorrel::Testing
