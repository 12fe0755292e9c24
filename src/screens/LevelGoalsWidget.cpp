/*
 * Turns the level's goals into counter widgets: each goal kind picks a template and a picture,
 * Build instantiates them under this object, and the widget is then told its type and amount.
 * goalWidgets keeps Refs to what was made, which layOut uses for positions and Reset for
 * destruction.
 */
#include "screens/LevelGoalsWidget.h"

#include "board/ColorBubble.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/GoalWidget.h"

namespace Quorrel {

using namespace Platform;

namespace {

// Instantiates a template and gives its widget the picture. When the template lacks the component
// W, the fresh object is destroyed again so that no stray child stays in the row; the caller gets
// null and skips that goal.
template <class W>
W* Build(const std::string& path, Transform& parent, std::shared_ptr<Sprite> picture) {
  GameObject* object = Instantiate(path, &parent);
  W* widget = object ? object->GetComponent<W>() : nullptr;
  if (!widget) {
    if (object) Destroy(object);
    return nullptr;
  }
  if (Platform::Image* image = widget->Image.Get()) image->SetSprite(std::move(picture));
  return widget;
}

// Yields no sprite for a negative or too large index, so a type without a picture in the scene
// lists cannot read past the end.
std::shared_ptr<Sprite> Entry(const std::vector<std::shared_ptr<Sprite>>& sprites, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < sprites.size() ? sprites[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

void LevelGoalsWidget::Initialize(std::vector<LevelGoal>& goals,
                                  const std::vector<Ref<Platform::ObjectPool>>& randomPools) {
  // Only forgets the earlier widgets; destroying them is the job of Reset, which belongs before a
  // second Initialize.
  goalWidgets.clear();
  Transform& parent = transform();
  for (LevelGoal& goal : goals) {
    LevelGoalWidget* made = nullptr;
    if (auto* bubbles = std::get_if<CollectBubblesGoal>(&goal)) {
      auto* w = Build<CollectBubblesGoalWidget>(CollectBubblesGoalTemplate, parent,
                                                Entry(BubbleSprites, static_cast<int32_t>(bubbles->Type)));
      if (w) w->Initialize(bubbles->Type, bubbles->Amount);
      made = w;
    } else if (auto* random = std::get_if<CollectRandomBubblesGoal>(&goal)) {
      const auto slot = static_cast<size_t>(random->Type);
      Platform::ObjectPool* pool = slot < randomPools.size() ? randomPools[slot].Get() : nullptr;
      // The colour behind a random slot is known only from its pool, so one bubble is borrowed as
      // a sample for its type and for the sprite on its first child.
      GameObject* sample = pool ? pool->GetObject() : nullptr;
      const ColorBubble* color = sample ? sample->GetComponent<ColorBubble>() : nullptr;
      std::shared_ptr<Sprite> picture;
      if (sample && sample->transform().childCount() > 0)
        if (const auto* renderer = sample->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>())
          picture = renderer->sprite;
      auto* w = Build<CollectBubblesGoalWidget>(CollectBubblesGoalTemplate, parent, picture);
      if (color) {
        // Written into the caller's goal, not a copy, so code that reads the goals later sees the
        // resolved colour.
        random->ConcreteType = color->Type;
        if (w) w->Initialize(color->Type, random->Amount);
      }
      // Returned only after its colour and picture have been read; without this the pool would be
      // one bubble short.
      if (pool && sample) pool->ReturnObject(sample);
      made = w;
    } else if (auto* collectables = std::get_if<CollectCollectablesGoal>(&goal)) {
      auto* w = Build<CollectCollectablesGoalWidget>(CollectCollectablesGoalTemplate, parent,
                                                     Entry(CollectableSprites, static_cast<int32_t>(collectables->Type)));
      if (w) w->Initialize(collectables->Type, collectables->Amount);
      made = w;
    } else if (auto* leaves = std::get_if<CollectLeavesGoal>(&goal)) {
      auto* w = Build<CollectLeavesGoalWidget>(CollectLeavesGoalTemplate, parent, LeafSprite);
      if (w) w->Initialize(leaves->Amount);
      made = w;
    }
    if (made) goalWidgets.emplace_back(&made->gameObject());
  }
  layOut();
}

void LevelGoalsWidget::layOut() {
  // Also protects the next line: size() is unsigned, so size() - 1 would wrap to a huge number on
  // an empty list.
  if (goalWidgets.empty()) return;
  // Three widgets sit at -170, 0 and 170, two at -85 and 85. A widget that is already gone still
  // takes up its place.
  const float first = -kSpacing * 0.5f * static_cast<float>(goalWidgets.size() - 1);
  float x = first;
  for (const Ref<GameObject>& w : goalWidgets) {
    if (GameObject* go = w.Get()) RectTransform::Of(*go).SetAnchoredPosition({x, 0});
    x += kSpacing;
  }
}

void LevelGoalsWidget::Reset() {
  for (const Ref<GameObject>& w : goalWidgets)
    if (GameObject* go = w.Get()) Destroy(go);
  goalWidgets.clear();
}

}  // namespace Quorrel
