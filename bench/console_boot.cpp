// Booting the console into the main menu: a fresh session runs 12 seconds of game time, frame by
// frame, through the boot screen's loading bar and the background load of "Menus". Target: under
// 50 ms of wall time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/Session.h"
#include "game/data/GameSettings.h"

namespace {

void BootToMenus(benchmark::State& state) {
    const auto settings =
        LoadSettings(std::filesystem::path(KICKOFF_SOURCE_DIR) / "config" / "kickoff.toml");
    if (!settings.settings) {
        state.SkipWithError(settings.error.c_str());
        return;
    }
    for (auto _ : state) {
        std::ostringstream out;
        Session session(std::make_unique<engine::MemoryStore>(), *settings.settings, {.seed = 1},
                        out);
        session.Frames(12 * 60);
        if (session.Game().Scenes().ActiveIndex() != 1)
            state.SkipWithError("did not reach the main menu");
    }
}
BENCHMARK(BootToMenus)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
