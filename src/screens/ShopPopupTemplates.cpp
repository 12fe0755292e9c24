#include "screens/ShopPopupTemplates.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/Gradient.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/BuyCoinsPopup.h"
#include "screens/BuyCoinsWidget.h"
#include "screens/Extensions.h"
#include "screens/PopupTemplates.h"
#include "screens/UiBuild.h"

namespace Quorrel {

using namespace Platform;

namespace {

constexpr Vector2 kPanelSize{PopupTemplates::kPanelWidth, 1000};
constexpr Vector2 kCardSize{700, 390};
constexpr Color kGold{1.0f, 0.86f, 0.3f, 1};
constexpr Color kGlow{1.0f, 0.55f, 0.05f, 1};

// The total the player owns, kept current by the counter itself. Its "+" is dropped: inside the
// shop it would only open a second one.
void AddCoinTotal(Transform& body, Vector2 at) {
  BuyCoinsWidget& counter = BuyCoinsWidget::Create(body, at);
  if (AnimatedButton* plus = counter.buyCoinsButton.Get()) DestroyImmediate(plus->gameObject());
  counter.buyCoinsButton.Reset();
  // Without the "+" the total centres in the space right of the coin.
  if (Text* total = counter.numCoinsText.Get()) {
    RectTransform& rect = RectTransform::Of(total->gameObject());
    rect.SetAnchoredPosition({35, 0});
    rect.SetSizeDelta({230, 80});
  }
}

// Coins flung up out of the pile, tumbling and falling back as they fade. Under the canvas the
// emitter's radius and the particle sizes are canvas units; speeds and gravity are world units.
ParticleSystem& AddCoinBurst(Transform& pile) {
  GameObject& go = GameObject::Create("CoinBurst", &pile);
  ParticleSystem& burst = go.AddComponent<ParticleSystem>();
  burst.playOnAwake = false;
  burst.looping = false;
  burst.duration = 1.4f;
  burst.rateOverTime = 0;
  burst.bursts = {{0, 14}, {0.1f, 10}};
  burst.shape = ParticleSystem::ShapeType::Cone;
  burst.coneAngle = 40;
  burst.radius = 70;
  burst.startSpeed = MinMax(12.0f, 18.0f);
  burst.startLifetime = MinMax(0.8f, 1.3f);
  burst.startSize = MinMax(46, 76);
  burst.startRotation = MinMax(-35, 35);
  burst.gravity = {0, -30};
  burst.drag = 0.5f;
  burst.sizeOverLifetime = AnimationCurve({{0, 0.5f}, {0.12f, 1}, {1, 0.75f}});
  burst.colorOverLifetime =
      Gradient({{0, Color::White()}, {0.7f, Color::White()}, {1, Color::White().WithAlpha(0)}});
  burst.texture = SpriteAtlas::Get("coin")->texture;
  // Over the popup's own canvas, so the coins fly out across the panel edge.
  burst.sortingLayer = SortingLayer::Popup;
  return burst;
}

// The advert offer: a card with a glowing pile of coins, the amount and where it comes from.
// Returns the pile's burst.
ParticleSystem& AddAdvertItem(Transform& body, Vector2 at) {
  GameObject& card = UiBuild::Node("AdvertItem", body, at, kCardSize);
  UiBuild::Picture(card, "panel_inner", Image::Type::Sliced);
  Transform& inside = card.transform();
  PopupTemplates::AddLabel(inside, "Free coins", {0, 150}, {600, 64}, 46);

  GameObject& glow = UiBuild::Node("Glow", inside, {0, 30}, {520, 520});
  Image& halo = UiBuild::Picture(glow, "glow");
  halo.SetColor(kGlow);
  halo.raycastTarget = false;

  // Back coins first, the front one last, so the pile reads as stacked.
  GameObject& pile = UiBuild::Node("CoinPile", inside, {0, 20}, {260, 200});
  struct Coin {
    Vector2 at;
    float size;
  };
  for (const Coin coin : {Coin{{-62, -18}, 118}, Coin{{62, -18}, 118}, Coin{{0, 26}, 150}}) {
    GameObject& go = UiBuild::Node("Coin", pile.transform(), coin.at, {coin.size, coin.size});
    UiBuild::Picture(go, "coin").raycastTarget = false;
  }
  ParticleSystem& burst = AddCoinBurst(pile.transform());

  Text& amount = PopupTemplates::AddLabel(inside, Extensions::SignedCount("+", BuyCoinsPopup::kAdvertCoins), {0, -130},
                                          {400, 100}, 84, kGold);
  amount.outline = true;
  amount.outlineWidth = 4;
  return burst;
}

void BuildBuyCoinsPopup(GameObject& root) {
  PopupTemplates::SetUpRoot(root);
  RectTransform& panel = PopupTemplates::AddPanel(root, kPanelSize);
  PopupTemplates::AddTitle(panel, "Coin Shop");
  BuyCoinsPopup& popup = root.AddComponent<BuyCoinsPopup>();
  Transform& body = panel.transform();

  AddCoinTotal(body, {0, 350});
  popup.currentItemParticles = &AddAdvertItem(body, {0, 70});
  PopupTemplates::AddLabel(body, "Watch a short video to collect them", {0, -175}, {740, 60}, 40);

  AnimatedButton& watch = PopupTemplates::AddRoundButton(body, "blue", "icon_video", "Watch", {0, -310});
  watch.gameObject().SetName("WatchButton");
  PopupTemplates::Bind(watch, popup, &BuyCoinsPopup::ADCoin);
  PopupTemplates::Bind(PopupTemplates::AddCloseButton(panel), popup, &BuyCoinsPopup::OnCloseButtonPressed);
}

}  // namespace

void ShopPopupTemplates::Register() { Templates::Register(kBuyCoinsPopup, BuildBuyCoinsPopup); }

}  // namespace Quorrel
