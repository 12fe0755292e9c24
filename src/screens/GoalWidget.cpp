/*
 * Counts level goals down from bus events and keeps the label and tick in step. Each concrete
 * widget stores its target in Initialize, listens between Start and OnDestroy, and passes matching
 * amounts to the shared collect.
 */
#include "screens/GoalWidget.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "services/SoundPlayer.h"

namespace Quorrel {

void LevelGoalWidget::start(int32_t amount) {
  remaining_ = amount;
  tickShown_ = false;
  if (Platform::GameObject* tick = TickImage.Get()) tick->SetActive(false);
  if (Platform::Text* text = Text.Get()) text->SetText(std::to_string(amount));
}

// An overshoot is clamped: 3 left and 5 collected gives -2, shown as 0. Later events land here
// again, but tickShown_ keeps the sound from playing a second time.
void LevelGoalWidget::collect(int32_t amount) {
  remaining_ -= amount;
  if (remaining_ <= 0) {
    if (!tickShown_) Quorrel::SoundPlayer::PlaySoundFx(kReachedSound);
    tickShown_ = true;
    if (Platform::GameObject* tick = TickImage.Get()) tick->SetActive(true);
    remaining_ = 0;
  }
  if (Platform::Text* text = Text.Get()) text->SetText(std::to_string(remaining_));
}

void CollectBubblesGoalWidget::Initialize(ColorBubbleType type, int32_t amount) {
  colorBubbleType = type;
  numBubbles = amount;
  start(amount);
}

void CollectBubblesGoalWidget::HandleEvent(BubblesCollectedEvent evt) {
  // The bus event carries bubbles of whichever colour was collected, so other colours are dropped
  // here.
  if (evt.Type == colorBubbleType) collect(evt.Amount);
}

void CollectBubblesGoalWidget::Start() { EventManager::RegisterListener<BubblesCollectedEvent>(this); }
// Pairs with Start: the bus was given this object's address and must not keep it past destruction.
void CollectBubblesGoalWidget::OnDestroy() { EventManager::UnregisterListener<BubblesCollectedEvent>(this); }

void CollectCollectablesGoalWidget::Initialize(CollectableBubbleType type, int32_t amount) {
  collectableType = type;
  numBubbles = amount;
  start(amount);
}

void CollectCollectablesGoalWidget::HandleEvent(CollectablesCollectedEvent evt) {
  if (evt.Type == collectableType) collect(evt.Amount);
}

void CollectCollectablesGoalWidget::Start() { EventManager::RegisterListener<CollectablesCollectedEvent>(this); }
void CollectCollectablesGoalWidget::OnDestroy() { EventManager::UnregisterListener<CollectablesCollectedEvent>(this); }

void CollectLeavesGoalWidget::Initialize(int32_t amount) {
  numLeaves = amount;
  start(amount);
}

// Leaves have no kinds to tell apart, so every event counts.
void CollectLeavesGoalWidget::HandleEvent(LeavesCollectedEvent evt) { collect(evt.Amount); }

void CollectLeavesGoalWidget::Start() { EventManager::RegisterListener<LeavesCollectedEvent>(this); }
void CollectLeavesGoalWidget::OnDestroy() { EventManager::UnregisterListener<LeavesCollectedEvent>(this); }

}  // namespace Quorrel
