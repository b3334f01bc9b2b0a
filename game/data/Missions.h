#pragma once

#include <array>
#include <span>
#include <string_view>

// The shooting missions, one row each: everything the mission map, the mission scene and the
// shooting play need to know about a mission lives in its row, so a new mission is a new row.
namespace Missions {

// How good a goalkeeper is: how long he takes to read a shot, how fast he gets across, and how
// far he reaches up and out.
struct KeeperStyle {
    float reaction = 0.3f;    // seconds after the kick before he moves
    float speed = 4.5f;       // metres a second across his line
    float reach = 2.05f;      // the height his hands get to
    float halfWidth = 0.42f;  // as wide as the figure drawn for him standing
    float readsBend = 0.0f;   // how much of a curling ball's bend he allows for, 0 to 1
    float diveBoost = 1.3f;   // how much faster than he runs he flies in a dive
    // How far to one side of the middle he may stand for a kick, guessing where it will go;
    // drawn afresh for each kick.
    float cheat = 0;
    // The share of kicks for which he guesses a side and dives for its corner as the ball comes,
    // whatever it does: a guess that beats a shot into the middle and saves one to that corner.
    float guesses = 0;
};

// What a mission puts in the way of the shot, and where its ball is placed. Distances are in
// metres on the pitch: x across it from the middle of the goal, y towards the goal, whose line
// is y = 0.
struct Layout {
    // The box the ball's spot is drawn from; mirrored across the pitch at random when
    // `bothSides`, so an angled shot comes from either side.
    float minX = -3, maxX = 3;
    float minY = -18, maxY = -14;
    bool bothSides = false;
    // The defensive wall, whether it jumps as the ball is struck, and how far to either side of
    // the ball's line to the goal it may stand (drawn afresh for each kick), so that no one bend
    // round it always works.
    int defenders = 0;
    bool wallJumps = false;
    float wallShift = 0;
    bool keeper = false;
    KeeperStyle keeperStyle;
};

// The stars a clear earns by the kicks it took: three for at most `three` kicks, two for at
// most `two`, one for any clear.
struct Stars {
    int three = 4, two = 6;
};

struct Mission {
    // The number on its map button, counted from 1; the map starts it as mission `number`.
    int number;
    std::string_view scene;
    std::string_view title;
    std::string_view task;
    Layout layout;
    Stars stars;
    // Where its button stands on the map, the top left corner on the reference canvas.
    float mapX, mapY;
};

using Table = std::span<const Mission>;

// The game's missions in the order they open, each row's number one more than the last's. Each
// is a little harder than the one before for a new player (mission_stats measures it): a lone
// defender who may or may not stand in the way, one on the near post, a wall, a wall that jumps
// with a keeper behind it, a keeper alone, a quicker keeper from an angle, and a wall and a
// keeper together. From the fourth on the keeper stands a little to one side or the other for
// each kick, leaving the far corner looking open, and often guesses that the shot goes there and
// dives for it whatever the ball does; and the wall shifts. So no one shot beats them every time,
// a shot into the open corner is not a sure goal, and a player who only aims near the middle
// still gets through now and then.
inline constexpr std::array<Mission, 7> All{{
    {.number = 1,
     .scene = "1.Shoot",
     .title = "First shot",
     .task = "A defender may stand in the way. Beat him.",
     .layout = {.defenders = 1, .wallShift = 2.5f},
     .stars = {.three = 4, .two = 6},
     .mapX = 658,
     .mapY = 526},
    {.number = 2,
     .scene = "2.Shoot",
     .title = "Far post",
     .task = "A defender guards the near post. Aim far.",
     .layout = {.minX = 4, .maxX = 8, .minY = -18, .maxY = -14, .bothSides = true, .defenders = 1},
     .stars = {.three = 5, .two = 8},
     .mapX = 864,
     .mapY = 526},
    {.number = 3,
     .scene = "3.ShootWall",
     .title = "The wall",
     .task = "Beat the wall: go round it or over it.",
     .layout = {.minX = -5, .maxX = 5, .minY = -21, .maxY = -17, .defenders = 3, .wallShift = 1.2f},
     .stars = {.three = 6, .two = 10},
     .mapX = 1070,
     .mapY = 526},
    {.number = 4,
     .scene = "4.ShootWall",
     .title = "Jumping wall",
     .task = "A jumping wall, and a keeper behind it.",
     .layout = {.minX = -6,
                .maxX = 6,
                .minY = -22,
                .maxY = -16,
                .defenders = 2,
                .wallJumps = true,
                .wallShift = 2.4f,
                .keeper = true,
                .keeperStyle = {.reaction = 0.48f,
                                .speed = 2.6f,
                                .readsBend = 1,
                                .diveBoost = 1.25f,
                                .cheat = 1.5f,
                                .guesses = 0.85f}},
     .stars = {.three = 7, .two = 12},
     .mapX = 1070,
     .mapY = 340},
    {.number = 5,
     .scene = "5.ShootAI",
     .title = "The keeper",
     .task = "A goalkeeper guards the net.",
     .layout = {.minX = -5,
                .maxX = 5,
                .minY = -22,
                .maxY = -13,
                .keeper = true,
                .keeperStyle = {.reaction = 0.36f,
                                .speed = 3.9f,
                                .readsBend = 1,
                                .diveBoost = 1.44f,
                                .cheat = 0.6f,
                                .guesses = 0.5f}},
     .stars = {.three = 7, .two = 13},
     .mapX = 864,
     .mapY = 340},
    {.number = 6,
     .scene = "6.ShootAI",
     .title = "Quick keeper",
     .task = "A quicker keeper, and a tighter angle.",
     .layout = {.minX = 5,
                .maxX = 9,
                .minY = -21,
                .maxY = -13,
                .bothSides = true,
                .keeper = true,
                .keeperStyle = {.reaction = 0.33f,
                                .speed = 4.0f,
                                .readsBend = 1,
                                .diveBoost = 1.47f,
                                .cheat = 0.6f,
                                .guesses = 0.55f}},
     .stars = {.three = 8, .two = 14},
     .mapX = 658,
     .mapY = 340},
    // The seventh mission plays against the goalkeeper and a wall together.
    {.number = 7,
     .scene = "7.ShootAIWall",
     .title = "Wall and keeper",
     .task = "The wall and the keeper together.",
     .layout = {.minX = -5,
                .maxX = 5,
                .minY = -21,
                .maxY = -17,
                .defenders = 3,
                .wallShift = 2.2f,
                .keeper = true,
                .keeperStyle = {.reaction = 0.39f,
                                .speed = 3.4f,
                                .readsBend = 1,
                                .diveBoost = 1.45f,
                                .cheat = 0.6f,
                                .guesses = 0.75f}},
     .stars = {.three = 9, .two = 16},
     .mapX = 658,
     .mapY = 154},
}};

// The stars a clear of `mission` in `kicks` kicks earns, 1 to 3.
constexpr int StarsFor(const Mission& mission, int kicks) {
    return kicks <= mission.stars.three ? 3 : kicks <= mission.stars.two ? 2 : 1;
}

// The row of mission `number` in `table`, or null when the table has none.
constexpr const Mission* Numbered(int number, Table table = All) {
    for (const Mission& mission : table)
        if (mission.number == number) return &mission;
    return nullptr;
}

}  // namespace Missions
