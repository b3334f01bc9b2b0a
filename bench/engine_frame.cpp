// The engine's cost per behaviour per frame. A frame runs every phase; each behaviour has a
// per-frame call that does a little work, as game screens do. The counter "ns_per_behaviour"
// should stay flat as the count grows (target: under 25 ns).
#include <benchmark/benchmark.h>

#include "FakeAdverts.h"
#include "engine/Engine.h"

namespace {

struct NoPlatform : engine::Platform {
    void OpenUrl(const std::string&) override {}
    void RequestQuit() override {}
};

struct Ticker : engine::Behaviour {
    int ticks = 0;
    void OnUpdate() override { ++ticks; }
};

void FramePerBehaviour(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::MemoryStore store;
    NoPlatform platform;
    support::FakeAdverts adverts;
    engine::Engine game(store, platform, adverts);
    game.Scenes().Add("Crowd", [count](engine::Scene& scene) {
        // Spread over a few roots, as a real scene's objects are.
        for (int root = 0; root < 10; ++root) {
            auto& group = scene.Root("Group" + std::to_string(root));
            for (int i = root; i < count; i += 10)
                group.AddChild("Ticker" + std::to_string(i)).Add<Ticker>();
        }
    });
    game.Start();
    game.Step(1.0f / 60);  // the starts
    for (auto _ : state) game.Step(1.0f / 60);
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FramePerBehaviour)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
