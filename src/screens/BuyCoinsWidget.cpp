/*
 * Builds the coin counter in code and keeps its label equal to the account's total. Create wires
 * the label and button inside the builder it hands to Instantiate. Awake shows the present total
 * and subscribes to the account, Start decides whether the "+" shows, and OnDestroy ends the
 * subscription.
 */
#include "screens/BuyCoinsWidget.h"

#include <cstdint>
#include <cstdlib>

#include "platform/core/GameObject.h"
#include "platform/core/SceneSearch.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/BaseScreen.h"
#include "screens/UiBuild.h"
#include "services/CoinsSystem.h"
#include "services/FirebaseReport.h"

namespace Quorrel {

using namespace Platform;

namespace {

using UiBuild::Picture;

GameObject& UiObject(const char* name, Transform& parent, Vector2 at, Vector2 size) {
  return UiBuild::Node(name, parent, at, size);
}

}  // namespace

std::string BuyCoinsWidget::FormatCoins(int coins) {
  // Widened to 64 bits first, so that taking the absolute value of the lowest int cannot overflow.
  const int64_t value = coins;
  std::string digits = std::to_string(std::llabs(value));
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three. "1234567" gets
    // one at i = 1 (six left) and i = 4 (three left); the i != 0 test keeps "123" from becoming
    // ",123".
    if (i != 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  // The sign is added after the grouping, so it is never counted as a digit: -1234 gives "-1,234".
  return value < 0 ? "-" + out : out;
}

BuyCoinsWidget& BuyCoinsWidget::Create(Transform& parent, Vector2 at) {
  GameObject& widget = Instantiate(
      [at](GameObject& root) {
        RectTransform& rect = RectTransform::Of(root);
        rect.SetSizeDelta(kSize);
        rect.SetAnchoredPosition(at);
        Picture(root, "panel_dark", Image::Type::Sliced);

        GameObject& coin = UiObject("Coin", root.transform(), {-kSize.x * 0.5f + 30, 0}, {110, 110});
        Picture(coin, "coin").raycastTarget = false;

        GameObject& label = UiObject("NumCoins", root.transform(), {-5, 0}, {190, 80});
        Text& text = label.AddComponent<Text>();
        text.fontSize = 52;
        text.fontStyle = FontStyle::Bold;
        text.SetColor({1.0f, 0.86f, 0.3f, 1});
        text.outline = true;
        text.wrap = false;
        text.bestFit = true;
        text.minSize = 28;
        text.maxSize = 52;
        text.alignment = TextAnchor::MiddleCenter;
        text.raycastTarget = false;

        GameObject& plus = UiObject("BuyCoinsButton", root.transform(), {kSize.x * 0.5f - 20, 0}, {88, 88});
        Picture(plus, "badge_plus");
        plus.AddComponent<Animator>().SetController("Animators/Button");
        AnimatedButton& button = plus.AddComponent<AnimatedButton>();

        BuyCoinsWidget& self = root.AddComponent<BuyCoinsWidget>();
        self.numCoinsText = &text;
        self.buyCoinsButton = &button;
        // The listener holds a Ref and asks it at each press, so a press does nothing once Get
        // returns null.
        Ref<BuyCoinsWidget> target = &self;
        button.onClick.AddListener([target] {
          if (BuyCoinsWidget* w = target.Get()) w->OnBuyButtonPressed();
        });
      },
      "BuyCoinsWidget", &parent);
  return *widget.GetComponent<BuyCoinsWidget>();
}

void BuyCoinsWidget::Awake() {
  CoinsSystem& account = CoinsSystem::Instance();
  // Painted here because the counter must show a total before the first change arrives. With
  // numCoinsText not yet wired this call would silently show nothing.
  OnCoinsChanged(account.Coins());
  Ref<BuyCoinsWidget> self = this;
  subscription = account.Subscribe([self](int total) {
    if (BuyCoinsWidget* w = self.Get()) w->OnCoinsChanged(total);
  });
}

void BuyCoinsWidget::Start() {
  if (AnimatedButton* button = buyCoinsButton.Get())
    button->gameObject().SetActive(Templates::Has(kBuyCoinsPopup));
}

void BuyCoinsWidget::OnDestroy() {
  // Zero means no subscription is held; resetting it afterwards makes a repeated call harmless.
  if (subscription != 0) CoinsSystem::Instance().Unsubscribe(subscription);
  subscription = 0;
}

void BuyCoinsWidget::OnCoinsChanged(int numCoins) {
  if (Text* text = numCoinsText.Get()) text->SetText(FormatCoins(numCoins));
}

void BuyCoinsWidget::OnBuyButtonPressed() {
  // Reported before the template check, so a press counts even when no shop can open.
  FirebaseReport::reportEventModuleClick("getcoin");
  if (!Templates::Has(kBuyCoinsPopup)) return;
  if (BaseScreen* screen = Platform::FindObjectOfType<BaseScreen>()) screen->OpenPopup(kBuyCoinsPopup);
}

}  // namespace Quorrel
