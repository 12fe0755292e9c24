// The coin account and the coin counter that follows it.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/core/Template.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/BuyCoinsWidget.h"
#include "screens/Popup.h"
#include "services/CoinsSystem.h"
#include "support/ScreenFixture.h"

namespace Quorrel {
namespace {

using namespace Platform;

// Works on the one shared CoinsSystem, set up to start an account with 100 coins. The reference
// member is bound before the constructor body runs, so the body can already use it.
class CoinsSystemTest : public Testing::ScreenFixture {
 protected:
  CoinsSystemTest() {
    GameConfiguration config;
    config.InitialCoins = 100;
    coins.SetGameConfig(config);
  }

  CoinsSystem& coins = CoinsSystem::Instance();
};

// No key exists until the first change, which starts from the configured 100: less 30 is 70, plus
// 5 is 75, less 80 is -5. The listener is removed before the last step, so it hears only 70 and
// 75.
TEST_F(CoinsSystemTest, TheFirstTouchGrantsTheInitialCoins) {
  ASSERT_FALSE(PlayerPrefs::HasKey(CoinsSystem::CoinsKey));
  std::vector<int> heard;
  const int id = coins.Subscribe([&heard](int total) { heard.push_back(total); });
  coins.SpendCoins(30);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsSystem::CoinsKey), 70);
  coins.BuyCoins(5);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsSystem::CoinsKey), 75);
  coins.Unsubscribe(id);
  coins.SpendCoins(80);
  EXPECT_EQ(heard, (std::vector<int>{70, 75}));
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsSystem::CoinsKey), -5) << "spending does not check the balance";
}

TEST_F(CoinsSystemTest, AHugeGrantDoesNotWrapAround) {
  coins.BuyCoins(INT_MAX);
  // The balance is at the ceiling already, since 100 + INT_MAX does not fit either. A plain int
  // addition would overflow, which is undefined for signed types.
  coins.BuyCoins(INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsSystem::CoinsKey), INT32_MAX);
}

// INT_MIN is the hard case: its magnitude does not fit in an int, so negating the value before
// formatting would overflow. The cases around 1000 pin where the first comma appears.
TEST(BuyCoinsWidget, FormatsWithThousandsSeparators) {
  const std::pair<int, const char*> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {1234567, "1,234,567"},
      {-1500, "-1,500"}, {INT_MIN, "-2,147,483,648"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(BuyCoinsWidget::FormatCoins(value), text) << value;
}

TEST_F(CoinsSystemTest, TheCounterFollowsTheAccountWhileItExists) {
  const int before = coins.subscriberCount();
  BuyCoinsWidget& widget = BuyCoinsWidget::Create(canvas->transform(), {0, 0});
  EXPECT_EQ(PlayerPrefs::GetInt(CoinsSystem::CoinsKey), 100) << "the counter's creation is a first touch";
  EXPECT_EQ(widget.numCoinsText->text(), "100");
  coins.BuyCoins(1234);
  EXPECT_EQ(widget.numCoinsText->text(), "1,334");

  // Destroyed at once, so the subscription must already be gone when the next line counts. A
  // widget that stayed subscribed would be called after its death by the BuyCoins below.
  DestroyImmediate(&widget.gameObject());
  EXPECT_EQ(coins.subscriberCount(), before);
  coins.BuyCoins(1);  // nobody left to tell
}

TEST_F(CoinsSystemTest, ThePlusOpensTheCoinShopOnlyWhenItExists) {
  BuyCoinsWidget& without = BuyCoinsWidget::Create(canvas->transform(), {0, 300});
  world.Step();
  EXPECT_FALSE(without.buyCoinsButton->gameObject().activeSelf()) << "no dead button without a shop";

  // Registered only after the first widget was made and stepped; the second widget is created
  // afterwards and finds the template, so its button stays active.
  Templates::Register(BuyCoinsWidget::kBuyCoinsPopup, [](GameObject& root) {
    RectTransform::Of(root).Stretch();
    root.AddComponent<Popup>();
  });
  BuyCoinsWidget& with = BuyCoinsWidget::Create(canvas->transform(), {0, -300});
  world.Step();
  GameObject& plus = with.buyCoinsButton->gameObject();
  ASSERT_TRUE(plus.activeSelf());
  Tap(plus);
  // Gives the tap time to open the popup before the list is read.
  world.StepSeconds(0.2f);
  ASSERT_EQ(screen->CurrentPopups().size(), 1u);
  EXPECT_EQ(screen->CurrentPopups()[0]->name(), "BuyCoinsPopup");
}

}  // namespace
}  // namespace Quorrel
