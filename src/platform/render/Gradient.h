#pragma once
// Gradient: a colour over a 0..1 parameter through a few keys, blended linearly between them.
#include <initializer_list>
#include <vector>

#include "platform/core/Math.h"

namespace Quorrel::Platform {

class Gradient {
 public:
  struct Key {
    float time;  // 0..1
    Color color;
  };

  Gradient() = default;
  Gradient(std::initializer_list<Key> keys);
  static Gradient Between(Color from, Color to) { return Gradient({{0, from}, {1, to}}); }

  bool empty() const { return keys_.empty(); }
  const std::vector<Key>& keys() const { return keys_; }
  // White for an empty gradient.
  Color Evaluate(float t) const;

 private:
  std::vector<Key> keys_;
};

}  // namespace Quorrel::Platform
