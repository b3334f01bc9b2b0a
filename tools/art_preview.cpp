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
#include "game/core/Teams.h"

namespace {

struct Sheet {
    int width, height;
    std::vector<std::uint8_t> rgb;

    Sheet(int w, int h) : width(w), height(h), rgb(static_cast<std::size_t>(w) * h * 3) {}

    void FillRect(int x0, int y0, int w, int h, std::array<std::uint8_t, 3> c) {
        for (int y = std::max(0, y0); y < std::min(height, y0 + h); ++y) {
            for (int x = std::max(0, x0); x < std::min(width, x0 + w); ++x) {
                std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
                p[0] = c[0];
                p[1] = c[1];
                p[2] = c[2];
            }
        }
    }

    // Lays a picture over the sheet, tinted as the renderer would tint it.
    void Put(const art::Pixels& pic, int x0, int y0, std::array<float, 3> tint = {1, 1, 1}) {
        for (int y = 0; y < pic.height; ++y) {
            for (int x = 0; x < pic.width; ++x) {
                const int sx = x0 + x, sy = y0 + y;
                if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
                const std::uint8_t* s =
                    &pic.rgba[(static_cast<std::size_t>(y) * pic.width + x) * 4];
                std::uint8_t* d = &rgb[(static_cast<std::size_t>(sy) * width + sx) * 3];
                const float a = static_cast<float>(s[3]) / 255.0f;
                for (int k = 0; k < 3; ++k) {
                    const float v = static_cast<float>(s[k]) * tint[static_cast<std::size_t>(k)];
                    d[k] = static_cast<std::uint8_t>(v * a + static_cast<float>(d[k]) * (1 - a) +
                                                     0.5f);
                }
            }
        }
    }
};

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& png, const char* type,
           const std::vector<std::uint8_t>& data) {
    Put32(png, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    Put32(png, Crc32(body.data(), body.size()));
}

// A PNG without compression: the image data is a zlib stream of stored deflate blocks.
bool WritePng(const std::string& path, const Sheet& sheet) {
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(sheet.height) * (sheet.width * 3 + 1));
    for (int y = 0; y < sheet.height; ++y) {
        raw.push_back(0);  // no filter
        const auto row = sheet.rgb.begin() + static_cast<std::ptrdiff_t>(y) * sheet.width * 3;
        raw.insert(raw.end(), row, row + sheet.width * 3);
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    for (std::size_t at = 0; at < raw.size() || raw.empty();) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n & 0xFF));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n & 0xFF));
        z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        if (last) break;
    }
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(sheet.width));
    Put32(header, static_cast<std::uint32_t>(sheet.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(file);
}

// The best of a few runs, so a cold cache or a first allocation does not count.
double Milliseconds(const engine::Sprite& sprite) {
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const art::Pixels pic = art::DrawSprite(sprite, 256, 256);
        const auto end = std::chrono::steady_clock::now();
        if (pic.Empty()) return -1;
        best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 7) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [X Y WIDTH HEIGHT ZOOM]\n", argv[0]);
        return 2;
    }
    const std::array<const char*, 15> ui = {"bar",   "button", "toggle-on", "toggle-off", "field",
                                            "panel", "coin",   "trophy",    "lock",       "hand",
                                            "star",  "back",   "pause",     "play",       "close"};
    Sheet sheet(1760, 1150);
    // Half the sheet dark and half light, to see every picture on both.
    sheet.FillRect(0, 0, sheet.width, sheet.height, {40, 48, 62});
    sheet.FillRect(0, 0, sheet.width / 2, sheet.height, {225, 228, 232});
    sheet.FillRect(0, 0, sheet.width, 120, {225, 228, 232});
    sheet.FillRect(0, 120, sheet.width, 120, {40, 48, 62});

    int y = 10;
    // Interface pieces: big, tinted in the game's accent colours, and tiny.
    {
        int x = 10;
        for (const char* name : ui) {
            const std::string n = name;
            const int w = n == "button" || n == "field" || n == "panel" || n == "bar" ? 150 : 90;
            const int h = n == "panel" ? 100 : (n == "bar" ? 24 : 90);
            sheet.Put(art::DrawSprite({name}, w, n == "button" || n == "field" ? 64 : h), x, y);
            x += w + 10;
        }
        y += 120;
        x = 10;
        for (const char* name : ui) {
            const std::string n = name;
            const int w = n == "button" || n == "field" || n == "panel" || n == "bar" ? 150 : 90;
            sheet.Put(art::DrawSprite({name}, w, n == "button" || n == "field" ? 64 : 90), x, y,
                      {0.98f, 0.77f, 0.16f});
            x += w + 10;
        }
        y += 125;
        x = 10;
        for (const char* name : ui) {
            sheet.Put(art::DrawSprite({name}, 24, 24), x, y);
            sheet.Put(art::DrawSprite({name}, 24, 24), x + sheet.width / 2, y);
            sheet.Put(art::DrawSprite({name}, 28, 28), x + 26, y);
            sheet.Put(art::DrawSprite({name}, 28, 28), x + 26 + sheet.width / 2, y);
            x += 57;
        }
        y += 50;
    }
    // Team pictures: one column a team.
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
    y += 440;
    // A run cycle, large, for two teams.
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
    y += 210;
    std::printf("sheet used %d of %d rows\n", y, sheet.height);

    for (const char* name : ui) std::printf("%-12s %6.2f ms\n", name, Milliseconds({name}));
    std::printf("%-12s %6.2f ms\n", "emblem", Milliseconds({"Harbor City", "emblem"}));
    std::printf("%-12s %6.2f ms\n", "flag", Milliseconds({"Harbor City", "flag"}));
    std::printf("%-12s %6.2f ms\n", "kit", Milliseconds({"Harbor City", "kit"}));
    std::printf("%-12s %6.2f ms\n", "figure", Milliseconds({"Harbor City#3", "figure"}));
    for (int i = 0; i < art::BallCount; ++i) {
        std::printf("Ball%-8d %6.2f ms\n", i, Milliseconds({"Ball" + std::to_string(i), "ball"}));
    }
    if (argc == 7) {
        // A magnified part of the sheet, for looking at edges pixel by pixel.
        const int cx = std::stoi(argv[2]), cy = std::stoi(argv[3]);
        const int cw = std::stoi(argv[4]), ch = std::stoi(argv[5]), zoom = std::stoi(argv[6]);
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
        sheet = crop;
    }
    if (!WritePng(argv[1], sheet)) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
