#pragma once
// BubbleSet: bubbles in the order they were added, without duplicates, with a constant-time
// membership test. The searches keep their lists in this form so that a full board stays cheap
// while the visiting order (which decides later tie-breaks) is exactly the order of Add.
// Null is a member like any other (the island search uses it as the empty-slot marker).
#include <cstdint>
#include <vector>

namespace Quorrel {

class Bubble;

class BubbleSet {
 public:
  BubbleSet() = default;
  explicit BubbleSet(size_t expected) { Reserve(expected); }

  bool Contains(const Bubble* bubble) const {
    if (!bubble) return hasNull_;
    if (table_.empty()) return false;
    for (size_t i = Slot(bubble);; i = (i + 1) & mask_) {
      if (table_[i] == bubble) return true;
      if (!table_[i]) return false;
    }
  }

  // False (and nothing changes) when the bubble is already a member.
  bool Add(Bubble* bubble) {
    if (!bubble) {
      if (hasNull_) return false;
      hasNull_ = true;
      order_.push_back(bubble);
      return true;
    }
    if ((order_.size() + 1) * 2 > table_.size()) Reserve(order_.size() * 2 + 8);
    size_t i = Slot(bubble);
    for (; table_[i]; i = (i + 1) & mask_)
      if (table_[i] == bubble) return false;
    table_[i] = bubble;
    order_.push_back(bubble);
    return true;
  }

  const std::vector<Bubble*>& InOrder() const { return order_; }
  size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }

 private:
  size_t Slot(const Bubble* bubble) const {
    // Objects are at least 16-byte aligned; mix the address so neighbours spread over the table.
    auto key = reinterpret_cast<uintptr_t>(bubble) >> 4;
    key *= 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(key >> 32) & mask_;
  }

  // Keeps the table at most half full.
  void Reserve(size_t expected) {
    size_t capacity = 16;
    while (capacity < expected * 2) capacity *= 2;
    if (capacity <= table_.size()) return;
    std::vector<const Bubble*> old = std::move(table_);
    table_.assign(capacity, nullptr);
    mask_ = capacity - 1;
    for (const Bubble* b : old) {
      if (!b) continue;
      size_t i = Slot(b);
      while (table_[i]) i = (i + 1) & mask_;
      table_[i] = b;
    }
  }

  std::vector<Bubble*> order_;
  std::vector<const Bubble*> table_;  // open addressing; null marks a free entry
  size_t mask_ = 0;
  bool hasNull_ = false;
};

}  // namespace Quorrel
