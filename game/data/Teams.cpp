#include "game/data/Teams.h"

// Each team pairs a dark colour with a light one, so its two colours stay apart for every kind of
// colour vision, and every team has a pattern of its own. The numbers are the order the cup and
// the team picker use, and they are saved, so a team never moves.
// The number after the pattern is the team's strength in stars, from 1 to 5; then its second
// kit, its shirt and its shorts.
// clang-format off
const std::array<Team, TeamCount> AllTeams = {{
    {0, "Harbor City", {22, 42, 110, 255}, {245, 245, 245, 255}, FlagPattern::HorizontalBands, 4,
     {{200, 30, 40, 255}, {22, 42, 110, 255}}},
    {1, "Emberfield", {196, 28, 38, 255}, {255, 206, 52, 255}, FlagPattern::Diagonal, 5,
     {{245, 245, 245, 255}, {196, 28, 38, 255}}},
    {2, "Frostvale", {176, 224, 250, 255}, {12, 60, 90, 255}, FlagPattern::Star, 3,
     {{200, 30, 40, 255}, {176, 224, 250, 255}}},
    {3, "Goldhaven", {246, 190, 30, 255}, {24, 24, 28, 255}, FlagPattern::Stripes, 5,
     {{24, 24, 28, 255}, {246, 190, 30, 255}}},
    {4, "Storm Bay", {58, 78, 100, 255}, {176, 222, 64, 255}, FlagPattern::Saltire, 3,
     {{176, 222, 64, 255}, {58, 78, 100, 255}}},
    {5, "Oakhollow", {24, 102, 48, 255}, {246, 236, 200, 255}, FlagPattern::Border, 2,
     {{96, 40, 150, 255}, {250, 250, 250, 255}}},
    {6, "Ironwick", {48, 48, 54, 255}, {255, 140, 24, 255}, FlagPattern::Quarters, 4,
     {{255, 140, 24, 255}, {48, 48, 54, 255}}},
    {7, "Blue Castle", {32, 84, 204, 255}, {250, 250, 250, 255}, FlagPattern::VerticalBands, 4,
     {{200, 30, 40, 255}, {250, 250, 250, 255}}},
    {8, "Sunmeadow", {252, 218, 40, 255}, {74, 32, 124, 255}, FlagPattern::Circle, 2,
     {{74, 32, 124, 255}, {252, 218, 40, 255}}},
    {9, "Ravenmoor", {20, 20, 24, 255}, {240, 240, 240, 255}, FlagPattern::Checkers, 4,
     {{240, 240, 240, 255}, {20, 20, 24, 255}}},
    {10, "Copperton", {170, 84, 30, 255}, {200, 230, 250, 255}, FlagPattern::Diamond, 3,
     {{200, 230, 250, 255}, {170, 84, 30, 255}}},
    {11, "Westmere", {0, 118, 128, 255}, {250, 240, 160, 255}, FlagPattern::Sash, 3,
     {{250, 240, 160, 255}, {0, 118, 128, 255}}},
    {12, "Thornwell", {118, 20, 48, 255}, {142, 202, 242, 255}, FlagPattern::Pinstripes, 2,
     {{142, 202, 242, 255}, {118, 20, 48, 255}}},
    {13, "Maple Cross", {246, 246, 246, 255}, {204, 24, 32, 255}, FlagPattern::Cross, 3,
     {{204, 24, 32, 255}, {246, 246, 246, 255}}},
    {14, "Peakdale", {92, 58, 30, 255}, {250, 210, 150, 255}, FlagPattern::Chevron, 1,
     {{170, 220, 60, 255}, {245, 245, 245, 255}}},
    {15, "Duskport", {226, 64, 146, 255}, {36, 22, 76, 255}, FlagPattern::Rays, 1,
     {{36, 22, 76, 255}, {226, 64, 146, 255}}},
}};
// clang-format on

const Team* FindTeam(std::string_view name) {
    for (const Team& team : AllTeams) {
        if (team.name == name) return &team;
    }
    return nullptr;
}

const Team* TeamNumbered(int number) {
    if (number < 0 || number >= TeamCount) return nullptr;
    return &AllTeams[static_cast<std::size_t>(number)];
}

std::string StarsOf(const Team& team) {
    std::string stars;
    for (int i = 0; i < 5; ++i) stars += i < team.stars ? "\u2605" : "\u2606";
    return stars;
}

std::string TeamInitials(const Team& team) {
    std::string initials;
    bool wordStart = true;
    for (char c : team.name) {
        if (c == ' ') {
            wordStart = true;
        } else if (wordStart) {
            if (initials.size() < 2) initials += c;
            wordStart = false;
        }
    }
    return initials;
}
