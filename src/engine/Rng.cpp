/*
 * Generates random numbers with xoshiro256**, whose four-word state is filled from one seed by
 * SplitMix. The integer and floating-point draws are all derived from NextU64, so equal states and
 * equal calls repeat the same results.
 */
#include "engine/Rng.h"

#include "engine/Random.h"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Rng::Rng() : Rng(Random::NextSeed()) {}

Rng::Rng(std::uint64_t seed) { Reseed(seed); }

void Rng::Reseed(std::uint64_t seed) {
    // SplitMix advances the local seed on each pass, so the words differ and cannot all be zero.
    for (auto& word : state_)
        word = SplitMix(seed);
}

Rng::State Rng::GetState() const { return {state_[0], state_[1], state_[2], state_[3]}; }

bool Rng::SetState(const State& state) {
    // An all-zero state would yield zero forever.
    if (state[0] == 0 && state[1] == 0 && state[2] == 0 && state[3] == 0) return false;
    for (int i = 0; i < 4; ++i)
        state_[i] = state[i];
    return true;
}

std::uint64_t Rng::NextU64() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    // Saved before state_[1] changes below.
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int Rng::Next() { return Next(0, 0x7FFFFFFF); }

int Rng::Next(int maxExclusive) { return Next(0, maxExclusive); }

int Rng::Next(int minInclusive, int maxExclusive) {
    // An empty or reversed range consumes no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since the span of two ints can overflow int.
    const std::uint64_t range =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw uniform for ranges that do not divide 2^64.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t draw;
    do {
        draw = NextU64();
    } while (draw >= limit);
    // For Next(3, 7) the range is 4, the remainder 0 to 3 and the result 3 to 6.
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % range));
}

// The top 53 bits fill a double's precision; the result stays below 1.
double Rng::NextDouble() { return static_cast<double>(NextU64() >> 11) * 0x1.0p-53; }

float Rng::NextFloatInclusive() {
    constexpr std::uint64_t kSteps = (1u << 24) - 1;
    // The top 24 bits reach 16777215, which is also the divisor, so exactly 1 is possible.
    return static_cast<float>(static_cast<double>((NextU64() >> 40) % (kSteps + 1)) / kSteps);
}

}  // namespace engine
