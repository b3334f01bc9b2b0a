// Paints the web app's icons with the game's own art: the ball on the striped pitch, full bleed.
// The plain icon shows the ball large; the maskable one, which a launcher may cut to any shape,
// keeps the ball inside the central circle that every mask keeps.
//   web_icons FOLDER SIZE...             writes FOLDER/icon-SIZE.png for each size
//   web_icons --maskable FOLDER SIZE...  writes FOLDER/icon-maskable-SIZE.png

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

tools::Sheet PaintIcon(int size, bool maskable) {
    tools::Sheet icon(size, size);
    const int stripes = 6;
    for (int i = 0; i < stripes; ++i) {
        const int x0 = size * i / stripes, x1 = size * (i + 1) / stripes;
        icon.FillRect(x0, 0, x1 - x0, size, Rgb(i % 2 == 0 ? Style::Pitch : Style::PitchStripe));
    }
    const int ball = size * (maskable ? 56 : 80) / 100;
    icon.Put(art::DrawSprite({"Ball0", "ball"}, ball, ball), (size - ball) / 2, (size - ball) / 2);
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    const bool maskable = argc > 1 && std::string(argv[1]) == "--maskable";
    const int first = maskable ? 2 : 1;
    if (argc < first + 2) {
        std::fprintf(stderr, "usage: %s [--maskable] FOLDER SIZE...\n", argv[0]);
        return 2;
    }
    for (int i = first + 1; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > art::MaxSpriteSide) {
            std::fprintf(stderr, "web_icons: bad size %s\n", argv[i]);
            return 2;
        }
        const std::string file = std::string(argv[first]) +
                                 (maskable ? "/icon-maskable-" : "/icon-") + std::to_string(size) +
                                 ".png";
        if (!tools::WritePng(file, PaintIcon(size, maskable))) {
            std::fprintf(stderr, "web_icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
