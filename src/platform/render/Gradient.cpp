/*
 * Keeps colour keys sorted by time and blends the two keys around t, holding the end colours
 * outside their range.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

namespace Quorrel::Platform {

Gradient::Gradient(std::initializer_list<Key> keys) : keys_(keys) {
  // Stable, so two keys at one time form a hard step in the order given.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
  if (keys_.empty()) return Color::White();
  if (t <= keys_.front().time) return keys_.front().color;
  if (t >= keys_.back().time) return keys_.back().color;
  for (size_t i = 1; i < keys_.size(); ++i) {
    if (t <= keys_[i].time) {
      const Key& a = keys_[i - 1];
      const Key& b = keys_[i];
      float span = b.time - a.time;
      // With keys at 0.5 and 1, t = 0.75 blends them by 0.25 / 0.5 = 0.5.
      return span > 0 ? Color::Lerp(a.color, b.color, (t - a.time) / span) : b.color;
    }
  }
  return keys_.back().color;
}

}  // namespace Quorrel::Platform
