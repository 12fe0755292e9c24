/*
 * Exercises the factory that fills board slots and supplies the launcher's shots. A level record
 * first passes through PreLevelInitialize, which settles the stored colour order and its pools;
 * shots then follow the level's fixed sequence, and after that PostLevelInitialize gathers colours
 * from the board for random picks. Boards are written as text tokens, in which "c7" is a red
 * bubble. The colour order lives in PlayerPrefs, so tests can plant it or read it back around the
 * calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "board/BlockerBubble.h"
#include "board/BubbleCover.h"
#include "board/BubbleFactory.h"
#include "board/BubblePool.h"
#include "board/BubbleTemplates.h"
#include "board/ColorBubble.h"
#include "board/GameplayConstants.h"
#include "board/HorizontalBombBubble.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "shooting/ShootColorBubble.h"
#include "shooting/ShotTemplates.h"
#include "support/BoardFromTokens.h"
#include "support/LogCapture.h"
#include "support/World.h"

namespace Quorrel {
namespace {

using Platform::GameObject;
using Platform::PlayerPrefs;
using C = ColorBubbleType;

// Builds a factory wired to a full set of pools. Templates are registered before the pools are
// created, since the pools are made from them.
class Factory : public ::testing::Test {
 protected:
  Factory() {
    BubbleTemplates::Register();
    ShotTemplates::Register();
    pools = &BubbleTemplates::CreateBubblePool();
    factory = &GameObject::Create("BubbleFactory").AddComponent<BubbleFactory>();
    factory->BubblePool = pools;
  }

  // Makes a level record holding only the two colour lists; the other fields keep their defaults.
  static LevelInfo Info(std::vector<C> available, std::vector<C> predefined = {}) {
    LevelInfo info;
    info.AvailableColors = std::move(available);
    info.predefinedColors = std::move(predefined);
    return info;
  }

  // Reads the order straight from the preferences, not through the factory, so it shows what was
  // really stored. With no stored count the loop does not run and the result is empty.
  static std::vector<C> StoredOrder() {
    std::vector<C> order;
    const int n = PlayerPrefs::GetInt(BubbleFactory::NumAvailableColorsKey, -1);
    for (int i = 0; i < n; ++i)
      order.push_back(static_cast<C>(PlayerPrefs::GetInt("available_colors_" + std::to_string(i), -1)));
    return order;
  }

  // Plants an order under the same keys, count first and then one entry per index, so that the
  // factory finds it already there.
  static void StoreOrder(const std::vector<C>& order) {
    PlayerPrefs::SetInt(BubbleFactory::NumAvailableColorsKey, static_cast<int>(order.size()));
    for (size_t i = 0; i < order.size(); ++i)
      PlayerPrefs::SetInt("available_colors_" + std::to_string(i), static_cast<int>(order[i]));
  }

  // A missing shot or component fails the expectation, and Black is then returned so that the
  // caller does not dereference null.
  static C ShotColour(GameObject* shot) {
    auto* colour = shot ? shot->GetComponent<ShootColorBubble>() : nullptr;
    EXPECT_NE(colour, nullptr);
    return colour ? colour->Type() : C::Black;
  }

  // Built before the constructor body runs, which needs it to create objects. The two pointers
  // below do not own what they point to.
  Testing::World world;
  BubblePool* pools = nullptr;
  BubbleFactory* factory = nullptr;
};

// Follows the shot source through its stages: the fixed sequence, then the level's own colour,
// then the colours on the board.
TEST_F(Factory, TheFixedSequenceComesFirstThenTheLevelsColours) {
  // Pink is on the board but in neither of the level's lists, so a colour tells at once which
  // source it came from.
  auto board = Testing::BoardFromTokens({" c5 c5", "c5 c5 c5"});
  LevelInfo info = Info({C::Yellow}, {C::Red, C::Blue, C::Green});
  factory->PreLevelInitialize(info);

  std::vector<C> handed;
  for (int i = 0; i < 3; ++i) {
    GameObject* shot = factory->createNextColorBubble(false);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->tag(), "ShootBubble");
    handed.push_back(ShotColour(shot));
    // While the sequence lasts the launcher's colours are not recomputed.
    factory->PostLevelInitialize(board.level);
    EXPECT_TRUE(factory->ColorBubbleTypes.empty());
  }
  EXPECT_EQ(handed, (std::vector<C>{C::Red, C::Blue, C::Green}));

  // The fourth is random: nothing on the board was asked for yet, so it is the level's own colour.
  EXPECT_EQ(ShotColour(factory->createNextColorBubble(false)), C::Yellow);
  // The index moves on with the fourth shot too, past the end of the three-entry sequence, which
  // is how the sequence comes to count as spent.
  EXPECT_EQ(factory->predefinedIndex, 4);
  factory->PostLevelInitialize(board.level);
  // Five entries for five pink bubbles: the list holds one per bubble here, not one per colour.
  EXPECT_EQ(factory->ColorBubbleTypes, (std::vector<C>(5, C::Pink)));
}

// Checks the colour list itself and then the share of red it produces, on both sides of the switch
// between levels 49 and 50.
TEST_F(Factory, EarlyLevelsWeighColoursByHowManyBubblesShowThem) {
  // Ten red bubbles and one blue one.
  auto board = Testing::BoardFromTokens({
      "c7 c7 c7 c1",
      " c7 c7 c7",
      "c7 c7 c7 c7",
  });
  struct Case {
    int lastSelectedLevel;
    std::vector<C> colours;  // bottom row first
    double redLow, redHigh;
  };
  // At 49 every bubble counts, so red should come up 10 times in 11, about 0.909. At 50 each
  // colour counts once, giving 0.5. Over 2000 draws the standard deviation is about 0.006 and
  // 0.011, so the bounds leave more than three deviations on either side.
  const Case cases[] = {
      {49, {C::Red, C::Red, C::Red, C::Red, C::Red, C::Red, C::Red, C::Red, C::Red, C::Red, C::Blue}, 0.88, 0.94},
      {50, {C::Red, C::Blue}, 0.46, 0.54},
  };
  // Green is not on the board, so a draw that fell back to the level's own colours would trip the
  // red-or-blue check below.
  LevelInfo info = Info({C::Green});
  factory->PreLevelInitialize(info);
  factory->createNextColorBubble(false);  // no fixed sequence: the first one already spends it

  for (const Case& c : cases) {
    PlayerPrefs::SetInt("last_selected_level", c.lastSelectedLevel);
    factory->PostLevelInitialize(board.level);
    EXPECT_EQ(factory->ColorBubbleTypes, c.colours) << "level " << c.lastSelectedLevel;

    constexpr int kDraws = 2000;
    int red = 0;
    for (int draw = 0; draw < kDraws; ++draw) {
      // A pick leaves the list empty, so it has to be refilled before every draw for the board's
      // colours to count.
      factory->PostLevelInitialize(board.level);
      GameObject* shot = factory->CreateRandomColorBubble(false);
      const C colour = ShotColour(shot);
      ASSERT_TRUE(colour == C::Red || colour == C::Blue);
      red += colour == C::Red;
      // Handing the shot back lets the pool reuse it, so 2000 draws do not pile up 2000 live
      // shots.
      pools->shootColorPool->ReturnObject(shot);
    }
    const double share = static_cast<double>(red) / kDraws;
    EXPECT_GE(share, c.redLow) << "level " << c.lastSelectedLevel;
    EXPECT_LE(share, c.redHigh) << "level " << c.lastSelectedLevel;
    EXPECT_TRUE(factory->ColorBubbleTypes.empty());  // every random pick recomputes
  }
}

// With rows 0 and 1 hidden, only the colours of row 2 may be collected.
TEST_F(Factory, RowsFromTheTopBarUpAreOutOfSight) {
  auto board = Testing::BoardFromTokens({
      "c1 c1 c1 c1",
      " c2 c3 c2",
      "c4 c4 c5 c4",
  });
  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.SetTag(Platform::Camera::kMainCameraTag);
  auto& camera = cameraObject.AddComponent<Platform::Camera>();
  // The bar's lower edge exactly at the lower edge of row 1: row 1 and everything above it are hidden.
  const Bubble& rowOne = *board.At(1, 0);
  Platform::Vector3 edge = rowOne.transform().position();
  // The position is the bubble's centre; taking off the radius gives its lowest point.
  edge.y -= rowOne.circleCollider->radius();
  // The limit is static and shared with other tests, so it is saved here and put back at the end.
  // The checks between are EXPECTs, which do not return early and skip the restore.
  const float previousBar = GameplayConstants::TopBarMinPointY;
  GameplayConstants::TopBarMinPointY = camera.WorldToScreenPoint(edge).y;

  std::vector<C> colours;
  // Row 2 reads c4 c4 c5 c4. The simple order keeps all four entries, while the difficult order
  // below keeps each colour once, in the order first met.
  BubbleFactory::simpleLevelBubbleOrder(board.level, colours, true);
  EXPECT_EQ(colours, (std::vector<C>{C::Orange, C::Orange, C::Pink, C::Orange}));
  colours.clear();
  BubbleFactory::difficultLevelBubbleOrder(board.level, colours);
  EXPECT_EQ(colours, (std::vector<C>{C::Orange, C::Pink}));
  GameplayConstants::TopBarMinPointY = previousBar;
}

// Slots are numbered from 1 and wrap over the six stored colours: Random10 gives (10 - 1) % 6 = 3,
// the same entry as Random4, and Random7 comes back to 0.
TEST_F(Factory, RandomSlotsWrapAroundTheStoredOrder) {
  // Stored before PreLevelInitialize so that the expected entries are known. The level offers only
  // two colours, so six pools show that the stored order is the one used.
  StoreOrder({C::Blue, C::Green, C::Red, C::Yellow, C::Pink, C::Purple});
  LevelInfo info = Info({C::Blue, C::Green});
  factory->PreLevelInitialize(info);
  ASSERT_EQ(factory->RandomizedColorBubblePools.size(), 6u);

  const struct {
    RandomBubbleType slot;
    size_t entry;
  } cases[] = {{RandomBubbleType::Random10, 3}, {RandomBubbleType::Random4, 3}, {RandomBubbleType::Random3, 2},
               {RandomBubbleType::Random7, 0}};
  for (const auto& c : cases) {
    GameObject* bubble = factory->CreateBubble(RandomBubbleTileInfo{c.slot, CoverType::None}, 0, 0);
    ASSERT_NE(bubble, nullptr);
    // A pooled bubble sits under its pool's transform, so its parent reveals which pool it was
    // taken from.
    EXPECT_EQ(bubble->transform().parent(), &factory->RandomizedColorBubblePools[c.entry]->transform())
        << EnumName(c.slot);
  }
}

// The first level fixes the order; later levels must use it without shuffling, storing or filling
// pools again.
TEST_F(Factory, TheInstallationsColourOrderIsStoredOnce) {
  LevelInfo first = Info({C::Black, C::Blue, C::Brown, C::Green, C::Orange, C::Pink});
  factory->PreLevelInitialize(first);
  const std::vector<C> stored = StoredOrder();
  // The first level's record was shuffled in place into the stored order.
  EXPECT_EQ(stored, first.AvailableColors);
  EXPECT_EQ(std::set(stored.begin(), stored.end()), (std::set{C::Black, C::Blue, C::Brown, C::Green, C::Orange, C::Pink}));
  // Pools are compared as sets, so this checks which pools were chosen and not their sequence.
  std::set<Platform::ObjectPool*> expectedPools;
  for (C colour : stored) expectedPools.insert(pools->GetColorBubblePool(colour));
  std::set<Platform::ObjectPool*> randomized;
  for (const auto& pool : factory->RandomizedColorBubblePools) randomized.insert(pool.Get());
  EXPECT_EQ(randomized, expectedPools);
  // The idle count equals the initial size, so the pools were filled and nothing has been taken
  // from them yet.
  for (Platform::ObjectPool* pool : expectedPools) EXPECT_EQ(pool->idleCount(), static_cast<size_t>(pool->InitialSize));

  // A restart and another level: the order and the filled pools stay as they are.
  factory->Reset();
  LevelInfo second = Info({C::White, C::Yellow});
  factory->PreLevelInitialize(second);
  EXPECT_EQ(StoredOrder(), stored);
  // Once an order exists, the level's own record is no longer shuffled and keeps its two colours
  // as given.
  EXPECT_EQ(second.AvailableColors, (std::vector<C>{C::White, C::Yellow}));
  EXPECT_EQ(factory->RandomizedColorBubblePools.size(), 6u);
  for (Platform::ObjectPool* pool : expectedPools) EXPECT_EQ(pool->idleCount(), static_cast<size_t>(pool->InitialSize));
}

// Goes through the tile variants one by one, including the two that produce no bubble.
TEST_F(Factory, EachTileKindMakesItsBubble) {
  LevelInfo info = Info({C::Green});
  factory->PreLevelInitialize(info);

  GameObject* covered = factory->CreateBubble(BubbleTileInfo{C::Green, CoverType::Ice}, 0, 0);
  ASSERT_NE(covered, nullptr);
  auto* colour = covered->GetComponent<ColorBubble>();
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->Type, C::Green);
  EXPECT_EQ(colour->CoverType, CoverType::Ice);
  // Child 0 is the bubble's own picture and child 1 is the cover, centred on the bubble.
  ASSERT_EQ(covered->transform().childCount(), 2);
  EXPECT_NE(covered->transform().GetChild(1)->gameObject().GetComponent<IceCover>(), nullptr);
  EXPECT_EQ(covered->transform().GetChild(1)->localPosition(), (Platform::Vector3{0, 0, 0}));

  GameObject* iron = factory->CreateBubble(BlockerTileInfo{BlockerBubbleType::IronBubble}, 1, 0);
  ASSERT_NE(iron, nullptr);
  EXPECT_EQ(iron->GetComponent<BlockerBubble>()->Type, BlockerBubbleType::IronBubble);

  // The two numbers differ on purpose: the sorting order must follow the first, 5, and not the
  // second, 2.
  GameObject* lineBomb = factory->CreateBubble(BoosterTileInfo{BoosterBubbleType::HorizontalBomb}, 5, 2);
  ASSERT_NE(lineBomb, nullptr);
  EXPECT_NE(lineBomb->GetComponent<HorizontalBombBubble>(), nullptr);
  EXPECT_EQ(lineBomb->GetComponentInChildren<Platform::SpriteRenderer>()->sortingOrder, 5);

  EXPECT_EQ(factory->CreateBubble(CollectableTileInfo{}, 0, 1), nullptr);
  EXPECT_EQ(factory->CreateBubble(std::nullopt, 0, 1), nullptr);
}

// Uses a pool component with no pools set up. Each failed request must return null and log one
// line, and the text is the same for a blocker as for a colour.
TEST_F(Factory, APoolThatGivesNothingLeavesTheSlotEmpty) {
  factory->BubblePool = &GameObject::Create("EmptyPools").AddComponent<BubblePool>();
  Testing::ErrorLog errors;
  EXPECT_EQ(factory->CreateBubble(BubbleTileInfo{C::Red, CoverType::None}, 0, 0), nullptr);
  EXPECT_EQ(factory->CreateBubble(BlockerTileInfo{BlockerBubbleType::Stone}, 0, 0), nullptr);
  EXPECT_EQ(errors.lines, (std::vector<std::string>{"colorBubble is null", "colorBubble is null"}));
}

TEST_F(Factory, ANewCoverReplacesTheIce) {
  LevelInfo info = Info({C::Red});
  factory->PreLevelInitialize(info);
  GameObject* bubble = factory->CreateBubble(BubbleTileInfo{C::Red, CoverType::Ice}, 0, 0);
  ASSERT_NE(bubble, nullptr);

  factory->AddCover(bubble, CoverType::Cloud);
  EXPECT_EQ(bubble->GetComponentsInChildren<IceCover>(true).size(), 0u);
  // Still two children, the picture and one cover: the cloud took the ice's place and was not
  // stacked on it.
  ASSERT_EQ(bubble->transform().childCount(), 2);
  EXPECT_NE(bubble->transform().GetChild(1)->gameObject().GetComponent<BubbleCover>(), nullptr);
  EXPECT_EQ(bubble->GetComponent<ColorBubble>()->CoverType, CoverType::Cloud);
}

}  // namespace
}  // namespace Quorrel
