// Peak memory of kickoff showing the main menu: the program boots through its loading screen into
// "Menus" and draws it with the real renderer, in a child process whose peak resident size the
// kernel reports. Target: under 80 MB.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

extern char** environ;

namespace {

void PeakMemoryAtMainMenu(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "kickoff-memory-bench";
    std::filesystem::create_directories(dir);
    const auto script = dir / "menu.txt";
    std::ofstream(script) << "wait 12\nscene\n";
    const auto shot = (dir / "menu.png").string();
    const std::string scriptPath = script.string();
    double peakMegabytes = 0;
    for (auto _ : state) {
        std::vector<char*> argv{const_cast<char*>(KICKOFF_BINARY),
                                const_cast<char*>("--memory-store"),
                                const_cast<char*>("--script"),
                                const_cast<char*>(scriptPath.c_str()),
                                const_cast<char*>("--screenshot"),
                                const_cast<char*>(shot.c_str()),
                                nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        if (posix_spawn(&child, KICKOFF_BINARY, &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start kickoff");
            break;
        }
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("kickoff failed");
        peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
    }
    state.counters["peak_MB"] = peakMegabytes;
    std::filesystem::remove_all(dir);
}
BENCHMARK(PeakMemoryAtMainMenu)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
