/*
 * Builds a timeline through chained calls that forward to a shared SequenceCore. Seconds become
 * microseconds here, while the core checks each addition and logs refusals. The building calls do
 * nothing on an empty handle, and return the handle either way so a chain can go on.
 */
#include "platform/tween/Sequence.h"

#include <memory>

#include "platform/time/Time.h"
#include "platform/tween/SequenceCore.h"

namespace Quorrel::Platform {

Sequence Sequence::Create() {
  Sequence s;
  // Start returns a plain Tween, so its core is moved over to this handle. The length begins at
  // zero and grows as items are added.
  s.core_ = Start(std::make_shared<SequenceCore>(), 0.0f, nullptr).core_;
  return s;
}

// Only Create makes a sequence handle, always around a SequenceCore.
SequenceCore* Sequence::core() const { return static_cast<SequenceCore*>(core_.get()); }

Sequence& Sequence::Append(const Tween& tween) {
  if (core()) core()->Insert(core()->duration, tween.core_);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (core()) core()->Insert(core()->lastInsertAt(), tween.core_);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  if (core()) core()->Insert(SecondsToMicros(atSeconds), tween.core_);
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  const std::shared_ptr<TweenCore>& child = tween.core_;
  if (!core() || !child) return *this;
  if (child->started || child->killed || child->parent) {
    core()->Insert(0, child);  // refused there, with the reason logged
    return *this;
  }
  // A tween that loops forever plays one loop inside a sequence (Insert says so).
  int64_t full = child->FullDuration();
  int64_t length = child->delay + (full < 0 ? child->duration : full);
  // ShiftAll and Insert make this check too; asking first means a refusal is logged once.
  if (!core()->CanBuild("Prepend")) return *this;
  // Shifting has to come before the insert, or the new child would be pushed back with the rest.
  core()->ShiftAll(length);
  core()->Insert(0, child);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (core()) core()->AddInterval(SecondsToMicros(seconds));
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (core()) core()->ShiftAll(SecondsToMicros(seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (core()) core()->InsertCallback(core()->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (core()) core()->InsertCallback(SecondsToMicros(atSeconds), std::move(callback));
  return *this;
}

}  // namespace Quorrel::Platform
