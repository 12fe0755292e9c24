// What a player meets in the game as the app assembles it, on a fresh install: sound and music
// on from the start, the pause popup's sound switch acting on the next effect, the network
// polled (the win popup's offline notice), the starting coins buying a continue, score labels
// fading in from their first use, a level file's own number in the analytics, and a daily win
// that offers no second round.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/FileUtils.h"
#include "services/AndroidHandle.h"
#include "services/BackgroundMusic.h"
#include "services/CoinsSystem.h"
#include "services/GameSettings.h"
#include "services/SoundFx.h"
#include "services/SoundSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/PlayerPrefs.h"
#include "screens/AlertPopup.h"
#include "screens/LosePopup.h"
#include "board/ScoreText.h"
#include "shooting/PlayerBubbles.h"
#include "support/PopupFlowFixture.h"

namespace Quorrel::Testing {
namespace {

using Platform::GameObject;
using Platform::PlayerPrefs;

// Clips being played by the sound system's one-shot players now.
std::vector<std::string> PlayingEffects() {
  std::vector<std::string> names;
  GameObject* sound = GameObject::Find(SoundSystem::kSceneObjectName);
  // A scene without the sound object gives an empty list, the same answer as silence.
  if (!sound) return names;
  for (const SoundFx* fx : sound->GetComponentsInChildren<SoundFx>()) {
    const Platform::AudioSource* source = fx->audioSource.Get();
    // A player with no source or no clip is passed over here, so name() is only called on a clip
    // that exists.
    if (source && source->isPlaying() && source->clip) names.push_back(source->clip->name());
  }
  return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class AssembledGameTest : public PopupFlowFixture {
 protected:
  // The settings and the daily flag are static, so they outlast a test. Resetting them in the
  // destructor also covers a test that an ASSERT ends early; otherwise the next test in the
  // process would inherit the offline page or the daily flag.
  ~AssembledGameTest() override {
    GameSettings::SetCurrent(GameSettings{});
    AndroidHandle::isDailyLevel = false;
  }

  // Fires straight up and watches the next frames for the launch effect.
  bool ShootUpHeard() {
    // A shot that could not be fired counts as not heard.
    if (!Shots::Fire(world.engine(), *screen, 90)) return false;
    bool heard = false;
    // Each pass looks before it steps, so the first look comes right after firing and the third
    // after two frames. An effect found on the first look still costs one step before the loop
    // ends.
    for (int frame = 0; frame < 3 && !heard; ++frame) {
      heard = Has(PlayingEffects(), "Shoot");
      world.Step();
    }
    // The launcher is ready again when this returns. EXPECT is used because ASSERT cannot return
    // from a function with a bool result.
    EXPECT_TRUE(Shots::WaitUntilSettled(world.engine(), 20));
    return heard;
  }

  ScratchDataFolder data;
};

TEST_F(AssembledGameTest, AFreshGameHasSoundAndLoopingMusicThatOutlivesTheScene) {
  // The level to play is handed over through this preference, so it has to be set before the scene
  // loads.
  PlayerPrefs::SetInt(GameScreen::kLastSelectedLevelKey, kPlainLevel);
  LoadGameScene(world);
  Adopt();
  world.StepSeconds(1);
  // The fallback of -1 is neither on nor off, so a key that was never written fails the check.
  EXPECT_EQ(PlayerPrefs::GetInt(SoundSystem::SoundEnabledKey, -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(SoundSystem::MusicEnabledKey, -1), 1);
  BackgroundMusic* music = BackgroundMusic::Current();
  ASSERT_NE(music, nullptr) << "the scene plays no music";
  Platform::AudioSource* source = music->audioSource.Get();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop);
  EXPECT_FALSE(source->mute());

  ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 20));
  EXPECT_TRUE(ShootUpHeard()) << "a shot plays its effect";

  // Remembered across the scene load so that the checks below ask for the very same object; a
  // replacement playing the same music would fail.
  Platform::Ref<BackgroundMusic> playing = music;
  Play(kPlainLevel);
  EXPECT_EQ(BackgroundMusic::Current(), playing.Get()) << "a new scene keeps the music that plays";
  EXPECT_TRUE(playing && playing->audioSource->isPlaying());
}

TEST_F(AssembledGameTest, ThePauseSoundSwitchSilencesTheNextEffectAndBringsItBack) {
  Play(kPlainLevel);
  PausePopup* pause = Pause();
  ASSERT_NE(pause, nullptr);
  // The switch starts on, so the first tap stores 0.
  Tap(&pause->soundButton->gameObject());
  EXPECT_EQ(PlayerPrefs::GetInt(SoundSystem::SoundEnabledKey, -1), 0);
  Tap(ButtonOfTop("Continue"));
  ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 5));
  EXPECT_FALSE(ShootUpHeard());
  EXPECT_TRUE(PlayingEffects().empty()) << "no effect at all while the switch is off";

  // The scene is built anew while the stored value is still 0, so the same tap now has to turn
  // sound back on.
  Play(kPlainLevel);
  pause = Pause();
  ASSERT_NE(pause, nullptr);
  Tap(&pause->soundButton->gameObject());
  EXPECT_EQ(PlayerPrefs::GetInt(SoundSystem::SoundEnabledKey, -1), 1);
  Tap(ButtonOfTop("Continue"));
  ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 5));
  EXPECT_TRUE(ShootUpHeard());
}

TEST_F(AssembledGameTest, OfflineTheWinPopupSaysSoWithinFiveSeconds) {
  GameSettings offline = GameSettings::Current();
  offline.connectivityPage = "https://127.0.0.1:9/";  // nothing listens there
  // Set before the level is played, so the polling works with the unreachable page from the start.
  // The copy leaves the other settings as they were.
  GameSettings::SetCurrent(offline);
  WinPopup* win = Win();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(world.StepUntil([&] { return win->netTip->activeSelf(); }, 5)) << "the network is never polled";
}

TEST_F(AssembledGameTest, AFreshPlayerBuysAContinueWithTheStartingCoins) {
  ASSERT_NE(RunOutOfShots(), nullptr);
  const GameConfiguration& config = screen->GameConfig;
  Tap(ButtonOfTop("Buy"));
  EXPECT_EQ(CoinsSystem::Instance().Coins(), config.InitialCoins - config.ExtraBubblesCost);
  // The offer comes up with no shots left, so the budget afterwards is exactly the extra bubbles.
  EXPECT_EQ(screen->PlayerBubbles->NumBubblesLeft(), config.NumExtraBubbles);
  // One more frame gives an alert the chance to appear before its absence is checked.
  world.Step();
  EXPECT_EQ(Top<AlertPopup>(), nullptr) << "no \"not enough coins\" with the starting coins untouched";
}

TEST_F(AssembledGameTest, TheFirstScoreLabelFadesInLikeEveryLaterOne) {
  Play(kPairLevel);
  ASSERT_TRUE(Shots::Fire(world.engine(), *screen, 90));
  const ScoreText* label = nullptr;
  ASSERT_TRUE(world.StepUntil(
      [&] {
        // A label counts only once its text is set, since the alpha is read from that text below.
        for (GameObject* root : world.scene().RootObjects())
          for (const ScoreText* text : root->GetComponentsInChildren<ScoreText>())
            if (text->scoreText) label = text;
        return label != nullptr;
      },
      5));
  EXPECT_LT(label->scoreText->color().a, 0.5f) << "shown at full alpha on its first frame";
  // The extra tenth of a second carries the label past the end of its fade, whatever the frame
  // length.
  world.StepSeconds(label->fadeDuration + 0.1f);
  EXPECT_NEAR(label->scoreText->color().a, 1.0f, 1e-3f);
}

TEST_F(AssembledGameTest, ALevelFileReportsItsOwnNumberWhenLostAndReplayed) {
  GameSceneOptions options;
  // The only shot is colour 7 and every tile is c1, so it bursts nothing and the round runs out of
  // shots.
  options.levelFile = FileUtils::ParseLevel(R"({"Number": 37, "Rows": 1, "Columns": 11, "NumBubbles": 1,
    "Star1Score": 10, "Star2Score": 20, "Star3Score": 30,
    "Tiles": [["c1", "c1", ".", ".", ".", ".", ".", ".", ".", "c1", "c1"]],
    "AvailableColors": [7], "predefinedColors": [7], "Goals": []})",
                                            "fixture");
  ASSERT_TRUE(options.levelFile);
  LoadGameScene(world, options);
  Adopt();
  ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 20));
  ShootUp();
  ASSERT_NE(AwaitTop<OutOfBubblesPopup>(), nullptr);
  // Closing the offer instead of buying is what ends the round as lost.
  Tap(CloseButtonOfTop());
  ASSERT_NE(AwaitTop<LosePopup>(), nullptr);
  Tap(ButtonOfTop("Replay"));

  // Finds the event's level parameter, which is expected as a string. An event without one yields
  // "none", which shows up in the failed comparison.
  const auto level = [](const nlohmann::json& row) {
    for (const nlohmann::json& param : row["params"])
      if (param["name"] == "level") return param["value"].get<std::string>();
    return std::string("none");
  };
  const std::vector<nlohmann::json> failed = data.Events("round_failed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(level(failed[0]), "37");
  const std::vector<nlohmann::json> started = data.Events("round_start");
  // back() on an empty vector is undefined, so the test stops here if no start was logged.
  ASSERT_FALSE(started.empty());
  EXPECT_EQ(level(started.back()), "37");
}

TEST_F(AssembledGameTest, ADailyWinOffersNoNextAndPaysItsCoinsOnce) {
  Play(kPlainLevel);
  // As the map's daily button does: the flag set, then the in-level scene loaded.
  AndroidHandle::isDailyLevel = true;
  // Read just before the daily board is played, so the difference below is the daily win's pay
  // alone.
  const int coins = CoinsSystem::Instance().Coins();
  Play(kPlainLevel);
  // With play false the win happens on the board already loaded under the daily flag, instead of
  // loading a level of its own.
  WinPopup* win = Win(/*play=*/false);
  ASSERT_NE(win, nullptr) << "today's daily board was not won";
  EXPECT_EQ(CoinsSystem::Instance().Coins(), coins + WinPopup::kDailyCoins);
  EXPECT_FALSE(win->nextButton->activeSelf());
  EXPECT_TRUE(win->homeButton->activeSelf());
  // Were it pressed, it would lead to the map, not to the same board again.
  win->OnNextButtonPressed();
  // Leaves time for the scene change that the press starts.
  world.StepSeconds(3);
  EXPECT_EQ(FindGameScreen(), nullptr) << "the daily board was built again";
  // The same sum as before the press: a second payment would make it coins plus twice kDailyCoins.
  EXPECT_EQ(CoinsSystem::Instance().Coins(), coins + WinPopup::kDailyCoins);
}

}  // namespace
}  // namespace Quorrel::Testing
