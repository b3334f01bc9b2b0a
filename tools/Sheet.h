#pragma once

// An RGB picture the developer tools paint sprites onto and save as a PNG file.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/art/Art.h"

namespace tools {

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

// Saves the sheet as a PNG without compression. Returns false when the file cannot be written.
bool WritePng(const std::string& path, const Sheet& sheet);

}  // namespace tools
