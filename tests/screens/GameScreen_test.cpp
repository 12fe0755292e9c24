// The in-level screen and its widgets in the scene the game builds, headless.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "board/Bubble.h"
#include "board/FileUtils.h"
#include "board/GameLogic.h"
#include "board/GameplayConstants.h"
#include "board/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"
#include "screens/BuyCoinsWidget.h"
#include "services/CoinsSystem.h"
#include "screens/CustomLoopScroll.h"
#include "screens/GameSceneBuilder.h"
#include "screens/GameScreen.h"
#include "screens/GameScroll.h"
#include "screens/GameUi.h"
#include "screens/GoalWidget.h"
#include "screens/InGameBoosterButton.h"
#include "screens/InGameBoostersWidget.h"
#include "screens/LevelGoalsWidget.h"
#include "screens/Popup.h"
#include "screens/ScoreStarWidget.h"
#include "screens/ScoreWidget.h"
#include "services/EventManager.h"
#include "services/Events.h"
#include "services/GameConfiguration.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/ShootingCollaborators.h"
#include "support/World.h"

namespace Quorrel::Testing {
namespace {

using Platform::GameObject;
using Platform::PlayerPrefs;

// Builds the in-level scene from small generated levels and checks what the screen and its widgets
// show, store and raise. Level writes the JSON for a board of one colour with star scores of 1000,
// 2000 and 3000, and Load registers the scene with that level, loads it and steps it into play.
// The tests then act on the screen directly, let the world's clock run, and read back widget
// state, PlayerPrefs and events. Popup templates and event listeners are registered through static
// calls, so the order of registering matters: a recorder popup has to come after the scene's own.
std::string Level(int number, int rows) {
  std::string tiles;
  for (int r = 0; r < rows; ++r) {
    tiles += r ? ",[" : "[";
    // The separator goes in front of each tile but the first, which keeps the JSON free of a
    // trailing comma. Each row is written with 11 tiles, also where the board lays out a short row
    // of 10.
    for (int c = 0; c < 11; ++c) tiles += std::string(c ? "," : "") + "\"c7\"";
    tiles += "]";
  }
  return R"({"Number": )" + std::to_string(number) + R"(, "Rows": )" + std::to_string(rows) +
         R"(, "Columns": 11, "NumBubbles": 10, "Star1Score": 1000, "Star2Score": 2000, "Star3Score": 3000, "Tiles": [)" +
         tiles + R"(], "AvailableColors": [7], "predefinedColors": [], "Goals": [{"kind": "CollectBubbles", "Type": 7, "Amount": 5}]})";
}

// Stands in for the end-of-level popup and keeps what it was told. Both numbers start at -1, so a
// score that earns 0 stars can be told apart from a popup that was never filled in.
class RecordingEndPopup : public Popup, public EndGamePopupInfo {
 public:
  int32_t stars = -1, score = -1;
  void SetStars(int32_t s, int32_t) override { stars = s; }
  void SetScore(int32_t s) override { score = s; }
};

// Remembers which booster it was opened for. The type stays empty until Initialize runs, so
// comparing it with a kind also proves that the button initialized the popup. Close listeners are
// dropped, so closing it reports to nobody.
class RecordingPurchasePopup : public Popup, public BoosterPurchasePopup {
 public:
  std::optional<PurchasableBoosterBubbleType> type;
  void Initialize(PurchasableBoosterBubbleType t, InGameBoosterButton*) override { type = t; }
  void AddCloseListener(std::function<void()>) override {}
};

class GameScreenTest : public ::testing::Test {
 protected:
  // Brings a level into play and returns its screen. An empty json leaves levelFile unset, and the
  // screen then picks the level itself from the stored selection. The scene is loaded by name, so
  // it must be registered first. The check on loading is an EXPECT because gtest's ASSERT macros
  // return without a value and can't be used in a function that returns one.
  GameScreen& Load(const std::string& json) {
    GameSceneOptions options;
    if (!json.empty()) options.levelFile = FileUtils::ParseLevel(json, "fixture");
    RegisterGameScene(world.engine().scenes(), options);
    EXPECT_TRUE(world.engine().scenes().LoadSceneNow(kGameSceneName));
    world.Step();  // the screen starts and builds the level
    return *FindGameScreen();
  }

  World world;
};

TEST(GameScreenLevels, LevelsPastTheTotalCycleThroughTheLoop) {
  GameConfiguration config;
  config.TotalLevelCount = 580;
  config.ConfLevelLoopStart = 400;
  config.ConfLevelLoopEnd = 580;
  // The loop from 400 to 580 holds 181 levels, and past the total the index is 400 + (level - 581)
  // % 181. Level 760 gives 400 + 179 = 579, 761 gives 580, and 762 wraps round to 400.
  for (auto [level, loaded] : std::vector<std::pair<int, int>>{{1, 1}, {580, 580}, {581, 400}, {760, 579}, {761, 580}, {762, 400}})
    EXPECT_EQ(GameScreen::PeriodLevelIndex(config, level), loaded) << level;
}

TEST_F(GameScreenTest, TheBoardFillsTheScreenWidthWithRowZeroOnTheTopAnchor) {
  for (int rows : {4, 5}) {
    SCOPED_TRACE(rows);
    // Each row count gets a World of its own and repeats the steps of Load, which is tied to the
    // fixture's world.
    World fresh;
    GameSceneOptions options;
    options.levelFile = FileUtils::ParseLevel(Level(20, rows), "fixture");
    RegisterGameScene(fresh.engine().scenes(), options);
    ASSERT_TRUE(fresh.engine().scenes().LoadSceneNow(kGameSceneName));
    fresh.Step();
    GameScreen& screen = *FindGameScreen();
    const Platform::Camera& camera = *Platform::Camera::main();
    const float w = screen.tileWidth;
    // An orthographic size is half the height of the view. Eleven tiles span the width, so with w
    // = 1 on a 600 by 800 screen the size would be 11 * 800 / 600 / 2, about 7.33.
    EXPECT_NEAR(camera.orthographicSize(), 11 * w * camera.pixelHeight() / camera.pixelWidth() * 0.5f, 1e-3f);
    // Even row counts start with a short row shifted half a tile right; odd ones with a full row.
    const bool evenRows = rows % 2 == 0;
    ASSERT_EQ(screen.tilePositions[0].size(), evenRows ? 10u : 11u);
    // Positions are tile centres, and the board's left edge lies at -5.5 tiles. With w = 1 a full
    // row starts at -5 and a shifted short row at -4.5.
    EXPECT_NEAR(screen.tilePositions[0][0].x, -5.5f * w + w * 0.5f + (evenRows ? w * 0.5f : 0), 1e-3f);
    // TopPivotHeight is a share of the screen height. It is turned into pixels and then through
    // the camera into a world height, which makes it comparable with tile positions.
    const float anchor =
        camera.ScreenToWorldPoint({0, GameplayConstants::TopPivotHeight * camera.pixelHeight(), 0}).y;
    EXPECT_NEAR(screen.tilePositions[0][0].y, anchor, 1e-3f);
    EXPECT_NEAR(screen.tilePositions[1][0].y, anchor - screen.tileHeight * GameplayConstants::TileHeightMultiplier, 1e-3f);
    // The first row reaches half a tile above its centre, so the line sits a tenth of a tile
    // height above that row's upper edge.
    EXPECT_NEAR(screen.topLine->transform().position().y, anchor + 0.6f * screen.tileHeight, 1e-3f);
  }
}

TEST_F(GameScreenTest, NoStoredLevelPlaysLevelOneAndShowsItsNumber) {
  // A stored 0 counts as no selection. The empty text given to Load makes the screen read this key
  // instead of a supplied level.
  PlayerPrefs::SetInt(GameScreen::kLastSelectedLevelKey, 0);
  GameScreen& screen = Load("");
  ASSERT_TRUE(screen.HasLevel()) << screen.loadError;
  EXPECT_EQ(screen.levelInfo.Number, 1);
  EXPECT_EQ(screen.LevelNum->text(), "1");
}

TEST_F(GameScreenTest, TheWinPopupShowsAndStoresTheStarsOfTheScore) {
  struct Case {
    int32_t score, storedBefore, shown, storedAfter;
  };
  // A star's score is inclusive: exactly 2000 earns two stars. The stored count keeps the better
  // result, so 2000 over a stored 3 shows 2 but leaves 3, while 2000 over a stored 1 raises it to
  // 2.
  for (const Case c : {Case{3000, 0, 3, 3}, Case{2000, 3, 2, 3}, Case{2000, 1, 2, 2}, Case{1500, 0, 1, 1}, Case{900, 0, 0, 0}}) {
    SCOPED_TRACE(c.score);
    GameScreen& screen = Load(Level(20, 3));
    // Over the real popup the scene registers: this one records what it was told.
    Platform::Templates::Register(GameScreen::kWinPopup, [](GameObject& root) { root.AddComponent<RecordingEndPopup>(); });
    PlayerPrefs::SetInt("level_stars_20", c.storedBefore);
    // The old best of 100 lies below each case's score, so the stored score has to move each time,
    // even for the 900 that earns no star. The keys end in the level number given to Level.
    PlayerPrefs::SetInt("level_score_20", 100);
    screen.GameLogic->GameState.Score = c.score;
    screen.OpenWinPopup();
    world.Step(2);
    // back() on an empty list is undefined, so the test must stop here if no popup opened.
    ASSERT_FALSE(screen.CurrentPopups().empty());
    const auto* popup = screen.CurrentPopups().back()->GetComponent<RecordingEndPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->stars, c.shown);
    EXPECT_EQ(popup->score, c.score);
    EXPECT_EQ(PlayerPrefs::GetInt("level_stars_20", 0), c.storedAfter);
    EXPECT_EQ(PlayerPrefs::GetInt("level_score_20", 0), c.score) << "the best score moves even without a star";
  }
}

TEST_F(GameScreenTest, NobodyShootsWhileAPopupIsOpen) {
  GameScreen& screen = Load(Level(20, 3));
  ASSERT_TRUE(world.StepUntil([&] { return screen.CanPlayerShoot(); }, 10));
  screen.OpenPopup(std::string("Popups/AlertPopup"), std::function<void(GameObject&)>{});
  world.Step(2);
  // The input lock is off, so the refusal to shoot below comes from the open popup itself.
  EXPECT_FALSE(screen.IsInputLocked());
  EXPECT_FALSE(screen.CanPlayerShoot());
  screen.CloseCurrentPopup();
  world.Step();
  EXPECT_TRUE(screen.CanPlayerShoot());

  // Boosters outside the four kinds are ignored.
  screen.ApplyBooster(4);
  EXPECT_FALSE(screen.PlayerBubbles->IsSpecialBubbleActive);
}

TEST_F(GameScreenTest, ALandingShakeMovesPictureAndCoverTogetherAndBack) {
  std::string json = Level(20, 3);
  // find stops at the first tile, row 0 column 0, so exactly that bubble gets a cover. This is the
  // tile read back below, with the picture as its first child and the cover as its second.
  json.replace(json.find("\"c7\""), 4, "\"c7i\"");
  GameScreen& screen = Load(json);
  Bubble* covered = screen.level->GetTile(0, 0);
  ASSERT_NE(covered, nullptr);
  ASSERT_GE(covered->transform().childCount(), 2);
  Platform::Transform& picture = *covered->transform().GetChild(0);
  Platform::Transform& cover = *covered->transform().GetChild(1);
  const Platform::Vector3 start = picture.localPosition();
  const Platform::Vector3 coverStart = cover.localPosition();
  screen.ShakeBubble(*covered, {1, 0, 0}, 0.05f);
  world.StepSeconds(0.15f);
  // The shake's 0.05 is a distance in the world, while localPosition is measured in the bubble's
  // own scale, so the expected shift is divided by that scale. At 0.15 s the bubble is near its
  // furthest point; by 0.4 s in total it is back.
  EXPECT_NEAR(picture.localPosition().x - start.x, 0.05f / covered->transform().lossyScale().x, 0.01f);
  EXPECT_NEAR(cover.localPosition().x - coverStart.x, picture.localPosition().x - start.x, 1e-4f);
  world.StepSeconds(0.25f);
  EXPECT_NEAR(picture.localPosition().x, start.x, 1e-4f);
}

TEST_F(GameScreenTest, TheScoreBarFillsByWholePercentsAndRaisesEachStarOnce) {
  GameScreen& screen = Load(Level(20, 3));
  ScoreWidget& bar = *screen.GameUi->ScoreWidget;
  struct Listener : IEventListener<StarCollectedEvent> {
    std::vector<int> stars;
    void HandleEvent(StarCollectedEvent evt) override { stars.push_back(evt.index); }
  } listener;
  // The listener lives on this test's stack and is registered by address, so it must be
  // unregistered before the test ends. The checks in between are EXPECTs, which carry on after a
  // failure and let the last line run.
  EventManager::RegisterListener<StarCollectedEvent>(&listener);

  bar.Fill(1000, 2000, 3000);
  bar.UpdateProgressBar(1500);
  EXPECT_FLOAT_EQ(bar.progressBarImage->fillAmount(), 0.5f);
  EXPECT_EQ(listener.stars, (std::vector<int>{1}));
  // The event is raised at once, but the star's mark lights later: it is still off here and on
  // after 1.55 s.
  EXPECT_FALSE(bar.star1Image->IsActive());
  world.StepSeconds(1.55f);
  EXPECT_TRUE(bar.star1Image->IsActive());
  EXPECT_FALSE(bar.star2Image->IsActive());
  bar.UpdateProgressBar(2999);
  // 2999 of 3000 is 99.97 percent and is cut to 99, so the bar does not look full before the third
  // star's score is reached.
  EXPECT_FLOAT_EQ(bar.progressBarImage->fillAmount(), 0.99f);
  EXPECT_EQ(listener.stars, (std::vector<int>{1, 2}));

  listener.stars.clear();
  // Filling the bar again starts it afresh: the lit mark goes out and stars 1 and 2 can be raised
  // once more. One jump to 2500 passes both scores and raises both, in order.
  bar.Fill(1000, 2000, 3000);
  EXPECT_FALSE(bar.star1Image->IsActive());
  bar.UpdateProgressBar(2500);
  EXPECT_EQ(listener.stars, (std::vector<int>{1, 2}));
  EventManager::UnregisterListener<StarCollectedEvent>(&listener);
}

TEST_F(GameScreenTest, StarMarksStayAMarkApartWhenThresholdsCrowdTheBarEnd) {
  GameScreen& screen = Load(Level(20, 3));
  ScoreWidget& bar = *screen.GameUi->ScoreWidget;
  auto x = [](ScoreStarWidget* mark) { return Platform::RectTransform::Of(mark->gameObject()).anchoredPosition().x; };
  Platform::RectTransform& fill = Platform::RectTransform::Of(bar.progressBarImage->gameObject());
  const float b = fill.anchoredPosition().x, w = fill.size().x;

  // Thresholds well apart: the marks stand at their shares of the bar.
  bar.Fill(1000, 2000, 3000);
  const float width = bar.starWidth;
  // With a width of 0 the spacing checks below would hold even for marks lying on top of each
  // other.
  ASSERT_GT(width, 0);
  // Shares are whole percents here too: 1000 of 3000 is 33 and 2000 of 3000 is 66. The second and
  // third marks are moved left by half their width, the first is not.
  EXPECT_NEAR(x(bar.star1Image.Get()), b + w * 0.33f, 1e-3f);
  EXPECT_NEAR(x(bar.star2Image.Get()), b + w * 0.66f - width * 0.5f, 1e-3f);
  EXPECT_NEAR(x(bar.star3Image.Get()), b + w - width * 0.5f, 1e-3f);

  // Level 1's thresholds, and all three at one score: the third stays at the end, the others
  // make way to its left.
  for (const auto& [s1, s2, s3] : {std::tuple{630, 1450, 1460}, std::tuple{1000, 1000, 1000}}) {
    SCOPED_TRACE(s2);
    bar.Fill(s1, s2, s3);
    EXPECT_NEAR(x(bar.star3Image.Get()), b + w - width * 0.5f, 1e-3f);
    EXPECT_GE(x(bar.star3Image.Get()) - x(bar.star2Image.Get()), width - 1e-3f);
    EXPECT_GE(x(bar.star2Image.Get()) - x(bar.star1Image.Get()), width - 1e-3f);
  }
}

TEST_F(GameScreenTest, OnAWideScreenTheTopRowStaysBelowTheHeader) {
  // The size has to be set before Load, because the board is laid out while the level is built.
  world.engine().SetScreenSize(600, 800);  // a 3:4 tablet
  GameScreen& screen = Load(Level(20, 4));
  const Platform::Camera& camera = *Platform::Camera::main();
  Platform::Vector2 corners[4];
  Platform::CanvasUtils::GetScreenCorners(*screen.TopBar, corners);
  // The lower of two opposite corners is the header's bottom edge in screen pixels; the camera
  // turns it into a world height to compare with the board.
  const float headerBottom = camera.ScreenToWorldPoint({0, std::min(corners[0].y, corners[3].y), 0}).y;
  const float rowTop = screen.tilePositions[0][0].y + screen.tileHeight * 0.5f;
  EXPECT_LE(rowTop, headerBottom + 1e-3f);
  EXPECT_LE(screen.topLine->transform().position().y, headerBottom + 1e-3f);
  EXPECT_NEAR(screen.GameScroll->topPivotPos.y, screen.tilePositions[0][0].y, 1e-3f)
      << "a pinned board rests there too";
}

TEST_F(GameScreenTest, TheTopBarShowsTheCoinsAndFollowsTheAccount) {
  PlayerPrefs::SetInt(CoinsSystem::CoinsKey, 1234);
  GameScreen& screen = Load(Level(20, 3));
  const auto counters = screen.TopBar->gameObject().GetComponentsInChildren<BuyCoinsWidget>();
  ASSERT_EQ(counters.size(), 1u);
  world.Step();
  EXPECT_EQ(counters[0]->numCoinsText->text(), "1,234");
  CoinsSystem::Instance().BuyCoins(50);
  // No step lies between the purchase and this check, so the counter changes within the BuyCoins
  // call.
  EXPECT_EQ(counters[0]->numCoinsText->text(), "1,284");
}

TEST_F(GameScreenTest, TheReelsRollOnlyTheDigitsThatChange) {
  GameScreen& screen = Load(Level(20, 3));
  ScoreWidget& bar = *screen.GameUi->ScoreWidget;
  bar.setScore(11990);
  // The first roll must come to rest, or wan could still be moving from it when its state is
  // checked.
  world.StepSeconds(3);
  bar.setScore(12340);
  // Both 11990 and 12340 start with 1, so wan has nothing to roll. The next three digits go from
  // 1, 9, 9 to 2, 3, 4, and oldQ, oldB and oldS hold the new ones.
  EXPECT_EQ(bar.wan->scrollState, ScrollState::Stop);
  for (CustomLoopScroll* reel : {bar.qian.Get(), bar.bai.Get(), bar.shi.Get(), bar.ge.Get()})
    EXPECT_NE(reel->scrollState, ScrollState::Stop) << reel->name();
  EXPECT_EQ(bar.oldQ, 2);
  EXPECT_EQ(bar.oldB, 3);
  EXPECT_EQ(bar.oldS, 4);
  bar.setScore(40);
  // 40 has two digits, so the reel for the hundreds is hidden instead of showing a leading zero.
  EXPECT_FALSE(bar.bai->gameObject().activeSelf());
  EXPECT_TRUE(bar.shi->gameObject().activeSelf());
}

TEST_F(GameScreenTest, AGoalCountsDownToZeroAndTicksOnce) {
  GameScreen& screen = Load(Level(20, 3));
  world.Step();  // the goal widget starts listening
  ASSERT_EQ(screen.LevelGoalsWidget->goalWidgets.size(), 1u);
  auto* goal = screen.LevelGoalsWidget->goalWidgets[0]->GetComponent<CollectBubblesGoalWidget>();
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(goal->Text->text(), "5");
  EventManager::RaiseEvent(BubblesCollectedEvent(ColorBubbleType::Blue, 3));
  EXPECT_EQ(goal->Text->text(), "5");
  // The level asks for 5, and a blue group before this did not count. Seven red ones overshoot it,
  // and the count stops at 0 instead of going to -2; the two that follow leave it there.
  EventManager::RaiseEvent(BubblesCollectedEvent(ColorBubbleType::Red, 7));
  EXPECT_EQ(goal->Text->text(), "0");
  EXPECT_TRUE(goal->TickImage->activeSelf());
  EventManager::RaiseEvent(BubblesCollectedEvent(ColorBubbleType::Red, 2));
  EXPECT_EQ(goal->remaining(), 0);
}

TEST_F(GameScreenTest, BoosterButtonsUnlockByLevelAndBuyWhenEmpty) {
  struct Case {
    int level;
    bool lineBomb, rainbow;
    const char* rainbowToast;  // what a press on the locked rainbow says
  };
  // The line bomb opens at level 12 and the rainbow at 14. The toast counts the levels still to
  // go, 14 - 11 = 3, and uses the singular for 1.
  for (const Case c : {Case{11, false, false, "3 levels left to unlock"}, Case{12, true, false, "2 levels left to unlock"},
                       Case{13, true, false, "1 level left to unlock"}, Case{14, true, true, nullptr}}) {
    SCOPED_TRACE(c.level);
    GameScreen& screen = Load(Level(c.level, 3));
    const auto& buttons = screen.inGameBoostersWidget->buttons;
    EXPECT_EQ(buttons[0]->isAvailable, c.lineBomb);
    EXPECT_EQ(buttons[1]->isAvailable, c.rainbow);
    EXPECT_EQ(buttons[0]->lockedBackgroundImage->activeSelf(), !c.lineBomb);
    Platform::Toast& toast = *buttons[1]->lockedToast;
    buttons[1]->OnButtonPressed();
    EXPECT_EQ(toast.gameObject().activeSelf(), c.rainbowToast != nullptr);
    if (c.rainbowToast) {
      EXPECT_EQ(toast.label->text(), c.rainbowToast);
      world.StepSeconds(Platform::Toast::kSeconds + 0.1f);
      EXPECT_FALSE(toast.gameObject().activeSelf());
    }
    world.Step(2);
    if (!c.rainbow) {
      // Skipped at level 14, where the rainbow is unlocked and its press may open the purchase
      // popup.
      for (const auto& popup : screen.CurrentPopups())
        EXPECT_NE(popup->name(), "BuyBoostersPopup") << "a locked button sells nothing";
    }
  }

  const std::string key = PlayerBubbles::BoosterCountKey(PurchasableBoosterBubbleType::HorizontalBomb);
  PlayerPrefs::SetInt(key, 1);
  GameScreen& screen = Load(Level(14, 3));
  // Over the real purchase popup the scene registers: this one records what it was asked.
  Platform::Templates::Register(InGameBoosterButton::kBuyBoostersPopup,
                                [](GameObject& root) { root.AddComponent<RecordingPurchasePopup>(); });
  // A booster loads in front of a bubble waiting in the launcher.
  ASSERT_TRUE(world.StepUntil([&] { return screen.CanPlayerShoot() && screen.PlayerBubbles->currentBubble; }, 10));
  InGameBoosterButton& lineBomb = *screen.inGameBoostersWidget->buttons[0];
  EXPECT_TRUE(lineBomb.amountImage->activeSelf());
  lineBomb.OnButtonPressed();
  // The one stored booster is spent by the press. The default of -1 tells a stored 0 from a
  // missing key.
  EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0);
  EXPECT_FALSE(lineBomb.amountImage->activeSelf());
  EXPECT_TRUE(lineBomb.moreImage->activeSelf());
  // Gives the loaded booster time to settle before the second press. With none left, that press
  // opens the purchase popup instead of loading another.
  world.StepSeconds(2);
  lineBomb.OnButtonPressed();
  world.Step(2);
  ASSERT_FALSE(screen.CurrentPopups().empty());
  const auto* purchase = screen.CurrentPopups().back()->GetComponent<RecordingPurchasePopup>();
  ASSERT_NE(purchase, nullptr);
  EXPECT_EQ(purchase->type, PurchasableBoosterBubbleType::HorizontalBomb);
}

}  // namespace
}  // namespace Quorrel::Testing
