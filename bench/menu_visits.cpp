// The main menu after it has been left for the ball shop and shown again many times, as a player
// going back and forth would: one frame of the menu, without drawing, with the live repeating
// calls (`repeating_invokes`) and the heap the visits left behind (`heap_growth_kb`, glibc's count
// of bytes in use) as counters. Target: the frame, the calls and the heap flat from 0 to 1,000
// visits and on to 10,000.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "app/Console.h"
#include "app/Session.h"
#include "game/data/GameSettings.h"

namespace {

void MenuFrameAfterVisits(benchmark::State& state) {
    const auto settings = LoadSettings(KICKOFF_SOURCE_DIR "/config/kickoff.toml");
    std::ostringstream out, err;
    Session session(std::make_unique<engine::MemoryStore>(), *settings.settings, {.seed = 1}, out);
    Console console(session, out, err);
    std::istringstream boot("wait 12\n");
    console.Run(boot);
    std::string visits;
    for (std::int64_t visit = 0; visit < state.range(0); ++visit)
        visits += "click Open.BallSelection\nclick Close.BallSelection\n";
    std::istringstream road(visits + "wait 3\n");
    // The script itself is in memory before the count starts.
    const std::size_t before = mallinfo2().uordblks;
    if (console.Run(road) != 0 || session.Game().Find("MainMenu/Figure0") == nullptr) {
        state.SkipWithError(("the menu was not shown again: " + err.str()).c_str());
        return;
    }
    out.str("");
    const auto grown = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before);
    for (auto _ : state) session.Game().Step(Session::FrameSeconds);
    state.counters["repeating_invokes"] = static_cast<double>(session.Game().RepeatingInvokes());
    state.counters["heap_growth_kb"] = grown / 1024;
}
BENCHMARK(MenuFrameAfterVisits)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
