// How the save survives damage to its file: seeded flips of used (nonzero) bytes of a real save,
// each on a fresh copy of the folder, counted by what became of the values. `silent` is a flip
// that changed or removed a value with no word from the store, the one outcome that must stay at
// 0; `reported` one the store told of (and repaired from its backup); `harmless` one that left
// every value as it was (a byte SQLite reads but does not need). Uses only the store's public
// calls, so the same program measures any version of the store.

#include <benchmark/benchmark.h>
#include <stdlib.h>  // mkdtemp

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/Store.h"

namespace {

namespace fs = std::filesystem;

fs::path MakeTemp() {
    std::string pattern = (fs::temp_directory_path() / "kickoff-faults-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Spill(const fs::path& path, const std::string& bytes) {
    if (bytes.empty()) return;  // a backup this version of the store does not keep
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A player's save as the game writes it: the keys of a few missions, stars, the cup's draw.
std::vector<std::pair<std::string, engine::Store::Value>> PlayerValues() {
    std::vector<std::pair<std::string, engine::Store::Value>> values = {
        {"coins", 1234},
        {"Onetime", 10},
        {"MaxLevel", 7},
        {"OpenMissions", 3},
        {"OpenLevels", 4},
        {"QuickLock", 1},
        {"MultiLock", 1},
        {"SelectedGun", 2},
        {"isSoundsOn", 1},
        {"isMusicOn", 0},
        {"Gender", 1},
        {"PlayerNameSave", 1},
        {"Name", std::string("Ada")},
        {"CurrentOpponent", std::string("Frostvale")},
    };
    for (int n = 1; n <= 7; ++n) values.emplace_back("MissionStars" + std::to_string(n), 1 + n % 3);
    for (int n = 1; n <= 30; ++n) values.emplace_back("LevelStars" + std::to_string(n), n % 4);
    for (int n = 2; n <= 16; ++n) values.emplace_back("Team" + std::to_string(n), n - 2);
    for (int n = 1; n <= 7; ++n) values.emplace_back("Gun" + std::to_string(n), n % 2);
    return values;
}

void BM_RandomByteFlips(benchmark::State& state) {
    const auto values = PlayerValues();
    const fs::path source = MakeTemp();
    for (int run = 0; run < 2; ++run) {  // the second start backs the first run's values up
        auto opened = engine::OpenSqliteStore(source, nullptr);
        for (const auto& [key, value] : values) {
            if (const auto* number = std::get_if<std::int32_t>(&value)) {
                opened.store->SetInt(key, *number);
            } else {
                opened.store->SetString(key, std::get<std::string>(value));
            }
        }
        opened.store->Commit();
    }
    const std::string save = Slurp(source / "save.db");
    const std::string backup = Slurp(source / "save.db.bak");
    const std::string backup2 =
        fs::exists(source / "save.db.bak2") ? Slurp(source / "save.db.bak2") : "";
    fs::remove_all(source);

    const int flips = static_cast<int>(state.range(0));
    int silent = 0, reported = 0, harmless = 0;
    for (auto _ : state) {
        std::mt19937 random(1000);
        silent = reported = harmless = 0;
        for (int flip = 0; flip < flips; ++flip) {
            const fs::path folder = MakeTemp();
            std::string bytes = save;
            // A used byte: the free space of SQLite's pages is zeros.
            std::size_t at = random() % bytes.size();
            while (bytes[at] == 0) at = random() % bytes.size();
            bytes[at] = static_cast<char>(bytes[at] ^ (1 + random() % 255));
            Spill(folder / "save.db", bytes);
            Spill(folder / "save.db.bak", backup);
            Spill(folder / "save.db.bak2", backup2);
            int lines = 0;
            {
                auto opened =
                    engine::OpenSqliteStore(folder, [&lines](const std::string&) { ++lines; });
                bool same = true;
                for (const auto& [key, value] : values) {
                    const engine::Store::Value* found = opened.store->Find(key);
                    same = same && found != nullptr && *found == value;
                }
                if (lines > 0) {
                    ++reported;
                } else if (same) {
                    ++harmless;
                } else {
                    ++silent;
                }
            }
            fs::remove_all(folder);
        }
    }
    state.counters["flips"] = flips;
    state.counters["silent"] = silent;
    state.counters["reported"] = reported;
    state.counters["harmless"] = harmless;
}
BENCHMARK(BM_RandomByteFlips)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
