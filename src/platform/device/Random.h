#pragma once
// Random: the one seeded generator every random choice in the game draws from.
//
// The sequence depends only on the seed: the generator (xoshiro256**, seeded through
// splitmix64) and the mapping to ranges are written here rather than taken from <random>,
// whose distributions differ between standard libraries. The seed is 1 until Seed is called
// (the command line's --seed). Draws are serialised by a mutex, but a reproducible run must
// make them in a fixed order, which in practice means from the main thread only.

#include <cstdint>

namespace Quorrel::Platform {

class Random {
public:
    static void Seed(uint64_t seed);

    // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);

    // Uniform in [min, max], both ends included; the arguments may come in either order.
    static float Range(float min, float max);

    // Uniform in [0, 1], both ends included, in steps of 2^-24.
    static float Value();

    // The raw 64-bit output, for callers that build their own mapping (shuffles, hashes).
    static uint64_t NextUInt64();
};

}  // namespace Quorrel::Platform
