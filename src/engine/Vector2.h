/*
 * Small constexpr value types for points and rectangles, compared member by member with exact
 * float equality.
 */
#pragma once

namespace engine {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float vx, float vy) : x(vx), y(vy) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    friend constexpr bool operator==(Vector2, Vector2) = default;
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;
    friend constexpr bool operator==(Vector3, Vector3) = default;
};

// An axis-aligned rectangle in screen units; y grows downwards.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // Left and top edges are inside, right and bottom ones are not, so a point on the shared edge
    // of two neighbours belongs to one: with x 0 and width 10, 0 is inside and 10 is not.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    friend constexpr bool operator==(Rect, Rect) = default;
};

}  // namespace engine
