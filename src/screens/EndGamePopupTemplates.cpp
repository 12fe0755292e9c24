/*
 * Builds the win and lose popups as object trees and registers them under their template names.
 * Each builder sets up the root and panel, adds its popup component, lets SetUpEndGame attach what
 * both share, and then stores references to the parts in the popup's fields. The buttons are bound
 * to the popup's own methods, so the behaviour lives in the popup classes and the layout here.
 */
#include "screens/EndGamePopupTemplates.h"

#include <optional>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/Extensions.h"
#include "screens/GameSceneBuilder.h"
#include "screens/LosePopup.h"
#include "screens/PopupTemplates.h"
#include "screens/ScreenTransition.h"
#include "screens/UiBuild.h"
#include "screens/WinPopup.h"
#include "services/GameConfiguration.h"

namespace Quorrel {

using namespace Platform;

namespace {

// Used for the star row's height as well as each star, so both change together.
constexpr float kStarSize = 170;
constexpr float kButtonRowY = -230;
constexpr Color kOfflineColor{0.75f, 0.12f, 0.1f, 1};

// The jingle, the fade home and the configuration every end-of-level popup carries.
void SetUpEndGame(GameObject& root, EndGamePopup& popup, const char* jingleName) {
  // The sound, the fade and the popup sit on the same root object, so they live and go together.
  AudioSource& source = root.AddComponent<AudioSource>();
  source.clip = AudioClip::Load(jingleName);
  popup.jingle = &source;
  ScreenTransition& fade = root.AddComponent<ScreenTransition>();
  fade.Scene = kLevelSceneName;
  fade.Duration = EndGamePopupTemplates::kHomeFadeSeconds;
  popup.transition = &fade;
  // When no configuration can be loaded, the popup works with a default-built one.
  popup.GameConfig = GameConfiguration::Load().value_or(GameConfiguration{});
}

// A row node holding the final score, so the daily win can hide the whole row.
Text& AddScoreRow(RectTransform& panel, Vector2 at) {
  GameObject& row = UiBuild::Node("ScoreRow", panel.transform(), at, {700, 150});
  PopupTemplates::AddLabel(row.transform(), "Score", {0, 40}, {700, 60}, 44);
  Text& score = PopupTemplates::AddLabel(row.transform(), "0", {0, -30}, {700, 80}, 64);
  score.fontStyle = FontStyle::Bold;
  // The caller gets the number's label to wire as scoreText; the row is that label's parent.
  return score;
}

GameObject& AddSparkle(Transform& star) {
  GameObject& go = GameObject::Create("Particles", &star);
  ParticleSystem& sparks = go.AddComponent<ParticleSystem>();
  sparks.startLifetime = MinMax(0.4f, 0.8f);
  sparks.startSpeed = MinMax(0.2f, 0.5f);
  sparks.startSize = MinMax(0.08f, 0.16f);
  sparks.startColor = Color{1, 0.95f, 0.6f, 0.9f};
  sparks.startColorMax = Color{1, 1, 1, 0.9f};
  // Returns the object rather than the particle system, because the popup's particle fields refer
  // to game objects.
  return go;
}

void BuildWin(GameObject& root) {
  PopupTemplates::SetUpRoot(root);
  RectTransform& panel = PopupTemplates::AddPanel(root, {PopupTemplates::kPanelWidth, 860});
  PopupTemplates::AddTitle(panel, "Level complete!");
  // The component is added before the parts are built, since the lines below store each part in
  // its fields and bind buttons to it.
  WinPopup& popup = root.AddComponent<WinPopup>();
  SetUpEndGame(root, popup, EndGamePopupTemplates::kWinJingle);
  popup.disabledStarSprite = SpriteAtlas::Get("star_empty");

  GameObject& starRow = UiBuild::Node("Stars", panel.transform(), {0, 210}, {600, kStarSize});
  // Pointers to the popup's own fields, so the loop can fill star1 to star3 by index; both arrays
  // must keep the same order.
  Ref<Image>* stars[] = {&popup.star1, &popup.star2, &popup.star3};
  Ref<GameObject>* sparkles[] = {&popup.star1Particles, &popup.star2Particles, &popup.star3Particles};
  for (int i = 0; i < 3; ++i) {
    // The middle star sits a little higher, as on a podium.
    GameObject& star = UiBuild::Node("Star" + std::to_string(i + 1), starRow.transform(),
                                     {static_cast<float>(i - 1) * 200, i == 1 ? 30.0f : 0.0f}, {kStarSize, kStarSize});
    *stars[i] = &UiBuild::Picture(star, "star_gold");
    *sparkles[i] = &AddSparkle(star.transform());
  }
  popup.scoreText = &AddScoreRow(panel, {0, 10});

  // This row overlaps the score row, being centred at y 60 and 160 high against y 10 and 150 high,
  // so it starts hidden.
  GameObject& gold = UiBuild::Node("Gold", panel.transform(), {0, 60}, {400, 160});
  UiBuild::Picture(UiBuild::Node("Coin", gold.transform(), {-90, 0}, {120, 120}), "coin");
  // The amount is written once, here, from WinPopup's constant; the label needs no later update
  // while that constant is the reward.
  PopupTemplates::AddLabel(gold.transform(), Extensions::SignedCount("+", WinPopup::kDailyCoins), {70, 0}, {200, 100}, 64);
  gold.SetActive(false);
  popup.Gold = &gold;

  Text& offline = PopupTemplates::AddLabel(panel.transform(), "No connection: check your network.", {0, -110},
                                           {740, 60}, 36, kOfflineColor);
  // The popup keeps the label's object, so the whole tip can be switched on or off.
  popup.netTip = &offline.gameObject();

  // The outer buttons use WinPopup's spacing constant, so changing it there moves them here too.
  AnimatedButton& home = PopupTemplates::AddRoundButton(panel.transform(), "blue", "icon_home", "Home", {-WinPopup::kButtonSpacing, kButtonRowY});
  PopupTemplates::Bind(home, popup, &WinPopup::OnNextButton2HomePressed);
  popup.homeButton = &home.gameObject();
  AnimatedButton& retry = PopupTemplates::AddRoundButton(panel.transform(), "orange", "icon_swap", "Replay", {0, kButtonRowY});
  PopupTemplates::Bind(retry, popup, &WinPopup::OnReplayButtonPressed);
  popup.retryButton = &retry.gameObject();
  AnimatedButton& next = PopupTemplates::AddRoundButton(panel.transform(), "green", "icon_play", "Next", {WinPopup::kButtonSpacing, kButtonRowY});
  PopupTemplates::Bind(next, popup, &WinPopup::OnNextButtonPressed);
  popup.nextButton = &next.gameObject();
  // The close cross shares the home button's handler, so both leave the popup the same way.
  PopupTemplates::Bind(PopupTemplates::AddCloseButton(panel), popup, &WinPopup::OnNextButton2HomePressed);
}

void BuildLose(GameObject& root) {
  PopupTemplates::SetUpRoot(root);
  RectTransform& panel = PopupTemplates::AddPanel(root, {PopupTemplates::kPanelWidth, 760});
  PopupTemplates::AddTitle(panel, "Level failed");
  LosePopup& popup = root.AddComponent<LosePopup>();
  SetUpEndGame(root, popup, EndGamePopupTemplates::kLoseJingle);
  popup.scoreText = &AddScoreRow(panel, {0, 170});

  GameObject& gold = UiBuild::Node("Gold", panel.transform(), {0, 0}, {400, 140});
  UiBuild::Picture(UiBuild::Node("Coin", gold.transform(), {-90, 0}, {110, 110}), "coin");
  // "+0" is a starting text; goldText lets the popup replace it.
  popup.goldText = &PopupTemplates::AddLabel(gold.transform(), "+0", {70, 0}, {200, 100}, 60);

  AnimatedButton& home = PopupTemplates::AddRoundButton(panel.transform(), "blue", "icon_home", "Home", {-180, -190});
  PopupTemplates::Bind(home, popup, &LosePopup::OnCloseButtonPressed);
  AnimatedButton& retry = PopupTemplates::AddRoundButton(panel.transform(), "green", "icon_swap", "Replay", {180, -190});
  PopupTemplates::Bind(retry, popup, &LosePopup::OnReplayButtonPressed);
  // As on the win popup, the cross does what the home button does.
  PopupTemplates::Bind(PopupTemplates::AddCloseButton(panel), popup, &LosePopup::OnCloseButtonPressed);
}

}  // namespace

// Must run before either popup is opened by name; RegisterGameSceneTemplates calls it as part of
// the scene build.
void EndGamePopupTemplates::Register() {
  Templates::Register(kWinPopup, BuildWin);
  Templates::Register(kLosePopup, BuildLose);
}

}  // namespace Quorrel
