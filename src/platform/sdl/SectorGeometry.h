#pragma once

#include <vector>

#include "engine/Vector2.h"

namespace platform {

// A textured vertex: position in screen pixels (y down), texture coordinates in [0, 1].
struct TexturedVertex {
    engine::Vector2 position;
    engine::Vector2 uv;
};

// Triangles (three indices each) over a shared vertex list.
struct TriangleMesh {
    std::vector<TexturedVertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

// Degrees between neighbouring points of a sector's arc.
constexpr float SECTOR_STEP_DEGREES = 6.f;

// The sector of the ellipse inscribed in `rect` from `startDegrees` (0 points right, angles
// grow clockwise on screen) over `sweepDegrees` (negative: counter-clockwise), as a fan around
// the centre. The arc's polygon encloses the ellipse (within the rectangle), so a round picture
// keeps its soft edge. Texture coordinates map `rect` onto `uv` (x, y, width, height in
// texture space). Appends to `mesh`; nothing for a zero sweep or an empty rectangle.
void AppendEllipseSector(engine::Rect rect, engine::Rect uv, float startDegrees, float sweepDegrees,
                         TriangleMesh& mesh);

}  // namespace platform
