#pragma once

#include <cstdint>

namespace engine {

// The shared random source of the game (one generator for the whole process).
class Random {
public:
    // Uniform in [0, 1], both ends included.
    static float Value();
    // Int in [minInclusive, maxExclusive).
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);

    // Reseeds the shared generator and the source that seeds every Rng created afterwards.
    static void Seed(std::uint64_t seed);
    // A seed for a new Rng: drawn from the seed source, itself seeded by Seed or, when never
    // seeded, by the clock at start-up.
    static std::uint64_t NextSeed();
};

}  // namespace engine
