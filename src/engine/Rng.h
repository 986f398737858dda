#pragma once

#include <array>
#include <cstdint>

namespace engine {

// A small, fast pseudo-random generator (xoshiro256**) with a fixed output on every platform, so
// seeded runs are reproducible. Each object that wants its own sequence keeps its own Rng.
class Rng {
public:
    // Seeded from the process-wide seed source (see Random::Seed), so a seeded test or run
    // gives every Rng a reproducible, distinct sequence.
    Rng();
    explicit Rng(std::uint64_t seed);

    void Reseed(std::uint64_t seed);

    // The generator's whole state, for saving and continuing a sequence exactly.
    using State = std::array<std::uint64_t, 4>;
    State GetState() const;
    // False and no change for the all-zero state, from which the generator never leaves.
    bool SetState(const State& state);

    std::uint64_t NextU64();
    // A non-negative int in [0, INT32_MAX).
    int Next();
    // An int in [0, maxExclusive); 0 when maxExclusive <= 0.
    int Next(int maxExclusive);
    // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Next(int minInclusive, int maxExclusive);
    // A double in [0, 1).
    double NextDouble();
    // A float in [0, 1], both ends included.
    float NextFloatInclusive();

private:
    std::uint64_t state_[4];
};

}  // namespace engine
