#pragma once

#include <cmath>

namespace engine {

// A point or a direction in a plane, for the game's art (design units, y down the screen) and
// for its football (metres on the pitch). A plain value: two floats and the arithmetic a
// geometry needs, nothing stored beside them.
struct Vec2 {
    float x = 0, y = 0;

    friend bool operator==(Vec2, Vec2) = default;
    Vec2& operator+=(Vec2 b) {
        x += b.x;
        y += b.y;
        return *this;
    }
    Vec2& operator-=(Vec2 b) {
        x -= b.x;
        y -= b.y;
        return *this;
    }
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator-(Vec2 a) {
    return {-a.x, -a.y};
}
inline Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
inline Vec2 operator*(float s, Vec2 a) {
    return {s * a.x, s * a.y};
}
inline Vec2 operator/(Vec2 a, float s) {
    return {a.x / s, a.y / s};
}

inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// The z part of the cross product: positive when `b` turns anticlockwise from `a` in a plane
// with y up (clockwise on a screen, where y points down).
inline float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
// The square root of the sum of the squares taken in double precision, so the float result is
// the one std::hypot gives for the lengths of the game (pixels, metres), without the library
// call: the play takes thousands of lengths a frame. Unlike std::hypot it does not guard against
// overflow, which such lengths never reach.
inline float Length(Vec2 a) {
    const double xx = static_cast<double>(a.x) * a.x, yy = static_cast<double>(a.y) * a.y;
    return static_cast<float>(std::sqrt(xx + yy));
}
inline float Distance(Vec2 a, Vec2 b) {
    return Length(a - b);
}
// The same direction at length 1; the zero vector has no direction and stays zero.
inline Vec2 Normalised(Vec2 a) {
    const float length = Length(a);
    return length > 0 ? a / length : Vec2{};
}

}  // namespace engine
