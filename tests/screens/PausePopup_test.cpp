// The pause popup on the in-level screen, headless: continuing, the switches and the confirmed
// restart.
#include <string>

#include <gtest/gtest.h>

#include "board/FileUtils.h"
#include "board/GameLogic.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/ConfirmationPopup.h"
#include "screens/EndGamePopup.h"
#include "screens/GameSceneBuilder.h"
#include "screens/GameScreen.h"
#include "screens/PausePopup.h"
#include "screens/PlayPopupTemplates.h"
#include "screens/SpriteSwapper.h"
#include "services/EventManager.h"
#include "services/Events.h"
#include "services/SoundSystem.h"
#include "support/PlayingSceneFixture.h"
#include "support/World.h"

namespace Quorrel::Testing {
namespace {

using Platform::GameObject;
using Platform::PlayerPrefs;

// Each test builds on Pause(), which presses the pause button on a loaded in-level screen, lets
// two frames pass and hands back the popup that is now on top, with the screen's input locked.
// From there a test leaves by the mask or the continue button, flips the two switches, or goes
// through the restart question. State is read back from two places: the screen (input lock, open
// popups, whether the player can shoot) and PlayerPrefs (switch values and the game type). The
// screen and world come from the fixture and are shared by every step of a test, so one test may
// pause the same screen more than once.
class PausePopupTest : public PlayingSceneFixture {
 protected:
  PausePopupTest() : PlayingSceneFixture(20) {}

  PausePopup& Pause() {
    screen->SettingButtonEnable = true;
    screen->OnPauseButtonPressed();
    world.Step(2);
    PausePopup* popup = Top<PausePopup>();
    // An ASSERT_ macro returns without a value, so it cannot be used in a helper that returns a
    // reference.
    EXPECT_NE(popup, nullptr);
    EXPECT_TRUE(screen->IsInputLocked());
    return *popup;
  }

};

TEST_F(PausePopupTest, TheDimmedAreaContinuesLikeTheContinueButton) {
  for (bool byMask : {true, false}) {
    SCOPED_TRACE(byMask ? "mask" : "button");
    PausePopup& popup = Pause();
    if (byMask)
      EventManager::RaiseEvent(PopupMaskClickEvent());
    else
      popup.OnContinueButtonPressed();
    // No frame is stepped before these two checks: the lock and the popup stack must be released
    // inside the call itself. Shooting is only expected 0.6 s later.
    EXPECT_FALSE(screen->IsInputLocked());
    EXPECT_FALSE(screen->HasOpenPopup());
    world.StepSeconds(0.6f);
    EXPECT_TRUE(screen->CanPlayerShoot());
  }
  // A closed popup no longer hears the mask.
  screen->LockInput();
  // The lock was taken by hand with no popup open, so a listener left over from either pass would
  // give itself away by releasing it.
  EventManager::RaiseEvent(PopupMaskClickEvent());
  EXPECT_TRUE(screen->IsInputLocked());
}

TEST_F(PausePopupTest, TheSwitchesStoreTheirStateAndShowIt) {
  // Both switches are stored as off before the popup opens, so the icons checked below must come
  // from the stored values.
  PlayerPrefs::SetInt(SoundSystem::SoundEnabledKey, 0);
  PlayerPrefs::SetInt(GameLogic::VibrationKey, 0);
  PausePopup& popup = Pause();
  auto iconOf = [](AnimatedButton& button) { return button.GetComponentInChildren<SpriteSwapper>(true)->image->sprite(); };
  EXPECT_EQ(iconOf(*popup.soundButton), Platform::SpriteAtlas::Get("icon_sound_off"));
  EXPECT_EQ(iconOf(*popup.vibrateButton), Platform::SpriteAtlas::Get("icon_vibration_off"));

  popup.OnSoundButtonPressed();
  EXPECT_EQ(PlayerPrefs::GetInt(SoundSystem::SoundEnabledKey, -1), 1);

  struct Case {
    int32_t stored;
    int vibrations;
    const char* icon;
  };
  // The order matters: the switch starts at 0, so the first press stores 1 and vibrates once, and
  // the second stores 0 without vibrating.
  for (const Case c : {Case{1, 1, "icon_vibration_on"}, Case{0, 0, "icon_vibration_off"}}) {
    SCOPED_TRACE(c.stored);
    // The device keeps a running total, so only the difference over one press is compared.
    const int before = Platform::Device::VibrateCount();
    popup.OnVibrationButtonPressed();
    EXPECT_EQ(PlayerPrefs::GetInt(GameLogic::VibrationKey, -1), c.stored);
    EXPECT_EQ(popup.vibrateState, c.stored);
    EXPECT_EQ(Platform::Device::VibrateCount() - before, c.vibrations);
    EXPECT_EQ(iconOf(*popup.vibrateButton), Platform::SpriteAtlas::Get(c.icon));
  }
}

TEST_F(PausePopupTest, RestartingAsksFirstAndDecliningChangesNothing) {
  PlayerPrefs::SetString(EndGamePopup::kGameTypeKey, "normal");
  PausePopup& popup = Pause();
  popup.OnRestartButtonPressed();
  world.Step(2);
  ConfirmationPopup* question = Top<ConfirmationPopup>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->primaryText->text(), PausePopup::kRestartQuestion);
  question->Close();
  world.Step();
  // The addresses are compared, so a newly opened pause popup would not pass for the one that
  // asked.
  EXPECT_EQ(Top<PausePopup>(), &popup);
  EXPECT_TRUE(screen->IsInputLocked());
  EXPECT_EQ(PlayerPrefs::GetString(EndGamePopup::kGameTypeKey, ""), "normal");

  popup.OnRestartButtonPressed();
  world.Step(2);
  question = Top<ConfirmationPopup>();
  ASSERT_NE(question, nullptr);
  question->OnAcceptButtonPressed();  // off the phone the follow-up runs at once
  EXPECT_EQ(PlayerPrefs::GetString(EndGamePopup::kGameTypeKey, ""), "retry");
  EXPECT_FALSE(screen->HasOpenPopup());
  // The level starts over and play resumes once its start is done.
  EXPECT_TRUE(world.StepUntil([&] { return screen->CanPlayerShoot(); }, 10));
}

}  // namespace
}  // namespace Quorrel::Testing
