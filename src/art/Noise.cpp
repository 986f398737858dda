/*
 * Turns integer lattice points into repeatable pseudo-random numbers and builds smooth texture
 * from them. Value blends the hashes of the four lattice points around a position, and Fbm adds up
 * Value at rising frequencies. The seed is the only state and is just read here, so equal seeds
 * and coordinates give equal results.
 */
#include "art/Noise.h"

#include <cmath>

namespace game::art {

float Noise::Hash(int x, int y) const {
    std::uint32_t h = seed_ ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^
                      (static_cast<std::uint32_t>(y) * 0xd8163841u);
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below
    // 1.
    return static_cast<float>(h >> 8) * (1.f / 16777216.f);
}

float Noise::Value(float x, float y) const {
    // Truncation corrected for negatives: floor without the library call.
    int ix = static_cast<int>(x), iy = static_cast<int>(y);
    ix -= x < static_cast<float>(ix);
    iy -= y < static_cast<float>(iy);
    const float fx = static_cast<float>(ix), fy = static_cast<float>(iy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = Hash(ix, iy), b = Hash(ix + 1, iy);
    const float c = Hash(ix, iy + 1), d = Hash(ix + 1, iy + 1);
    const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float Noise::Fbm(float x, float y, int octaves) const {
    float sum = 0, amplitude = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += Value(x, y) * amplitude;
        total += amplitude;
        // A rotation-free offset per octave keeps lattice artefacts from lining up.
        x = x * 2.03f + 17.3f;
        y = y * 2.03f + 5.9f;
        amplitude *= 0.5f;
    }
    // Dividing by the summed amplitudes, 0.75 for two octaves, keeps the range; zero octaves give
    // 0.
    return total > 0 ? sum / total : 0;
}

}  // namespace game::art
