#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/Ui.h"

// How a team's two colours are laid out on its flag. The same layout decorates its emblem and its
// shirt, so a team is recognised by shape as well as by colour. Every team has its own pattern:
// two teams never differ only by hue, which colour-blind players could not tell apart.
enum class FlagPattern {
    VerticalBands,    // three upright bands, secondary in the middle
    HorizontalBands,  // three level bands, secondary in the middle
    Diagonal,         // split corner to corner
    Cross,            // an upright cross set towards the hoist
    Saltire,          // a diagonal cross
    Quarters,         // four quarters, alternating
    Chevron,          // a triangle from the hoist
    Circle,           // a disc in the middle
    Stripes,          // many thin level stripes (hoops on the shirt)
    Border,           // a wide frame around the field
    Pinstripes,       // many thin upright stripes
    Checkers,         // a chessboard
    Diamond,          // a lozenge touching the middle of each edge
    Sash,             // a band from the lower hoist to the upper fly
    Star,             // a five-pointed star in the middle
    Rays,             // alternating wedges from the middle
};

inline constexpr int FlagPatternCount = 16;

// What a side wears: the shirt's colour (the socks' too) and the shorts' (the shirt's pattern's).
struct Kit {
    engine::Color shirt;
    engine::Color shorts;
};

struct Team {
    int number;
    std::string_view name;
    engine::Color primary;
    engine::Color secondary;
    FlagPattern pattern;
    // How strong the team plays, from 1 star (the weakest) to 5 (the strongest).
    int stars;
    // The kit it wears away when its own would look like the home side's (see Kits): mostly its
    // own two colours the other way round.
    Kit second;
};

inline constexpr int TeamCount = 16;

// Every team of the game, in its fixed order: `AllTeams[i].number == i`. Emblems, flags, kits and
// figures are all drawn from this one table.
extern const std::array<Team, TeamCount> AllTeams;

inline std::span<const Team> Teams() {
    return AllTeams;
}

// The team with exactly this name, or nullptr.
const Team* FindTeam(std::string_view name);
// The team with this number, or nullptr for a number outside the table (a damaged save).
const Team* TeamNumbered(int number);

// A team's strength as five stars, the ones it has filled: "★★★☆☆" for three.
std::string StarsOf(const Team& team);

// The letters shown on a team's emblem: the first letter of each word, at most two.
std::string TeamInitials(const Team& team);
