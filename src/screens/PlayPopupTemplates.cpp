/*
 * Builds the in-level popups in code and registers the builders under the names the popups are
 * opened by. A builder sets up the root first, adds a panel, puts the popup component on the root,
 * then lays out labels and buttons. The component receives pointers to the labels it fills in
 * later, which is why many start empty, and its methods are tied to the buttons with Bind.
 * Positions are offsets from the panel's centre, so a change of panel height calls for a check of
 * the rows near its edges.
 */
#include "screens/PlayPopupTemplates.h"

#include <string>

#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/BuyBoostersPopup.h"
#include "screens/GameSceneBuilder.h"
#include "screens/OutOfBubblesPopup.h"
#include "screens/PausePopup.h"
#include "screens/PopupTemplates.h"
#include "screens/ScreenTransition.h"
#include "screens/SpriteSwapper.h"
#include "screens/UiBuild.h"
#include "services/CoinsSystem.h"

namespace Quorrel {

using namespace Platform;

namespace {

// In the 760-high panel the bottom edge is at -380. A 170 button centred on -200 reaches down to
// -285 and the word under it to -345, which leaves 35 units free.
constexpr float kButtonRowY = -200;
constexpr float kCoinSize = 90;

// A coin picture with the price written to its right, centred as a pair on `at`.
Text& AddPrice(Transform& parent, Vector2 at) {
  // For a pair at x = -180 the coin is centred on -250 and the price box on -120, so the price
  // begins close to the coin's right edge.
  GameObject& coin = UiBuild::Node("Coin", parent, {at.x - 70, at.y}, {kCoinSize, kCoinSize});
  UiBuild::Picture(coin, "coin");
  Text& price = PopupTemplates::AddLabel(parent, "", {at.x + 60, at.y}, {200, kCoinSize}, 64);
  price.fontStyle = FontStyle::Bold;
  return price;
}

void BuildOutOfBubblesPopup(GameObject& root) {
  PopupTemplates::SetUpRoot(root);
  RectTransform& panel = PopupTemplates::AddPanel(root, {PopupTemplates::kPanelWidth, 760});
  PopupTemplates::AddTitle(panel, "Out of Bubbles!");
  OutOfBubblesPopup& popup = root.AddComponent<OutOfBubblesPopup>();
  // A starting value only: SetInfo replaces it with the record of the screen that opens the popup.
  popup.GameConfig = CoinsSystem::Instance().GameConfig();
  PopupTemplates::AddLabel(panel.transform(), "No shots left. Keep playing with extra bubbles?", {0, 190}, {740, 130});
  // What each way on gives, over its price.
  auto offer = [&panel](float x) -> Text& {
    Text& label = PopupTemplates::AddLabel(panel.transform(), "", {x, 60}, {340, 70}, 50);
    label.fontStyle = FontStyle::Bold;
    return label;
  };
  // The address is taken of the label itself, which works because the lambda spells out a Text&
  // return type; a plain deduced return would be a copy.
  popup.coinBubblesText = &offer(-180);
  popup.adBubblesText = &offer(180);
  popup.priceText = &AddPrice(panel.transform(), {-180, -40});

  AnimatedButton& buy = PopupTemplates::AddRoundButton(panel.transform(), "green", "icon_plus", "Buy", {-180, kButtonRowY});
  PopupTemplates::Bind(buy, popup, &OutOfBubblesPopup::OnBuyButtonPressed);
  PopupTemplates::AddLabel(panel.transform(), "Free", {180, -40}, {240, kCoinSize}, 56);
  AnimatedButton& watch = PopupTemplates::AddRoundButton(panel.transform(), "blue", "icon_video", "Watch", {180, kButtonRowY});
  PopupTemplates::Bind(watch, popup, &OutOfBubblesPopup::OnWatchAdButtonPressed);
  // Not Popup::Close: giving up must also lead to the lose popup, which OnCloseButtonPressed
  // opens.
  PopupTemplates::Bind(PopupTemplates::AddCloseButton(panel), popup, &OutOfBubblesPopup::OnCloseButtonPressed);
}

void BuildBuyBoostersPopup(GameObject& root) {
  PopupTemplates::SetUpRoot(root);
  RectTransform& panel = PopupTemplates::AddPanel(root, {PopupTemplates::kPanelWidth, 820});
  BuyBoostersPopup& popup = root.AddComponent<BuyBoostersPopup>();
  popup.gameConfig = CoinsSystem::Instance().GameConfig();
  popup.boosterNameText = &PopupTemplates::AddTitle(panel, "Booster");
  popup.boosterSprites = {SpriteAtlas::Get("booster_energy"), SpriteAtlas::Get("booster_rocket"),
                          SpriteAtlas::Get("booster_line_bomb"), SpriteAtlas::Get("booster_rainbow")};
  GameObject& image = UiBuild::Node("BoosterImage", panel.transform(), {0, 220}, {200, 200});
  popup.boosterImage = &UiBuild::Picture(image, "");
  // The box spans x 60 to 260 and y 115 to 205, so it overlaps the lower right corner of the
  // 200-unit picture above.
  Text& amount = PopupTemplates::AddLabel(panel.transform(), "", {160, 160}, {200, 90}, 64);
  amount.fontStyle = FontStyle::Bold;
  popup.boosterAmountText = &amount;
  popup.boosterDescText = &PopupTemplates::AddLabel(panel.transform(), "", {0, 70}, {740, 110}, 40);
  Text& owned = PopupTemplates::AddLabel(panel.transform(), "", {0, -15}, {500, 60}, 44);
  owned.fontStyle = FontStyle::Bold;
  popup.boosterOwnedText = &owned;

  popup.boosterPriceText = &AddPrice(panel.transform(), {-180, -100});
  // The row sits 60 lower than in the other popups to make room for the description and owned
  // count. At -260 the word's box ends at -405, just inside the bottom edge at -410.
  AnimatedButton& buy = PopupTemplates::AddRoundButton(panel.transform(), "green", "icon_check", "Buy", {-180, kButtonRowY - 60});
  PopupTemplates::Bind(buy, popup, &BuyBoostersPopup::OnBuyButtonPressed);
  popup.boosterADDescText = &PopupTemplates::AddLabel(panel.transform(), "", {180, -100}, {360, kCoinSize}, 40);
  AnimatedButton& watch = PopupTemplates::AddRoundButton(panel.transform(), "blue", "icon_video", "Watch", {180, kButtonRowY - 60});
  PopupTemplates::Bind(watch, popup, &BuyBoostersPopup::ADBuy);
  PopupTemplates::Bind(PopupTemplates::AddCloseButton(panel), popup, &Popup::Close);
}

// A switch: the icon of the round button flips between its "on" and "off" sprites.
AnimatedButton& AddSwitch(Transform& parent, const char* onIcon, const char* offIcon, std::string word, Vector2 at) {
  AnimatedButton& button = PopupTemplates::AddRoundButton(parent, "blue", onIcon, std::move(word), at);
  // "Icon" is the name AddRoundButton gives the picture. If the two names part, the switch gets no
  // swapper and its picture stops changing.
  if (Transform* icon = button.transform().Find("Icon")) {
    SpriteSwapper& swapper = icon->gameObject().AddComponent<SpriteSwapper>();
    swapper.enabledSprite = SpriteAtlas::Get(onIcon);
    swapper.disabledSprite = SpriteAtlas::Get(offIcon);
  }
  return button;
}

void BuildPausePopup(GameObject& root) {
  PopupTemplates::SetUpRoot(root);
  RectTransform& panel = PopupTemplates::AddPanel(root, {PopupTemplates::kPanelWidth, 820});
  PopupTemplates::AddTitle(panel, "Paused");
  PausePopup& popup = root.AddComponent<PausePopup>();
  ScreenTransition& fade = root.AddComponent<ScreenTransition>();
  fade.Scene = kLevelSceneName;
  fade.Duration = PlayPopupTemplates::kQuitFadeSeconds;
  popup.transition = &fade;

  Transform& body = panel.transform();
  AnimatedButton& sound = AddSwitch(body, "icon_sound_on", "icon_sound_off", "Sound", {-150, 150});
  // The sound switch flips its own picture; the popup only stores the setting.
  if (SpriteSwapper* swapper = sound.GetComponentInChildren<SpriteSwapper>(true)) {
    Ref<SpriteSwapper> target = swapper;
    sound.onClick.AddListener([target] {
      if (SpriteSwapper* s = target.Get()) s->SwapSprite();
    });
  }
  PopupTemplates::Bind(sound, popup, &PausePopup::OnSoundButtonPressed);
  // PausePopup::Start uses this reference to flip the picture when sound is stored as off.
  popup.soundButton = &sound;
  // No flipping listener is added here, unlike for sound: the popup sets this picture from the
  // stored state through setVibrateSprite.
  AnimatedButton& vibrate = AddSwitch(body, "icon_vibration_on", "icon_vibration_off", "Vibration", {150, 150});
  PopupTemplates::Bind(vibrate, popup, &PausePopup::OnVibrationButtonPressed);
  popup.vibrateButton = &vibrate;

  // Three 170-wide buttons 250 apart leave gaps of 80, but their word boxes are 290 wide and
  // overlap by 40, so the words have to stay short.
  AnimatedButton& quit = PopupTemplates::AddRoundButton(body, "red", "icon_home", "Quit", {-250, kButtonRowY});
  PopupTemplates::Bind(quit, popup, &PausePopup::OnQuitButtonPressed);
  AnimatedButton& restart = PopupTemplates::AddRoundButton(body, "orange", "icon_retry", "Restart", {0, kButtonRowY});
  PopupTemplates::Bind(restart, popup, &PausePopup::OnRestartButtonPressed);
  AnimatedButton& resume = PopupTemplates::AddRoundButton(body, "green", "icon_play", "Continue", {250, kButtonRowY});
  PopupTemplates::Bind(resume, popup, &PausePopup::OnContinueButtonPressed);
  // Goes through the continue step, because a bare Close would leave the game screen's input
  // locked.
  PopupTemplates::Bind(PopupTemplates::AddCloseButton(panel), popup, &PausePopup::OnContinueButtonPressed);
}

}  // namespace

void PlayPopupTemplates::Register() {
  Templates::Register(kOutOfBubblesPopup, BuildOutOfBubblesPopup);
  Templates::Register(kBuyBoostersPopup, BuildBuyBoostersPopup);
  Templates::Register(kPausePopup, BuildPausePopup);
}

}  // namespace Quorrel
