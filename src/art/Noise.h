#pragma once

#include <cstdint>

namespace game::art {

// Seeded lattice noise for texture: a per-cell hash, smooth value noise and fractal sums.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}

    // A value in [0, 1) fixed for each lattice point.
    float Hash(int x, int y) const;
    // Smoothly interpolated value noise in [0, 1].
    float Value(float x, float y) const;
    // Sum of octaves of value noise (each half the amplitude, twice the frequency), in [0, 1].
    float Fbm(float x, float y, int octaves) const;

private:
    std::uint32_t seed_;
};

}  // namespace game::art
