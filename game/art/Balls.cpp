// The eight footballs of the shop. Each is shaded as a real sphere: every pixel finds its point
// on the ball, turns it into the ball's own frame and looks up the panel it falls on, so the
// panels curve and foreshorten as on a ball in the hand.

#include <array>

#include "game/art/Painters.h"

namespace art {

namespace {

struct V3 {
    float x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 operator*(V3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
float Dot3(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float Length3(V3 a) {
    return std::sqrt(Dot3(a, a));
}
V3 Normalize(V3 a) {
    const float len = Length3(a);
    return len > 0 ? a * (1 / len) : V3{0, 0, 1};
}
V3 Cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

struct Matrix {
    V3 rows[3];
    V3 Apply(V3 v) const { return {Dot3(rows[0], v), Dot3(rows[1], v), Dot3(rows[2], v)}; }
};

Matrix Turn(float yaw, float pitch, float roll) {
    const float cy = std::cos(yaw), sy = std::sin(yaw);
    const float cp = std::cos(pitch), sp = std::sin(pitch);
    const float cr = std::cos(roll), sr = std::sin(roll);
    // Roll about z, then pitch about x, then yaw about y.
    const V3 r0{cy * cr + sy * sp * sr, -cy * sr + sy * sp * cr, sy * cp};
    const V3 r1{cp * sr, cp * cr, -sp};
    const V3 r2{-sy * cr + cy * sp * sr, sy * sr + cy * sp * cr, cy * cp};
    return {{r0, r1, r2}};
}

// A truncated icosahedron, the classic ball: twelve pentagons centred on an icosahedron's
// corners and twenty hexagons on its faces. A point of the sphere lies on the face whose plane
// its ray meets first, so each face scores dot(n, centre) / (distance of its plane).
struct Panels {
    std::array<V3, 32> centres;  // the 12 pentagons first
    std::array<float, 32> inverseDistance;
    std::array<V3, 32> scaled;  // centre * inverseDistance, the score's direction
};

const Panels& BallPanels() {
    static const Panels panels = [] {
        Panels result;
        const float phi = (1 + std::sqrt(5.0f)) / 2;
        std::array<V3, 12> corners;
        std::size_t n = 0;
        for (float a : {-1.0f, 1.0f}) {
            for (float b : {-phi, phi}) {
                corners[n++] = {0, a, b};
                corners[n++] = {a, b, 0};
                corners[n++] = {b, 0, a};
            }
        }
        for (std::size_t i = 0; i < 12; ++i) result.centres[i] = Normalize(corners[i]);
        std::size_t f = 12;
        auto edge = [&](std::size_t i, std::size_t j) {
            return std::abs(Length3(corners[i] - corners[j]) - 2) < 0.01f;
        };
        for (std::size_t i = 0; i < 12; ++i) {
            for (std::size_t j = i + 1; j < 12; ++j) {
                for (std::size_t k = j + 1; k < 12; ++k) {
                    if (edge(i, j) && edge(j, k) && edge(i, k) && f < 32) {
                        result.centres[f++] = Normalize(corners[i] + corners[j] + corners[k]);
                    }
                }
            }
        }
        // Plane distances of a truncated icosahedron with unit edges.
        for (std::size_t i = 0; i < 32; ++i) {
            result.inverseDistance[i] = i < 12 ? 1 / 2.3276f : 1 / 2.2675f;
            result.scaled[i] = result.centres[i] * result.inverseDistance[i];
        }
        return result;
    }();
    return panels;
}

struct PanelHit {
    int best = 0;
    int second = 0;
    // Distance along the ball's surface to the nearest seam, in ball radii.
    float seam = 1;
};

PanelHit FindPanel(V3 n) {
    const Panels& panels = BallPanels();
    float best = -1e9f, second = -1e9f;
    int bi = 0, si = 0;
    for (int i = 0; i < 32; ++i) {
        const float s = Dot3(n, panels.scaled[static_cast<std::size_t>(i)]);
        if (s > best) {
            second = best;
            si = bi;
            best = s;
            bi = i;
        } else if (s > second) {
            second = s;
            si = i;
        }
    }
    const V3 g =
        panels.scaled[static_cast<std::size_t>(bi)] - panels.scaled[static_cast<std::size_t>(si)];
    return {bi, si, (best - second) / std::max(Length3(g), 1e-4f)};
}

float Ramp(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

struct Surface {
    Rgba colour;
    float glow = 0;   // how much of the colour ignores the lighting
    float shine = 1;  // strength of the highlight
};

// The look of ball `index` at point `n` of its own frame; `pixel` is one pixel in ball radii.
Surface BallSurface(int index, V3 n, float pixel) {
    const Panels& panels = BallPanels();
    switch (index) {
        case 0: {
            const PanelHit hit = FindPanel(n);
            const Rgba black = Gray(0.1f), white = Gray(0.97f);
            const Rgba face = hit.best < 12 ? black : white;
            const float seam = Ramp(0.012f + pixel, 0.012f, hit.seam);
            return {Mix(face, Gray(0.55f), seam * (hit.best < 12 ? 0.3f : 1.0f))};
        }
        case 1: {
            const PanelHit hit = FindPanel(n);
            const Rgba gold{1.0f, 0.8f, 0.25f}, deep{0.82f, 0.52f, 0.08f};
            const Rgba face = hit.best < 12 ? deep : gold;
            const float seam = Ramp(0.014f + pixel, 0.014f, hit.seam);
            return {Mix(face, Rgba{0.5f, 0.3f, 0.04f}, seam), 0, 1.6f};
        }
        case 2: {
            const float t = n.y;
            const float tangent = std::max(0.15f, std::sqrt(std::max(0.0f, 1 - t * t)));
            auto band = [&](float centre, float half) {
                return Ramp(half + pixel / tangent, half, std::abs(t - centre));
            };
            Rgba c = Gray(0.97f);
            c = Mix(c, Rgba{0.86f, 0.12f, 0.16f}, band(0, 0.2f));
            c = Mix(c, Rgba{0.1f, 0.22f, 0.62f}, std::max(band(0.52f, 0.09f), band(-0.52f, 0.09f)));
            c = Mix(c, Rgba{0.1f, 0.22f, 0.62f}, std::max(band(0.85f, 0.05f), band(-0.85f, 0.05f)));
            return {c};
        }
        case 3: {
            const PanelHit hit = FindPanel(n);
            const Rgba face = hit.best < 12 ? Rgba{0.2f, 1.0f, 0.35f} : Rgba{0.1f, 0.1f, 0.16f};
            const float seam = Ramp(0.035f + pixel, 0.02f, hit.seam);
            const Rgba c = Mix(face, Rgba{1.0f, 0.2f, 0.75f}, seam);
            return {c, hit.best < 12 || seam > 0.5f ? 0.8f : 0.0f, 0.8f};
        }
        case 4: {
            const PanelHit hit = FindPanel(n);
            const Rgba face = hit.best < 12 ? Rgba{0.12f, 0.2f, 0.45f} : Rgba{0.06f, 0.1f, 0.26f};
            const float seam = Ramp(0.03f + pixel, 0.008f, hit.seam);
            return {Mix(face, Rgba{0.45f, 0.95f, 1.0f}, seam), seam, 0.6f};
        }
        case 5: {
            const float lon = std::atan2(n.z, n.x);
            const float wobble = 0.22f * std::sin(5 * lon) + 0.14f * std::sin(9 * lon + 1.3f) +
                                 0.25f * ValueNoise3(n.x * 2.5f, n.y * 2.5f, n.z * 2.5f, 7);
            const float f = n.y + wobble;
            const float w = pixel * 3;
            Rgba c{0.98f, 0.86f, 0.25f};
            c = Mix(c, Rgba{1.0f, 0.52f, 0.08f}, Ramp(-0.25f - w, -0.25f + w, f));
            c = Mix(c, Rgba{0.8f, 0.1f, 0.05f}, Ramp(0.3f - w, 0.3f + w, f));
            return {c, 0.25f};
        }
        case 6: {
            const PanelHit hit = FindPanel(n);
            Rgba c = Gray(0.97f);
            // Each pentagon carries a star, laid out in its tangent plane. Stars stay within
            // 0.3 radians of their pentagon's centre, so only a pixel that near one measures it.
            int nearest = -1;
            for (int i = 0; i < 12; ++i) {
                if (Dot3(n, panels.centres[i]) > 0.95f) nearest = i;
            }
            if (nearest >= 0) {
                const V3 axis = panels.centres[nearest];
                const V3 u =
                    Normalize(Cross(axis, std::abs(axis.y) < 0.9f ? V3{0, 1, 0} : V3{1, 0, 0}));
                const V3 v = Cross(axis, u);
                const Vec2 local{Dot3(n, u), Dot3(n, v)};
                static const std::vector<Vec2> star = StarPoints({0, 0}, 0.28f, 0.45f, 5);
                const float d = PolygonSdf(local, star);
                const Rgba ink =
                    nearest % 2 == 0 ? Rgba{0.14f, 0.3f, 0.8f} : Rgba{0.86f, 0.14f, 0.2f};
                c = Mix(c, ink, Ramp(pixel, -pixel, d));
            }
            const float seam = Ramp(0.01f + pixel, 0.01f, hit.seam);
            return {Mix(c, Gray(0.7f), seam * 0.8f)};
        }
        case 7: {
            // Continents are a handful of round caps with ragged coasts; the poles are ice.
            static constexpr std::array<V3, 9> rawLands = {
                V3{0.6f, -0.3f, 0.74f},  V3{-0.5f, 0.2f, 0.84f},  V3{0.1f, 0.55f, 0.83f},
                V3{-0.7f, -0.5f, -0.5f}, V3{0.8f, 0.3f, -0.52f},  V3{-0.2f, -0.1f, -0.97f},
                V3{0.95f, -0.3f, 0.1f},  V3{-0.95f, 0.25f, 0.1f}, V3{0.2f, -0.6f, 0.77f}};
            static constexpr std::array<float, 9> sizes = {0.82f, 0.86f, 0.9f,  0.8f, 0.84f,
                                                           0.88f, 0.9f,  0.87f, 0.93f};
            static const std::array<V3, 9> lands = [] {
                std::array<V3, 9> unit;
                for (std::size_t i = 0; i < unit.size(); ++i) unit[i] = Normalize(rawLands[i]);
                return unit;
            }();
            float land = -1;
            for (std::size_t i = 0; i < lands.size(); ++i) {
                land = std::max(land, Dot3(n, lands[i]) - sizes[i]);
            }
            land += 0.09f * ValueNoise3(n.x * 6, n.y * 6, n.z * 6, 31);
            const float w = pixel * 1.2f;
            Rgba c = Mix(Rgba{0.12f, 0.42f, 0.85f}, Rgba{0.22f, 0.66f, 0.3f}, Ramp(-w, w, land));
            c = Mix(c, Rgba{0.66f, 0.58f, 0.32f}, Ramp(0.07f - w, 0.07f + w, land) * 0.6f);
            c = Mix(c, Gray(0.97f), Ramp(0.86f - w, 0.86f + w, std::abs(n.y) + 0.04f * land));
            return {c};
        }
        default:
            return {Gray(0.5f)};
    }
}

}  // namespace

void PaintBall(int index, Canvas& canvas) {
    canvas.Fit(100, 100);
    const Box all = canvas.Bounds();
    const Vec2 c{50, 50};
    const float radius = 46;
    const float pixel = 1 / (canvas.Scale() * radius);
    static const std::array<Matrix, BallCount> turns = {
        Turn(0.3f, 0.5f, 0.1f), Turn(1.1f, 0.2f, 0.7f), Turn(0.4f, 0.35f, 0.5f),
        Turn(0.9f, 0.7f, 0.2f), Turn(0.2f, 1.0f, 0.4f), Turn(0.0f, 0.25f, 0.0f),
        Turn(0.5f, 0.6f, 0.9f), Turn(2.2f, 0.4f, 0.35f)};
    const Matrix& turn = turns[static_cast<std::size_t>(index) % turns.size()];
    const V3 light = Normalize({-0.45f, -0.7f, 0.65f});

    if (index == 4) {
        // The night ball glows: a halo of its seam colour around it.
        canvas.Fill(
            all, [&](Vec2 p) { return CircleSdf(p, c, radius - 2); }, Rgba{0.4f, 0.9f, 1.0f, 0.6f},
            10);
    } else {
        canvas.Fill(
            all,
            [&](Vec2 p) {
                return CircleSdf(p, c + Vec2{0, 1.5f}, radius - 1);
            },
            Gray(0, 0.3f), 3);
    }
    canvas.Fill(
        all, [&](Vec2 p) { return CircleSdf(p, c, radius); },
        [&](Vec2 p) {
            const float x = (p.x - c.x) / radius, y = (p.y - c.y) / radius;
            const float r2 = std::min(x * x + y * y, 0.999f);
            const float scale = x * x + y * y > 0.999f ? std::sqrt(0.999f / (x * x + y * y)) : 1;
            const V3 view{x * scale, y * scale, std::sqrt(1 - r2)};
            // Foreshortening stretches a pixel towards the rim.
            const float stretch = pixel / std::max(view.z, 0.25f);
            const Surface s = BallSurface(index, turn.Apply(view), stretch);
            const float diffuse = std::max(0.0f, Dot3(view, light));
            const float lit = 0.5f + 0.55f * diffuse;
            const float shade = lit + (1 - lit) * s.glow;
            Rgba out{s.colour.r * shade, s.colour.g * shade, s.colour.b * shade, 1};
            // A soft highlight off the upper left, from a broad studio light.
            const V3 reflected = view * (2 * Dot3(view, light)) - light;
            const float s1 = std::max(0.0f, reflected.z), s2 = s1 * s1, s4 = s2 * s2, s8 = s4 * s4;
            const float highlight = s8 * s8 * s2 * 0.45f * s.shine;
            out = Lighter(out, std::min(1.0f, highlight));
            return out;
        });
    canvas.Fill(
        all, [&](Vec2 p) { return std::abs(CircleSdf(p, c, radius - 0.6f)) - 0.6f; },
        Gray(0, 0.35f));
}

}  // namespace art
