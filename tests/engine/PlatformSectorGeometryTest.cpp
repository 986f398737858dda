#include <gtest/gtest.h>

#include "platform/sdl/SectorGeometry.h"

using engine::Rect;
using engine::Vector2;
using platform::AppendEllipseSector;
using platform::TriangleMesh;

namespace {

float Cross(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool Covers(const TriangleMesh& mesh, Vector2 p) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector2 a = mesh.vertices[mesh.indices[i]].position;
        const Vector2 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vector2 c = mesh.vertices[mesh.indices[i + 2]].position;
        const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) return true;
    }
    return false;
}

TriangleMesh Sector(float start, float sweep, Rect rect = {0, 0, 100, 100}) {
    TriangleMesh mesh;
    AppendEllipseSector(rect, {0, 0, 1, 1}, start, sweep, mesh);
    return mesh;
}

// Points 40 units from the centre of the 100 x 100 square, by clock direction.
constexpr Vector2 RIGHT{90, 50}, BELOW{50, 90}, LEFT{10, 50}, ABOVE{50, 10};

}  // namespace

TEST(PlatformSectorGeometryTest, SweepsClockwiseOnScreenFromItsStartAngle) {
    struct Case {
        float start, sweep;
        bool right, below, left, above;
    };
    const Case cases[] = {
        {-80, 160, true, false, false, false},    // from near the top, clockwise: the right
        {-100, -160, false, false, true, false},  // counter-clockwise: the left
        {100, 100, false, false, true, false},    // from below through the left
        {0, 360, true, true, true, true},        {-45, 90, true, false, false, false},
    };
    for (const Case& c : cases) {
        const TriangleMesh mesh = Sector(c.start, c.sweep);
        SCOPED_TRACE(testing::Message() << c.start << " / " << c.sweep);
        // Points just off the edge rays are inside or outside as the sweep says.
        EXPECT_EQ(Covers(mesh, RIGHT), c.right);
        EXPECT_EQ(Covers(mesh, BELOW), c.below);
        EXPECT_EQ(Covers(mesh, LEFT), c.left);
        EXPECT_EQ(Covers(mesh, ABOVE), c.above);
    }
}

TEST(PlatformSectorGeometryTest, FullSweepEnclosesTheEllipseButNotTheCorners) {
    const TriangleMesh mesh = Sector(0, 360, {10, 20, 200, 100});
    // On the ellipse itself, all round.
    for (Vector2 p : {Vector2{10.2f, 70}, Vector2{209.8f, 70}, Vector2{110, 20.2f},
                      Vector2{110, 119.8f}, Vector2{110 + 70.7f, 70 + 35.3f}}) {
        EXPECT_TRUE(Covers(mesh, p)) << p.x << "," << p.y;
    }
    EXPECT_FALSE(Covers(mesh, {12, 22}));
    for (const auto& v : mesh.vertices) {
        // Texture coordinates follow the position within the rectangle, and stay inside it.
        EXPECT_NEAR(v.uv.x, (v.position.x - 10) / 200, 1e-5);
        EXPECT_NEAR(v.uv.y, (v.position.y - 20) / 100, 1e-5);
        EXPECT_GE(v.uv.x, 0);
        EXPECT_LE(v.uv.x, 1);
    }
}

TEST(PlatformSectorGeometryTest, NothingForAnEmptySweepOrRectangle) {
    EXPECT_TRUE(Sector(0, 0).indices.empty());
    EXPECT_TRUE(Sector(0, 90, {0, 0, 0, 50}).indices.empty());
    // Appends: a second sector keeps the first one's triangles.
    TriangleMesh mesh = Sector(0, 90);
    const std::size_t first = mesh.indices.size();
    AppendEllipseSector({0, 0, 100, 100}, {0, 0, 1, 1}, 180, 90, mesh);
    EXPECT_GT(mesh.indices.size(), first);
    EXPECT_TRUE(Covers(mesh, {80, 80}));
    EXPECT_TRUE(Covers(mesh, {20, 20}));
    EXPECT_FALSE(Covers(mesh, {80, 20}));
}
