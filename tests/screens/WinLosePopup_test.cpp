// The win and lose popups over a real game scene: star and score writes, the star box on
// replays, the dated win count, the daily reward, the lose consolation and which advert
// placement follows each button.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/FileUtils.h"
#include "board/GameLogic.h"
#include "platform/core/GameObject.h"
#include "platform/device/Clock.h"
#include "platform/net/Http.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/EndGamePopupTemplates.h"
#include "screens/GameSceneBuilder.h"
#include "screens/GameScreen.h"
#include "screens/LosePopup.h"
#include "screens/WinPopup.h"
#include "services/AndroidHandle.h"
#include "services/CoinsSystem.h"
#include "services/GameSettings.h"
#include "support/World.h"

namespace Quorrel::Testing {
namespace {

using Platform::PlayerPrefs;

// A generated level is loaded into a real game scene, the win or lose popup is opened on it, and
// the tests then press its buttons and read back what was stored. Level() builds the level text,
// Load() parses it and brings up the screen, and Win() opens the win popup and sets stars and
// score before its start step. Record() then replaces the popup's advert call, so placements
// collect in adverts and the follow-up runs within the press. Results are read from PlayerPrefs,
// the coin balance and the popup's own objects. The daily flag and the current settings are
// static, so a test that changes them puts them back.
std::string Level(int number) {
  std::string tiles;
  for (int r = 0; r < 3; ++r) {
    tiles += r ? ",[" : "[";
    for (int c = 0; c < 11; ++c) tiles += std::string(c ? "," : "") + "\"c7\"";
    tiles += "]";
  }
  return R"({"Number": )" + std::to_string(number) +
         R"(, "Rows": 3, "Columns": 11, "NumBubbles": 10, "Star1Score": 1000, "Star2Score": 2000, "Star3Score": 3000, "Tiles": [)" +
         tiles + R"(], "AvailableColors": [7], "predefinedColors": [], "Goals": [{"kind": "CollectBubbles", "Type": 7, "Amount": 5}]})";
}

class WinLosePopupTest : public ::testing::Test {
 protected:
  GameScreen& Load(int level) { return Load(world, level); }
  static GameScreen& Load(World& w, int level) {
    PlayerPrefs::SetInt(GameScreen::kLastSelectedLevelKey, level);
    GameSceneOptions options;
    options.levelFile = FileUtils::ParseLevel(Level(level), "fixture");
    RegisterGameScene(w.engine().scenes(), options);
    EXPECT_TRUE(w.engine().scenes().LoadSceneNow(kGameSceneName));
    w.Step();
    // The popup templates must be registered before a test opens a popup by its template name.
    EndGamePopupTemplates::Register();
    return *FindGameScreen();
  }

  // Opens the win popup as the game screen does: stars and score first, then its start step.
  WinPopup& Win(GameScreen& screen, int stars, int score = 2500) { return Win(world, screen, stars, score); }
  // Taking the world as a parameter lets a test run each case in a fresh World instead of the
  // fixture's.
  WinPopup& Win(World& w, GameScreen& screen, int stars, int score = 2500) {
    WinPopup* popup = nullptr;
    const int level = screen.levelInfo.Number;
    // The callback writes to the local popup by reference. That is sound because it runs during
    // the two frames stepped below, before this function returns.
    std::function<void(WinPopup&)> opened = [&popup, stars, score, level](WinPopup& p) {
      p.SetStars(stars, level);
      p.SetScore(score);
      popup = &p;
    };
    screen.OpenPopup<WinPopup>(EndGamePopupTemplates::kWinPopup, opened);
    w.Step(2);
    EXPECT_NE(popup, nullptr);
    // Swapped in after the start step, so adverts lists only what is asked for from here on, by
    // the buttons.
    Record(*popup);
    return *popup;
  }

  // Records the placement and, as the desktop host does, runs the follow-up at once.
  void Record(EndGamePopup& popup) {
    popup.ShowInterstitial = [this](std::string_view placement, const std::function<void()>& then) {
      adverts.emplace_back(placement);
      if (then) then();
      return true;
    };
  }

  World world;
  std::vector<std::string> adverts;
};

TEST_F(WinLosePopupTest, StarsScoreAndTheStarBoxFollowEachWin) {
  struct Case {
    int storedStars, storedBox, stars, box;
  };
  // A first win adds all its stars, a better replay the difference, a worse one takes it back.
  for (const Case& c : std::vector<Case>{{0, 0, 3, 3}, {1, 5, 2, 6}, {3, 7, 1, 5}, {2, 2, 0, 0}}) {
    SCOPED_TRACE(c.stars);
    World fresh;  // its own store
    PlayerPrefs::SetInt("level_stars_8", c.storedStars);
    PlayerPrefs::SetInt(WinPopup::kStarBoxKey, c.storedBox);
    WinPopup& popup = Win(fresh, Load(fresh, 8), c.stars, 1234);
    // The box changes by the new stars minus the stored ones: 5 + (2 - 1) = 6 for the better
    // replay, 7 + (1 - 3) = 5 for the worse one, and 2 + (0 - 2) = 0 for the last.
    EXPECT_EQ(PlayerPrefs::GetInt(WinPopup::kStarBoxKey), c.box);
    EXPECT_EQ(PlayerPrefs::GetInt("level_stars_8"), c.storedStars);  // the screen's to raise
    EXPECT_EQ(popup.scoreText->text(), "1234");
    const Platform::Image* stars[] = {popup.star1.Get(), popup.star2.Get(), popup.star3.Get()};
    const Platform::GameObject* sparks[] = {popup.star1Particles.Get(), popup.star2Particles.Get(),
                                            popup.star3Particles.Get()};
    for (int i = 0; i < 3; ++i) {
      // Star i counts from 0 and is lit when i < stars. With 2 stars, the first two show their lit
      // sprite and sparks, and the third has the disabled sprite.
      EXPECT_EQ(stars[i]->sprite() == popup.disabledStarSprite, i >= c.stars) << i;
      EXPECT_EQ(sparks[i]->activeSelf(), i < c.stars) << i;
    }
    EXPECT_EQ(popup.homeButton->activeSelf(), c.stars < 3);
    EXPECT_FALSE(popup.Gold->activeSelf());
  }
}

TEST_F(WinLosePopupTest, TheButtonsLeftInViewAreCentred) {
  struct Case {
    int stars;
    bool daily;
  };
  for (const Case c : {Case{1, false}, Case{3, false}, Case{3, true}}) {
    SCOPED_TRACE(std::to_string(c.stars) + (c.daily ? " daily" : ""));
    World fresh;
    GameScreen& screen = Load(fresh, 8);
    // Set only while the popup opens and cleared right after, so the flag does not leak into the
    // next case or test.
    AndroidHandle::isDailyLevel = c.daily;
    WinPopup& popup = Win(fresh, screen, c.stars);
    AndroidHandle::isDailyLevel = false;
    std::vector<float> xs;
    // Listed from left to right, so the first and last positions collected are the outermost
    // buttons.
    for (const Platform::Ref<Platform::GameObject>* button : {&popup.homeButton, &popup.retryButton, &popup.nextButton})
      if ((*button)->activeSelf()) xs.push_back(Platform::RectTransform::Of(**button).anchoredPosition().x);
    // Three stars hide the home button. On a daily win it is the retry button that goes, which
    // leaves home and next.
    ASSERT_EQ(xs.size(), c.stars < 3 ? 3u : 2u);
    // Centred means symmetric around 0: three buttons sit at -1, 0 and +1 spacing, two at -0.5 and
    // +0.5.
    const float half = static_cast<float>(xs.size() - 1) * 0.5f * WinPopup::kButtonSpacing;
    EXPECT_NEAR(xs.front(), -half, 1e-3f);
    EXPECT_NEAR(xs.back(), half, 1e-3f);
  }
}

TEST_F(WinLosePopupTest, AdvertsFollowNextAndHomeOnlyFromLevelThree) {
  struct Case {
    int level;
    // A pointer to the handler, so one loop can press a different button in each case.
    void (WinPopup::*press)();
    std::optional<std::string> placement;
  };
  // Next and home stay silent on levels 1 and 2 and bring an advert on 3 and 7. The last case
  // shows that replay is not bound by that limit, as it brings one on level 1 too.
  for (const Case& c : std::vector<Case>{{1, &WinPopup::OnNextButtonPressed, std::nullopt},
                                         {2, &WinPopup::OnNextButton2HomePressed, std::nullopt},
                                         {3, &WinPopup::OnNextButtonPressed, "admob_winNext"},
                                         {7, &WinPopup::OnNextButton2HomePressed, "admob_winHome"},
                                         {1, &WinPopup::OnReplayButtonPressed, "admob_winRetry"}}) {
    SCOPED_TRACE(c.level);
    adverts.clear();
    World fresh;  // its own store
    WinPopup& popup = Win(fresh, Load(fresh, c.level), 3);
    (popup.*c.press)();
    EXPECT_EQ(adverts, c.placement ? std::vector<std::string>{*c.placement} : std::vector<std::string>{});
  }
}

TEST_F(WinLosePopupTest, NextStoresTheFollowingLevelOnceAndReplayIsARetry) {
  GameScreen& screen = Load(4);
  WinPopup& popup = Win(screen, 3);
  popup.OnNextButtonPressed();
  // Calls the follow-up directly, past the button. The stored level must stay at 4 + 1 = 5 and not
  // move on to 6.
  popup.doNext();  // a second press after the first has started
  EXPECT_EQ(PlayerPrefs::GetInt(GameScreen::kLastSelectedLevelKey), 5);
  EXPECT_EQ(PlayerPrefs::GetString(EndGamePopup::kGameTypeKey), "next");
  EXPECT_FALSE(popup.nextButton->activeSelf());
  EXPECT_EQ(adverts, std::vector<std::string>{"admob_winNext"});

  world.Step(40);
  WinPopup& again = Win(screen, 2);
  again.OnReplayButtonPressed();
  EXPECT_EQ(PlayerPrefs::GetString(EndGamePopup::kGameTypeKey), "retry");
  EXPECT_TRUE(again.closing());
}

TEST_F(WinLosePopupTest, ANewDayDropsTheOldDatedKeysAndCountsTodaysFirstWin) {
  PlayerPrefs::SetString(WinPopup::kLastOpenDateKey, "1/2/2001");
  // These keys end in the same date as the stored last open date, which is how the popup can find
  // and remove them on a later day.
  PlayerPrefs::SetInt("date_for_level_count_1/2/2001", 4);
  PlayerPrefs::SetInt("date_for_rate_State_1/2/2001", 1);
  Win(Load(2), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("date_for_level_count_1/2/2001"));
  EXPECT_FALSE(PlayerPrefs::HasKey("date_for_rate_State_1/2/2001"));
  // The count is 1 and not 5: the 4 wins of the old day are not carried over.
  EXPECT_EQ(PlayerPrefs::GetInt(WinPopup::kLevelCountKeyPrefix + Platform::Clock::ShortDateString()), 1);
}

TEST_F(WinLosePopupTest, ADailyWinPaysFiftyCoinsAndShowsNoStarsScoreOrRetry) {
  // Set before the level is loaded, because the screen passes the flag on to the game logic.
  AndroidHandle::isDailyLevel = true;
  GameScreen& screen = Load(6);
  EXPECT_TRUE(screen.GameLogic->IsDailyLevel);  // the screen hands the flag to the rules
  // Read before the popup opens, since the reward is paid during opening and not by a button.
  const int coins = CoinsSystem::Instance().Coins();
  WinPopup& popup = Win(screen, 3);
  AndroidHandle::isDailyLevel = false;
  EXPECT_EQ(PlayerPrefs::GetInt(WinPopup::DailyKey()), 1);
  EXPECT_EQ(CoinsSystem::Instance().Coins(), coins + 50);
  EXPECT_TRUE(popup.Gold->activeSelf());
  EXPECT_FALSE(popup.retryButton->activeSelf());
  // Stars and score are hidden through their parent objects, so the parent's own state is what has
  // to be checked.
  EXPECT_FALSE(popup.star1->gameObject().transform().parent()->gameObject().activeSelf());
  EXPECT_FALSE(popup.scoreText->gameObject().transform().parent()->gameObject().activeSelf());
  EXPECT_FALSE(PlayerPrefs::HasKey(WinPopup::kStarBoxKey));
}

TEST_F(WinLosePopupTest, OfflineTheNoticeShowsAndButtonsStillWork) {
  GameSettings offline;
  offline.connectivityPage = "https://127.0.0.1:9/";  // nothing listens there
  GameSettings::SetCurrent(offline);
  // Network results are delivered by polling, so without this poller the failed request would not
  // be noticed however many frames are stepped.
  world.engine().AddFramePoller(&Platform::Http::Poll);
  WinPopup& popup = Win(Load(2), 1);
  EXPECT_TRUE(world.StepUntil([&] { return popup.netTip->activeSelf(); }, 5));
  // The settings are shared by the whole process, so the defaults are restored before the test
  // goes on.
  GameSettings::SetCurrent(GameSettings{});
  popup.OnNextButtonPressed();
  EXPECT_EQ(PlayerPrefs::GetInt(GameScreen::kLastSelectedLevelKey), 3);
}

TEST_F(WinLosePopupTest, LosingPaysTheConsolationAndEachButtonIsFollowedByAnAdvert) {
  GameScreen& screen = Load(2);
  const int coins = CoinsSystem::Instance().Coins();
  LosePopup* popup = nullptr;
  std::function<void(LosePopup&)> opened = [&](LosePopup& p) {
    // Set in the opened callback because the start step that follows pays this amount and writes
    // it as "+20".
    p.GameConfig.GameLoseGetGold = 20;
    popup = &p;
  };
  screen.OpenPopup<LosePopup>(EndGamePopupTemplates::kLosePopup, opened);
  world.Step(2);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(CoinsSystem::Instance().Coins(), coins + 20);
  EXPECT_EQ(popup->goldText->text(), "+20");
  // Record comes after the start step here as well, so the list below holds just the adverts of
  // the two presses, in order.
  Record(*popup);
  popup->OnReplayButtonPressed();
  EXPECT_EQ(PlayerPrefs::GetString(EndGamePopup::kGameTypeKey), "retry");
  popup->OnCloseButtonPressed();
  EXPECT_EQ(adverts, (std::vector<std::string>{"admob_loseRetry", "admob_loseHome"}));
}

}  // namespace
}  // namespace Quorrel::Testing
