/*
 * Keeps two process-wide generators, one for the game's draws and one that hands out seeds, so
 * creating an Rng does not shift the shared sequence.
 */
#include "engine/Random.h"

#include <chrono>

#include "engine/Rng.h"

namespace engine {
namespace {

std::uint64_t StartupSeed() {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

Rng& Shared() {
    // The explicit seed matters: the default Rng constructor would draw from the seed source.
    static Rng rng(StartupSeed());
    return rng;
}

Rng& SeedSource() {
    static Rng rng(StartupSeed() ^ 0x5DEECE66Dull);
    return rng;
}

}  // namespace

float Random::Value() { return Shared().NextFloatInclusive(); }

int Random::Range(int minInclusive, int maxExclusive) {
    return Shared().Next(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

void Random::Seed(std::uint64_t seed) {
    Shared().Reseed(seed);
    // The XOR gives the two generators different sequences from one seed.
    SeedSource().Reseed(seed ^ 0x5DEECE66Dull);
}

std::uint64_t Random::NextSeed() { return SeedSource().NextU64(); }

}  // namespace engine
