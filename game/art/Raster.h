#pragma once

// A small rasterizer for the game's procedural art. Every shape is given by a signed distance
// function in design units (negative inside); the distance in pixels turns straight into the
// pixel's coverage, so edges are anti-aliased at any size for the cost of one evaluation a pixel,
// and soft shadows are the same shapes with a wider ramp. Clipping one shape by another is the
// maximum of their distances.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/Ui.h"
#include "engine/Vec2.h"
#include "game/art/Art.h"

namespace art {

inline constexpr float Pi = 3.14159265358979f;

using engine::Vec2;

// `p` turned by `angle` radians about the origin (clockwise on screen, y pointing down).
inline Vec2 Rotate(Vec2 p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// A straight (not premultiplied) colour with channels in 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
inline Rgba FromColor(engine::Color c) {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
            static_cast<float>(c.b) / 255.0f, static_cast<float>(c.a) / 255.0f};
}
inline Rgba Gray(float v, float alpha = 1) {
    return {v, v, v, alpha};
}
inline Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
// Towards black by `t` (0 keeps the colour), keeping alpha.
inline Rgba Darker(Rgba c, float t) {
    return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a};
}
// Towards white by `t`.
inline Rgba Lighter(Rgba c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
inline Rgba WithAlpha(Rgba c, float alpha) {
    c.a = alpha;
    return c;
}
// Relative luminance, 0 black to 1 white.
float Luminance(Rgba c);

// An axis-aligned box in design units.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
inline Box Around(Vec2 c, float rx, float ry) {
    return {c.x - rx, c.y - ry, c.x + rx, c.y + ry};
}

// Signed distances. All take the point first and measure in the units the point is in.
inline float CircleSdf(Vec2 p, Vec2 c, float r) {
    return Length(p - c) - r;
}
// A rectangle centred on `c` with half sizes `h`, its corners rounded by `r`.
inline float RoundRectSdf(Vec2 p, Vec2 c, Vec2 h, float r) {
    const float qx = std::abs(p.x - c.x) - h.x + r;
    const float qy = std::abs(p.y - c.y) - h.y + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
// A stroke from `a` to `b` with round ends, `r` its half width.
inline float CapsuleSdf(Vec2 p, Vec2 a, Vec2 b, float r) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = Dot(ba, ba);
    const float t = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * t) - r;
}
// An ellipse; exact on its outline, which is all coverage needs.
inline float EllipseSdf(Vec2 p, Vec2 c, float rx, float ry) {
    const Vec2 q{(p.x - c.x) / rx, (p.y - c.y) / ry};
    const float k = Length(q);
    if (k <= 0) return -std::min(rx, ry);
    // Divide by the gradient length so the distance stays in the point's units.
    const Vec2 g{q.x / (rx * k), q.y / (ry * k)};
    return (k - 1) / std::max(Length(g), 1e-6f);
}
// Any simple polygon, either winding.
float PolygonSdf(Vec2 p, std::span<const Vec2> points);
// The points of a star with `n` tips, outer radius `r`, inner radius `r * inner`, one tip up.
std::vector<Vec2> StarPoints(Vec2 c, float r, float inner, int n, float turn = 0);

// A picture being drawn: premultiplied float pixels and the mapping from design units to them.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Design units map to pixels one to one, from the top-left corner.
    void UsePixels();
    // A design box of `w` by `h` units, centred and as large as fits.
    void Fit(float w, float h);
    // Pixels per design unit.
    float Scale() const { return scale_; }
    // The whole canvas in design units.
    Box Bounds() const;

    // Covers the shape `sdf` with `paint`, a colour or a function from a design point to one.
    // `soft` widens the edge to that many design units, for shadows and glows.
    template <class Sdf, class Paint>
    void Fill(Box box, Sdf&& sdf, Paint&& paint, float soft = 0, float opacity = 1) {
        const float ramp = std::max(1.0f, soft * scale_);
        const float pad = ramp + 1;
        const int px0 = std::max(0, static_cast<int>(std::floor(box.x0 * scale_ + ox_ - pad)));
        const int py0 = std::max(0, static_cast<int>(std::floor(box.y0 * scale_ + oy_ - pad)));
        const int px1 = std::min(width_, static_cast<int>(std::ceil(box.x1 * scale_ + ox_ + pad)));
        const int py1 = std::min(height_, static_cast<int>(std::ceil(box.y1 * scale_ + oy_ + pad)));
        const float inv = 1.0f / scale_;
        // Shapes are tested a tile at a time first: a distance function never overstates how far
        // the shape is, so a tile whose centre lies far enough outside is skipped whole, and one
        // far enough inside is covered without measuring each pixel. The margin allows for the
        // few shapes whose distance is only nearly exact.
        constexpr int Tile = 8;
        const float cull = (Tile * 0.7072f + ramp * 0.5f) * 1.25f + 1;
        for (int ty = py0; ty < py1; ty += Tile) {
            const int ty1 = std::min(py1, ty + Tile);
            for (int tx = px0; tx < px1; tx += Tile) {
                const int tx1 = std::min(px1, tx + Tile);
                const Vec2 centre{(static_cast<float>(tx + tx1) * 0.5f - ox_) * inv,
                                  (static_cast<float>(ty + ty1) * 0.5f - oy_) * inv};
                const float dc = sdf(centre) * scale_;
                if (dc > cull) continue;
                const bool solid = dc < -cull;
                for (int y = ty; y < ty1; ++y) {
                    const float dy = (static_cast<float>(y) + 0.5f - oy_) * inv;
                    float* row = &pixels_[(static_cast<std::size_t>(y) * width_) * 4];
                    for (int x = tx; x < tx1; ++x) {
                        const Vec2 p{(static_cast<float>(x) + 0.5f - ox_) * inv, dy};
                        float cover = 1;
                        if (!solid) {
                            const float d = sdf(p) * scale_;
                            if (d >= ramp * 0.5f) continue;
                            cover = std::clamp(0.5f - d / ramp, 0.0f, 1.0f);
                            if (soft > 0) cover = cover * cover * (3 - 2 * cover);
                        }
                        Rgba c;
                        if constexpr (std::is_invocable_v<Paint, Vec2>) {
                            c = paint(p);
                        } else {
                            c = paint;
                        }
                        const float a = c.a * cover * opacity;
                        if (a <= 0) continue;
                        float* px = row + x * 4;
                        const float keep = 1 - a;
                        px[0] = c.r * a + px[0] * keep;
                        px[1] = c.g * a + px[1] * keep;
                        px[2] = c.b * a + px[2] * keep;
                        px[3] = a + px[3] * keep;
                    }
                }
            }
        }
    }

    // Paints every pixel with `paint(p)` at full coverage: for pictures that shade each pixel
    // themselves, such as the balls.
    template <class Paint>
    void Shade(Box box, Paint&& paint) {
        Fill(
            box, [](Vec2) { return -1e9f; }, paint);
    }

    Pixels Finish() const;

private:
    int width_, height_;
    float scale_ = 1, ox_ = 0, oy_ = 0;
    std::vector<float> pixels_;
};

// A repeatable noise source, so every picture and sound comes out the same on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    std::uint32_t Next() {
        // xorshift32: small, fast and good enough for texture and hiss.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in -1..1.
    float Signed() { return static_cast<float>(Next() >> 8) / 8388608.0f - 1.0f; }
    // Uniform in 0..1.
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }

private:
    std::uint32_t state_;
};

// Smooth value noise on a lattice hashed from `seed`, in about -1..1.
float ValueNoise3(float x, float y, float z, std::uint32_t seed);

}  // namespace art
