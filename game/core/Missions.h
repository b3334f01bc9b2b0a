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
    float reaction = 0.3f;  // seconds after the kick before he moves
    float speed = 4.5f;     // metres a second across his line
    float reach = 2.05f;    // the height his hands get to
    float halfWidth = 0.55f;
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
    // The defensive wall, and whether it jumps as the ball is struck.
    int defenders = 0;
    bool wallJumps = false;
    bool keeper = false;
    KeeperStyle keeperStyle;
};

struct Mission {
    // The number on its map button, counted from 1; the map starts it as mission `number`.
    int number;
    std::string_view scene;
    std::string_view title;
    std::string_view task;
    Layout layout;
    // Where its button stands on the map, the top left corner on the reference canvas.
    float mapX, mapY;
};

using Table = std::span<const Mission>;

// The game's missions in the order they open, each row's number one more than the last's.
inline constexpr std::array<Mission, 7> All{{
    {.number = 1,
     .scene = "1.Shoot",
     .title = "Open goal",
     .task = "An empty net. Put four past the line.",
     .layout = {},
     .mapX = 80,
     .mapY = 540},
    {.number = 2,
     .scene = "2.Shoot",
     .title = "Far post",
     .task = "A longer shot from an angle.",
     .layout = {.minX = 8, .maxX = 13, .minY = -22, .maxY = -18, .bothSides = true},
     .mapX = 280,
     .mapY = 420},
    {.number = 3,
     .scene = "3.ShootWall",
     .title = "The wall",
     .task = "Beat the wall: go round it or over it.",
     .layout = {.minX = -4, .maxX = 4, .minY = -22, .maxY = -19, .defenders = 3},
     .mapX = 480,
     .mapY = 540},
    {.number = 4,
     .scene = "4.ShootWall",
     .title = "Jumping wall",
     .task = "A wider wall that jumps when you shoot.",
     .layout = {.minX = -5, .maxX = 5, .minY = -24, .maxY = -20, .defenders = 5, .wallJumps = true},
     .mapX = 680,
     .mapY = 420},
    {.number = 5,
     .scene = "5.ShootAI",
     .title = "The keeper",
     .task = "A goalkeeper guards the net.",
     .layout = {.keeper = true},
     .mapX = 880,
     .mapY = 540},
    {.number = 6,
     .scene = "6.ShootAI",
     .title = "Quick keeper",
     .task = "A quicker keeper, and a tighter angle.",
     .layout = {.minX = 6,
                .maxX = 10,
                .minY = -18,
                .maxY = -14,
                .bothSides = true,
                .keeper = true,
                .keeperStyle = {.reaction = 0.2f, .speed = 6}},
     .mapX = 880,
     .mapY = 290},
    // The seventh mission plays against the goalkeeper and a wall together.
    {.number = 7,
     .scene = "7.ShootAIWall",
     .title = "Wall and keeper",
     .task = "The wall and the keeper together.",
     .layout = {.minX = -4, .maxX = 4, .minY = -22, .maxY = -19, .defenders = 3, .keeper = true},
     .mapX = 680,
     .mapY = 170},
}};

// The row of mission `number` in `table`, or null when the table has none.
constexpr const Mission* Numbered(int number, Table table = All) {
    for (const Mission& mission : table)
        if (mission.number == number) return &mission;
    return nullptr;
}

}  // namespace Missions
