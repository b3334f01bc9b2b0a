// One frame of a shooting mission with the ball in flight, without drawing: the physics steps,
// the keeper and the wall, and the layout of the view. Target: under 50 microseconds.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/Console.h"
#include "app/Session.h"
#include "game/data/GameSettings.h"
#include "game/play/MissionPlay.h"

namespace {

void MissionFrameInFlight(benchmark::State& state) {
    const auto settings = LoadSettings(KICKOFF_SOURCE_DIR "/config/kickoff.toml");
    std::ostringstream out, err;
    Session session(std::make_unique<engine::MemoryStore>(), *settings.settings, {.seed = 1}, out);
    Console console(session, out, err);
    // The last mission has the most in it: the wall and the keeper.
    std::istringstream road(
        "set MaxLevel 6\nwait 12\nclick MainMenu.LoadNewMenu\nframes 1\n"
        "click MainMenuAR.OnMission_7\nwait 8.3\n");
    console.Run(road);
    auto* play = session.Game().FindFirst<play::MissionPlay>();
    if (!play) {
        state.SkipWithError("the mission did not load");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        // A fresh lifted shot whenever the ball is back, so almost every frame has it flying.
        if (play->Ready()) play->Shoot({3, 0.8f, 0.55f, 0.3f});
        session.Game().Step(1.0f / 60);
        ++frames;
    }
    benchmark::DoNotOptimize(frames);
}
BENCHMARK(MissionFrameInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
