// The confirmation, alert and advice popups as the game registers them, used through taps.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/time/Engine.h"
#include "platform/ui/Text.h"
#include "screens/AdvisePopup.h"
#include "screens/AlertPopup.h"
#include "screens/AnimatedButton.h"
#include "screens/ConfirmationPopup.h"
#include "screens/PopupTemplates.h"
#include "support/ScreenFixture.h"

namespace Quorrel {
namespace {

using namespace Platform;

// Opens the confirmation, alert and advice popups on a screen and works them through taps, the
// back key and the passing of time. Open runs a set-up function on the popup and waits for it to
// scale in; Button then finds what to tap by its label. After a tap the popup leaves the screen's
// list first and its object is destroyed a little later, so the tests wait for different times
// depending on which of the two they check. The constructor registers the templates, which must
// exist before a popup is opened by its path.
class MessagePopupsTest : public Testing::ScreenFixture {
 protected:
  MessagePopupsTest() { PopupTemplates::Register(); }

  // Null when no popup is open, so tests that expect one check it before using it.
  GameObject* Top() const { return screen->CurrentPopups().empty() ? nullptr : screen->CurrentPopups().back().Get(); }

  // The popup's button labelled `word`, or its close button for "close".
  static GameObject* Button(GameObject& popup, const std::string& word) {
    // The close button is found by its object's name, the others by the text in their child called
    // Word. Callers dereference the result at once, so the word must be one the popup has.
    for (AnimatedButton* b : popup.GetComponentsInChildren<AnimatedButton>()) {
      GameObject& go = b->gameObject();
      if (word == "close" && go.name() == "CloseButton") return &go;
      if (Transform* label = go.transform().Find("Word"))
        if (label->gameObject().GetComponent<Text>()->text() == word) return &go;
    }
    return nullptr;
  }

  // Opens the popup, lets it scale in, and returns it.
  template <class T>
  GameObject& Open(const char* path, std::function<void(T&)> setUp) {
    screen->OpenPopup<T>(path, std::move(setUp));
    world.StepSeconds(0.5f);
    EXPECT_NE(Top(), nullptr) << path;
    return *Top();
  }
};

TEST_F(MessagePopupsTest, AcceptingAConfirmationRunsItsAction) {
  int accepted = 0;
  GameObject& popup = Open<ConfirmationPopup>(PopupTemplates::kConfirmationPopup, [&](ConfirmationPopup& p) {
    p.SetInfo("Leave the level?", [&accepted, &p] {
      ++accepted;
      // Closing is part of the action given here; the test then finds the popup gone.
      p.Close();
    });
  });
  EXPECT_EQ(popup.GetComponent<ConfirmationPopup>()->primaryText->text(), "Leave the level?");
  Tap(*Button(popup, "Yes"));
  world.StepSeconds(0.2f);
  EXPECT_EQ(accepted, 1);
  EXPECT_TRUE(screen->CurrentPopups().empty());
}

TEST_F(MessagePopupsTest, DecliningAConfirmationRunsNothing) {
  for (const char* way : {"No", "close"}) {
    int accepted = 0;
    GameObject& popup = Open<ConfirmationPopup>(PopupTemplates::kConfirmationPopup, [&accepted](ConfirmationPopup& p) {
      p.SetInfo("Restart?", [&accepted] { ++accepted; });
    });
    // A plain reference would dangle after the popup is destroyed; the Ref can still be asked.
    Ref<GameObject> shown = &popup;
    Tap(*Button(popup, way));
    world.StepSeconds(0.8f);
    EXPECT_EQ(accepted, 0) << way;
    EXPECT_TRUE(screen->CurrentPopups().empty()) << way;
    EXPECT_FALSE(shown) << way;
  }
}

TEST_F(MessagePopupsTest, AHomeScreenAsksBeforeTheBackKeyQuits) {
  Engine& engine = world.engine();
  // A screen with no answer of its own opens nothing on the key.
  engine.input().PushBack();
  world.StepSeconds(0.5f);
  ASSERT_EQ(Top(), nullptr);

  screen->AskBeforeQuitting();
  world.StepSeconds(0.5f);
  ASSERT_NE(Top(), nullptr);
  EXPECT_EQ(Top()->GetComponent<ConfirmationPopup>()->primaryText->text(), BaseScreen::kLeaveGameQuestion);
  // With the question open, the key answers it with no and does not open a second one.
  engine.input().PushBack();
  world.StepSeconds(0.8f);
  EXPECT_EQ(Top(), nullptr) << "the key again declines";
  EXPECT_FALSE(engine.quitRequested());

  screen->AskBeforeQuitting();
  world.StepSeconds(0.5f);
  ASSERT_NE(Top(), nullptr);
  Tap(*Button(*Top(), "Yes"));
  world.StepSeconds(0.2f);
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MessagePopupsTest, AnAlertShowsItsTextAndEitherButtonClosesIt) {
  for (const char* way : {"OK", "close"}) {
    GameObject& popup =
        Open<AlertPopup>(PopupTemplates::kAlertPopup, [](AlertPopup& p) { p.SetText("Level 9 is missing"); });
    EXPECT_EQ(popup.GetComponent<AlertPopup>()->textLabel->text(), "Level 9 is missing");
    Tap(*Button(popup, way));
    world.StepSeconds(0.2f);
    EXPECT_TRUE(screen->CurrentPopups().empty()) << way;
    // Lets the closed alert finish leaving before the next pass opens its own.
    world.StepSeconds(0.6f);
  }
}

TEST_F(MessagePopupsTest, AnAdviceLeftAloneClosesItselfWithoutAnOpenEvent) {
  int opened = 0;
  screen->OpenPopup<AdvisePopup>(PopupTemplates::kAdvisePopup, [&opened](AdvisePopup& p) {
    p.SetText("Open the network to get free rewards");
    p.OnOpen.AddListener([&opened] { ++opened; });
  });
  world.Step(2);  // created, then started
  ASSERT_NE(Top(), nullptr);
  Ref<GameObject> advice = Top();
  // 1.45 s falls just short of the popup's 1.5 s and the next 0.1 s crosses it. The object itself
  // outlives its place in the list for a moment, hence the further wait.
  world.StepSeconds(1.45f);
  EXPECT_FALSE(screen->CurrentPopups().empty()) << "still showing just before 1.5 s";
  world.StepSeconds(0.1f);
  EXPECT_TRUE(screen->CurrentPopups().empty());
  world.StepSeconds(0.5f);
  EXPECT_FALSE(advice);
  // The listener is added during set-up, before the popup starts, so an open event would have been
  // counted.
  EXPECT_EQ(opened, 0);
}

TEST_F(MessagePopupsTest, AnAdviceClosedEarlyDoesNotCloseTheNextPopup) {
  // This alert lies under the advice and is what a late self-close would wrongly hit if it closed
  // whichever popup is on top.
  screen->OpenPopup<AlertPopup>(PopupTemplates::kAlertPopup);
  world.Step();
  GameObject& advice = Open<AdvisePopup>(PopupTemplates::kAdvisePopup, {});
  // Closed by hand just before its own time, it is still playing "Close" when that time comes.
  world.StepSeconds(0.65f);
  Tap(*Button(advice, "OK"));
  world.StepSeconds(2.0f);
  ASSERT_EQ(screen->CurrentPopups().size(), 1u) << "the self-close after 1.5 s finds its popup already closed";
  EXPECT_NE(screen->CurrentPopups()[0]->GetComponent<AlertPopup>(), nullptr);
}

}  // namespace
}  // namespace Quorrel
