/*
 * Builds the triangle fan for a pie-shaped part of an ellipse, adding it behind whatever the mesh
 * already holds. Positions and texture coordinates come from the same fractions of the rectangle,
 * so the picture stays aligned with the shape.
 */
#include "platform/sdl/SectorGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

void AppendEllipseSector(engine::Rect rect, engine::Rect uv, float startDegrees, float sweepDegrees,
                         TriangleMesh& mesh) {
    if (rect.width <= 0 || rect.height <= 0 || sweepDegrees == 0 || !std::isfinite(sweepDegrees))
        return;
    sweepDegrees = std::clamp(sweepDegrees, -360.f, 360.f);
    // Rounding up keeps each step at 6 degrees or less: a sweep of 100 gives 17 steps of about
    // 5.9.
    const int steps =
        std::max(1, static_cast<int>(std::ceil(std::abs(sweepDegrees) / SECTOR_STEP_DEGREES)));
    // Keeps the sweep's sign, so a negative sweep walks the arc the other way.
    const double step = sweepDegrees / steps * std::numbers::pi / 180.0;
    // Chords cut inside the arc; pushing the points out by 1/cos(step/2) keeps the ellipse
    // itself inside the polygon.
    const double reach = 1.0 / std::cos(std::abs(step) / 2);
    const double start = startDegrees * std::numbers::pi / 180.0;

    auto vertexAt = [&](double fx, double fy) {  // fractions of the rectangle, 0..1
        // Pushed-out points can leave the rectangle: at angle 0 with 6-degree steps, fx is about
        // 1.0007 and is cut to 1.
        fx = std::clamp(fx, 0.0, 1.0);
        fy = std::clamp(fy, 0.0, 1.0);
        return TexturedVertex{
            {rect.x + static_cast<float>(fx) * rect.width,
             rect.y + static_cast<float>(fy) * rect.height},
            {uv.x + static_cast<float>(fx) * uv.width, uv.y + static_cast<float>(fy) * uv.height}};
    };

    // Indices are offset by the vertices already present.
    const int centre = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back(vertexAt(0.5, 0.5));
    for (int i = 0; i <= steps; ++i) {
        const double angle = start + step * i;
        mesh.vertices.push_back(
            vertexAt(0.5 + 0.5 * reach * std::cos(angle), 0.5 + 0.5 * reach * std::sin(angle)));
    }
    for (int i = 1; i <= steps; ++i) {
        mesh.indices.push_back(centre);
        mesh.indices.push_back(centre + i);
        mesh.indices.push_back(centre + i + 1);
    }
}

}  // namespace platform
