/*
 * Plain value types for points, colours and rectangles, plus the interpolation and bounds helpers
 * that work on them. The operators take their operands by value and return a new result, so
 * nothing here changes its inputs or shares state. Equality is member by member and exact, with no
 * tolerance for float rounding. Code that needs "close enough" has to compare a distance instead.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace Platform
{

struct Vector2
{
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 Scale(Vector2 o) const { return {x * o.x, y * o.y}; }
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, so compare it with a squared distance: {3, 4} gives 25 here and 5
    // from Magnitude.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
};

struct Vector3
{
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vector2 never turns into a Vector3 unnoticed; z keeps its default of 0.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 XY() const { return {x, y}; }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    static constexpr Vector3 Zero() { return {}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

struct Vector2Int
{
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};

struct Vector3Int
{
    int x = 0;
    int y = 0;
    int z = 0;
    constexpr bool operator==(const Vector3Int&) const = default;
};

struct Color
{
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0xRRGGBB and an alpha in 0..1.
    static constexpr Color Hex(unsigned rgb, float alpha = 1)
    {
        // Each byte is shifted down, masked and scaled to 0..1: 0xFF8000 gives r = 1, g = 128 /
        // 255 (about 0.502) and b = 0. Bits above the lowest 24 are masked away, so an alpha byte
        // put there has no effect.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
};

// x, y is the bottom-left corner (y up).
struct Rect
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // All four edges count as inside, so a point on the border between two touching rectangles is
    // in both. A rectangle of zero size still contains its own corner.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// The smallest axis-aligned rectangle holding the points (world corners, or pixel corners with y down).
template <class Point, std::size_t N> Rect BoundsOf(const std::array<Point, N>& points)
{
    // Starts from the first point, not from zero, or the origin would be pulled into the bounds.
    // This needs N to be at least 1. The points (2, 5) and (4, 1) give x = 2, y = 1, width = 2,
    // height = 4.
    float left = points[0].x, right = points[0].x, low = points[0].y, high = points[0].y;
    for (const Point& point : points)
    {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        low = std::min(low, point.y);
        high = std::max(high, point.y);
    }
    return {left, low, right - left, high - low};
}

inline float Lerp(float a, float b, float t)
{
    // t is not limited: Lerp(0, 10, 1.5) gives 15. Pass t through Clamp01 where the result must
    // stay between a and b.
    return a + (b - a) * t;
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t)
{
    return a + (b - a) * t;
}
inline float Clamp01(float t)
{
    return std::clamp(t, 0.0f, 1.0f);
}

} // namespace Platform
