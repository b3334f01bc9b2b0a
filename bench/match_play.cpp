// The match play without drawing. MatchFrame: one frame of a quick match with all ten players
// played by the computer and the ball in play: the fixed steps of the physics, every player's
// decision and the layout of the figures. Target: under 100 microseconds. WholeMatch: five
// minutes of such a match, from the kick-off to the final whistle (and any golden goal), as
// fast as the machine goes, for each of 40 seeds: the mean and the worst. Target: under 80 ms
// on average.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>

#include "app/Console.h"
#include "app/Session.h"
#include "game/core/GameSettings.h"
#include "game/match/CustomController.h"
#include "game/play/MatchPlay.h"

namespace {

// A session held at the kick-off of a quick match, the player's side played by the computer.
struct AtKickOff {
    std::ostringstream out, err;
    Session session;
    Console console;
    play::MatchPlay* play = nullptr;

    explicit AtKickOff(const GameSettings& settings, std::uint64_t seed = 1)
        : session(std::make_unique<engine::MemoryStore>(), settings, {.seed = seed}, out),
          console(session, out, err) {
        std::istringstream road(
            "wait 12\nclick MainMenu.Play\nclick ModeSelection.LoadTeams(0)\n"
            "click TeamSelection.LoadTeams(5)\nwait 8.1\nframes 2\nautoplay on\n");
        console.Run(road);
        play = session.Game().FindFirst<play::MatchPlay>();
    }
    void Start() {
        std::istringstream start("click SetupTeams.StartMatch\n");
        console.Run(start);
    }
};

const GameSettings& Settings() {
    static const auto settings = LoadSettings(KICKOFF_SOURCE_DIR "/config/kickoff.toml");
    return *settings.settings;
}

void MatchFrame(benchmark::State& state) {
    auto match = std::make_unique<AtKickOff>(Settings());
    if (!match->play) {
        state.SkipWithError("the match did not load");
        return;
    }
    match->Start();
    for (auto _ : state) {
        // A new match whenever one ends, so every frame measured is one of play.
        if (match->play->Over()) {
            state.PauseTiming();
            match = std::make_unique<AtKickOff>(Settings());
            match->Start();
            state.ResumeTiming();
        }
        match->session.Game().Step(1.0f / 60);
    }
}
BENCHMARK(MatchFrame)->Unit(benchmark::kMicrosecond);

void WholeMatch(benchmark::State& state) {
    constexpr int Seeds = 40;
    double total = 0, worst = 0;
    int played = 0;
    for (auto _ : state) {
        for (int seed = 1; seed <= Seeds; ++seed) {
            state.PauseTiming();
            AtKickOff match(Settings(), static_cast<std::uint64_t>(seed));
            if (!match.play) {
                state.SkipWithError("the match did not load");
                return;
            }
            match.Start();
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            // Full time, then whatever golden goal it takes.
            for (int frame = 0; frame < 60 * 60 * 20 && !match.play->Over(); ++frame)
                match.session.Game().Step(1.0f / 60);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!match.play->Over()) state.SkipWithError("the match did not end");
            total += seconds;
            worst = std::max(worst, seconds);
            ++played;
        }
    }
    state.counters["mean_ms"] = total / std::max(played, 1) * 1e3;
    state.counters["worst_ms"] = worst * 1e3;
}
BENCHMARK(WholeMatch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
