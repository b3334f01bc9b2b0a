/*
 * Measures luminance, polygons and smooth noise, and keeps the canvas side of drawing: its
 * storage, its mapping and its export. A canvas starts transparent, takes its mapping from
 * UsePixels or Fit, gathers premultiplied paint through Fill, and Finish turns that into straight
 * 8-bit pixels. A new mapping affects only later fills, as pixels already painted stay where they
 * are.
 */
#include "game/art/Raster.h"

namespace art {

namespace {
// Undoes the sRGB curve, since the luminance weights hold only for linear light.
float Linear(float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}
}  // namespace

float Luminance(Rgba c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

// Keeps the smallest squared distance to an edge, so one square root at the end is enough. With no
// points the result is far outside, and Fill paints nothing.
float PolygonSdf(Vec2 p, std::span<const Vec2> v) {
    if (v.empty()) return 1e9f;
    float d = Dot(p - v[0], p - v[0]);
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const float len2 = Dot(e, e);
        // Repeated points make an edge of zero length, which is measured as a point instead of
        // dividing by zero.
        const float t = len2 > 0 ? std::clamp(Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
        const Vec2 b = w - e * t;
        d = std::min(d, Dot(b, b));
        // Crossing count for the inside test, robust to either winding.
        const bool up = p.y >= v[i].y, down = p.y < v[j].y;
        const bool cross = e.x * w.y > e.y * w.x;
        // An edge includes one end's height but not the other's, so a ray through a shared corner
        // is not counted twice.
        if ((up && down && cross) || (!up && !down && !cross)) inside = !inside;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

std::vector<Vec2> StarPoints(Vec2 c, float r, float inner, int n, float turn) {
    std::vector<Vec2> points;
    points.reserve(static_cast<std::size_t>(n) * 2);
    for (int i = 0; i < n * 2; ++i) {
        // The quarter turn back puts the first tip up, as y points down; five tips give steps of
        // 36 degrees.
        const float a = turn - Pi / 2 + static_cast<float>(i) * Pi / static_cast<float>(n);
        const float radius = i % 2 == 0 ? r : r * inner;
        points.push_back({c.x + std::cos(a) * radius, c.y + std::sin(a) * radius});
    }
    return points;
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0f) {}

void Canvas::UsePixels() {
    scale_ = 1;
    ox_ = 0;
    oy_ = 0;
}

// Fitting 60 by 100 into 120 by 300 pixels gives scale 2 and offsets 0 and 50. Both sizes must be
// above zero.
void Canvas::Fit(float w, float h) {
    scale_ = std::min(static_cast<float>(width_) / w, static_cast<float>(height_) / h);
    ox_ = (static_cast<float>(width_) - w * scale_) * 0.5f;
    oy_ = (static_cast<float>(height_) - h * scale_) * 0.5f;
}

Box Canvas::Bounds() const {
    return {-ox_ / scale_, -oy_ / scale_, (static_cast<float>(width_) - ox_) / scale_,
            (static_cast<float>(height_) - oy_) / scale_};
}

Pixels Canvas::Finish() const {
    Pixels out;
    out.width = width_;
    out.height = height_;
    out.rgba.resize(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        const float a = std::clamp(pixels_[i + 3], 0.0f, 1.0f);
        // Red 0.25 at alpha 0.5 comes back as 0.5, stored as 128; an empty pixel becomes black
        // instead of dividing by zero.
        const float inv = a > 0 ? 1.0f / a : 0.0f;
        for (std::size_t k = 0; k < 3; ++k) {
            const float v = std::clamp(pixels_[i + k] * inv, 0.0f, 1.0f);
            out.rgba[i + k] = static_cast<std::uint8_t>(v * 255.0f + 0.5f);
        }
        out.rgba[i + 3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
    }
    return out;
}

namespace {
float Hash(int x, int y, int z, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(z) * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // The top 24 bits fit a float exactly and land in -1 up to just below 1.
    return static_cast<float>(h >> 8) / 8388608.0f - 1.0f;
}
// Flat at both ends, so the noise shows no creases where cells meet.
float Smooth(float t) {
    return t * t * (3 - 2 * t);
}
}  // namespace

float ValueNoise3(float x, float y, float z, std::uint32_t seed) {
    // Floor, not a plain cast, keeps cells even below zero: -0.25 lies in cell -1 at 0.75.
    const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy), tz = Smooth(z - fz);
    float result = 0;
    for (int c = 0; c < 8; ++c) {
        // The bits of `c` pick the corner, so 5 is dx 1, dy 0, dz 1. The eight weights sum to 1,
        // which keeps the blend within the hash's range.
        const int dx = c & 1, dy = (c >> 1) & 1, dz = (c >> 2) & 1;
        const float w = (dx ? tx : 1 - tx) * (dy ? ty : 1 - ty) * (dz ? tz : 1 - tz);
        result += w * Hash(ix + dx, iy + dy, iz + dz, seed);
    }
    return result;
}

}  // namespace art
