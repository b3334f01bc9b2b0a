#pragma once

#include <SDL.h>

#include "app/desktop/Canvas.h"

// A canvas drawing into memory with the software renderer, as the screenshots do.
class MemoryCanvas {
public:
    MemoryCanvas()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)),
          canvas(renderer_) {}
    ~MemoryCanvas() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;

public:
    Canvas canvas;
};
