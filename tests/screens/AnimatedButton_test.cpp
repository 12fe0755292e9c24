// AnimatedButton: the press fires onClick 0.1 s later and blocks further clicks for 0.5 s.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Animator.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "screens/AnimatedButton.h"
#include "support/ScreenFixture.h"

namespace Quorrel {
namespace {

using namespace Platform;

// Drives a button in a small scene through simulated taps and direct click calls, checking when
// its listener runs and when input is blocked. The constructor hooks onClick so that each firing
// adds the current game time to clicks, and the timing test compares those entries with the tap
// times TapButton returns. Both come from the same game clock, so the delays can be checked far
// more finely than one frame.
class AnimatedButtonTest : public Testing::ScreenFixture {
 protected:
  AnimatedButtonTest() {
    buttonObject = &GameObject::Create("Button", &canvas->transform());
    RectTransform::Of(*buttonObject).SetSizeDelta({200, 200});
    buttonObject->AddComponent<Image>();
    buttonObject->AddComponent<Animator>().SetController("Animators/Button");
    button = &buttonObject->AddComponent<AnimatedButton>();
    button->onClick.AddListener([this] { clicks.push_back(Time::time()); });
    world.Step();
  }

  // Taps the button; returns the time of the frame the click landed in.
  float TapButton() {
    Tap(*buttonObject);
    return Time::time();
  }

  GameObject* buttonObject = nullptr;
  AnimatedButton* button = nullptr;
  std::vector<float> clicks;
};

TEST_F(AnimatedButtonTest, OneClickPerHalfSecondEachFiredATenthLater) {
  // A tap takes two frames (press, release); frames are 1/60 s.
  const float first = TapButton();
  EXPECT_EQ(button->animator()->GetCurrentState(), "Pressed");
  EXPECT_TRUE(clicks.empty()) << "onClick waits for the press to show";
  // Sixteen frames plus the two of the next tap make 18/60 = 0.3 s: past the 0.1 s delay, so the
  // first click has fired, but still inside the 0.5 s block.
  world.Step(16);
  const float second = TapButton();
  EXPECT_NEAR(second - first, 0.3f, 1e-4f);
  ASSERT_EQ(clicks.size(), 1u) << "the tap 0.3 s later is ignored";
  EXPECT_NEAR(clicks[0] - first, 0.1f, 1e-4f);

  // The third tap lands 0.6 s after the first but only 0.3 s after the ignored second one, so it
  // can fire only if an ignored tap does not restart the block.
  world.Step(16);
  const float third = TapButton();
  EXPECT_NEAR(third - first, 0.6f, 1e-4f);
  world.StepSeconds(0.2f);
  ASSERT_EQ(clicks.size(), 2u) << "a tap after the block lifted fires again";
  EXPECT_NEAR(clicks[1] - third, 0.1f, 1e-4f);
}

TEST_F(AnimatedButtonTest, RefusedClicks) {
  struct Case {
    const char* what;
    int pointerButton;
    bool interactable;
    bool groupInteractable;
  };
  const Case cases[] = {
      {"a secondary button", 1, true, true},
      {"a button switched off", 0, false, true},
      {"a canvas group that forbids controls", 0, true, false},
  };
  CanvasGroup& group = canvas->gameObject().AddComponent<CanvasGroup>();
  for (const Case& c : cases) {
    button->Interactable = c.interactable;
    group.interactable = c.groupInteractable;
    PointerEventData e;
    e.button = c.pointerButton;
    // Calling the handler directly skips the input routing, so the refusal has to come from the
    // button itself.
    button->OnPointerClick(e);
    EXPECT_FALSE(button->IsInputBlocked()) << c.what;
    world.StepSeconds(0.2f);
    // clicks is not cleared between cases, so a late firing from an earlier case would show up
    // here too.
    EXPECT_TRUE(clicks.empty()) << c.what;
  }
}

TEST_F(AnimatedButtonTest, AnInactiveButtonBlocksButFiresNothing) {
  buttonObject->SetActive(false);
  PointerEventData e;
  button->OnPointerClick(e);
  EXPECT_TRUE(button->IsInputBlocked());
  world.StepSeconds(0.3f);
  buttonObject->SetActive(true);
  EXPECT_TRUE(button->IsInputBlocked());
  // 0.3 s hidden plus 0.25 s shown is 0.55 s, just past the block.
  world.StepSeconds(0.25f);
  EXPECT_FALSE(button->IsInputBlocked()) << "the block lifts even though the button was hidden";
  EXPECT_TRUE(clicks.empty());
  TapButton();
  world.StepSeconds(0.15f);
  EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
}  // namespace Quorrel
