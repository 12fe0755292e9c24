// The back key (Escape on the desktop, Back on the phone) through the level scene as the game
// builds it: it pauses during play, closes the topmost popup as its close button would, and
// leaves alone what has no close button.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "screens/AnimatedButton.h"
#include "screens/ConfirmationPopup.h"
#include "screens/LevelGoalsPopup.h"
#include "screens/LosePopup.h"
#include "screens/OutOfBubblesPopup.h"
#include "screens/PausePopup.h"
#include "screens/Transition.h"
#include "PopupFlowFixture.h"

namespace Quorrel::Testing {
namespace {

class BackKey : public PopupFlowFixture {
 protected:
  // One press of the key, then the wait for the close button's delayed click.
  void Back() {
    world.engine().input().PushBack();
    world.Step();
    world.StepSeconds(AnimatedButton::kClickDelay);
    world.Step();
  }
};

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
