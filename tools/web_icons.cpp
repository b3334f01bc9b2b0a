// Paints the web app's icons with the game's own art: the ball on the striped pitch, full bleed,
// so a launcher may cut it to any shape (the ball stays inside the central circle that every
// mask keeps).
//   web_icons FOLDER SIZE...   writes FOLDER/icon-SIZE.png for each size

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/art/Art.h"
#include "game/scenes/Style.h"
#include "tools/Sheet.h"

namespace {

std::array<std::uint8_t, 3> Rgb(engine::Color c) {
    return {c.r, c.g, c.b};
}

tools::Sheet PaintIcon(int size) {
    tools::Sheet icon(size, size);
    const int stripes = 6;
    for (int i = 0; i < stripes; ++i) {
        const int x0 = size * i / stripes, x1 = size * (i + 1) / stripes;
        icon.FillRect(x0, 0, x1 - x0, size, Rgb(i % 2 == 0 ? Style::Pitch : Style::PitchStripe));
    }
    const int ball = size * 56 / 100;
    icon.Put(art::DrawSprite({"Ball0", "ball"}, ball, ball), (size - ball) / 2, (size - ball) / 2);
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER SIZE...\n", argv[0]);
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > art::MaxSpriteSide) {
            std::fprintf(stderr, "web_icons: bad size %s\n", argv[i]);
            return 2;
        }
        const std::string file = std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png";
        if (!tools::WritePng(file, PaintIcon(size))) {
            std::fprintf(stderr, "web_icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
