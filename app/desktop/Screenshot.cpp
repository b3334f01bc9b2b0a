/*
 * Renders one frame of the game into an off-screen canvas and writes it as a PNG, returning the
 * first failure as text.
 */
#include "app/desktop/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "app/desktop/Canvas.h"

std::string SaveScreenshot(const engine::Engine& engine, const std::filesystem::path& file,
                           const std::function<void(Canvas&)>& overlay) {
    const int width = static_cast<int>(engine::CanvasWidth);
    const int height = static_cast<int>(engine::CanvasHeight);
    Canvas canvas;
    std::string problem;
    if (!canvas.Ready(problem)) return problem;
    canvas.Begin(width, height, 1);
    canvas.Draw(engine, {});
    // Drawn after the game so that it lies on top, and before Finish completes the picture.
    if (overlay) overlay(canvas);
    canvas.Finish();
    if (!canvas.Picture()) return std::string("cannot make a picture: ") + SDL_GetError();
    if (IMG_SavePNG(canvas.Picture(), file.c_str()) != 0)
        return "cannot save " + file.string() + ": " + IMG_GetError();
    return {};
}
