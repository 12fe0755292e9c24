#pragma once
// EventTrigger: pointer events handed to callbacks, one entry per event type. It hears only the
// types it has listeners for, so a trigger with just a click entry does not steal the drags of a
// scroll view above it.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

namespace Quorrel::Platform {

class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IInitializePotentialDragHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
 public:
  using Callback = std::function<void(PointerEventData&)>;
  struct Entry {
    EventTriggerType eventID;
    std::vector<Callback> callbacks;
  };

  // The entry for the type, or null.
  Entry* Find(EventTriggerType type);
  // Adds `callback` to the entry of that type, making the entry when there is none.
  void AddListener(EventTriggerType type, Callback callback);
  void RemoveAllListeners(EventTriggerType type);
  const std::vector<Entry>& triggers() const { return triggers_; }

  bool HandlesEvent(EventTriggerType type) const override;
  void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Fire(EventTriggerType::InitializePotentialDrag, e); }
  void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }

 private:
  void Fire(EventTriggerType type, PointerEventData& e);
  std::vector<Entry> triggers_;
};

}  // namespace Quorrel::Platform
