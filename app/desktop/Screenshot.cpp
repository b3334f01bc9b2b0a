#include "app/desktop/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "app/desktop/Canvas.h"

std::string SaveScreenshot(const engine::Engine& engine, const std::filesystem::path& file,
                           const std::function<void(Canvas&)>& overlay) {
    const int width = static_cast<int>(engine::CanvasWidth);
    const int height = static_cast<int>(engine::CanvasHeight);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface) return std::string("cannot make a picture: ") + SDL_GetError();
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
    if (!renderer) return std::string("cannot draw: ") + SDL_GetError();
    {
        Canvas canvas(renderer.get());
        std::string problem;
        if (!canvas.Ready(problem)) return problem;
        canvas.Begin(width, height, 1);
        canvas.Draw(engine, {});
        if (overlay) overlay(canvas);
        canvas.Finish();
        SDL_RenderCopy(renderer.get(), canvas.Picture(), nullptr, nullptr);
        SDL_RenderPresent(renderer.get());
    }
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0)
        return "cannot save " + file.string() + ": " + IMG_GetError();
    return {};
}
