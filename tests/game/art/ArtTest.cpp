/*
 * Checks the pictures and sounds that the art module draws and synthesizes from names, and the
 * team table those pictures are built on. Catalogue lists the sprite names the drawing test walks
 * through, while Thumbnail and MeanDifference turn two drawings into one number, so that tests can
 * demand that teams, balls and toggle states look different and not merely have different bytes.
 * ContrastRatio does the like for a team's two colours. The clip tests run from a single table of
 * expected lengths and traits, which also decides whether a clip is checked as a one-shot or as a
 * loop.
 */
#include "game/art/Art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/data/Kits.h"
#include "game/data/Teams.h"

namespace {

// These sprites are asked for with an empty sheet name. Coin and trophy are in this list but not
// in the greyscale test's, so those two may carry colours of their own.
const std::vector<std::string> UiNames = {"bar",   "button", "toggle-on", "toggle-off", "field",
                                          "panel", "coin",   "trophy",    "lock",       "hand",
                                          "star",  "back",   "pause",     "play",       "close"};

// Each team adds its four plain sheets, one figure per run frame, and three pictures for each of
// the three away kits. The teams come from Teams(), so a new team is covered by the drawing test
// without a change here.
std::vector<engine::Sprite> Catalogue() {
    std::vector<engine::Sprite> all;
    for (const std::string& name : UiNames) all.emplace_back(name, "");
    for (const Team& team : Teams()) {
        const std::string name(team.name);
        for (const char* sheet : {"emblem", "flag", "kit", "figure"}) all.emplace_back(name, sheet);
        for (int frame = 0; frame < art::RunFrames; ++frame) {
            all.emplace_back(name + "#" + std::to_string(frame), "figure");
        }
        // Every kit the team may wear away, as a shirt and on the figures.
        for (const Kits::Choice kit :
             {Kits::Choice::Second, Kits::Choice::White, Kits::Choice::Black}) {
            const std::string worn = Kits::SpriteName(team, kit);
            all.emplace_back(worn, "kit");
            // Frame 3 and the kick pose stand for the figure in each away kit. Frame 3 has to stay
            // a valid run frame, since a name with an unknown frame is expected to give an empty
            // picture.
            all.emplace_back(worn + "#3", "figure");
            all.emplace_back(worn + "#kick", "figure");
        }
    }
    for (int i = 0; i < art::BallCount; ++i) all.emplace_back("Ball" + std::to_string(i), "ball");
    return all;
}

// Gives for example "flag/Goldhaven at 37x61". A sprite with no sheet starts with the slash, as in
// "/button at 24x24".
std::string Describe(const engine::Sprite& s, int w, int h) {
    return s.sheet + "/" + s.name + " at " + std::to_string(w) + "x" + std::to_string(h);
}

// The picture shrunk to cells x cells of average premultiplied colour, for comparing pictures.
std::vector<float> Thumbnail(const art::Pixels& p, int cells) {
    // Four floats per cell, row by row: red, green and blue weighted by alpha, then alpha itself,
    // all on a 0 to 255 scale.
    std::vector<float> out(static_cast<std::size_t>(cells * cells * 4), 0.0f);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            // Integer division maps a pixel to its cell. With 48 pixels and 6 cells, x = 7 gives
            // 42 / 48 = 0, x = 8 gives 1 and x = 47 gives 282 / 48 = 5, so the last pixel still
            // falls inside the grid.
            const std::size_t cell =
                static_cast<std::size_t>((y * cells / p.height) * cells + x * cells / p.width);
            const std::uint8_t* px = &p.rgba[static_cast<std::size_t>(y * p.width + x) * 4];
            const float a = static_cast<float>(px[3]) / 255.0f;
            // Weighting by alpha keeps the hidden colour of a fully transparent pixel out of the
            // average; without it two pictures could differ in ways no one can see.
            for (int k = 0; k < 3; ++k) out[cell * 4 + k] += static_cast<float>(px[k]) * a;
            out[cell * 4 + 3] += static_cast<float>(px[3]);
        }
    }
    // One divisor serves all cells, which is exact only if the sides divide evenly by the cell
    // count. The callers keep to that: 48x48 in 6 cells gives 64 pixels a cell, and 64x40 in 4
    // cells gives 160.
    const float perCell =
        static_cast<float>(p.width * p.height) / static_cast<float>(cells * cells);
    for (float& v : out) v /= perCell;
    return out;
}

// The mean difference over the cells either picture covers, so that small figures on empty
// space compare as fairly as full-bleed flags.
float MeanDifference(const std::vector<float>& a, const std::vector<float>& b) {
    // Both thumbnails must have the same cell count, because b is indexed by the size of a.
    float sum = 0;
    int cells = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        // Index 3 of a cell is its mean alpha, so a cell is left out when both pictures cover less
        // than about a tenth of it (25 of 255). If only one of them covers it, the cell counts.
        if (a[i + 3] < 25 && b[i + 3] < 25) continue;
        ++cells;
        for (std::size_t k = 0; k < 4; ++k) sum += std::abs(a[i + k] - b[i + k]);
    }
    // The mean is taken over channels, so one counted cell that differs by 10, 20, 30 and 0 gives
    // 60 / 4 = 15. Two blank pictures give 0, which fails the tests that ask for a minimum
    // difference.
    return cells > 0 ? sum / static_cast<float>(cells * 4) : 0.0f;
}

TEST(ArtSprites, EveryCatalogueSpriteDrawsAtItsExactSizeWithVisibleContent) {
    for (const engine::Sprite& sprite : Catalogue()) {
        EXPECT_TRUE(art::KnowsSprite(sprite)) << sprite.sheet << "/" << sprite.name;
        // A small square, a tall box with odd sides and a wide one, so a drawing that assumes a
        // square or even box shows up.
        for (auto [w, h] : {std::pair{24, 24}, std::pair{37, 61}, std::pair{200, 90}}) {
            const art::Pixels p = art::DrawSprite(sprite, w, h);
            const std::string what = Describe(sprite, w, h);
            ASSERT_FALSE(p.Empty()) << what;
            ASSERT_EQ(p.width, w) << what;
            ASSERT_EQ(p.height, h) << what;
            // The loops below index the buffer by its own size in steps of four, so a wrong length
            // has to stop the test before them.
            ASSERT_EQ(p.rgba.size(), static_cast<std::size_t>(w * h * 4)) << what;
            // Solid counts nearly opaque pixels, while varied counts single channel bytes that
            // differ from the top left pixel, so one pixel can add up to four. At 24x24 both
            // limits are 576 / 20 = 28, and the count must be above that.
            int solid = 0, varied = 0;
            for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
                solid += p.rgba[i + 3] > 200 ? 1 : 0;
                for (std::size_t k = 0; k < 4; ++k) varied += p.rgba[i + k] != p.rgba[k] ? 1 : 0;
            }
            // Every picture covers a real part of its box, and none is one flat slab except the
            // bar, which is meant to be.
            EXPECT_GT(solid, w * h / 20) << what;
            if (sprite.name == "bar") {
                // No byte may differ from the first pixel. Together with the solid check above,
                // this means the bar fills its whole box with one nearly opaque colour.
                EXPECT_EQ(varied, 0) << what;
            } else {
                EXPECT_GT(varied, w * h / 20) << what;
            }
        }
    }
}

TEST(ArtSprites, UnknownSpritesAndImpossibleSizesGiveEmptyPictures) {
    // Names must match exactly, in case and in sheet: a right name on the wrong sheet, a frame
    // number out of range, missing or followed by other letters, and a ball index past the last
    // are all refused. KnowsSprite and DrawSprite are both asked, so that the two cannot drift
    // apart.
    const std::vector<engine::Sprite> unknown = {
        {"", ""},
        {"nothing", ""},
        {"Button", ""},
        {"button", "emblem"},
        {"Harbor City", ""},
        {"harbor city", "flag"},
        {"Harbor City", "shirts"},
        {"Harbor City#8", "figure"},
        {"Harbor City#-1", "figure"},
        {"Harbor City#", "figure"},
        {"Harbor City#1x", "figure"},
        {"Nowhere#1", "figure"},
        {"Harbor City/3", "kit"},
        {"Harbor City/2", "flag"},
        {"/2", "kit"},
        {"Harbor City/2#9", "figure"},
        {"Ball8", "ball"},
        {"ball0", "ball"},
        {"Ball", "ball"},
        {"Ball0", ""},
    };
    for (const engine::Sprite& sprite : unknown) {
        EXPECT_FALSE(art::KnowsSprite(sprite)) << sprite.sheet << "/" << sprite.name;
        EXPECT_TRUE(art::DrawSprite(sprite, 64, 64).Empty()) << sprite.sheet << "/" << sprite.name;
    }
    // The name is a valid one, so only the size can be the cause of an empty picture: a zero side,
    // a negative side, and a side one past the largest allowed.
    const engine::Sprite button("button");
    for (auto [w, h] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-5, 10},
                        std::pair{art::MaxSpriteSide + 1, 8}}) {
        EXPECT_TRUE(art::DrawSprite(button, w, h).Empty()) << w << "x" << h;
    }
}

TEST(ArtSprites, DrawingIsRepeatableAndEdgesAreAntiAliased) {
    for (const engine::Sprite& sprite :
         {engine::Sprite("coin"), engine::Sprite("Ball0", "ball"),
          engine::Sprite("Goldhaven", "emblem"), engine::Sprite("Peakdale#5", "figure")}) {
        const art::Pixels a = art::DrawSprite(sprite, 96, 96);
        // A second drawing must match byte for byte, so the art may not depend on a random source
        // or on state left by an earlier call.
        EXPECT_EQ(a.rgba, art::DrawSprite(sprite, 96, 96).rgba) << sprite.name;
        // Round outlines leave pixels partly covered; a jagged rasterizer leaves none.
        int partial = 0;
        // Starting at 3 and stepping by 4 visits the alpha bytes alone.
        for (std::size_t i = 3; i < a.rgba.size(); i += 4) {
            partial += a.rgba[i] > 20 && a.rgba[i] < 235 ? 1 : 0;
        }
        EXPECT_GT(partial, 40) << sprite.name;
    }
}

TEST(ArtSprites, UiPiecesAreGreyscaleSoTintsColourThem) {
    for (const char* name : {"bar", "button", "toggle-on", "toggle-off", "field", "panel", "lock",
                             "hand", "star", "back", "pause", "play", "close"}) {
        const art::Pixels p = art::DrawSprite({name}, 64, 64);
        for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
            // Almost transparent pixels are skipped, since their colour is barely seen and would
            // say nothing about the tint.
            if (p.rgba[i + 3] < 8) continue;
            // Red may stray from green, and from blue on the next line, by 2 levels, which leaves
            // room for rounding. The bytes are promoted to int before the subtraction, so a
            // negative difference does not wrap.
            ASSERT_LE(std::abs(p.rgba[i] - p.rgba[i + 1]), 2) << name;
            ASSERT_LE(std::abs(p.rgba[i] - p.rgba[i + 2]), 2) << name;
        }
    }
    // The two toggle states must not look alike.
    EXPECT_GT(MeanDifference(Thumbnail(art::DrawSprite({"toggle-on"}, 64, 40), 4),
                             Thumbnail(art::DrawSprite({"toggle-off"}, 64, 40), 4)),
              10.0f);
}

TEST(ArtSprites, EachTeamsPicturesDifferFromEveryOtherTeams) {
    for (const char* sheet : {"emblem", "flag", "kit", "figure"}) {
        // Thumbs keep the order of Teams(), which lets the failure message below name both teams
        // by index.
        std::vector<std::vector<float>> thumbs;
        for (const Team& team : Teams()) {
            thumbs.push_back(
                Thumbnail(art::DrawSprite({std::string(team.name), sheet}, 48, 48), 6));
        }
        for (std::size_t i = 0; i < thumbs.size(); ++i) {
            // Starting at i + 1 compares each pair once and no team with itself. Sixteen teams
            // make 120 pairs on each sheet.
            for (std::size_t j = i + 1; j < thumbs.size(); ++j) {
                EXPECT_GT(MeanDifference(thumbs[i], thumbs[j]), 6.0f)
                    << sheet << ": " << Teams()[i].name << " vs " << Teams()[j].name;
            }
        }
    }
}

TEST(ArtSprites, BallsDifferFromEachOtherAndRunFramesMove) {
    std::vector<std::vector<float>> balls;
    for (int i = 0; i < art::BallCount; ++i) {
        balls.push_back(
            Thumbnail(art::DrawSprite({"Ball" + std::to_string(i), "ball"}, 48, 48), 6));
    }
    for (std::size_t i = 0; i < balls.size(); ++i) {
        for (std::size_t j = i + 1; j < balls.size(); ++j) {
            EXPECT_GT(MeanDifference(balls[i], balls[j]), 6.0f) << "Ball" << i << " vs Ball" << j;
        }
    }
    // Neighbouring frames of the run cycle differ, and none is the standing figure.
    const std::string team(Teams()[0].name);
    // The name without a frame suffix is the standing figure.
    const auto standing = art::DrawSprite({team, "figure"}, 60, 100);
    for (int f = 0; f < art::RunFrames; ++f) {
        const auto a = art::DrawSprite({team + "#" + std::to_string(f), "figure"}, 60, 100);
        // The remainder wraps the last frame round to frame 0, so the point where the run cycle
        // repeats is checked like any other step. Equal pictures there would show as a stutter.
        const auto b = art::DrawSprite(
            {team + "#" + std::to_string((f + 1) % art::RunFrames), "figure"}, 60, 100);
        EXPECT_NE(a.rgba, b.rgba) << "frame " << f;
        EXPECT_NE(a.rgba, standing.rgba) << "frame " << f;
    }
}

// Follows the WCAG contrast formula, computed from linear light. Equal colours give 1 and black on
// white gives 1.05 / 0.05 = 21; taking the larger luminance first makes the order of the arguments
// irrelevant.
float ContrastRatio(engine::Color a, engine::Color b) {
    auto luminance = [](engine::Color c) {
        auto linear = [](std::uint8_t v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    return static_cast<float>((std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05));
}

TEST(TeamTable, SixteenTeamsInOrderWithUniqueShortNames) {
    ASSERT_EQ(Teams().size(), 16u);
    std::set<std::string_view> names;
    std::set<std::string> initials;
    for (std::size_t i = 0; i < Teams().size(); ++i) {
        const Team& team = Teams()[i];
        // A team's number is also its place in the table, so reordering the rows without
        // renumbering them fails here.
        EXPECT_EQ(team.number, static_cast<int>(i));
        // The insert reports false for a value already in the set, which is how a repeated name is
        // caught; the initials below are checked the same way.
        EXPECT_TRUE(names.insert(team.name).second) << team.name;
        // Short enough for a button: at most two words and twelve characters.
        EXPECT_LE(team.name.size(), 12u) << team.name;
        EXPECT_LE(std::count(team.name.begin(), team.name.end(), ' '), 1) << team.name;
        // Figure sprites put '#' between the team name and the frame, so a name holding one could
        // not be told from a name with a frame.
        EXPECT_EQ(team.name.find('#'), std::string_view::npos) << team.name;
        const std::string letters = TeamInitials(team);
        EXPECT_GE(letters.size(), 1u);
        EXPECT_LE(letters.size(), 2u);
        for (char c : letters)
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c))) << team.name;
        EXPECT_TRUE(initials.insert(letters).second) << "initials shared: " << letters;
    }
    EXPECT_EQ(TeamInitials(*FindTeam("Harbor City")), "HC");
}

TEST(TeamTable, FindTeamRoundTripsAndRejectsOtherNames) {
    for (const Team& team : Teams()) {
        const Team* found = FindTeam(team.name);
        ASSERT_NE(found, nullptr) << team.name;
        // Compares addresses, not contents: FindTeam must return the table's own entry and not a
        // copy.
        EXPECT_EQ(found, &team);
    }
    for (std::string_view other : {"", "harbor city", "Harbor City ", "Harbor", "Team2"}) {
        EXPECT_EQ(FindTeam(other), nullptr) << other;
    }
}

TEST(TeamTable, TeamsAreTellableApartWithoutHue) {
    // A repeated flag pattern fails, so there must be at least as many patterns as teams, and a
    // new team needs a pattern no other one uses.
    std::set<FlagPattern> patterns;
    std::set<std::tuple<int, int, int, int, int, int>> pairs;
    for (const Team& team : Teams()) {
        // Strong lightness contrast inside each team, so its two colours never merge.
        EXPECT_GE(ContrastRatio(team.primary, team.secondary), 3.5f) << team.name;
        // The colour pairs checked next are ordered, so two teams with the same colours swapped
        // would still count as different.
        EXPECT_TRUE(patterns.insert(team.pattern).second) << team.name << " repeats a pattern";
        EXPECT_TRUE(pairs
                        .insert({team.primary.r, team.primary.g, team.primary.b, team.secondary.r,
                                 team.secondary.g, team.secondary.b})
                        .second)
            << team.name;
    }
}

// The length bounds are inclusive. A looping clip skips the check for silent ends and gets the
// seam check in its place; steady adds a loudness check on top and is only looked at for loops.
struct ClipCase {
    const char* name;
    float minSeconds, maxSeconds;
    bool loops;
    bool steady;  // a bed of sound with no rhythm, equally loud throughout
};

const std::vector<ClipCase> ClipCases = {
    {"click", 0.02f, 0.07f, false, false}, {"whistle", 0.6f, 1.0f, false, false},
    {"crowd", 3.0f, 4.0f, true, true},     {"music", 8.0f, 16.0f, true, false},
    {"beep", 0.1f, 0.2f, false, false},    {"goal", 1.5f, 2.5f, false, false},
    {"kick", 0.05f, 0.12f, false, false},  {"countdown", 5.6f, 6.0f, false, false},
};

TEST(ArtClips, EveryClipIsAudibleUnclippedAndOfItsLength) {
    for (const ClipCase& c : ClipCases) {
        const art::Clip clip = art::SynthesizeClip(c.name);
        // The rate is pinned first because the length in seconds below, and the tenth of a second
        // in the loop test, are worked out from 48000.
        ASSERT_EQ(clip.sampleRate, 48000) << c.name;
        ASSERT_FALSE(clip.samples.empty()) << c.name;
        const float seconds = static_cast<float>(clip.samples.size()) / 48000.0f;
        EXPECT_GE(seconds, c.minSeconds) << c.name;
        EXPECT_LE(seconds, c.maxSeconds) << c.name;
        float peak = 0;
        for (float s : clip.samples) {
            ASSERT_TRUE(std::isfinite(s)) << c.name;
            peak = std::max(peak, std::abs(s));
        }
        // The peak has to lie between 0.3 and 0.9, which leaves headroom below full scale and
        // still rules out a clip too faint to hear.
        EXPECT_LE(peak, 0.9f) << c.name;
        EXPECT_GE(peak, 0.3f) << c.name;
        EXPECT_EQ(clip.samples, art::SynthesizeClip(c.name).samples) << c.name << " repeatable";
        if (!c.loops) {
            // One-shots fade in and out, so starting or stopping them never pops.
            EXPECT_LT(std::abs(clip.samples.front()), 0.01f) << c.name;
            EXPECT_LT(std::abs(clip.samples.back()), 0.01f) << c.name;
        }
    }
}

TEST(ArtClips, LoopsJoinWithoutAJump) {
    for (const ClipCase& c : ClipCases) {
        if (!c.loops) continue;
        const std::vector<float> s = art::SynthesizeClip(c.name).samples;
        ASSERT_GT(s.size(), 1000u);
        // The step from the last sample to the first must be like an ordinary step inside the
        // clip, not a click.
        std::vector<float> steps;
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The 99th percentile of the steps, so a few sharp attacks do not set the measure. Among
        // 1000 steps this picks index 990.
        const float typical = steps[steps.size() * 99 / 100];
        const float seam = std::abs(s.front() - s.back());
        // The floor of 0.01 keeps a very smooth clip from failing over a tiny seam, and the fixed
        // limit of 0.08 on the next line holds even for a clip whose ordinary steps are large.
        EXPECT_LE(seam, std::max(typical, 0.01f)) << c.name;
        EXPECT_LT(seam, 0.08f) << c.name;
        if (!c.steady) continue;
        // A steady bed carries its loudness across the join: the first and last tenths of a
        // second are within a factor of two.
        auto rms = [&](std::size_t from, std::size_t count) {
            double sum = 0;
            for (std::size_t i = from; i < from + count; ++i) sum += s[i] * s[i];
            return std::sqrt(sum / static_cast<double>(count));
        };
        // A tenth of a second at 48000 samples a second.
        const std::size_t tenth = 4800;
        const double head = rms(0, tenth), tail = rms(s.size() - tenth, tenth);
        EXPECT_LT(head, tail * 2) << c.name;
        EXPECT_LT(tail, head * 2) << c.name;
    }
}

TEST(ArtClips, UnknownNamesGiveEmptyClips) {
    // Clip names match exactly too: another case, a trailing space or an added digit makes a name
    // unknown.
    for (const char* name : {"", "Click", "music ", "applause", "goal2"}) {
        EXPECT_TRUE(art::SynthesizeClip(name).samples.empty()) << name;
        EXPECT_FALSE(art::KnowsClip(name)) << name;
    }
    for (const ClipCase& c : ClipCases) EXPECT_TRUE(art::KnowsClip(c.name)) << c.name;
}

}  // namespace
