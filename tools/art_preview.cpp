// Writes a contact sheet of every sprite the game draws to a PNG file, for looking the art over:
//   art_preview sheet.png
// It also prints how long each kind of sprite takes at 256 by 256.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/art/Art.h"
#include "game/data/Teams.h"
#include "tools/Sheet.h"

namespace {

using tools::Sheet;
using tools::WritePng;

// The best of a few runs, so a cold cache or a first allocation does not count.
double Milliseconds(const engine::Sprite& sprite) {
    // Starts far above a likely time, so the first run replaces it and std::min then keeps the
    // fastest of the five.
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        // Only the drawing lies between the two clock reads; the check for an empty picture and
        // the bookkeeping stay outside the measured time.
        const art::Pixels pic = art::DrawSprite(sprite, 256, 256);
        const auto end = std::chrono::steady_clock::now();
        // An empty picture has no time worth reporting, so the caller prints -1.00 ms for that
        // sprite.
        if (pic.Empty()) return -1;
        best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
    }
    return best;
}

// The interface pieces, by name.
constexpr std::array<const char*, 15> Interface = {
    "bar",  "button", "toggle-on", "toggle-off", "field", "panel", "coin", "trophy",
    "lock", "hand",   "star",      "back",       "pause", "play",  "close"};

// Interface pieces from `y` down: big, tinted in the game's accent colours, and tiny. Returns the
// row below them.
int InterfaceRows(Sheet& sheet, int y) {
    int x = 10;
    for (const char* name : Interface) {
        const std::string n = name;
        const int w = n == "button" || n == "field" || n == "panel" || n == "bar" ? 150 : 90;
        const int h = n == "panel" ? 100 : (n == "bar" ? 24 : 90);
        sheet.Put(art::DrawSprite({name}, w, n == "button" || n == "field" ? 64 : h), x, y);
        x += w + 10;
    }
    y += 120;
    x = 10;
    for (const char* name : Interface) {
        const std::string n = name;
        const int w = n == "button" || n == "field" || n == "panel" || n == "bar" ? 150 : 90;
        sheet.Put(art::DrawSprite({name}, w, n == "button" || n == "field" ? 64 : 90), x, y,
                  {0.98f, 0.77f, 0.16f});
        x += w + 10;
    }
    y += 125;
    x = 10;
    for (const char* name : Interface) {
        sheet.Put(art::DrawSprite({name}, 24, 24), x, y);
        sheet.Put(art::DrawSprite({name}, 24, 24), x + sheet.width / 2, y);
        sheet.Put(art::DrawSprite({name}, 28, 28), x + 26, y);
        sheet.Put(art::DrawSprite({name}, 28, 28), x + 26 + sheet.width / 2, y);
        x += 57;
    }
    return y + 50;
}

// Team pictures from `y` down, one column a team. Returns the row below them.
int TeamColumns(Sheet& sheet, int y) {
    const int column = 106;
    for (const Team& team : Teams()) {
        const int x = 10 + team.number * column;
        const std::string name(team.name);
        sheet.Put(art::DrawSprite({name, "emblem"}, 96, 96), x, y);
        sheet.Put(art::DrawSprite({name, "emblem"}, 32, 32), x, y + 100);
        sheet.Put(art::DrawSprite({name, "flag"}, 24, 16), x + 40, y + 108);
        sheet.Put(art::DrawSprite({name, "flag"}, 96, 64), x, y + 140);
        sheet.Put(art::DrawSprite({name, "kit"}, 96, 96), x, y + 212);
        sheet.Put(art::DrawSprite({name, "figure"}, 72, 120), x + 12, y + 314);
        sheet.Put(art::DrawSprite({name, "figure"}, 24, 40), x + 70, y + 104);
    }
    return y + 440;
}

// A run cycle, large, for two teams, and every ball big and small, from `y` down. Returns the
// row below them.
int RunsAndBalls(Sheet& sheet, int y) {
    for (int frame = 0; frame < art::RunFrames; ++frame) {
        const std::string a = std::string(Teams()[7].name) + "#" + std::to_string(frame);
        const std::string b = std::string(Teams()[3].name) + "#" + std::to_string(frame);
        sheet.Put(art::DrawSprite({a, "figure"}, 96, 160), 10 + frame * 100, y);
        sheet.Put(art::DrawSprite({b, "figure"}, 96, 160), 870 + frame * 100, y);
    }
    y += 170;
    for (int i = 0; i < art::BallCount; ++i) {
        const std::string name = "Ball" + std::to_string(i);
        sheet.Put(art::DrawSprite({name, "ball"}, 150, 150), 10 + i * 160, y);
        sheet.Put(art::DrawSprite({name, "ball"}, 24, 24), 10 + i * 160, y + 156);
        sheet.Put(art::DrawSprite({name, "ball"}, 48, 48), 40 + i * 160, y + 156);
    }
    return y + 210;
}

void PrintTimes() {
    for (const char* name : Interface) std::printf("%-12s %6.2f ms\n", name, Milliseconds({name}));
    std::printf("%-12s %6.2f ms\n", "emblem", Milliseconds({"Harbor City", "emblem"}));
    std::printf("%-12s %6.2f ms\n", "flag", Milliseconds({"Harbor City", "flag"}));
    std::printf("%-12s %6.2f ms\n", "kit", Milliseconds({"Harbor City", "kit"}));
    std::printf("%-12s %6.2f ms\n", "figure", Milliseconds({"Harbor City#3", "figure"}));
    for (int i = 0; i < art::BallCount; ++i) {
        std::printf("Ball%-8d %6.2f ms\n", i, Milliseconds({"Ball" + std::to_string(i), "ball"}));
    }
}

// A part of the sheet magnified `zoom` times, for looking at edges pixel by pixel.
Sheet Magnified(const Sheet& sheet, int cx, int cy, int cw, int ch, int zoom) {
    Sheet crop(cw * zoom, ch * zoom);
    for (int yy = 0; yy < crop.height; ++yy) {
        for (int xx = 0; xx < crop.width; ++xx) {
            const int sx = std::clamp(cx + xx / zoom, 0, sheet.width - 1);
            const int sy = std::clamp(cy + yy / zoom, 0, sheet.height - 1);
            for (int k = 0; k < 3; ++k) {
                crop.rgb[(static_cast<std::size_t>(yy) * crop.width + xx) * 3 + k] =
                    sheet.rgb[(static_cast<std::size_t>(sy) * sheet.width + sx) * 3 + k];
            }
        }
    }
    return crop;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 7) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [X Y WIDTH HEIGHT ZOOM]\n", argv[0]);
        return 2;
    }
    Sheet sheet(1760, 1150);
    // Half the sheet dark and half light, to see every picture on both.
    sheet.FillRect(0, 0, sheet.width, sheet.height, {40, 48, 62});
    sheet.FillRect(0, 0, sheet.width / 2, sheet.height, {225, 228, 232});
    sheet.FillRect(0, 0, sheet.width, 120, {225, 228, 232});
    sheet.FillRect(0, 120, sheet.width, 120, {40, 48, 62});
    int y = InterfaceRows(sheet, 10);
    y = TeamColumns(sheet, y);
    y = RunsAndBalls(sheet, y);
    std::printf("sheet used %d of %d rows\n", y, sheet.height);
    PrintTimes();
    if (argc == 7)
        sheet = Magnified(sheet, std::stoi(argv[2]), std::stoi(argv[3]), std::stoi(argv[4]),
                          std::stoi(argv[5]), std::stoi(argv[6]));
    if (!WritePng(argv[1], sheet)) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
