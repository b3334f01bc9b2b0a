// Team pictures drawn from the team table: the flag pattern, the emblem built around it, the
// shirt texture, and the stroke letters the emblems carry.

#include <array>
#include <string>

#include "game/art/Painters.h"

namespace art {

Rgba DarkOf(const Team& team) {
    const Rgba a = FromColor(team.primary), b = FromColor(team.secondary);
    return Luminance(a) <= Luminance(b) ? a : b;
}

Rgba LightOf(const Team& team) {
    const Rgba a = FromColor(team.primary), b = FromColor(team.secondary);
    return Luminance(a) <= Luminance(b) ? b : a;
}

namespace {

// Distance along `n` (unit length) from the line through `a`.
float Side(Vec2 p, Vec2 a, Vec2 n) {
    return Dot(p - a, n);
}

float PositiveMod(float x, float m) {
    const float r = std::fmod(x, m);
    return r < 0 ? r + m : r;
}

}  // namespace

float PatternSdf(FlagPattern pattern, Vec2 p, Vec2 size) {
    const float w = size.x, h = size.y, m = std::min(w, h);
    const Vec2 c{w / 2, h / 2};
    switch (pattern) {
        case FlagPattern::VerticalBands:
            return std::abs(p.x - c.x) - w / 6;
        case FlagPattern::HorizontalBands:
            return std::abs(p.y - c.y) - h / 6;
        case FlagPattern::Diagonal:
            // The lower-left half, below the line from the top-left to the bottom-right corner.
            return Side(p, {0, 0}, Normalised(Vec2{h, -w}));
        case FlagPattern::Cross: {
            // On a wide field the upright arm sits towards the hoist, as on a sailing flag.
            const float cx = w > h * 1.2f ? w * 0.36f : c.x;
            const float t = m * 0.1f;
            return std::min(std::abs(p.x - cx), std::abs(p.y - c.y)) - t;
        }
        case FlagPattern::Saltire: {
            const float t = m * 0.085f;
            const float d1 = std::abs(Side(p, {0, 0}, Normalised(Vec2{h, -w})));
            const float d2 = std::abs(Side(p, {0, h}, Normalised(Vec2{h, w})));
            return std::min(d1, d2) - t;
        }
        case FlagPattern::Quarters: {
            const float u = p.x - c.x, v = p.y - c.y;
            const float d = std::min(std::abs(u), std::abs(v));
            return u * v < 0 ? -d : d;
        }
        case FlagPattern::Chevron: {
            const std::array<Vec2, 3> tri = {Vec2{-m, -m * 0.6f}, Vec2{w * 0.46f, c.y},
                                             Vec2{-m, h + m * 0.6f}};
            return PolygonSdf(p, tri);
        }
        case FlagPattern::Circle:
            return CircleSdf(p, c, m * 0.3f);
        case FlagPattern::Stripes: {
            const float band = h / 7;
            const float local = PositiveMod(p.y - 0.5f * band, 2 * band) - band;
            return std::abs(local) - band / 2;
        }
        case FlagPattern::Border:
            return -RoundRectSdf(p, c, {w / 2 - m * 0.16f, h / 2 - m * 0.16f}, 0);
        case FlagPattern::Pinstripes: {
            const float count = std::max(3.0f, std::round(w / (m / 5)));
            const float period = w / count;
            const float local = PositiveMod(p.x, period) - period / 2;
            return std::abs(local) - period * 0.17f;
        }
        case FlagPattern::Checkers: {
            const float cw = w / std::max(2.0f, std::round(w / (m / 3)));
            const float ch = h / std::max(2.0f, std::round(h / (m / 3)));
            const float fx = PositiveMod(p.x, cw), fy = PositiveMod(p.y, ch);
            const float d = std::min(std::min(fx, cw - fx), std::min(fy, ch - fy));
            const int parity =
                static_cast<int>(std::floor(p.x / cw)) + static_cast<int>(std::floor(p.y / ch));
            return (parity & 1) != 0 ? -d : d;
        }
        case FlagPattern::Diamond: {
            const float inset = m * 0.07f;
            const std::array<Vec2, 4> quad = {Vec2{c.x, inset}, Vec2{w - inset * 1.5f, c.y},
                                              Vec2{c.x, h - inset}, Vec2{inset * 1.5f, c.y}};
            return PolygonSdf(p, quad);
        }
        case FlagPattern::Sash:
            return std::abs(Side(p, {0, h}, Normalised(Vec2{h, w}))) - m * 0.15f;
        case FlagPattern::Star: {
            const std::vector<Vec2> star = StarPoints(c, m * 0.38f, 0.42f, 5);
            return PolygonSdf(p, star);
        }
        case FlagPattern::Rays: {
            const Vec2 d = p - c;
            const float r = Length(d);
            const float sector = 2 * Pi / 16;
            const float a = std::atan2(d.y, d.x) + sector / 2;
            const float local = PositiveMod(a, 2 * sector) - sector;
            const float angular = std::abs(local) - sector / 2;
            return r * std::sin(std::clamp(angular, -Pi / 2, Pi / 2));
        }
    }
    return 1e9f;
}

namespace {

// Capital letters as strokes on a grid 8 wide and 12 tall, y down. Each point is two hex digits
// (x then y); a space joins points into a stroke, a ';' starts a new stroke.
constexpr std::array<const char*, 26> Glyphs = {
    "0c 40 8c;27 67",                       // A
    "0c 00 50 72 74 56 06;56 78 8a 6c 0c",  // B
    "82 60 20 02 0a 2c 6c 8a",              // C
    "00 0c 4c 7a 88 84 72 40 00",           // D
    "80 00 0c 8c;06 56",                    // E
    "80 00 0c;06 56",                       // F
    "82 60 20 02 0a 2c 6c 8a 87 47",        // G
    "00 0c;80 8c;06 86",                    // H
    "40 4c;20 60;2c 6c",                    // I
    "80 8a 6c 2c 0a",                       // J
    "00 0c;80 07;36 8c",                    // K
    "00 0c 8c",                             // L
    "0c 00 47 80 8c",                       // M
    "0c 00 8c 80",                          // N
    "20 60 82 8a 6c 2c 0a 02 20",           // O
    "0c 00 60 82 84 66 06",                 // P
    "20 60 82 8a 6c 2c 0a 02 20;59 8c",     // Q
    "0c 00 60 82 84 66 06;46 8c",           // R
    "82 60 20 02 04 26 66 88 8a 6c 2c 0a",  // S
    "00 80;40 4c",                          // T
    "00 0a 2c 6c 8a 80",                    // U
    "00 4c 80",                             // V
    "00 2c 46 6c 80",                       // W
    "00 8c;80 0c",                          // X
    "00 46 80;46 4c",                       // Y
    "00 80 0c 8c",                          // Z
};

struct Segment {
    Vec2 a, b;
};

int HexDigit(char c) {
    return c >= 'a' ? c - 'a' + 10 : c - '0';
}

std::vector<Segment> ParseGlyph(const char* glyph) {
    std::vector<Segment> segments;
    bool havePrevious = false;
    Vec2 previous;
    for (const char* s = glyph; *s != 0;) {
        if (*s == ';') {
            havePrevious = false;
            ++s;
        } else if (*s == ' ') {
            ++s;
        } else {
            const Vec2 point{static_cast<float>(HexDigit(s[0])),
                             static_cast<float>(HexDigit(s[1]))};
            if (havePrevious) segments.push_back({previous, point});
            previous = point;
            havePrevious = true;
            s += 2;
        }
    }
    return segments;
}

const std::vector<Segment>& GlyphSegments(char letter) {
    static const std::array<std::vector<Segment>, 26> parsed = [] {
        std::array<std::vector<Segment>, 26> all;
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = ParseGlyph(Glyphs[i]);
        return all;
    }();
    static const std::vector<Segment> none;
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return none;
    return parsed[static_cast<std::size_t>(letter - 'A')];
}

}  // namespace

float LettersSdf(std::string_view text, Vec2 p, Vec2 c, float height, float weight) {
    const float unit = height / 12;
    const float gap = 3.5f * unit + weight;
    const float n = static_cast<float>(text.size());
    const float total = n * 8 * unit + (n - 1) * gap;
    const Vec2 origin{c.x - total / 2, c.y - height / 2};
    // Far from the text the box is close enough, and far cheaper than every stroke.
    const float boxDistance = RoundRectSdf(p, c, {total / 2 + weight, height / 2 + weight}, 0);
    if (boxDistance > weight) return boxDistance;
    float best = 1e9f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Vec2 letterOrigin{origin.x + static_cast<float>(i) * (8 * unit + gap), origin.y};
        for (const Segment& s : GlyphSegments(text[i])) {
            best = std::min(best, CapsuleSdf(p, letterOrigin + s.a * unit,
                                             letterOrigin + s.b * unit, weight / 2));
        }
    }
    return best;
}

void PaintFlag(const Team& team, Canvas& canvas) {
    canvas.UsePixels();
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const float m = std::min(w, h);
    const Vec2 c{w / 2, h / 2};
    const float corner = m * 0.05f;
    auto outline = [&](Vec2 p) { return RoundRectSdf(p, c, {w / 2, h / 2}, corner); };
    const Rgba primary = FromColor(team.primary), secondary = FromColor(team.secondary);
    const Box all = canvas.Bounds();
    canvas.Fill(all, outline, primary);
    canvas.Fill(
        all,
        [&](Vec2 p) {
            return std::max(outline(p), PatternSdf(team.pattern, p, {w, h}));
        },
        secondary);
    // A gentle ripple of light across the cloth, so the flag does not look like a paint chip.
    canvas.Fill(all, outline, [&](Vec2 p) {
        const float wave = std::sin((p.x / w) * 2 * Pi * 1.3f + 0.6f);
        return wave > 0 ? Gray(1, 0.10f * wave) : Gray(0, -0.10f * wave);
    });
    // A thin dark edge keeps a white flag visible on a white panel.
    const float edge = std::max(1.0f, m * 0.025f);
    canvas.Fill(
        all, [&](Vec2 p) { return std::abs(outline(p) + edge / 2) - edge / 2; }, Gray(0, 0.28f));
}

namespace {

// The shield outline of the odd-numbered teams, in a 100 by 100 design box.
const std::vector<Vec2>& ShieldPoints() {
    static const std::vector<Vec2> points = [] {
        std::vector<Vec2> pts = {{14, 10}, {86, 10}, {86, 50}};
        // Each side curves in to the point at the bottom.
        auto curve = [&](Vec2 a, Vec2 control, Vec2 b) {
            for (int i = 1; i <= 12; ++i) {
                const float t = static_cast<float>(i) / 12;
                const float u = 1 - t;
                pts.push_back(a * (u * u) + control * (2 * u * t) + b * (t * t));
            }
        };
        curve({86, 50}, {84, 80}, {50, 94});
        curve({50, 94}, {16, 80}, {14, 50});
        return pts;
    }();
    return points;
}

}  // namespace

void PaintEmblem(const Team& team, Canvas& canvas) {
    canvas.Fit(100, 100);
    const Box all = canvas.Bounds();
    const bool shield = team.number % 2 == 1;
    const Rgba dark = DarkOf(team), light = LightOf(team);
    const Rgba primary = FromColor(team.primary), secondary = FromColor(team.secondary);
    const Rgba rim = Darker(dark, 0.35f);
    const Vec2 centre{50, shield ? 46.0f : 49.0f};

    auto outline = [&](Vec2 p) {
        if (shield) return PolygonSdf(p, ShieldPoints()) - 3;
        return CircleSdf(p, {50, 49}, 45);
    };
    const float ringWidth = shield ? 5.0f : 11.0f;
    auto field = [&](Vec2 p) { return outline(p) + ringWidth; };

    canvas.Fill(
        all,
        [&](Vec2 p) {
            return outline(p - Vec2{0, 3});
        },
        Gray(0, 0.35f), 6);
    canvas.Fill(all, outline, rim);
    canvas.Fill(
        all, [&](Vec2 p) { return outline(p) + 2.5f; }, dark);
    if (!shield) {
        // The round badge's ring carries two small stars, as club badges often do.
        for (float x : {10.5f, 89.5f}) {
            const std::vector<Vec2> star = StarPoints({x, 49}, 4.6f, 0.45f, 5);
            canvas.Fill(
                all, [&](Vec2 p) { return PolygonSdf(p, star); }, light);
        }
    }
    canvas.Fill(
        all, [&](Vec2 p) { return field(p) - 2; }, light);
    canvas.Fill(all, field, primary);
    const Vec2 fieldOrigin{ringWidth + 5, ringWidth + 4};
    const Vec2 fieldSize{100 - 2 * fieldOrigin.x, 92 - 2 * ringWidth};
    canvas.Fill(
        all,
        [&](Vec2 p) {
            return std::max(field(p), PatternSdf(team.pattern, p - fieldOrigin, fieldSize));
        },
        secondary);

    // The initials sit on a roundel in the dark colour with a light ring, readable over any
    // pattern.
    const std::string initials = TeamInitials(team);
    const float roundel = shield ? 20.0f : 19.0f;
    canvas.Fill(
        all,
        [&](Vec2 p) {
            return CircleSdf(p, centre + Vec2{0, 1.5f}, roundel + 3);
        },
        Gray(0, 0.3f), 3);
    canvas.Fill(
        all, [&](Vec2 p) { return CircleSdf(p, centre, roundel + 2.5f); }, light);
    canvas.Fill(
        all, [&](Vec2 p) { return CircleSdf(p, centre, roundel); }, dark);
    const float letterHeight = initials.size() > 1 ? 15.0f : 19.0f;
    canvas.Fill(
        all, [&](Vec2 p) { return LettersSdf(initials, p, centre, letterHeight, 4.2f); }, light);

    // A soft sheen on the upper half, the one concession to depth in the flat style.
    canvas.Fill(
        all, [&](Vec2 p) { return std::max(outline(p) + 1, p.y - centre.y + 6); }, Gray(1, 0.12f));
}

void PaintKit(const Team& team, Canvas& canvas) {
    canvas.UsePixels();
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const Box all = canvas.Bounds();
    const Rgba primary = FromColor(team.primary), secondary = FromColor(team.secondary);
    const Rgba dark = DarkOf(team), light = LightOf(team);
    canvas.Fill(
        all, [](Vec2) { return -1e9f; }, primary);
    canvas.Fill(
        all,
        [&](Vec2 p) {
            return PatternSdf(team.pattern, p, {w, h});
        },
        secondary);
    // A faint twill of diagonal lines reads as fabric without fighting the pattern.
    const float period = std::max(3.0f, w / 40);
    canvas.Fill(
        all, [](Vec2) { return -1e9f; },
        [&](Vec2 p) {
            const float t = std::sin((p.x + p.y) / period * 2 * Pi);
            return t > 0 ? Gray(1, 0.05f * t) : Gray(0, -0.05f * t);
        });
    // Collar and hem trims in the colour that stands out against the shirt's own.
    const Rgba trim = Luminance(primary) > 0.5f ? dark : light;
    const float collar = h * 0.07f, hem = h * 0.045f;
    canvas.Fill(
        all, [&](Vec2 p) { return p.y - collar; }, trim);
    canvas.Fill(
        all, [&](Vec2 p) { return std::abs(p.y - collar * 1.2f) - collar * 0.12f; },
        Darker(trim, 0.3f), 0, 0.6f);
    canvas.Fill(
        all, [&](Vec2 p) { return h - hem - p.y; }, trim);
}

}  // namespace art
