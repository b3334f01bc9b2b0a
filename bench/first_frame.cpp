// From exec to the first frame in the window: the time from starting a program to the moment it
// says (on stderr, "log: first frame shown") that it has shown its first picture, for the game
// (`kickoff --memory-store --verbose`) and for a bare SDL window opened the same way
// (bench/bare/bare_window.cpp), taken in turns in the same run. Reports the medians and the game's
// as a multiple of the bare window's (times_bare_window). Target: at most 1.3. Needs a display
// (DISPLAY, e.g. Xvfb); the programs are ended once they have shown their frame.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Seconds from spawning `argv` to its first frame, or a negative number if it never said so
// within ten seconds.
double ToFirstFrame(std::vector<std::string> argv) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    double seconds = -1;
    if (spawned == 0) {
        std::string seen;
        pollfd wait{pipe[0], POLLIN, 0};
        while (::poll(&wait, 1, 10000) > 0) {
            char buffer[4096];
            const ssize_t got = ::read(pipe[0], buffer, sizeof buffer);
            if (got <= 0) break;
            seen.append(buffer, static_cast<std::size_t>(got));
            if (seen.find("log: first frame shown") != std::string::npos) {
                seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
        ::kill(child, SIGTERM);
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    ::close(pipe[0]);
    return seconds;
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

void ExecToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no DISPLAY to open a window on");
    std::vector<double> game, bare;
    for (auto _ : state) {
        for (int i = 0; i < 15; ++i) {
            bare.push_back(ToFirstFrame({KICKOFF_BARE_WINDOW}));
            game.push_back(ToFirstFrame({KICKOFF_BINARY, "--memory-store", "--verbose"}));
            if (bare.back() < 0 || game.back() < 0)
                return state.SkipWithError("a program showed no first frame");
        }
    }
    state.counters["game_ms"] = Median(game) * 1e3;
    state.counters["game_worst_ms"] = *std::max_element(game.begin(), game.end()) * 1e3;
    state.counters["bare_window_ms"] = Median(bare) * 1e3;
    state.counters["times_bare_window"] = Median(game) / Median(bare);
}
BENCHMARK(ExecToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
