// The popup stack of a screen: order, panels, masks, the open handshake and closing, driven
// headless through real taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Template.h"
#include "platform/device/DebugLog.h"
#include "platform/render/Animator.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "screens/Popup.h"
#include "support/ScreenFixture.h"

namespace Quorrel {
namespace {

using namespace Platform;
using Testing::ScreenFixture;

// Records what its opener set and what it saw when it started.
class TestPopup : public Popup {
 public:
  int fromOpener = 0;
  // Stays at -1 until Start has run, which tells "not started yet" apart from a start that saw the
  // default 0.
  int seenAtStart = -1;
  int opens = 0;

 protected:
  void Start() override {
    Popup::Start();
    // Copied once here, so a value the opener sets after the start step would not show up.
    seenAtStart = fromOpener;
  }
};

// A 400 × 400 panel in the middle of the screen, with or without the popup animator.
void BuildTestPopup(GameObject& root, bool animated) {
  // The root covers the whole parent, but only Body carries an Image. A tap beside the body
  // therefore finds nothing to hit on the popup and reaches the panel below it.
  RectTransform::Of(root).Stretch();
  GameObject& body = GameObject::Create("Body", &root.transform());
  RectTransform::Of(body).SetSizeDelta({400, 400});
  body.AddComponent<Image>();
  // Added ahead of TestPopup, so the animator is already on the root when the popup component is
  // created.
  if (animated) root.AddComponent<Animator>().SetController("Animators/Popup");
  TestPopup& popup = root.AddComponent<TestPopup>();
  // The listener holds a Ref and checks it before use, because a plain pointer would dangle once
  // the popup is destroyed.
  Ref<TestPopup> self = &popup;
  popup.OnOpen.AddListener([self] {
    if (TestPopup* p = self.Get()) ++p->opens;
  });
}

class ScreenFrameworkTest : public ScreenFixture {
 protected:
  ScreenFrameworkTest() {
    Templates::Register("Popups/Plain", [](GameObject& root) { BuildTestPopup(root, false); });
    Templates::Register("Popups/Animated", [](GameObject& root) { BuildTestPopup(root, true); });
  }

  std::vector<std::string> PopupNames() const {
    std::vector<std::string> names;
    // A popup destroyed behind the screen's back still has its entry in the stack, and a
    // placeholder name keeps the list readable instead of dereferencing null.
    for (const auto& p : screen->CurrentPopups()) names.push_back(p ? p->name() : "<gone>");
    return names;
  }
  GameObject* Top() const { return screen->CurrentPopups().empty() ? nullptr : screen->CurrentPopups().back().Get(); }
  static float PanelAlpha(const Ref<GameObject>& panel) { return panel->GetComponent<Image>()->color().a; }

  // A point of the dimmed area, well away from the popup body.
  const Vector2 dimmedArea{60, 1100};
};

TEST_F(ScreenFrameworkTest, PopupsStackInOpeningOrderAndCloseFromTheTop) {
  screen->OpenPopup("Popups/Plain");
  EXPECT_TRUE(screen->CurrentPopups().empty()) << "the popup appears on a later frame, not inside the call";
  world.Step();
  ASSERT_EQ(PopupNames(), std::vector<std::string>{"Plain"});

  // A popup opened while another is open goes on top, drawn above it and above its panel.
  screen->OpenPopup("Popups/Animated");
  world.Step();
  ASSERT_EQ(PopupNames(), (std::vector<std::string>{"Plain", "Animated"}));
  ASSERT_EQ(screen->CurrentPanels().size(), 2u);
  Transform& canvasTransform = canvas->transform();
  // A higher sibling index is drawn later, so the expected order from back to front is Plain, the
  // second panel, then Animated.
  EXPECT_GT(Top()->transform().GetSiblingIndex(), screen->CurrentPanels()[1]->transform().GetSiblingIndex());
  EXPECT_GT(screen->CurrentPanels()[1]->transform().GetSiblingIndex(),
            screen->CurrentPopups()[0]->transform().GetSiblingIndex());
  // Sibling indices can only be compared under one parent, so the popup must be a direct child of
  // the canvas.
  EXPECT_EQ(&Top()->transform().parent()->gameObject(), &canvasTransform.gameObject());

  // The panels darken to 86% over 0.2 s.
  Ref<GameObject> topPanel = screen->CurrentPanels()[1];
  world.StepSeconds(0.2f);
  EXPECT_NEAR(PanelAlpha(topPanel), BaseScreen::kPanelAlpha, 1e-4f);

  // Closing the top leaves the first popup and its panel in place.
  screen->CloseCurrentPopup();
  // The stacks shrink inside the call while the objects live on to fade. That is why topPanel was
  // fetched beforehand: CurrentPanels no longer lists it.
  EXPECT_EQ(PopupNames(), std::vector<std::string>{"Plain"});
  ASSERT_EQ(screen->CurrentPanels().size(), 1u);
  // 0.1 s falls inside the fade, so the alpha lies strictly between 0 and full. The next step
  // brings the total to 0.22 s, when the panel must be gone.
  world.StepSeconds(0.1f);
  ASSERT_TRUE(topPanel) << "the panel fades before it goes";
  EXPECT_GT(PanelAlpha(topPanel), 0.0f);
  EXPECT_LT(PanelAlpha(topPanel), BaseScreen::kPanelAlpha);
  world.StepSeconds(0.12f);
  EXPECT_FALSE(topPanel) << "the panel is destroyed once it has faded out";

  Ref<GameObject> lastPanel = screen->CurrentPanels()[0];
  screen->CloseCurrentPopup();
  EXPECT_TRUE(screen->CurrentPopups().empty());
  EXPECT_TRUE(screen->CurrentPanels().empty());
  world.StepSeconds(0.25f);
  EXPECT_FALSE(lastPanel);
  EXPECT_EQ(screen->ClosePopup(), nullptr) << "an empty stack closes nothing";
}

// Both requests are pending when the frame runs. The canvas children must come out as panel,
// Plain, panel, Animated; creating both panels first would break the index + 1 check for the first
// pair.
TEST_F(ScreenFrameworkTest, LoadsOpenedInOneFrameStayPaired) {
  screen->OpenPopup("Popups/Plain");
  screen->OpenPopup("Popups/Animated");
  world.Step();
  ASSERT_EQ(PopupNames(), (std::vector<std::string>{"Plain", "Animated"}));
  ASSERT_EQ(screen->CurrentPanels().size(), 2u);
  // Each panel sits directly below its own popup.
  for (size_t i = 0; i < 2; ++i)
    EXPECT_EQ(screen->CurrentPanels()[i]->transform().GetSiblingIndex() + 1,
              screen->CurrentPopups()[i]->transform().GetSiblingIndex());
}

TEST_F(ScreenFrameworkTest, TheMaskActionHearsTapsOnTheDimmedArea) {
  std::vector<Vector2> taps;
  // The empty OpenedAction only fills the second parameter, so that the mask action can be passed
  // as the third.
  screen->OpenPopup("Popups/Plain", BaseScreen::OpenedAction{},
                    [&taps](PointerEventData& e) { taps.push_back(e.position); });
  world.Step();
  ASSERT_EQ(PopupNames(), std::vector<std::string>{"Plain"});

  // The body is tapped first, while the list is still empty, so a tap leaking through the popup to
  // the panel would be noticed.
  Tap(Top()->transform().Find("Body")->gameObject());
  EXPECT_TRUE(taps.empty()) << "a tap on the popup itself is not a mask tap";
  Tap(dimmedArea);
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_NEAR(taps[0].x, dimmedArea.x, 1e-3f);
  EXPECT_NEAR(taps[0].y, dimmedArea.y, 1e-3f);
}

TEST_F(ScreenFrameworkTest, WithoutAMaskActionTheDimmedAreaSwallowsTaps) {
  // A control of the screen beneath the popup.
  GameObject& behind = GameObject::Create("Behind", &canvas->transform());
  RectTransform::Of(behind).Stretch();
  behind.AddComponent<Image>();
  EventTrigger& trigger = behind.AddComponent<EventTrigger>();
  int reached = 0;
  trigger.AddListener(EventTriggerType::PointerClick, [&reached](PointerEventData&) { ++reached; });
  // This tap, made with no popup open, proves that the control can be reached at this point.
  // Without it, an unchanged count later could just mean that the tap never hit anything.
  Tap(dimmedArea);
  ASSERT_EQ(reached, 1);

  screen->OpenPopup("Popups/Plain");
  world.Step();
  Tap(dimmedArea);
  EXPECT_EQ(reached, 1);
}

// The handshake runs in three stages: the popup is created, onOpened hands over its values, and
// Start reads them. The first frame covers creation and onOpened, and after the second the popup
// has seen 42 and raised OnOpen exactly once.
TEST_F(ScreenFrameworkTest, WhatTheOpenerSetsIsSeenWhenThePopupStarts) {
  int handedOver = 0;
  screen->OpenPopup<TestPopup>("Popups/Animated", [&handedOver](TestPopup& p) {
    EXPECT_EQ(p.seenAtStart, -1) << "onOpened runs before the start step";
    EXPECT_NE(p.animator(), nullptr) << "and after the creation step";
    p.fromOpener = 42;
    ++handedOver;
  });
  world.Step();
  ASSERT_EQ(handedOver, 1);
  auto* popup = Top()->GetComponent<TestPopup>();
  EXPECT_EQ(popup->ParentScreen.Get(), screen);
  world.Step();
  EXPECT_EQ(popup->seenAtStart, 42);
  EXPECT_EQ(popup->opens, 1);
}

TEST_F(ScreenFrameworkTest, ClosingWithAndWithoutAnAnimator) {
  screen->OpenPopup("Popups/Plain");
  world.Step(2);
  // Held as a Ref so that it turns false once the object is destroyed; a raw pointer could not
  // show that.
  Ref<GameObject> plain = Top();
  int closed = 0;
  plain->GetComponent<Popup>()->OnClose.AddListener([&closed] { ++closed; });
  plain->GetComponent<Popup>()->Close();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(plain) << "without an animator the popup goes at once";
  EXPECT_TRUE(screen->CurrentPopups().empty());

  screen->OpenPopup("Popups/Plain");
  screen->OpenPopup("Popups/Animated");
  world.Step(2);
  Ref<GameObject> animated = Top();
  Popup* popup = animated->GetComponent<Popup>();
  popup->Close();
  popup->Close();  // a second Close must not take the popup below off the stack
  EXPECT_EQ(PopupNames(), std::vector<std::string>{"Plain"});
  EXPECT_EQ(popup->animator()->GetCurrentState(), "Close");
  // The popup is still there after 0.45 s and gone after 0.55 s, so its removal has to fall
  // between the two. A change to the length of the Close state must keep to that window or move
  // these numbers.
  world.StepSeconds(0.45f);
  EXPECT_TRUE(animated) << "it plays its Close state first";
  world.StepSeconds(0.1f);
  EXPECT_FALSE(animated);
}

TEST_F(ScreenFrameworkTest, ADestroyedPopupOnTopIsDroppedAlone) {
  screen->OpenPopup("Popups/Plain");
  screen->OpenPopup("Popups/Plain");
  world.Step();
  // Destroyed directly rather than closed, so the screen is not told and a dead entry stays on top
  // of the stack.
  DestroyImmediate(Top());
  // ClosePopup removes that dead entry and returns null, as there is no popup left to hand back.
  // Of two popups one remains, while both panels stay.
  EXPECT_EQ(screen->ClosePopup(), nullptr);
  EXPECT_EQ(screen->CurrentPopups().size(), 1u);
  EXPECT_EQ(screen->CurrentPanels().size(), 2u) << "the panel stack is not touched";
}

TEST_F(ScreenFrameworkTest, AnUnknownTemplateOpensNothing) {
  std::vector<std::string> errors;
  int id = Debug::AddLogListener([&errors](const std::string& m, const std::string&, LogType t) {
    if (t == LogType::Error) errors.push_back(m);
  });
  screen->OpenPopup("Popups/NoSuchPopup");
  world.Step(2);
  // The listener writes to the local vector by reference, so it has to be removed before the test
  // returns.
  Debug::RemoveLogListener(id);
  EXPECT_TRUE(screen->CurrentPopups().empty());
  EXPECT_TRUE(screen->CurrentPanels().empty());
  // Exactly one error even after two frames: the failed load is reported once and not tried again.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Popups/NoSuchPopup"), std::string::npos);
}

}  // namespace
}  // namespace Quorrel
