#pragma once
// Rng: SplitMix64 with its own integer and real draws, so a level's seed gives the same board on
// every compiler and standard library (std distributions are not specified bit for bit).
#include <cstdint>
#include <utility>
#include <vector>

namespace Quorrel::Levelgen {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [low, high], both included; low when the range is empty.
  int Int(int low, int high) {
    if (high <= low) return low;
    const uint64_t span = static_cast<uint64_t>(high - low) + 1;
    return low + static_cast<int>(Next() % span);
  }
  // Uniform in [0, 1).
  double Real() { return static_cast<double>(Next() >> 11) * 0x1p-53; }
  bool Chance(double p) { return Real() < p; }

  template <class T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(Int(0, static_cast<int>(items.size()) - 1))];
  }
  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (int n = static_cast<int>(items.size()); n > 1; --n) std::swap(items[static_cast<size_t>(Int(0, n - 1))], items[static_cast<size_t>(n - 1)]);
  }

 private:
  uint64_t state_;
};

// The seed of a numbered level (daily = false) or of a daily level (number = day of the month).
inline uint64_t LevelSeed(int number, bool daily) {
  Rng mix(0x51A7E5EEDull ^ (static_cast<uint64_t>(number) << 1) ^ (daily ? 1ull : 0ull));
  return mix.Next();
}

}  // namespace Quorrel::Levelgen
