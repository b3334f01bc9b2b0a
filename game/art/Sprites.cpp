// DrawSprite's dispatch by sheet, and the interface pieces. The pieces are white and grey: the
// renderer multiplies them by an image's colour, so one button serves every colour of button.

#include <array>
#include <charconv>

#include "game/art/Painters.h"
#include "game/data/Kits.h"

namespace art {

namespace {

// Holds the exact names KnowsUiSprite accepts, so each needs its own branch in PaintUiSprite; a
// name listed here without one would pass the check and come back unpainted. The size must match
// the list: a count set too high leaves empty entries at the end, and an empty name would then be
// accepted.
constexpr std::array<std::string_view, 21> UiSprites = {
    "bar",    "button", "toggle-on", "toggle-off", "field",  "panel",   "coin",
    "trophy", "lock",   "hand",      "star",       "back",   "forward", "pause",
    "play",   "close",  "ring",      "disc",       "stands", "boards",  "netbulge"};

// A figure's name is a kit's name (a team's name, for its first kit), optionally followed by '#'
// and a frame of the run cycle or the name of a pose.
struct FigureName {
    // Null means the name was not understood; KnowsSprite tests just this field.
    const Team* team = nullptr;
    Kits::Choice kit = Kits::Choice::First;
    // Stays at -1 when the name has no '#' part.
    int frame = -1;
};

// The team as it is dressed in one of its kits: the painters take its two colours from it.
Team Dressed(const Team& team, Kits::Choice kit) {
    // Works on a copy, so the team passed in keeps its own colours.
    Team dressed = team;
    const Kit colours = Kits::Colours(team, kit);
    dressed.primary = colours.shirt;
    dressed.secondary = colours.shorts;
    return dressed;
}

// Fills the team only once the part after '#' has been accepted. A good kit name with a bad suffix
// therefore still returns a null team, and the whole name counts as unknown.
FigureName ParseFigure(std::string_view name) {
    FigureName result;
    const auto wearing = [&result](std::string_view kit) {
        const Kits::Named named = Kits::Parse(kit);
        result.team = named.team;
        result.kit = named.choice;
    };
    const std::size_t hash = name.find('#');
    if (hash == std::string_view::npos) {
        wearing(name);
        return result;
    }
    const std::string_view digits = name.substr(hash + 1);
    // Poses are tried before numbers, and their codes skip the RunFrames range check below, which
    // applies to typed digits alone.
    for (const auto& [pose, code] : {std::pair{"kick", KickFrame}, std::pair{"dive", DiveFrame},
                                     std::pair{"diveleft", DiveLeftFrame}})
        if (digits == pose) {
            wearing(name.substr(0, hash));
            result.frame = code;
            return result;
        }
    int frame = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), frame);
    // The whole suffix must be a number from 0 to RunFrames - 1. An empty suffix or one too large
    // for an int sets error, "3x" stops before the end, and "-1" parses but fails the sign test.
    if (error != std::errc{} || end != digits.data() + digits.size() || frame < 0 ||
        frame >= RunFrames) {
        return result;
    }
    wearing(name.substr(0, hash));
    result.frame = frame;
    return result;
}

// Accepts exactly "Ball" and one more character, so "Ball3" gives 3 when BallCount is above 3,
// while "Ball" and "Ball10" fail on length. The result is -1 for anything else, which KnowsSprite
// reads as unknown.
int BallIndex(std::string_view name) {
    if (name.size() != 5 || name.substr(0, 4) != "Ball") return -1;
    const int index = name[4] - '0';
    return index >= 0 && index < BallCount ? index : -1;
}

// Far larger than any canvas, so the shape function alone decides what is painted.
const Box Anywhere{-1e6f, -1e6f, 1e6f, 1e6f};

// The opposite case to Anywhere: distances are negative inside a shape, so this one counts each
// point as deep inside and leaves the box to limit the fill.
auto Everywhere() {
    return [](Vec2) { return -1e9f; };
}

// A soft shadow under a shape, the one shadow every piece shares so they all seem lit alike.
template <class Sdf>
void DropShadow(Canvas& canvas, Sdf&& sdf, float drop, float blur, float opacity = 0.35f) {
    canvas.Fill(
        Anywhere,
        [&](Vec2 p) {
            // Sampling the shape at a point `drop` higher moves its shadow down by `drop`, as y
            // grows downwards. Call this before filling the piece, or the shadow lands on top of
            // it. The drop is in whatever units the canvas was set to by UsePixels or Fit.
            return sdf(p - Vec2{0, drop});
        },
        Gray(0, opacity), blur);
}

// Works in pixels and sizes its details from the shorter side, so a wide button keeps even corners
// and edges. At 200 by 60, m is 60, pad 3, lip 4.8 and radius 18.
void PaintButton(Canvas& canvas) {
    canvas.UsePixels();
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const float m = std::min(w, h);
    const float pad = std::max(1.0f, m * 0.05f);
    const float lip = std::max(1.5f, m * 0.08f);
    // The second limit takes over once m passes 200, where both give 60; at m = 300 the radius is
    // 70 rather than 90, so big buttons do not turn too round.
    const float radius = std::min(m * 0.3f, 40.0f + m * 0.1f);
    const Vec2 half{w / 2 - pad, (h - 2 * pad) / 2};
    const Vec2 centre{w / 2, h / 2};
    auto body = [&](Vec2 p) { return RoundRectSdf(p, centre, half, radius); };
    // Losing half the lip in half-height and moving up by the other half keeps the face's top
    // level with the body's. At 200 by 60 the face runs from y 3 to 52.2 and the body to 57, so
    // 4.8 pixels of darker body show below as the lip.
    const Vec2 faceHalf{half.x, half.y - lip / 2};
    const Vec2 faceCentre{centre.x, centre.y - lip / 2};
    auto face = [&](Vec2 p) { return RoundRectSdf(p, faceCentre, faceHalf, radius); };
    DropShadow(canvas, body, pad * 0.6f, pad * 1.4f, 0.3f);
    canvas.Fill(Anywhere, body, Gray(0.62f));
    const float top = faceCentre.y - faceHalf.y, span = 2 * faceHalf.y;
    // Runs from white at the top of the face to 0.9 at its bottom.
    canvas.Fill(Anywhere, face, [&](Vec2 p) { return Gray(1.0f - 0.1f * (p.y - top) / span); });
    // A bright line along the top edge of the face catches the light.
    const float line = std::max(1.0f, m * 0.035f);
    canvas.Fill(
        Anywhere,
        [&](Vec2 p) {
            // The first term is a band lying between one and two line widths inside the face's
            // edge. Taking the max with the second cuts it off below the top 30% of the face, so
            // the sides fade out of the highlight and the bottom has none.
            return std::max(std::abs(face(p) + line * 1.5f) - line / 2,
                            p.y - (top + faceHalf.y * 0.6f));
        },
        Gray(1, 0.9f));
}

void PaintToggle(Canvas& canvas, bool on) {
    canvas.Fit(100, 60);
    const Vec2 centre{50, 30};
    // The radius equals the half-height of 24, which makes the ends full half circles.
    auto track = [&](Vec2 p) { return RoundRectSdf(p, centre, {46, 24}, 24); };
    DropShadow(canvas, track, 1.5f, 3, 0.25f);
    canvas.Fill(Anywhere, track, Gray(on ? 0.88f : 0.42f));
    // The track is sunk into the surface: a shade along its upper inside edge.
    canvas.Fill(
        Anywhere,
        [&](Vec2 p) {
            // Max intersects shapes and a minus sign turns one inside out: this keeps what is in
            // the track but not in the same track moved 3 down, a thin crescent under the top
            // edge.
            return std::max(track(p), -track(p - Vec2{0, 3}));
        },
        Gray(0, 0.22f), 2);
    // The two places mirror each other about the centre at x = 50. The marks below use the end the
    // knob leaves free: the bar at 28 when on, the ring at 72 when off.
    const Vec2 knob{on ? 72.0f : 28.0f, 30};
    canvas.Fill(
        Anywhere,
        [&](Vec2 p) {
            return CircleSdf(p, knob + Vec2{0, 2.5f}, 19);
        },
        Gray(0, 0.35f), 4);
    // Slightly larger than the white knob painted next, so a rim 1.5 wide stays visible round it.
    canvas.Fill(
        Anywhere, [&](Vec2 p) { return CircleSdf(p, knob, 19.5f); }, Gray(on ? 0.7f : 0.55f));
    canvas.Fill(
        Anywhere, [&](Vec2 p) { return CircleSdf(p, knob, 18); },
        [&](Vec2 p) { return Gray(1.0f - 0.08f * std::max(0.0f, (p.y - knob.y) / 18)); });
    // On shows a bar, off a ring, so the state reads without colour.
    if (on) {
        canvas.Fill(
            Anywhere,
            [&](Vec2 p) {
                return CapsuleSdf(p, {28, 21}, {28, 39}, 3);
            },
            Gray(1));
    } else {
        canvas.Fill(
            Anywhere,
            [&](Vec2 p) {
                // The absolute value turns a circle into a ring: radius 8 with half-width 2.5
                // covers 5.5 to 10.5 from the centre.
                return std::abs(CircleSdf(p, {72, 30}, 8)) - 2.5f;
            },
            Gray(0.8f));
    }
}

// Sized in pixels like the button. At 300 by 50, m is 50, giving pad 1.5, radius 11 and border 2.
void PaintField(Canvas& canvas) {
    canvas.UsePixels();
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const float m = std::min(w, h);
    const float pad = std::max(0.5f, m * 0.03f);
    const float radius = std::min(m * 0.22f, 28.0f);
    const Vec2 centre{w / 2, h / 2};
    const Vec2 half{w / 2 - pad, h / 2 - pad};
    auto box = [&](Vec2 p) { return RoundRectSdf(p, centre, half, radius); };
    const float border = std::max(1.0f, m * 0.04f);
    canvas.Fill(Anywhere, box, Gray(0.55f));
    canvas.Fill(
        Anywhere, [&](Vec2 p) { return box(p) + border; }, Gray(1));
    // An inner shadow under the top edge makes the box look sunk, unlike a button.
    canvas.Fill(
        Anywhere,
        [&](Vec2 p) {
            // Keeps the part of the white area that its own copy, moved down by a tenth of m, does
            // not cover: a strip 5 pixels deep when m is 50, softened by a blur of 4.
            return std::max(box(p) + border, -(box(p - Vec2{0, m * 0.1f}) + border));
        },
        Gray(0, 0.16f), m * 0.08f);
}

void PaintPanel(Canvas& canvas) {
    canvas.UsePixels();
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const float m = std::min(w, h);
    // The card's place comes from PanelFace, not from a margin chosen here. Its left margin then
    // sets the shadow's drop and blur, so the shadow grows with the room left round the card.
    const engine::Rect face = PanelFace(w, h);
    const float pad = face.x;
    const float radius = std::min(m * 0.12f, 36.0f);
    const Vec2 centre{face.x + face.w / 2, face.y + face.h / 2};
    const Vec2 half{face.w / 2, face.h / 2};
    auto card = [&](Vec2 p) { return RoundRectSdf(p, centre, half, radius); };
    DropShadow(canvas, card, pad * 0.5f, pad * 1.5f, 0.3f);
    canvas.Fill(Anywhere, card, Gray(0.8f));
    canvas.Fill(
        Anywhere, [&](Vec2 p) { return card(p) + std::max(1.0f, m * 0.012f); },
        [&](Vec2 p) { return Gray(1.0f - 0.06f * (p.y - centre.y + half.y) / (2 * half.y)); });
}

void PaintCoin(Canvas& canvas) {
    canvas.Fit(100, 100);
    const Vec2 c{50, 48};
    auto disc = [&](Vec2 p) { return CircleSdf(p, c, 44); };
    // The coin brings its own colours, so an image colour other than white shifts the gold.
    const Rgba deep{0.62f, 0.38f, 0.05f}, gold{0.99f, 0.78f, 0.18f}, face{0.95f, 0.66f, 0.10f};
    DropShadow(canvas, disc, 3, 5);
    // The coin's edge shows under its face, giving it thickness.
    canvas.Fill(
        Anywhere,
        [&](Vec2 p) {
            // Same radius as the disc but 3 lower, so after the gold disc is painted over it just
            // a crescent along the bottom remains.
            return CircleSdf(p, c + Vec2{0, 3}, 44);
        },
        deep);
    canvas.Fill(Anywhere, disc, gold);
    canvas.Fill(
        Anywhere, [&](Vec2 p) { return CircleSdf(p, c, 35); }, Darker(face, 0.12f));
    // Two units smaller than the darker disc before it, which leaves a thin groove between rim and
    // face.
    canvas.Fill(
        Anywhere, [&](Vec2 p) { return CircleSdf(p, c, 33); }, face);
    const std::vector<Vec2> star = StarPoints(c, 22, 0.45f, 5);
    // The star is painted twice: dark here, then gold 1.5 higher, so a dark edge shows below it
    // and it looks raised. Subtracting 1.5 swells the star and rounds its points.
    canvas.Fill(
        Anywhere, [&](Vec2 p) { return PolygonSdf(p, star) - 1.5f; }, Darker(face, 0.22f));
    canvas.Fill(
        Anywhere,
        [&](Vec2 p) {
            return PolygonSdf(p - Vec2{0, -1.5f}, star) - 1.5f;
        },
        gold);
    // A white glint on the upper left of the rim.
    canvas.Fill(
        Anywhere,
        [&](Vec2 p) {
            const float ring = std::abs(CircleSdf(p, c, 39.5f)) - 2.2f;
            // Keeps the part of the ring far enough towards the upper left. A point at (-28, -28)
            // from the centre gives -39.2 + 18, which is inside; one at (28, -28) gives 18, which
            // is outside.
            return std::max(ring, Dot(p - c, Vec2{0.7f, 0.7f}) + 18);
        },
        Gray(1, 0.75f));
}

void PaintTrophy(Canvas& canvas) {
    canvas.Fit(100, 100);
    const Rgba gold{0.99f, 0.78f, 0.18f}, shade{0.88f, 0.6f, 0.1f}, deep{0.6f, 0.37f, 0.05f};
    const Rgba plinth{0.22f, 0.18f, 0.2f};
    auto bowl = [](Vec2 p) {
        // The ellipse's centre sits on the cup's mouth at y = 14, and the cuts keep y from 14 to
        // 52: the lower half, with its tip, which would reach 54, trimmed flat where the stem
        // joins.
        return std::max(EllipseSdf(p, {50, 14}, 27, 40), std::max(14 - p.y, p.y - 52));
    };
    auto handles = [](Vec2 p) {
        const float left = std::abs(CircleSdf(p, {25, 30}, 11)) - 3.5f;
        const float right = std::abs(CircleSdf(p, {75, 30}, 11)) - 3.5f;
        // Each ring keeps just its outer side, left of x = 27 or right of x = 73, so that it reads
        // as a handle on the bowl.
        return std::min(std::max(left, p.x - 27), std::max(right, 73 - p.x));
    };
    auto stem = [](Vec2 p) {
        // The neck starts at y = 50, above the bowl's end at 52, and finishes at 72, below the
        // base's top at 71. These overlaps keep the joined cup free of gaps.
        const std::array<Vec2, 4> neck = {Vec2{45, 50}, Vec2{55, 50}, Vec2{53, 72}, Vec2{47, 72}};
        return std::min(PolygonSdf(p, neck), EllipseSdf(p, {50, 58}, 9, 4));
    };
    auto base = [](Vec2 p) { return RoundRectSdf(p, {50, 76}, {16, 5}, 2.5f); };
    auto block = [](Vec2 p) { return RoundRectSdf(p, {50, 87}, {24, 8}, 3); };
    auto cup = [&](Vec2 p) {
        return std::min(std::min(bowl(p), handles(p)), std::min(stem(p), base(p)));
    };
    DropShadow(
        canvas, [&](Vec2 p) { return std::min(cup(p), block(p)); }, 3, 5);
    // Painted before the cup, whose base reaches 1 or 2 units over the block's top.
    canvas.Fill(Anywhere, block, plinth);
    canvas.Fill(
        Anywhere,
        [](Vec2 p) {
            return RoundRectSdf(p, {50, 88}, {12, 2.5f}, 1);
        },
        gold);
    canvas.Fill(Anywhere, cup, gold);
    // The right side in shade: flat two-tone modelling.
    canvas.Fill(
        Anywhere, [&](Vec2 p) { return std::max(cup(p), 52 - p.x); }, shade);
    canvas.Fill(
        Anywhere,
        [](Vec2 p) {
            return EllipseSdf(p, {50, 14}, 27, 4.5f);
        },
        deep);
    canvas.Fill(
        Anywhere,
        [](Vec2 p) {
            // Smaller and 1.5 lower than the ellipse before it, so the lighter one shows as a lip,
            // thickest at the back of the mouth.
            return EllipseSdf(p, {50, 15.5f}, 23, 3);
        },
        Darker(deep, 0.3f));
    const std::vector<Vec2> star = StarPoints({50, 31}, 9, 0.45f, 5);
    canvas.Fill(
        Anywhere, [&](Vec2 p) { return PolygonSdf(p, star) - 0.8f; }, Lighter(gold, 0.55f));
    canvas.Fill(
        Anywhere,
        [](Vec2 p) {
            return CapsuleSdf(p, {33, 24}, {36, 42}, 2.2f);
        },
        Gray(1, 0.55f));
}

void PaintLock(Canvas& canvas) {
    canvas.Fit(100, 100);
    auto shackle = [](Vec2 p) {
        const float arc = std::abs(CircleSdf(p, {50, 38}, 19)) - 6;
        const float legs =
            std::min(CapsuleSdf(p, {31, 38}, {31, 56}, 6), CapsuleSdf(p, {69, 38}, {69, 56}, 6));
        // Below y = 38 the ring is swapped for a huge distance, leaving its upper half. The legs
        // stand at 31 and 69, which is 50 plus or minus the ring's radius of 19, and share its
        // half-width of 6, so arc and legs meet flush.
        return std::min(p.y > 38 ? 1e9f : arc, legs);
    };
    auto body = [](Vec2 p) { return RoundRectSdf(p, {50, 68}, {30, 23}, 8); };
    auto all = [&](Vec2 p) { return std::min(shackle(p), body(p)); };
    // A dark outline around a light lock reads on light and dark screens alike.
    DropShadow(
        canvas, [&](Vec2 p) { return all(p) - 4; }, 2.5f, 4, 0.4f);
    canvas.Fill(
        Anywhere, [&](Vec2 p) { return all(p) - 4; }, Gray(0.1f));
    canvas.Fill(Anywhere, shackle, Gray(0.78f));
    // Painted after the shackle to hide the ends of its legs, which run to y = 56 and beyond while
    // the body starts at 45.
    canvas.Fill(Anywhere, body, Gray(0.96f));
    canvas.Fill(
        Anywhere, [&](Vec2 p) { return std::max(body(p), 70 - p.y); }, Gray(0.86f));
    auto keyhole = [](Vec2 p) {
        return std::min(CircleSdf(p, {50, 62}, 6.5f), CapsuleSdf(p, {50, 63}, {50, 78}, 3.2f));
    };
    canvas.Fill(Anywhere, keyhole, Gray(0.12f));
}

void PaintHand(Canvas& canvas) {
    canvas.Fit(100, 100);
    auto finger = [](Vec2 p) { return CapsuleSdf(p, {42, 58}, {42, 14}, 8); };
    auto palm = [](Vec2 p) { return RoundRectSdf(p, {52, 66}, {20, 18}, 11); };
    auto folded = [](Vec2 p) {
        float d = 1e9f;
        for (int i = 0; i < 3; ++i) {
            // The centres fall at 54, 63.5 and 73. With a half-width of 5.2 neighbours overlap
            // slightly, so the fingers merge into one shape and need the creases drawn later to
            // tell them apart.
            const float x = 54 + static_cast<float>(i) * 9.5f;
            d = std::min(d, CapsuleSdf(p, {x, 50}, {x, 60}, 5.2f));
        }
        return d;
    };
    auto thumb = [](Vec2 p) { return CapsuleSdf(p, {38, 68}, {24, 55}, 7); };
    auto cuff = [](Vec2 p) { return RoundRectSdf(p, {53, 90}, {18, 6}, 3); };
    auto glove = [&](Vec2 p) {
        return std::min(std::min(std::min(finger(p), palm(p)), std::min(folded(p), thumb(p))),
                        cuff(p));
    };
    DropShadow(
        canvas, [&](Vec2 p) { return glove(p) - 3.5f; }, 3, 5, 0.4f);
    canvas.Fill(
        Anywhere, [&](Vec2 p) { return glove(p) - 3.5f; }, Gray(0.1f));
    canvas.Fill(Anywhere, glove, Gray(1));
    // Creases between the folded fingers, the thumb and the cuff.
    const Rgba crease = Gray(0.1f);
    for (int i = 0; i < 2; ++i) {
        // Midway between neighbouring folded fingers: 58.75 lies between 54 and 63.5, and 68.25
        // between 63.5 and 73. Moving the fingers means moving these too.
        const float x = 58.75f + static_cast<float>(i) * 9.5f;
        canvas.Fill(
            Anywhere,
            [&](Vec2 p) {
                return CapsuleSdf(p, {x, 47}, {x, 56}, 1.2f);
            },
            crease);
    }
    canvas.Fill(
        Anywhere,
        [](Vec2 p) {
            return CapsuleSdf(p, {49, 47}, {49, 58}, 1.2f);
        },
        crease);
    canvas.Fill(
        Anywhere,
        [](Vec2 p) {
            return CapsuleSdf(p, {36, 64}, {42, 74}, 1.2f);
        },
        crease);
    canvas.Fill(
        Anywhere,
        [](Vec2 p) {
            return CapsuleSdf(p, {37, 84}, {69, 84}, 1.3f);
        },
        crease);
    canvas.Fill(
        Anywhere, [&](Vec2 p) { return std::max(cuff(p), 84 - p.y); }, Gray(0.85f));
}

void PaintStar(Canvas& canvas) {
    canvas.Fit(100, 100);
    const Vec2 c{50, 53};
    const std::vector<Vec2> points = StarPoints(c, 46, 0.48f, 5);
    auto star = [&](Vec2 p) { return PolygonSdf(p, points); };
    DropShadow(canvas, star, 3, 4);
    // Facets: each arm is light on one side and shaded on the other, as if folded down its middle.
    canvas.Fill(Anywhere, star, [&](Vec2 p) {
        // The added quarter turn makes the angle zero straight up, where y is smallest.
        const float a = std::atan2(p.y - c.y, p.x - c.x) + Pi / 2;
        // Cuts the circle into ten sectors, two for each arm, and alternates them. Just right of
        // the top, a = 0.1 gives about 0.16, which is light; just left, a = -0.1 gives about 1.84,
        // which is shaded. Adding 20 keeps fmod's input positive, and being even it does not swap
        // the shades.
        const float sector = std::fmod(a / (Pi / 5) + 20, 2.0f);
        return Gray(sector < 1 ? 1.0f : 0.84f);
    });
    canvas.Fill(
        Anywhere, [&](Vec2 p) { return std::abs(star(p) + 1) - 1; }, Gray(0.65f, 0.8f));
}

// An arrow that points left, or right when `forward`.
void PaintArrow(Canvas& canvas, bool forward) {
    canvas.Fit(100, 100);
    auto arrow = [forward](Vec2 p) {
        // Mirrors the sampled point instead of the shape: a point at x = 73 is measured as if at
        // 27, which puts the tip on the right. Just x changes, so the shadow still falls
        // downwards.
        if (forward) p.x = 100 - p.x;
        const float shaft = CapsuleSdf(p, {28, 50}, {76, 50}, 8);
        const float upper = CapsuleSdf(p, {27, 50}, {50, 27}, 8);
        const float lower = CapsuleSdf(p, {27, 50}, {50, 73}, 8);
        return std::min(shaft, std::min(upper, lower));
    };
    DropShadow(canvas, arrow, 3, 4);
    canvas.Fill(Anywhere, arrow, Gray(1));
}

void PaintPause(Canvas& canvas) {
    canvas.Fit(100, 100);
    auto bars = [](Vec2 p) {
        return std::min(RoundRectSdf(p, {35, 50}, {9, 30}, 5),
                        RoundRectSdf(p, {65, 50}, {9, 30}, 5));
    };
    DropShadow(canvas, bars, 3, 4);
    canvas.Fill(Anywhere, bars, Gray(1));
}

void PaintPlay(Canvas& canvas) {
    canvas.Fit(100, 100);
    // Pulled in and then rounded out again, so the corners are soft.
    const std::array<Vec2, 3> tri = {Vec2{34, 26}, Vec2{76, 50}, Vec2{34, 74}};
    // The 6 taken off pushes each side out by 6, so the left edge shows at x = 28 and the tip at
    // 82. Allow for that growth when moving the corners.
    auto play = [&](Vec2 p) { return PolygonSdf(p, tri) - 6; };
    DropShadow(canvas, play, 3, 4);
    canvas.Fill(Anywhere, play, Gray(1));
}

void PaintClose(Canvas& canvas) {
    canvas.Fit(100, 100);
    const Vec2 c{50, 49};
    auto disc = [&](Vec2 p) { return CircleSdf(p, c, 44); };
    auto cross = [&](Vec2 p) {
        return std::min(CapsuleSdf(p, c + Vec2{-17, -17}, c + Vec2{17, 17}, 7),
                        CapsuleSdf(p, c + Vec2{17, -17}, c + Vec2{-17, 17}, 7));
    };
    DropShadow(canvas, disc, 3, 4);
    canvas.Fill(Anywhere, disc, Gray(0.2f));
    canvas.Fill(
        Anywhere, [&](Vec2 p) { return disc(p) + 5; }, Gray(1));
    canvas.Fill(Anywhere, cross, Gray(0.2f));
}

// A ring on the grass round a player's feet, seen from above at a slant.
void PaintRing(Canvas& canvas) {
    canvas.Fit(100, 40);
    auto ring = [](Vec2 p) {
        // Cuts a flatter ellipse out of the outer one. The band is 16 wide at the sides but 9 at
        // the near and far edges, which gives the slant.
        return std::max(EllipseSdf(p, {50, 20}, 47, 18), -EllipseSdf(p, {50, 20}, 31, 9));
    };
    canvas.Fill(Anywhere, ring, Gray(1));
}

// A round pad with a rim: the on-screen stick's base and its knob.
void PaintDisc(Canvas& canvas) {
    canvas.Fit(100, 100);
    auto disc = [](Vec2 p) { return CircleSdf(p, {50, 50}, 46); };
    canvas.Fill(Anywhere, disc, Gray(0.75f));
    canvas.Fill(
        Anywhere, [&](Vec2 p) { return disc(p) + 6; }, Gray(1));
}

}  // namespace

bool KnowsUiSprite(std::string_view name) {
    for (std::string_view known : UiSprites) {
        if (known == name) return true;
    }
    return false;
}

// Chooses the painter by exact name and reports nothing for an unknown one, leaving the canvas
// unpainted; DrawSprite checks names through KnowsSprite first. Keep the branches in step with
// UiSprites.
void PaintUiSprite(std::string_view name, Canvas& canvas) {
    if (name == "bar") {
        canvas.UsePixels();
        // Fills the canvas from edge to edge, with no padding, rounding or shadow.
        canvas.Fill(canvas.Bounds(), Everywhere(), Gray(1));
    } else if (name == "button") {
        PaintButton(canvas);
    } else if (name == "toggle-on" || name == "toggle-off") {
        PaintToggle(canvas, name == "toggle-on");
    } else if (name == "field") {
        PaintField(canvas);
    } else if (name == "panel") {
        PaintPanel(canvas);
    } else if (name == "coin") {
        PaintCoin(canvas);
    } else if (name == "trophy") {
        PaintTrophy(canvas);
    } else if (name == "lock") {
        PaintLock(canvas);
    } else if (name == "hand") {
        PaintHand(canvas);
    } else if (name == "star") {
        PaintStar(canvas);
    } else if (name == "back") {
        PaintArrow(canvas, false);
    } else if (name == "forward") {
        PaintArrow(canvas, true);
    } else if (name == "pause") {
        PaintPause(canvas);
    } else if (name == "play") {
        PaintPlay(canvas);
    } else if (name == "close") {
        PaintClose(canvas);
    } else if (name == "ring") {
        PaintRing(canvas);
    } else if (name == "disc") {
        PaintDisc(canvas);
    } else if (name == "stands") {
        PaintStands(canvas);
    } else if (name == "boards") {
        PaintBoards(canvas);
    } else if (name == "netbulge") {
        PaintNetBulge(canvas);
    }
}

// Answers by running the same lookups DrawSprite uses later. An empty sheet means an interface
// piece, and an unlisted sheet is refused whatever the name.
bool KnowsSprite(const engine::Sprite& sprite) {
    const std::string_view sheet = sprite.sheet, name = sprite.name;
    if (sheet.empty()) return KnowsUiSprite(name);
    // These two look the name up as a team, while kits and figures go through Kits::Parse and so
    // can name a particular kit.
    if (sheet == "emblem" || sheet == "flag") return FindTeam(name) != nullptr;
    if (sheet == "kit") return Kits::Parse(name).team != nullptr;
    if (sheet == "figure") return ParseFigure(name).team != nullptr;
    if (sheet == "ball") return BallIndex(name) >= 0;
    return false;
}

// Returns empty Pixels for a size outside 1 to MaxSpriteSide on either side, or for an unknown
// sprite. Both tests come before the canvas is made.
Pixels DrawSprite(const engine::Sprite& sprite, int width, int height) {
    if (width <= 0 || height <= 0 || width > MaxSpriteSide || height > MaxSpriteSide) return {};
    // The branches below repeat the lookups and dereference the team without testing it, so they
    // depend on this check. A new sheet needs a case in KnowsSprite as well as a branch here.
    if (!KnowsSprite(sprite)) return {};
    const std::string_view sheet = sprite.sheet, name = sprite.name;
    Canvas canvas(width, height);
    if (sheet.empty()) {
        PaintUiSprite(name, canvas);
    } else if (sheet == "emblem") {
        PaintEmblem(*FindTeam(name), canvas);
    } else if (sheet == "flag") {
        PaintFlag(*FindTeam(name), canvas);
    } else if (sheet == "kit") {
        const Kits::Named kit = Kits::Parse(name);
        PaintKit(Dressed(*kit.team, kit.choice), canvas);
    } else if (sheet == "figure") {
        const FigureName figure = ParseFigure(name);
        // The frame may be a run frame, a pose code or -1 for a name without '#', so PaintFigure
        // has to handle all three.
        PaintFigure(Dressed(*figure.team, figure.kit), figure.frame, canvas);
    } else if (sheet == "ball") {
        PaintBall(BallIndex(name), canvas);
    }
    return canvas.Finish();
}

}  // namespace art
