#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/tween/TweenCore.h"

namespace Quorrel::Platform {

namespace {

bool Gone(const std::shared_ptr<TweenCore>& t) { return t->killed || t->parent; }

bool Held(const TweenCore& t) {
  const GameObject* holder = t.holder.Get();
  return holder && holder->pausedInHierarchy();
}

bool Matches(const TweenCore& t, uint64_t id) {
  return !t.killed && !t.parent && id != 0 && (t.targetId == id || t.targetOwnerId == id);
}

}  // namespace

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
  // Callbacks may hold handles to their own tween; releasing them breaks those cycles.
  for (auto& t : active_) t->Release();
  for (auto& t : joining_) t->Release();
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
  if (!tween) return;
  (updating_ ? joining_ : active_).push_back(std::move(tween));
}

void TweenManager::Update(int64_t scaledDeltaMicros) {
  Engine* engine = Engine::Current();
  int64_t unscaled = engine ? engine->time().unscaledDeltaMicros : scaledDeltaMicros;

  updating_ = true;
  for (size_t i = 0, n = active_.size(); i < n; ++i) {
    TweenCore& t = *active_[i];
    if (t.killed || t.parent) continue;
    if (!t.LinkAlive()) {
      t.Kill();  // quietly, paused or not: its callbacks may touch the dead target
      continue;
    }
    if (t.playing && !Held(t)) t.Advance(t.ignoreTimeScale ? unscaled : scaledDeltaMicros);
  }
  updating_ = false;

  Sweep();
  for (auto& t : joining_) {
    if (t->parent) continue;
    if (t->killed)
      t->Release();
    else
      active_.push_back(std::move(t));
  }
  joining_.clear();
}

TweenManager::Quiet TweenManager::QuietFor() const {
  Quiet q;
  if (!joining_.empty()) return {0, 0};
  for (const auto& t : active_) {
    if (t->killed || t->parent) continue;
    if (!t->LinkAlive()) return {0, 0};  // swept on the next frame
    if (Held(*t)) continue;
    int64_t& slot = t->ignoreTimeScale ? q.unscaled : q.scaled;
    slot = std::min(slot, t->QuietMicros());
    if (slot == 0) return {0, 0};
  }
  return q;
}

void TweenManager::Sweep() {
  // Only free-standing tweens that died are released; a nested one belongs to its sequence now.
  for (auto& t : active_)
    if (t->killed && !t->parent) t->Release();
  active_.erase(std::remove_if(active_.begin(), active_.end(), Gone), active_.end());
}

void TweenManager::KillAll() {
  for (auto& t : active_) t->Kill();
  for (auto& t : joining_) t->Kill();
  // Released at the next sweep: a callback running now may belong to one of them.
}

int TweenManager::KillTweensOf(uint64_t instanceId, bool complete) {
  int found = 0;
  auto visit = [&](std::vector<std::shared_ptr<TweenCore>>& list) {
    // Completing runs callbacks that may add tweens: walk by index over the size seen at the start.
    for (size_t i = 0, n = list.size(); i < n; ++i) {
      std::shared_ptr<TweenCore> t = list[i];
      if (!Matches(*t, instanceId)) continue;
      ++found;
      if (complete) t->CompleteNow();
      if (!t->completeRequested) t->Kill();
    }
  };
  visit(active_);
  visit(joining_);
  return found;
}

bool TweenManager::IsTweening(uint64_t instanceId) const {
  auto match = [&](const std::shared_ptr<TweenCore>& t) { return Matches(*t, instanceId); };
  return std::any_of(active_.begin(), active_.end(), match) || std::any_of(joining_.begin(), joining_.end(), match);
}

int TweenManager::ActiveCount() const {
  auto live = [](const std::shared_ptr<TweenCore>& t) { return !Gone(t); };
  return static_cast<int>(std::count_if(active_.begin(), active_.end(), live) +
                          std::count_if(joining_.begin(), joining_.end(), live));
}

}  // namespace Quorrel::Platform
