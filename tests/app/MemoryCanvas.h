#pragma once

#include "app/desktop/Canvas.h"

// A canvas drawing into memory, as the screenshots do, at the canvas's own size.
class MemoryCanvas {
public:
    MemoryCanvas() { canvas.Begin(1280, 720, 1); }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    Canvas canvas;
};
