/*
 * Builds the goal row from the popup's own copy of the level info, waits, then opens the next
 * popup on the parent screen and closes itself. That copy has to be filled before Start runs,
 * since the title, the icons and the level number handed on are all read from it.
 */
#include "screens/LevelGoalsPopup.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/BaseScreen.h"
#include "screens/GameScreen.h"
#include "screens/LevelNewBubblePopup.h"

namespace Quorrel {

using namespace Platform;

namespace {

constexpr float kIconSize = 130;
constexpr float kIconSpacing = 220;

struct GoalLook {
  std::string sprite;
  int32_t amount;
};

// Maps a goal to its atlas sprite name and amount. A random-colour goal uses ConcreteType, so its
// colour must be resolved before the level info is copied into the popup. Collectables share one
// picture whatever their type, and the last line takes whatever remains to be a leaves goal, as
// std::get throws on any other kind.
GoalLook LookOf(const LevelGoal& goal) {
  if (const auto* g = std::get_if<CollectBubblesGoal>(&goal))
    return {"bubble_" + std::to_string(static_cast<int>(g->Type)), g->Amount};
  if (const auto* g = std::get_if<CollectRandomBubblesGoal>(&goal))
    return {"bubble_" + std::to_string(static_cast<int>(g->ConcreteType)), g->Amount};
  if (const auto* g = std::get_if<CollectCollectablesGoal>(&goal)) return {"collectable_fish", g->Amount};
  return {"leaf", std::get<CollectLeavesGoal>(goal).Amount};
}

}  // namespace

void LevelGoalsPopup::Start() {
  Popup::Start();
  showGoals();
  StartCoroutine(handOver());
}

void LevelGoalsPopup::showGoals() {
  if (Text* title = titleText.Get()) title->SetText("Level " + std::to_string(mLevelInfo.Number));
  Transform* row = goalsRow.Get();
  if (!row) return;
  const auto count = static_cast<float>(mLevelInfo.Goals.size());
  // Centres the row on its parent: three goals start at -220 and land at -220, 0 and 220; two land
  // at -110 and 110. With no goals the loop never runs.
  float x = -kIconSpacing * 0.5f * (count - 1);
  for (const LevelGoal& goal : mLevelInfo.Goals) {
    const GoalLook look = LookOf(goal);
    GameObject& icon = GameObject::Create("GoalIcon", row);
    RectTransform& rect = RectTransform::Of(icon);
    rect.SetSizeDelta({kIconSize, kIconSize});
    rect.SetAnchoredPosition({x, 20});
    Image& image = icon.AddComponent<Image>();
    image.SetSprite(SpriteAtlas::Get(look.sprite));
    image.raycastTarget = false;

    GameObject& label = GameObject::Create("GoalAmount", row);
    RectTransform& labelRect = RectTransform::Of(label);
    labelRect.SetSizeDelta({200, 70});
    labelRect.SetAnchoredPosition({x, -85});
    Text& text = label.AddComponent<Text>();
    text.SetText(std::to_string(look.amount));
    text.fontSize = 56;
    text.fontStyle = FontStyle::Bold;
    text.SetColor(Color::White());
    text.outline = true;
    text.alignment = TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    x += kIconSpacing;
  }
}

Routine LevelGoalsPopup::handOver() {
  co_await WaitForSeconds{kShowSeconds};
  if (auto* screen = dynamic_cast<GameScreen*>(ParentScreen.Get())) {
    const int32_t number = mLevelInfo.Number;
    // The next popup learns its level through this callback, which captures the number by value
    // and so does not depend on this popup staying alive.
    std::function<void(LevelNewBubblePopup&)> opened = [number](LevelNewBubblePopup& popup) { popup.levelIndex = number; };
    screen->OpenPopup<LevelNewBubblePopup>(GameScreen::kLevelNewBubblePopup, opened);
  }
  // Runs even when the parent is not a GameScreen; in that case nothing is opened in its place.
  Close();
}

}  // namespace Quorrel
