/*
 * Turns touches, or the left mouse button where touch is not supported, into pointer events on UI
 * objects. Update gathers the frame's touches and Process routes each by phase to Press, Move or
 * Release. Press hit-tests, climbs from the hit object to find handlers, and stores the press and
 * drag targets in the finger's PointerEventData; Move and Release send to those stored targets,
 * not to whatever lies under the finger by then. A canvas must be registered to be hit, and
 * focused_ names the one field that gets typed text.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/time/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/InputField.h"

namespace Quorrel::Platform {

namespace {

// One object through two pointers: the interface to call, and the Component that can say whether
// it is still alive. Neither pointer owns anything.
template <class I>
struct Handler {
  Component* component;
  I* handler;
};

// Enabled components of the object that implement I and accept the event.
template <class I>
std::vector<Handler<I>> HandlersOn(GameObject& go, EventTriggerType type) {
  std::vector<Handler<I>> out;
  for (const auto& c : go.components()) {
    if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<I*>(c.get()); h && h->HandlesEvent(type)) out.push_back({c.get(), h});
  }
  return out;
}

// The nearest object at or above `go` with a handler for the event.
template <class I>
GameObject* HandlerAbove(GameObject* go, EventTriggerType type) {
  if (!IsLive(go)) return nullptr;
  for (Transform* t = &go->transform(); t; t = t->parent())
    if (!HandlersOn<I>(t->gameObject(), type).empty()) return &t->gameObject();
  return nullptr;
}

// Calls `fn` on every handler of the object; a handler may destroy its neighbours.
template <class I, class Fn>
bool Execute(GameObject* go, EventTriggerType type, Fn&& fn) {
  if (!IsLive(go)) return false;
  // The list is fixed before the first call: a handler added meanwhile does not hear this event,
  // and one destroyed by an earlier handler is skipped. The result tells whether handlers were
  // found, not whether they all ran.
  std::vector<Handler<I>> handlers = HandlersOn<I>(*go, type);
  for (const Handler<I>& h : handlers)
    if (h.component->IsAlive()) fn(*h.handler);
  return !handlers.empty();
}

}  // namespace

EventSystem* EventSystem::Find() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  for (const auto& go : engine->scenes().persistentScene().objects())
    if (go && go->IsAlive() && !go->destroyRequested())
      if (auto* events = go->GetComponent<EventSystem>()) return events;
  return nullptr;
}

EventSystem& EventSystem::Get() {
  if (EventSystem* events = Find()) return *events;
  GameObject& go = GameObject::Create("EventSystem");
  // Find looks in the persistent scene alone, so without this step the next Get would miss the
  // object and make a second event system.
  DontDestroyOnLoad(go);
  return go.AddComponent<EventSystem>();
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) {
  EventSystem* events = Find();
  return events && !events->RaycastAll(screenPoint).empty();
}

float EventSystem::dragThresholdPixels() const {
  // At the default threshold of 20, a 1440-pixel-wide window gives 20 * 1440 / 1080, about 26.7
  // pixels. Counting the width as at least 1 keeps a zero width from making the threshold 0, which
  // any move would reach.
  return dragThreshold * static_cast<float>(std::max(1, Engine::Get().screenWidth())) / 1080.0f;
}

void EventSystem::Register(Canvas& canvas) {
  for (const Ref<Canvas>& c : canvases_)
    if (c.Get() == &canvas) return;
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  canvases_.emplace_back(&canvas);
}

void EventSystem::Unregister(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
  struct Entry {
    Canvas* canvas;
    size_t joined;
  };
  std::vector<Entry> order;
  for (size_t i = 0; i < canvases_.size(); ++i)
    if (Canvas* c = canvases_[i].Get(); c && c->isActiveAndEnabled() && c->drawsItself()) order.push_back({c, i});
  // std::sort does not keep the order of equals, so the join index settles ties: if A (order 0), B
  // (order 5) and C (order 0) joined in that turn on one layer, the result is B, C, A.
  std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->sortingLayer != b.canvas->sortingLayer) return a.canvas->sortingLayer > b.canvas->sortingLayer;
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder > b.canvas->sortingOrder;
    return a.joined > b.joined;
  });
  std::vector<RaycastResult> hits;
  for (const Entry& e : order) GraphicRaycaster::Raycast(*e.canvas, screenPoint, hits);
  return hits;
}

void EventSystem::SetFocusedField(InputField* field) {
  InputField* old = focused_.Get();
  if (old == field) return;
  // Changed before either callback runs, so code called from FocusChanged already sees the new
  // field through focusedField().
  focused_.Reset(field);
  if (old) old->FocusChanged(false);
  if (field) {
    field->events_.Reset(this);
    field->FocusChanged(true);
  }
}

void EventSystem::OnDestroy() {
  // State is dropped without events: a held press gets no PointerUp here and the focused field no
  // FocusChanged.
  canvases_.clear();
  focused_.Reset();
  pointers_.clear();
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
  for (Pointer& p : pointers_)
    if (p.data.pointerId == id) return p;
  Pointer& p = pointers_.emplace_back();
  p.data.pointerId = id;
  return p;
}

void EventSystem::Update() {
  std::vector<Touch> touches;
  if (Input::touchSupported()) {
    int n = Input::touchCount();
    for (int i = 0; i < n; ++i) touches.push_back(Input::GetTouch(i));
  } else {
    // No touches reported (the mouse does not act as a finger): the left button drives pointer -1.
    Vector2 at = Input::mousePosition();
    Touch t;
    t.fingerId = -1;
    t.position = at;
    t.deltaPosition = at - mouseLast_;
    if (Input::GetMouseButtonDown(0)) {
      t.phase = TouchPhase::Began;
      t.deltaPosition = {};
      mouseHeld_ = true;
      touches.push_back(t);
    } else if (Input::GetMouseButtonUp(0) && mouseHeld_) {
      t.phase = TouchPhase::Ended;
      mouseHeld_ = false;
      touches.push_back(t);
    } else if (mouseHeld_) {
      t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
      touches.push_back(t);
    }
    mouseLast_ = at;
  }

  for (const Touch& t : touches) Process(t);
  // Typed text goes out after the touches, so a field focused by this frame's press already
  // receives it.
  if (InputField* field = focused_.Get())
    for (const std::string& text : Engine::Get().input().typedText()) field->ReceiveText(text);
  // A finger that vanished without ending (input reset, focus lost) is cancelled.
  for (size_t i = 0; i < pointers_.size();) {
    bool present = std::any_of(touches.begin(), touches.end(),
                               [&](const Touch& t) { return t.fingerId == pointers_[i].data.pointerId; });
    if (!present) {
      Pointer p = pointers_[i];
      // Erased before Release runs, because handlers can change pointers_. The index stays put,
      // since the next entry has moved into this place.
      pointers_.erase(pointers_.begin() + static_cast<std::ptrdiff_t>(i));
      if (p.pressed) Release(p, true);
      continue;
    }
    ++i;
  }
}

void EventSystem::Process(const Touch& touch) {
  Pointer& slot = PointerFor(touch.fingerId);
  slot.data.position = touch.position;
  slot.data.delta = touch.deltaPosition;
  switch (touch.phase) {
    case TouchPhase::Began:
      Press(slot);
      break;
    case TouchPhase::Moved:
      if (slot.pressed) Move(slot);
      break;
    case TouchPhase::Stationary:
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled: {
      // Handlers may start other presses; work on a copy taken out of the list.
      Pointer p = slot;
      // This erase invalidates slot, so everything after it uses p.
      std::erase_if(pointers_, [&](const Pointer& q) { return q.data.pointerId == touch.fingerId; });
      if (p.pressed) Release(p, touch.phase == TouchPhase::Canceled);
      break;
    }
  }
}

void EventSystem::Press(Pointer& p) {
  // Starting from fresh data keeps nothing of an earlier press by the same finger, such as a
  // cleared useDragThreshold or an old target.
  PointerEventData fresh;
  fresh.pointerId = p.data.pointerId;
  fresh.position = p.data.position;
  fresh.pressPosition = p.data.position;
  fresh.eligibleForClick = true;
  p.data = std::move(fresh);
  p.pressed = true;
  PointerEventData& d = p.data;

  std::vector<RaycastResult> hits = RaycastAll(d.position);
  if (!hits.empty()) d.pointerCurrentRaycast = hits.front();
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  GameObject* hit = d.pointerCurrentRaycast.gameObject.Get();

  // Done before PointerDown is sent, so a field that takes the focus in its own handler is not
  // cleared again here. A press that hits nothing also ends the editing.
  if (InputField* field = focused_.Get())
    if (!hit || !hit->transform().IsChildOf(&field->transform())) SetFocusedField(nullptr);

  GameObject* press = HandlerAbove<IPointerDownHandler>(hit, EventTriggerType::PointerDown);
  Execute<IPointerDownHandler>(press, EventTriggerType::PointerDown, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  // Used when no object took PointerDown. A child that handles PointerDown but not clicks thus
  // becomes the press target and keeps a click handler above it from being clicked, since Release
  // compares the two objects.
  if (!press) press = HandlerAbove<IPointerClickHandler>(hit, EventTriggerType::PointerClick);
  d.pointerPress.Reset(press);
  d.rawPointerPress.Reset(hit);

  GameObject* drag = HandlerAbove<IDragHandler>(hit, EventTriggerType::Drag);
  d.pointerDrag.Reset(drag);
  Execute<IInitializePotentialDragHandler>(drag, EventTriggerType::InitializePotentialDrag,
                                           [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(Pointer& p) {
  PointerEventData& d = p.data;
  GameObject* drag = d.pointerDrag.Get();
  if (!drag) return;
  if (!d.dragging) {
    bool far = Vector2::Distance(d.position, d.pressPosition) >= dragThresholdPixels();
    // The distance is measured straight from the press point, not summed over moves, so a finger
    // that wobbles in place starts no drag. With useDragThreshold off, the first move starts it.
    if (d.useDragThreshold && !far) return;
    d.dragging = true;
    Execute<IBeginDragHandler>(drag, EventTriggerType::BeginDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    // The drag takes over from whatever the finger pressed: that press ends without a click.
    if (GameObject* press = d.pointerPress.Get(); press != drag) {
      // Skipped when one object is both press and drag target, so a release over it can still
      // click after a drag.
      Execute<IPointerUpHandler>(press, EventTriggerType::PointerUp, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      d.eligibleForClick = false;
      d.pointerPress.Reset();
      d.rawPointerPress.Reset();
    }
  }
  Execute<IDragHandler>(d.pointerDrag.Get(), EventTriggerType::Drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(Pointer& p, bool canceled) {
  PointerEventData& d = p.data;
  p.pressed = false;
  std::vector<RaycastResult> hits = RaycastAll(d.position);
  d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  GameObject* over = d.pointerCurrentRaycast.gameObject.Get();

  GameObject* press = d.pointerPress.Get();
  Execute<IPointerUpHandler>(press, EventTriggerType::PointerUp, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  // Looked up after PointerUp, so changes made by those handlers count. A click needs the same
  // object at both ends: pressing one button and releasing over another clicks neither.
  GameObject* clickTarget = HandlerAbove<IPointerClickHandler>(over, EventTriggerType::PointerClick);
  if (!canceled && d.eligibleForClick && press && press == clickTarget)
    Execute<IPointerClickHandler>(press, EventTriggerType::PointerClick,
                                  [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  // dragging is still set while PointerUp and PointerClick run, so their handlers can recognise a
  // release that ends a drag.
  if (d.dragging)
    Execute<IEndDragHandler>(d.pointerDrag.Get(), EventTriggerType::EndDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  d.dragging = false;
  d.pointerPress.Reset();
  d.rawPointerPress.Reset();
  d.pointerDrag.Reset();
}

}  // namespace Quorrel::Platform
