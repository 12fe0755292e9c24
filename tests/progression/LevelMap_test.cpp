// The level map as the game builds it: where the list opens, how each level looks for the stored
// progress (damaged values included), the locked message and the start-game popup.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "board/GameLogic.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneSearch.h"
#include "platform/device/Device.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/LevelButton.h"
#include "progression/MapBackdrop.h"
#include "progression/LevelItemGroup.h"
#include "progression/LevelSceneBuilder.h"
#include "progression/LevelScreen.h"
#include "progression/LevelScrollController.h"
#include "progression/MapLayout.h"
#include "screens/AnimatedButton.h"
#include "screens/BuyCoinsPopup.h"
#include "screens/BuyCoinsWidget.h"
#include "screens/EndGamePopup.h"
#include "screens/StartGamePopup.h"
#include "services/AnalyticsLog.h"
#include "support/World.h"

namespace Quorrel::Testing {
namespace {

using namespace Platform;
namespace fs = std::filesystem;

class LevelMapTest : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  LevelMapTest() : folder(fs::temp_directory_path() / ("quorrel_map_" + std::to_string(::getpid()))) {
    fs::create_directories(folder);
    Device::SetDataFolder(folder);
  }
  // The data folder setting is cleared before the folder goes. The error_code overload keeps a
  // failed removal from throwing out of the destructor.
  ~LevelMapTest() override {
    Device::SetDataFolder({});
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Passing nullopt leaves the next-level key unset, as on a fresh install. The value has to be
  // stored before the scene loads, since the list picks its opening row from it. The function
  // returns void because the ASSERT macros need that.
  void Open(std::optional<int> nextLevel) {
    if (nextLevel) PlayerPrefs::SetInt(GameLogic::NextLevelKey, *nextLevel);
    RegisterLevelScene(world.engine().scenes());
    ASSERT_TRUE(world.engine().scenes().LoadSceneNow(kLevelSceneName));
    world.Step();
    screen = GameObject::Find(LevelScreen::kObjectName)->GetComponent<LevelScreen>();
    list = FindLevelScrollController();
    ASSERT_TRUE(screen && list);
  }

  // Searches the cells the list holds at this moment, so a level far from the scroll position is
  // not found. Inactive rows are skipped, so a number left on a hidden row does not count as
  // shown. A miss records a failure and returns null without ending the test, which is why callers
  // assert on the result.
  LevelButton* ButtonOf(int level) {
    for (const Ref<CellView>& cell : list->Cells())
      if (auto* row = dynamic_cast<LevelItemGroup*>(cell.Get()); row && row->gameObject().activeSelf())
        for (LevelButton* button : row->Buttons())
          if (button && button->NumLevel == level) return button;
    ADD_FAILURE() << "no live button shows level " << level;
    return nullptr;
  }

  // Writes one character per visible star, from star1 to star3: '*' for the yellow sprite and '.'
  // for another one. Two yellow stars and a plain one give "**.", and a button with its stars
  // hidden gives an empty string.
  static std::string StarsOf(const LevelButton& button) {
    std::string stars;
    for (const Ref<Image>* star : {&button.star1, &button.star2, &button.star3})
      if (star->Get() && (*star)->gameObject().activeSelf()) stars += (*star)->sprite() == button.yellowStarSprite ? '*' : '.';
    return stars;
  }
  // The locked look is asked for first, so the background only has to tell the current level from
  // a passed one.
  static std::string LookOf(const LevelButton& button) {
    if (button.ShowsLockedLook()) return "locked";
    return button.btnBg && button.btnBg->activeSelf() ? "current" : "passed";
  }

  // Steps half a second before looking, then takes the last popup in the list. An empty list or a
  // dead last entry gives null, so callers assert before using the result.
  StartGamePopup* OpenedStartPopup() {
    world.StepSeconds(0.5f);
    if (screen->CurrentPopups().empty() || !screen->CurrentPopups().back()) return nullptr;
    return screen->CurrentPopups().back()->GetComponent<StartGamePopup>();
  }

  // Reads the analytics log as one JSON object per line and keeps the params of the round starts
  // in file order. If the file does not exist the loop never runs, and the result is empty.
  std::vector<nlohmann::json> GameStarts() const {
    std::vector<nlohmann::json> starts;
    std::ifstream in(AnalyticsLog::FilePath());
    for (std::string line; std::getline(in, line);) {
      nlohmann::json row = nlohmann::json::parse(line);
      if (row["event"] == "round_start") starts.push_back(row["params"]);
    }
    return starts;
  }

  fs::path folder;
  // Members are destroyed in reverse order, so the references below go before the world whose
  // objects they point to.
  World world;
  Ref<LevelScreen> screen;
  Ref<LevelScrollController> list;
};

// The river runs along the tile edges, where the road bends up a row beside the screen edge, so
// each bridge stands on a bend and each tile holds half of it: every tile the map shows has both
// posts of the bridge at its top edge and (but the first) at its bottom edge, clear of its sides.
TEST_F(LevelMapTest, EveryBridgeStandsWhollyOnTheScreen) {
  Open(std::nullopt);
  const MapBackdrop* backdrop = FindObjectOfType<MapBackdrop>();
  ASSERT_NE(backdrop, nullptr);
  // This is a copy, so putting the first tile at the front leaves the backdrop's own list as it
  // was.
  std::vector<std::shared_ptr<Sprite>> pictures = backdrop->tiles;
  pictures.insert(pictures.begin(), backdrop->firstTile);
  constexpr int kBand = 70;                // rows of the bridge on either side of an edge
  constexpr uint8_t kPost[3] = {0x5a, 0x34, 0x14};
  for (const std::shared_ptr<Sprite>& picture : pictures) {
    // A placeholder texture would say nothing about where the real picture has its bridge.
    ASSERT_TRUE(picture && picture->texture && !picture->texture->isPlaceholder());
    const SDL_Surface* pixels = picture->texture->surface();
    const bool first = picture == backdrop->firstTile;
    for (const bool top : {true, false}) {
      if (first && !top) continue;  // the road starts at the cottage
      SCOPED_TRACE(picture->name + (top ? ", top edge" : ", bottom edge"));
      // The bounds start inverted, so a band without a single post pixel leaves `right` at -1 and
      // fails the "no bridge" check instead of giving a false width.
      int left = pixels->w, right = -1;
      // The bottom band is the last 70 rows, from h - 70 to h - 1.
      const int from = top ? 0 : pixels->h - kBand;
      for (int y = from; y < from + kBand; ++y) {
        // Rows are found through the pitch, in bytes, because a surface may pad its rows beyond 4
        // * w. The first three bytes of each pixel must match the post colour exactly; the fourth
        // is ignored.
        const auto* row = static_cast<const uint8_t*>(pixels->pixels) + static_cast<ptrdiff_t>(y) * pixels->pitch;
        for (int x = 0; x < pixels->w; ++x)
          if (row[4 * x] == kPost[0] && row[4 * x + 1] == kPost[1] && row[4 * x + 2] == kPost[2]) {
            left = std::min(left, x);
            right = std::max(right, x);
          }
      }
      ASSERT_GE(right, 0) << "no bridge";
      // The span runs from the leftmost to the rightmost post pixel, so it is wide only when both
      // posts are in the picture.
      EXPECT_GE(right - left, 100) << "one post only: the bridge runs off the tile's side";
      EXPECT_GE(left, 4);
      EXPECT_LT(right, pixels->w - 4);
    }
  }
}

TEST_F(LevelMapTest, TheRowsRunFromTheGroundRowPastLevel100000) {
  const std::vector<ItemGroup> rows = LevelScrollController::MapRows();
  ASSERT_EQ(rows.size(), 16669u);
  EXPECT_EQ(rows[0].minLevel, -6);
  EXPECT_EQ(rows[1].minLevel, 1);
  // From row 1 to here a row holds six levels, and row r starts at 6 * (r - 1) + 1: 1 for row 1
  // and 6 * 16666 + 1 = 99997 for row 16667.
  EXPECT_EQ(rows[16667].minLevel, 99997);
  EXPECT_EQ(rows[16668].minLevel, 100009);
}

TEST_F(LevelMapTest, TheListOpensAtTheRowOfTheNextLevel) {
  struct Case {
    std::optional<int> stored;
    int index;
  };
  // The stored cases follow (level - 1) / 6 in whole numbers: 6 gives 0, 7 and 12 give 1, 13 gives
  // 2 and 500 gives 499 / 6 = 83. As row 0 is the ground row, that is the row just below the
  // level's own. With nothing stored the index is -1.
  for (const Case c : {Case{std::nullopt, -1}, Case{6, 0}, Case{7, 1}, Case{12, 1}, Case{13, 2}, Case{500, 83}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    PlayerPrefs::DeleteAll();
    Open(c.stored);
    EXPECT_EQ(list->scrollIndex, c.index);
    // The index -1 is clamped, so a fresh install opens at offset 0, just as index 0 does.
    EXPECT_FLOAT_EQ(list->ScrollOffset(), std::max(0, c.index) * MapLayout::kRowHeight);
    // The current level is on the screen, above the bottom bar.
    const int current = c.stored.value_or(1);
    LevelButton* button = ButtonOf(current);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(LookOf(*button), "current");
    Vector3 v[4], b[4];
    // Corner 0 serves as the bottom and corner 1 as the top, so the button must lie wholly within
    // the height of the list.
    RectTransform::Of(list->gameObject()).GetWorldCorners(v);
    RectTransform::Of(button->gameObject()).GetWorldCorners(b);
    EXPECT_GT(b[0].y, v[0].y);
    EXPECT_LT(b[1].y, v[1].y);
  }
}

TEST_F(LevelMapTest, EachLevelShowsWhetherItIsPassedCurrentOrLockedWithItsStars) {
  struct Case {
    int level;
    int stored;  // "level_stars_N"
    const char* look;
    const char* stars;
  };
  // Level 9 is the next level, so 1 to 8 are passed and 10 is locked. A stored 7 shows three stars
  // and a stored -2 shows none lit. Level 10 has three stars stored, yet its row of stars stays
  // hidden because the level is locked.
  const Case cases[] = {{1, 0, "passed", "..."}, {2, 1, "passed", "*.."}, {3, 2, "passed", "**."},
                        {4, 3, "passed", "***"}, {5, 7, "passed", "***"}, {6, -2, "passed", "..."},
                        {9, 0, "current", ""},   {10, 3, "locked", ""}};
  for (const Case& c : cases) PlayerPrefs::SetInt("level_stars_" + std::to_string(c.level), c.stored);
  Open(9);
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    LevelButton* button = ButtonOf(c.level);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(LookOf(*button), c.look);
    EXPECT_EQ(StarsOf(*button), c.stars);
    EXPECT_EQ(button->numLevelTextBlue->text(), std::to_string(c.level));
  }
  // The ground row under level 1 shows no buttons and takes no taps.
  for (const Ref<CellView>& cell : list->Cells())
    if (cell->dataIndex == 0) {
      auto* ground = dynamic_cast<LevelItemGroup*>(cell.Get());
      ASSERT_NE(ground, nullptr);
      // Transparency and tap blocking are separate settings of the panel, so each is checked.
      EXPECT_EQ(ground->buttonCanvasPanel->alpha(), 0);
      EXPECT_FALSE(ground->buttonCanvasPanel->blocksRaycasts);
    }
}

TEST_F(LevelMapTest, ADamagedNextLevelStillShowsACurrentLevel) {
  struct Case {
    int stored;
    int current;
  };
  // Values out of range are pulled to the nearest end: -5 becomes 1 and 250000 becomes 100001. The
  // list, the quick-play label and the popup must all agree on that level.
  for (const Case c : {Case{-5, 1}, Case{250000, 100001}}) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::DeleteAll();
    Open(c.stored);
    EXPECT_EQ(list->CellData().size(), 16669u);
    LevelButton* button = ButtonOf(c.current);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(LookOf(*button), "current");
    EXPECT_EQ(screen->NextLevelText->text(), "Level " + std::to_string(c.current));
    screen->OnButtonPressed();
    StartGamePopup* popup = OpenedStartPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->numLevel, c.current);
  }
}

TEST_F(LevelMapTest, ALockedLevelShowsItsMessageForTwoSecondsAndOpensNothing) {
  Open(std::nullopt);
  // With no stored progress level 1 is the current one, so level 5 is locked.
  LevelButton* locked = ButtonOf(5);
  ASSERT_NE(locked, nullptr);
  ASSERT_EQ(LookOf(*locked), "locked");
  locked->OnButtonPressed();
  EXPECT_TRUE(locked->toast->activeSelf());
  world.StepSeconds(1.0f);
  // Pressed again while it shows: the first hide still ends it on time.
  locked->OnButtonPressed();
  // This is 1.95 seconds after the first press, just before the message is due to end.
  world.StepSeconds(0.95f);
  EXPECT_TRUE(locked->toast->activeSelf());
  // Now 2.05 seconds have passed since the first press but only 1.05 since the second, so a
  // message whose time was restarted by the second press would still be showing.
  world.StepSeconds(0.1f);
  EXPECT_FALSE(locked->toast->activeSelf());
  // At 3.55 seconds the second press's own two seconds are over as well, and they must not have
  // brought the message back.
  world.StepSeconds(1.5f);
  EXPECT_FALSE(locked->toast->activeSelf());
  EXPECT_FALSE(screen->HasOpenPopup());
  // Opening the start popup stores a game type and logs a round start, as the next test shows, so
  // both must still be empty after a press on a locked level.
  EXPECT_EQ(PlayerPrefs::GetString(EndGamePopup::kGameTypeKey, ""), "");
  EXPECT_TRUE(GameStarts().empty());
}

TEST_F(LevelMapTest, QuickPlayAndALevelButtonOpenTheStartPopupWithTheLevelAndItsStars) {
  PlayerPrefs::SetInt("level_stars_3", 2);
  Open(std::nullopt);
  EXPECT_EQ(screen->NextLevelText->text(), "Level 1");
  screen->OnButtonPressed();
  StartGamePopup* quick = OpenedStartPopup();
  ASSERT_NE(quick, nullptr);
  EXPECT_EQ(quick->levelText->text(), "Level 1");
  EXPECT_EQ(PlayerPrefs::GetString(EndGamePopup::kGameTypeKey, ""), LevelScreen::kQuickButtonGameType);
  quick->Close();
  // Gives the closed popup a second to go before the next one is opened and looked up.
  world.StepSeconds(1);

  // Progress changes while the map is already open. The button was set up when level 1 was
  // current, so setLevelInfo has to run again before level 3 counts as passed and can be pressed.
  PlayerPrefs::SetInt(GameLogic::NextLevelKey, 4);
  LevelButton* third = ButtonOf(3);
  ASSERT_NE(third, nullptr);
  third->setLevelInfo(3);
  third->OnButtonPressed();
  StartGamePopup* chosen = OpenedStartPopup();
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->levelText->text(), "Level 3");
  // The two stars stored for level 3 light the first two images; the third must show some other
  // sprite.
  EXPECT_EQ(chosen->star1Image->sprite(), chosen->enabledStarSprite);
  EXPECT_EQ(chosen->star2Image->sprite(), chosen->enabledStarSprite);
  EXPECT_NE(chosen->star3Image->sprite(), chosen->enabledStarSprite);
  EXPECT_EQ(PlayerPrefs::GetString(EndGamePopup::kGameTypeKey, ""), LevelScreen::kLevelButtonGameType);
  const std::vector<nlohmann::json> starts = GameStarts();
  // One entry for each popup opened, in order. In each, the first parameter is the level, stored
  // as text, and the second names the button that was used.
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0][0]["value"], "1");
  EXPECT_EQ(starts[0][1]["value"], "map_quick_btn");
  EXPECT_EQ(starts[1][0]["value"], "3");
  EXPECT_EQ(starts[1][1]["value"], "map_level_btn");
}

TEST_F(LevelMapTest, TheCoinCounterShowsTheCoinsAndItsPlusOpensTheCoinShop) {
  Open(std::nullopt);
  BuyCoinsWidget* coins = FindObjectOfType<BuyCoinsWidget>();
  ASSERT_NE(coins, nullptr);
  // No coin count was stored by this test, so the counter must show the configured starting
  // amount, formatted by the widget's own function.
  EXPECT_EQ(coins->numCoinsText->text(), BuyCoinsWidget::FormatCoins(screen->GameConfig.InitialCoins));
  ASSERT_TRUE(coins->buyCoinsButton && coins->buyCoinsButton->gameObject().activeSelf());
  // The press goes through the button itself, so this also covers its link to the shop, and half a
  // second is stepped before the popup is looked up.
  coins->buyCoinsButton->Press();
  world.StepSeconds(0.5f);
  ASSERT_TRUE(screen->HasOpenPopup());
  EXPECT_NE(screen->CurrentPopups().back()->GetComponent<BuyCoinsPopup>(), nullptr);
}

}  // namespace
}  // namespace Quorrel::Testing
