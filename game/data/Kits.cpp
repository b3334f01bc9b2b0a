/*
 * Decides which kit each side wears by measuring how far apart colours look, and converts between
 * a kit and its picture name. Colours are turned into Lab for distance and into HSV for hue, and
 * Clash and LooksBare judge the results against fixed limits. Choose settles the home side first,
 * then tries the away side's options in order; Worn starts from team numbers and returns picture
 * names of the form Parse reads.
 */
#include "game/data/Kits.h"

#include <algorithm>
#include <cmath>

namespace Kits {

namespace {

constexpr Kit PlainWhite{{245, 245, 245, 255}, {28, 28, 32, 255}};
constexpr Kit PlainBlack{{28, 28, 32, 255}, {245, 245, 245, 255}};

// The skins the figures are drawn with, and the pitch's two stripes of grass.
constexpr engine::Color Skins[] = {
    {245, 204, 168, 255}, {219, 163, 120, 255}, {163, 112, 77, 255}, {110, 74, 48, 255}};
constexpr engine::Color Grass[] = {{22, 92, 52, 255}, {28, 104, 60, 255}};

// Colours nearer than this in CIE Lab (about the difference between navy and royal blue) are one
// colour to the eye at a glance; a kit nearer a skin or the grass than the second figure passes
// for it.
constexpr float SameColour = 30;
constexpr float LooksLike = 20;
// Two colours of at least this saturation and brightness, whose hues are nearer than this many
// degrees, are of one family.
constexpr float Strong = 0.25f;
constexpr float SameFamily = 30;

struct Lab {
    float l, a, b;
};

// Undoes the sRGB curve, goes through XYZ scaled to the D65 white point, and ends in Lab. Pure
// white gives x, y and z of about 1, so l is 100 and a and b are near 0; black gives l 0.
Lab ToLab(engine::Color c) {
    const auto linear = [](std::uint8_t v) {
        const float u = static_cast<float>(v) / 255;
        return u > 0.04045f ? std::pow((u + 0.055f) / 1.055f, 2.4f) : u / 12.92f;
    };
    const float r = linear(c.r), g = linear(c.g), b = linear(c.b);
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

float Difference(engine::Color p, engine::Color q) {
    const Lab a = ToLab(p), b = ToLab(q);
    return std::hypot(a.l - b.l, a.a - b.a, a.b - b.b);
}

struct Hsv {
    float hue, saturation, value;
};

// A grey has no span and keeps hue 0; that is harmless, as its saturation is 0 too and OneFamily
// then disregards the hue.
Hsv ToHsv(engine::Color c) {
    const float r = static_cast<float>(c.r) / 255, g = static_cast<float>(c.g) / 255,
                b = static_cast<float>(c.b) / 255;
    const float most = std::max({r, g, b}), least = std::min({r, g, b}), span = most - least;
    float hue = 0;
    if (span > 0) {
        // With red largest, (g - b) / span can be negative; adding 6 before taking the remainder
        // wraps it, so {255, 0, 128} gets about 330 degrees instead of -30.
        if (most == r)
            hue = 60 * std::fmod((g - b) / span + 6, 6.0f);
        else if (most == g)
            hue = 60 * ((b - r) / span + 2);
        else
            hue = 60 * ((r - g) / span + 4);
    }
    return {hue, most > 0 ? span / most : 0, most};
}

bool OneFamily(engine::Color p, engine::Color q) {
    const Hsv a = ToHsv(p), b = ToHsv(q);
    if (std::min({a.saturation, b.saturation, a.value, b.value}) < Strong) return false;
    const float apart = std::abs(a.hue - b.hue);
    // Hue is a circle: 350 and 10 are 340 apart by subtraction but 20 the short way round, which
    // is under SameFamily.
    return std::min(apart, 360 - apart) < SameFamily;
}

}  // namespace

Kit Colours(const Team& team, Choice choice) {
    switch (choice) {
        case Choice::First:
            return {team.primary, team.secondary};
        case Choice::Second:
            return team.second;
        case Choice::White:
            return PlainWhite;
        case Choice::Black:
            return PlainBlack;
    }
    return {team.primary, team.secondary};
}

namespace {
// Shared by SpriteName and Parse, so that a suffix written by one is understood by the other.
// First has no entry because its name carries no suffix.
constexpr std::pair<Choice, std::string_view> Suffixes[] = {
    {Choice::Second, "/2"}, {Choice::White, "/white"}, {Choice::Black, "/black"}};
}

std::string SpriteName(const Team& team, Choice choice) {
    std::string name(team.name);
    for (const auto& [kit, suffix] : Suffixes)
        if (kit == choice) name += suffix;
    return name;
}

// The length test is strict, so a bare "/2" is looked up as a whole name rather than split into an
// empty one. "Peakdale/2" looks up "Peakdale" and returns Second.
Named Parse(std::string_view name) {
    for (const auto& [kit, suffix] : Suffixes)
        if (name.size() > suffix.size() && name.ends_with(suffix))
            return {FindTeam(name.substr(0, name.size() - suffix.size())), kit};
    return {FindTeam(name), Choice::First};
}

bool Clash(Kit a, Kit b) {
    return Difference(a.shirt, b.shirt) < SameColour || OneFamily(a.shirt, b.shirt);
}

bool LooksBare(Kit kit) {
    for (const engine::Color skin : Skins)
        if (Difference(kit.shirt, skin) < LooksLike || Difference(kit.shorts, skin) < LooksLike)
            return true;
    for (const engine::Color grass : Grass)
        if (Difference(kit.shirt, grass) < LooksLike) return true;
    return false;
}

std::array<Choice, 2> Choose(const Team& home, const Team& away) {
    const Choice mine = LooksBare(Colours(home, Choice::First)) ? Choice::Second : Choice::First;
    const Kit worn = Colours(home, mine);
    for (const Choice theirs : {Choice::First, Choice::Second, Choice::White, Choice::Black}) {
        // A team against itself skips First. If the home side already wears Second, that kit
        // clashes with itself at distance 0 and the loop goes on to white.
        if (theirs == Choice::First && home.number == away.number) continue;
        const Kit kit = Colours(away, theirs);
        if (!Clash(worn, kit) && !LooksBare(kit)) return {mine, theirs};
    }
    // White and black stand apart from each other, so one of them always fits; this is not
    // reached.
    return {mine, Choice::Black};
}

std::array<std::string, 2> Worn(int home, int away) {
    const Team* sides[2] = {TeamNumbered(home), TeamNumbered(away)};
    if (sides[0] && sides[1]) {
        const auto kits = Choose(*sides[0], *sides[1]);
        return {SpriteName(*sides[0], kits[0]), SpriteName(*sides[1], kits[1])};
    }
    std::array<std::string, 2> names;
    // At most one team is known here, so there is no opponent's kit to clash with and only the
    // bare look decides; an unknown side keeps its empty string.
    for (int side = 0; side < 2; ++side)
        if (sides[side])
            names[side] = SpriteName(*sides[side], LooksBare(Colours(*sides[side], Choice::First))
                                                       ? Choice::Second
                                                       : Choice::First);
    return names;
}

}  // namespace Kits
