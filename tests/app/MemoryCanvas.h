#pragma once

#include <cmath>

#include "app/desktop/Canvas.h"

// A canvas drawing into memory, as the screenshots do, at the canvas's own size.
class MemoryCanvas {
public:
    MemoryCanvas() { canvas.Begin(1280, 720, 1); }
    // A canvas as wide as `screen` lays the game out, one pixel a unit.
    explicit MemoryCanvas(const engine::ScreenFit& screen) {
        canvas.Begin(static_cast<int>(std::ceil(screen.width)),
                     static_cast<int>(std::ceil(screen.height)), 1);
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    Canvas canvas;
};
