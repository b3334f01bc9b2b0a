// One frame of the main menu drawn with the software renderer at 1280x720, as a phone without a
// graphics driver would draw it. Target: under 4 ms median. Textures are made in the first frame
// and reused, as in the game.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>
#include <sstream>

#include "app/Session.h"
#include "app/desktop/Canvas.h"
#include "game/core/GameSettings.h"

namespace {

void DrawMenuFrame(benchmark::State& state) {
    const auto settings =
        LoadSettings(std::filesystem::path(KICKOFF_SOURCE_DIR) / "config" / "kickoff.toml");
    std::ostringstream out;
    Session session(std::make_unique<engine::MemoryStore>(), *settings.settings, {.seed = 1}, out);
    session.Frames(12 * 60);
    if (session.Game().Scenes().ActiveIndex() != 1)
        state.SkipWithError("did not reach the main menu");

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        Canvas canvas(renderer);
        canvas.Draw(session.Game(), {});
        for (auto _ : state) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            canvas.Draw(session.Game(), {});
            SDL_RenderPresent(renderer);
            benchmark::DoNotOptimize(surface->pixels);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(DrawMenuFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The first frame of the main menu, when every text is measured and shaped, with a stored name of
// 3 characters and of 100,000 (which only an edited save can hold). Target: the two within 10% of
// each other, since the card shows a name the field's length at most.
void FirstMenuFrameWithStoredName(benchmark::State& state) {
    const auto settings =
        LoadSettings(std::filesystem::path(KICKOFF_SOURCE_DIR) / "config" / "kickoff.toml");
    std::ostringstream out;
    Session session(std::make_unique<engine::MemoryStore>(), *settings.settings, {.seed = 1}, out);
    session.Prefs().SetString("Name", std::string(static_cast<std::size_t>(state.range(0)), 'W'));
    session.Frames(12 * 60);
    if (session.Game().Scenes().ActiveIndex() != 1)
        state.SkipWithError("did not reach the main menu");

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    for (auto _ : state) {
        Canvas canvas(renderer);
        canvas.Draw(session.Game(), {});
        SDL_RenderPresent(renderer);
        benchmark::DoNotOptimize(surface->pixels);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(FirstMenuFrameWithStoredName)->Arg(3)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
