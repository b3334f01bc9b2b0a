// Frames drawn in the window as the game draws them without a graphics driver (the picture drawn
// straight into the window's own surface, as SDL's software renderer would), in a 1280x720 window
// on SDL's offscreen video driver, the game letterboxed in the window's own pixel format with the
// advert strip below it.
//
// Each benchmark first times a bare clear and present of the same window in the same run, the
// floor no frame can go under, and reports its own time as a multiple of it (times_floor).
//   MenuFrameWhole: the main menu drawn whole and presented. Target: at most 10 times the floor.
//   MenuFrame: a frame of the main menu as the window plays it (the game stepped, only what
//     changed drawn, presented only when something did), averaged over the running figures.
//   PausedMatchWhole / PausedMatchFrame: the same for a paused quick match.
//   MatchFrame: a frame of a quick match in play, the computer playing both sides.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <vector>

#include "app/Console.h"
#include "app/Session.h"
#include "app/desktop/Desktop.h"
#include "game/data/GameSettings.h"

namespace {

const GameSettings& Settings() {
    static const auto settings = LoadSettings(KICKOFF_SOURCE_DIR "/config/kickoff.toml");
    return *settings.settings;
}

// The game and a window for it, at the main menu or led further by console commands.
struct Window {
    std::ostringstream out, err;
    Session session;
    Console console;
    HouseAdverts adverts;
    std::unique_ptr<Desktop> desktop;
    double floorSeconds = 0;

    explicit Window(const char* road = "")
        : session(std::make_unique<engine::MemoryStore>(), Settings(), {.seed = 1}, out),
          console(session, out, err),
          adverts(
              Settings(), 1, [] { return 0.0; }, [](const std::string&) {}) {
        // The software renderer presenting its own pixels: no OpenGL behind the window, and
        // no sound, whose mixing would run beside the frames.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "none");
        std::string why;
        desktop = Desktop::Open({.offscreen = true}, why);
        std::istringstream commands(std::string("wait 12\n") + road);
        console.Run(commands);
        desktop->Repaint(session.Game(), &adverts);
        floorSeconds = Floor();
    }
    // The median of many bare clears and presents of the window: through its renderer if it
    // has one, else of its own surface (which is what SDL's software renderer does).
    double Floor() const {
        SDL_Window* window = desktop->Window();
        SDL_Renderer* renderer = SDL_GetRenderer(window);
        std::vector<double> times;
        for (int i = 0; i < 301; ++i) {
            const auto start = std::chrono::steady_clock::now();
            if (renderer) {
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
                SDL_RenderClear(renderer);
                SDL_RenderPresent(renderer);
            } else if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
                SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
                SDL_UpdateWindowSurface(window);
            }
            times.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        std::nth_element(times.begin(), times.begin() + 150, times.end());
        return times[150];
    }
    // Runs `frame` for every iteration and reports its mean wall time against the floor.
    template <class Frame>
    void Time(benchmark::State& state, Frame frame) const {
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) frame();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double each = seconds / static_cast<double>(std::max<benchmark::IterationCount>(
                                          state.iterations(), 1));
        state.counters["floor_us"] = floorSeconds * 1e6;
        state.counters["times_floor"] = each / floorSeconds;
        state.counters["presented"] = static_cast<double>(desktop->Presented());
    }
};

constexpr const char* ToPausedMatch =
    "click MainMenu.Play\nclick ModeSelection.LoadTeams(0)\nclick TeamSelection.LoadTeams(2)\n"
    "wait 8.1\nclick SetupTeams.StartMatch\nwait 3\nclick CustomController.Pause\nframes 2\n";
constexpr const char* ToMatch =
    "click MainMenu.Play\nclick ModeSelection.LoadTeams(0)\nclick TeamSelection.LoadTeams(2)\n"
    "wait 8.1\nautoplay on\nclick SetupTeams.StartMatch\nwait 1\n";

void Whole(benchmark::State& state, const char* road) {
    Window window(road);
    if (!window.desktop) return state.SkipWithError("no window");
    window.Time(state, [&] { window.desktop->Repaint(window.session.Game(), &window.adverts); });
}

void Played(benchmark::State& state, const char* road) {
    Window window(road);
    if (!window.desktop) return state.SkipWithError("no window");
    window.Time(state, [&] { window.desktop->Frame(window.session, &window.adverts, 1.0f / 60); });
}

void MenuFrameWhole(benchmark::State& state) {
    Whole(state, "");
}
void MenuFrame(benchmark::State& state) {
    Played(state, "");
}
void PausedMatchWhole(benchmark::State& state) {
    Whole(state, ToPausedMatch);
}
void PausedMatchFrame(benchmark::State& state) {
    Played(state, ToPausedMatch);
}
void MatchFrame(benchmark::State& state) {
    Played(state, ToMatch);
}

BENCHMARK(MenuFrameWhole)->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK(MenuFrame)->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK(PausedMatchWhole)->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK(PausedMatchFrame)->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK(MatchFrame)->Unit(benchmark::kMicrosecond)->MinTime(1);

// The first frame of the main menu, when every text is measured and shaped, with a stored name of
// 3 characters and of 100,000 (which only an edited save can hold). Target: the two within 10% of
// each other, since the card shows a name the field's length at most.
void FirstMenuFrameWithStoredName(benchmark::State& state) {
    std::ostringstream out;
    Session session(std::make_unique<engine::MemoryStore>(), Settings(), {.seed = 1}, out);
    session.Prefs().SetString("Name", std::string(static_cast<std::size_t>(state.range(0)), 'W'));
    session.Frames(12 * 60);
    if (session.Game().Scenes().ActiveIndex() != 1)
        state.SkipWithError("did not reach the main menu");
    for (auto _ : state) {
        Canvas canvas;
        canvas.Begin(1280, 720, 1);
        canvas.Draw(session.Game(), {});
        canvas.Finish();
        benchmark::DoNotOptimize(canvas.Picture()->pixels);
    }
}
BENCHMARK(FirstMenuFrameWithStoredName)->Arg(3)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
