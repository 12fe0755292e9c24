#include "platform/device/Random.h"

#include <algorithm>
#include <mutex>

namespace Quorrel::Platform {

namespace {

uint64_t SplitMix64(uint64_t& state) {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

class Xoshiro256StarStar {
public:
    explicit Xoshiro256StarStar(uint64_t seed) { Reseed(seed); }

    void Reseed(uint64_t seed) {
        // splitmix64 never yields four zero words in a row, so the state is never all zero.
        uint64_t mix = seed;
        for (uint64_t& word : s_) word = SplitMix64(mix);
    }

    uint64_t Next() {
        const uint64_t result = RotateLeft(s_[1] * 5, 7) * 9;
        const uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = RotateLeft(s_[3], 45);
        return result;
    }

private:
    uint64_t s_[4];
};

struct Generator {
    std::mutex mutex;
    Xoshiro256StarStar engine{1};
};

Generator& TheGenerator() {
    static Generator generator;
    return generator;
}

// Uniform in [0, span) with no modulo bias: multiply a 32-bit draw by span and keep the high
// half, redrawing the few low halves that would over-represent some results.
uint32_t Below(Xoshiro256StarStar& engine, uint32_t span) {
    uint64_t product = (engine.Next() >> 32) * uint64_t{span};
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = static_cast<uint32_t>(0u - span) % span;
        while (low < threshold) {
            product = (engine.Next() >> 32) * uint64_t{span};
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

float UnitInclusive(Xoshiro256StarStar& engine) {
    constexpr float kMax = 16777215.0f;  // 2^24 - 1: every step is exact in a float
    return static_cast<float>(engine.Next() >> 40) / kMax;
}

}  // namespace

void Random::Seed(uint64_t seed) {
    auto& generator = TheGenerator();
    std::lock_guard lock(generator.mutex);
    generator.engine.Reseed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint32_t>(int64_t{maxExclusive} - int64_t{minInclusive});
    auto& generator = TheGenerator();
    std::lock_guard lock(generator.mutex);
    return static_cast<int>(int64_t{minInclusive} + Below(generator.engine, span));
}

float Random::Range(float min, float max) {
    float t;
    {
        auto& generator = TheGenerator();
        std::lock_guard lock(generator.mutex);
        t = UnitInclusive(generator.engine);
    }
    const float value = min + (max - min) * t;
    // Rounding in the line above can step just past an end; the contract says both ends hold.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

float Random::Value() {
    auto& generator = TheGenerator();
    std::lock_guard lock(generator.mutex);
    return UnitInclusive(generator.engine);
}

uint64_t Random::NextUInt64() {
    auto& generator = TheGenerator();
    std::lock_guard lock(generator.mutex);
    return generator.engine.Next();
}

}  // namespace Quorrel::Platform
