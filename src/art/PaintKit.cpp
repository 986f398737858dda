/*
 * Builds a star outline by alternating outer and inner radii every pi/points radians, starting
 * straight up and running clockwise with y down.
 */
#include "art/PaintKit.h"

#include <cmath>

namespace game::art::kit {

std::vector<Vector2> StarPoints(Vector2 center, float outer, float inner, int points) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float angle = sdf::kPi * i / points;
        const float r = i % 2 ? inner : outer;
        v.push_back({center.x + r * std::sin(angle), center.y - r * std::cos(angle)});
    }
    return v;
}

}  // namespace game::art::kit
