// The end-of-frame commit of the save store: five writes to a real SQLite file in a temp folder,
// committed in one transaction. Target: median under 100 microseconds.
//
// The store runs SQLite in WAL mode with synchronous=NORMAL (see engine/SqliteStore.cpp): a
// commit appends to the WAL without an fsync. That is durable across a kill of the process, which
// is the failure a phone game meets (the OS kills it in the background), and stays consistent on a
// power cut, losing at most the last frames. The fsync happens only at WAL checkpoints (every
// ~1000 pages), which show up in the mean and the max but not in the median.

#include <benchmark/benchmark.h>
#include <stdlib.h>  // mkdtemp

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Store.h"

namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "kickoff-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

engine::OpenResult Open(const fs::path& folder, benchmark::State& state) {
    auto opened = engine::OpenSqliteStore(
        folder, [&state](const std::string& line) { state.SkipWithError(line.c_str()); });
    if (opened.refused) state.SkipWithError("refused");
    return opened;
}

// Four counters and one text change, then the engine's end-of-frame Commit().
void CommitAFrame(engine::Store& store, std::int32_t frame) {
    store.SetInt("match.minute", frame);
    store.SetInt("match.home_goals", frame / 7);
    store.SetInt("match.away_goals", frame / 11);
    store.SetInt("stats.frames", frame);
    store.SetString("match.last_event", frame % 2 == 0 ? "goal kick" : "corner");
    store.Commit();
}

void CommitALargeBatch(engine::Store& store) {
    for (int i = 0; i < 100000; ++i) store.SetInt("bulk." + std::to_string(i), i);
    store.Commit();
}

// A typical frame: four counters and one text change, then the engine's end-of-frame Commit().
// With an argument of 1, after one batch of 100,000 keys (a whole large view written again once):
// the frames after it must cost what they did before it.
void BM_CommitFiveWrites(benchmark::State& state) {
    TempDir temp;
    auto opened = Open(temp.path(), state);
    engine::Store& store = *opened.store;
    if (state.range(0) == 1) CommitALargeBatch(store);
    std::int32_t frame = 0;
    for (auto _ : state) CommitAFrame(store, ++frame);
    if (store.PendingWrites() != 0) state.SkipWithError("commit failed");
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_CommitFiveWrites)
    ->ArgName("after_large_batch")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);  // mean, median, stddev and cv over the repetitions

// The store's own share of a frame's commit, without the file: the same five writes into a store
// kept in memory, alone or after one batch of 100,000 keys. The two must cost the same, so a large
// batch leaves nothing behind that later commits pay for.
void BM_MemoryCommitFiveWrites(benchmark::State& state) {
    engine::MemoryStore store;
    if (state.range(0) == 1) CommitALargeBatch(store);
    std::int32_t frame = 0;
    for (auto _ : state) CommitAFrame(store, ++frame);
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_MemoryCommitFiveWrites)
    ->ArgName("after_large_batch")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// A frame that wrote nothing: Commit() must cost next to nothing.
void BM_CommitNothing(benchmark::State& state) {
    TempDir temp;
    auto opened = Open(temp.path(), state);
    engine::Store& store = *opened.store;
    for (auto _ : state) {
        store.Commit();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CommitNothing)->Repetitions(3)->ReportAggregatesOnly(true);

// Reads are served from memory.
void BM_GetInt(benchmark::State& state) {
    TempDir temp;
    auto opened = Open(temp.path(), state);
    engine::Store& store = *opened.store;
    store.SetInt("match.minute", 42);
    store.Commit();
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("match.minute"));
}
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
