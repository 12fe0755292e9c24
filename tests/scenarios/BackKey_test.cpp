// The back key (Escape on the desktop, Back on the phone) through the scenes as the game builds
// them: on the map it asks before leaving the game, during play it pauses, over a popup it acts
// as the popup's close button, and it leaves alone what has no close button.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "screens/AnimatedButton.h"
#include "screens/ConfirmationPopup.h"
#include "screens/LevelGoalsPopup.h"
#include "screens/LosePopup.h"
#include "screens/OutOfBubblesPopup.h"
#include "screens/PausePopup.h"
#include "screens/Transition.h"
#include "progression/LevelScreen.h"
#include "support/MapLoopFixture.h"

namespace Quorrel::Testing {
namespace {

class BackKey : public MapLoopFixture {
 protected:
  // One press of the key, then the wait for the close button's delayed click.
  void Back() {
    world.engine().input().PushBack();
    world.Step();
    world.StepSeconds(AnimatedButton::kClickDelay);
    world.Step();
  }
};

// A script's "back" lines (what `--script` plays) press the key: on the map the question comes
// and goes, in a level the pause opens and closes, each on the frame its time is reached.
TEST_F(BackKey, AScriptsBackLinesPressTheKey) {
  auto playScript = [&](double in, double again) {
    const double now = static_cast<double>(world.engine().time().unscaledMicros) / 1e6;
    Platform::ScriptedInput script;
    std::string error;
    const std::string text = std::to_string(now + in) + " back\n" + std::to_string(now + again) + " back # again\n";
    ASSERT_TRUE(script.LoadText(text, "back.txt", error)) << error;
    world.engine().input().SetScript(std::move(script));
  };
  OpenMap();
  ASSERT_TRUE(map);
  playScript(0.5, 1.5);
  world.StepSeconds(0.4f);
  EXPECT_TRUE(map->CurrentPopups().empty());
  world.StepSeconds(0.6f);
  ASSERT_EQ(map->CurrentPopups().size(), 1u);
  EXPECT_NE(map->CurrentPopups().back()->GetComponent<ConfirmationPopup>(), nullptr);
  world.StepSeconds(1.2f);
  EXPECT_TRUE(map->CurrentPopups().empty()) << "the second line declines";
  EXPECT_FALSE(world.engine().quitRequested());

  Play(kPlainLevel);
  ASSERT_TRUE(screen->CanPlayerShoot());
  playScript(0.2, 1.2);
  ASSERT_TRUE(AwaitTop<PausePopup>(1));
  world.StepSeconds(1.5f);
  EXPECT_FALSE(screen->HasOpenPopup());
  EXPECT_TRUE(screen->CanPlayerShoot());
  EXPECT_TRUE(world.engine().input().scriptFinished());
}

TEST_F(BackKey, OnTheMapItAsksBeforeLeavingTheGame) {
  OpenMap();
  ASSERT_TRUE(map);
  Back();
  world.StepSeconds(0.5f);
  const auto& popups = map->CurrentPopups();
  ASSERT_EQ(popups.size(), 1u);
  auto* question = popups.back()->GetComponent<ConfirmationPopup>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->primaryText->text(), BaseScreen::kLeaveGameQuestion);

  Back();
  world.StepSeconds(0.6f);
  EXPECT_TRUE(map->CurrentPopups().empty()) << "the key again declines";
  EXPECT_FALSE(world.engine().quitRequested());

  Back();
  world.StepSeconds(0.5f);
  ASSERT_EQ(map->CurrentPopups().size(), 1u);
  question = map->CurrentPopups().back()->GetComponent<ConfirmationPopup>();
  question->OnAcceptButtonPressed();
  EXPECT_TRUE(world.engine().quitRequested());
}

TEST_F(BackKey, DuringPlayItPausesAndAgainItContinues) {
  Play(kPlainLevel);
  ASSERT_TRUE(screen->CanPlayerShoot());
  Back();
  ASSERT_TRUE(AwaitTop<PausePopup>());
  EXPECT_TRUE(screen->IsInputLocked());
  EXPECT_EQ(screen->CurrentPopups().size(), 1u);

  Back();
  world.StepSeconds(0.6f);
  EXPECT_FALSE(screen->HasOpenPopup());
  EXPECT_TRUE(screen->CanPlayerShoot()) << "continuing unlocks the level as the pause's close button does";
}

TEST_F(BackKey, ItClosesOnlyTheTopmostPopup) {
  Play(kPlainLevel);
  PausePopup* pause = Pause();
  ASSERT_TRUE(pause);
  Tap(ButtonOfTop("Quit"));
  ASSERT_TRUE(AwaitTop<ConfirmationPopup>());

  Back();
  world.StepSeconds(0.6f);
  EXPECT_EQ(Top<PausePopup>(), pause) << "declining the question leaves the pause open";
  EXPECT_FALSE(Transition::canvasObject) << "and quits nothing";
  EXPECT_TRUE(screen->IsInputLocked());
}

TEST_F(BackKey, OnTheOutOfBubblesOfferItGivesUpAsTheCloseButtonDoes) {
  ASSERT_TRUE(RunOutOfShots());
  Back();
  ASSERT_TRUE(AwaitTop<LosePopup>()) << "the level must end, not wait with no shots and no popup";
  EXPECT_EQ(screen->CurrentPopups().size(), 1u);
}

TEST_F(BackKey, RepeatedPressesAreOnePressLikeRepeatedTaps) {
  Play(kPlainLevel);
  Back();
  ASSERT_TRUE(AwaitTop<PausePopup>());
  // Two presses in quick succession: the close button takes the first and is blocked for the
  // second, so the pause closes once and nothing opens again behind it.
  world.engine().input().PushBack();
  world.engine().input().PushBack();
  world.StepSeconds(0.9f);
  EXPECT_FALSE(screen->HasOpenPopup());
}

TEST_F(BackKey, ThePopupsThatStartALevelIgnoreIt) {
  Platform::PlayerPrefs::SetInt(GameScreen::kLastSelectedLevelKey, kPairLevel);
  RegisterGameScene(world.engine().scenes());
  ASSERT_TRUE(world.engine().scenes().LoadSceneNow(kGameSceneName));
  Adopt();
  ASSERT_TRUE(AwaitTop<LevelGoalsPopup>());
  Back();
  EXPECT_TRUE(Top<LevelGoalsPopup>()) << "the goals stay up for their time";
  EXPECT_EQ(screen->CurrentPopups().size(), 1u) << "no pause opens behind them";
  ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 20));
  EXPECT_FALSE(screen->HasOpenPopup());
}

}  // namespace
}  // namespace Quorrel::Testing
