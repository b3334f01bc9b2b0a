/*
 * Draws one frame, then the overlay, into a local canvas and writes its picture out; a failed
 * check returns its reason before any later step runs.
 */
#include "app/desktop/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "app/desktop/Canvas.h"

std::string SaveScreenshot(const engine::Engine& engine, const std::filesystem::path& file,
                           const std::function<void(Canvas&)>& overlay) {
    // At the size of the screen the game is laid out for, in its units.
    const engine::ScreenFit& screen = engine.Screen();
    // Rounds to nearest: 719.6 gives 720, where a plain cast would give 719.
    const int width = static_cast<int>(std::lround(screen.view.w));
    const int height = static_cast<int>(std::lround(screen.view.h));
    Canvas canvas;
    std::string problem;
    if (!canvas.Ready(problem)) return problem;
    canvas.Begin(width, height, screen.scale);
    canvas.Draw(engine, {});
    // Comes after the game's drawing to lie over it; calling an empty std::function would throw.
    if (overlay) overlay(canvas);
    canvas.Finish();
    if (!canvas.Picture()) return std::string("cannot make a picture: ") + SDL_GetError();
    if (IMG_SavePNG(canvas.Picture(), file.c_str()) != 0)
        return "cannot save " + file.string() + ": " + IMG_GetError();
    return {};
}
