/*
 * Takes the program from its command line to an exit status. Options are parsed first, then the
 * settings are loaded, then the store is opened, and a failure in any of these ends the run before
 * a game exists. The store is then moved into one of two front ends, the console or the window,
 * and each wraps it in a Session that owns it until play ends. A window that cannot open hands the
 * same store and seed to the console instead.
 */
#include "app/Launch.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "app/Console.h"
#include "app/Layout.h"
#include "app/Options.h"
#include "app/Session.h"
#include "app/desktop/Desktop.h"
#include "app/desktop/HouseAdverts.h"
#include "app/desktop/Screenshot.h"
#include "game/data/GameSettings.h"

namespace {

// The caller must test `refused` before it uses the store. With a memory store the save folder is
// not even worked out.
std::unique_ptr<engine::Store> OpenStore(const Options& options, bool& refused) {
    refused = false;
    if (options.memoryStore) return std::make_unique<engine::MemoryStore>();
    auto opened = engine::OpenSqliteStore(SaveFolder(options), [](const std::string& line) {
        std::cerr << "kickoff: " << line << '\n';
    });
    refused = opened.refused;
    // A member of a local is not moved implicitly on return, and a unique_ptr cannot be copied.
    return std::move(opened.store);
}

void ShowLog(Session& session, const Options& options) {
    if (options.verbose)
        session.Game().Diagnostics().SetSink(
            [](const std::string& line) { std::cerr << "log: " << line << '\n'; });
}

int PlayInConsole(const Options& options, const GameSettings& settings,
                  std::unique_ptr<engine::Store> store, std::uint64_t seed) {
    std::ifstream script;
    if (!options.script.empty()) {
        // A folder opens as a stream that ends at once, which would run nothing and succeed.
        std::error_code error;
        // With an error code a missing path gives false instead of throwing, and the open below
        // reports it.
        if (std::filesystem::is_directory(options.script, error)) {
            std::cerr << "kickoff: cannot read script " << options.script << ": it is a folder\n";
            return 2;
        }
        script.open(options.script);
        if (!script) {
            std::cerr << "kickoff: cannot read script " << options.script << '\n';
            return 2;
        }
    }
    Session session(std::move(store), settings, {.seed = seed}, std::cout);
    if (!options.screen.empty()) session.Game().SetScreen(ParseScreen(options.screen));
    ShowLog(session, options);
    Console console(session, std::cout, std::cerr);
    // The console's pictures show a rewarded advert on screen as the desktop would draw it.
    const std::string page = HouseAdverts::Pages(settings).front();
    // Called while a picture is saved, so it reads the seconds left at that moment. It holds
    // references: session and page must outlive it.
    const auto overlay = [&session, &page](Canvas& canvas) {
        if (const auto left = session.Adverts().RewardedLeft())
            HouseAdverts::DrawRewardedCard(canvas, *left, page);
    };
    console.shot = [&session, &overlay](const std::string& file) {
        return SaveScreenshot(session.Game(), file, overlay);
    };
    int status =
        console.Run(options.script.empty() ? std::cin : static_cast<std::istream&>(script));
    if (!options.screenshot.empty()) {
        // An empty answer means the picture was saved. A failure here replaces whatever status the
        // console returned with 1.
        if (const std::string problem = SaveScreenshot(session.Game(), options.screenshot, overlay);
            !problem.empty()) {
            std::cerr << "kickoff: " << problem << '\n';
            status = 1;
        }
    }
    return status;
}

int PlayInWindow(const Options& options, const GameSettings& settings,
                 std::unique_ptr<engine::Store> store, std::uint64_t seed,
                 std::unique_ptr<Desktop> desktop) {
    // Platform and adverts come before the session, which is given their addresses: locals die in
    // reverse order, so both outlast it.
    DesktopPlatform platform;
    const auto start = std::chrono::steady_clock::now();
    HouseAdverts adverts(
        settings, seed,
        [start] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        },
        [&platform](const std::string& url) { platform.OpenUrl(url); });
    // The player's game: scene loads take the time they take rather than hold up a frame.
    Session session(
        std::move(store), settings,
        {.seed = seed, .deterministicLoads = false, .platform = &platform, .adverts = &adverts},
        std::cout);
    ShowLog(session, options);
    desktop->Run(session, adverts, platform);
    return 0;
}

}  // namespace

int KickoffMain(int argc, const char* const* argv) {
    int status = 0;
    const auto options = ParseOptions(argc, argv, status);
    if (!options) return status;

    const auto loaded = LoadSettings(ConfigFile(*options));
    if (!loaded.settings) {
        std::cerr << "kickoff: " << loaded.error << '\n';
        return 2;
    }
    bool refused = false;
    auto store = OpenStore(*options, refused);
    if (refused) return 1;
    // Tests whether a seed was given, not its value, so --seed 0 counts.
    const std::uint64_t seed = options->seed ? *options->seed : std::random_device{}();

    if (options->console) return PlayInConsole(*options, *loaded.settings, std::move(store), seed);

    std::string why;
    auto desktop = Desktop::Open({}, why);
    if (!desktop) {
        std::cerr << "kickoff: no window could be opened (" << why
                  << "); playing in the console instead. Type commands, one a line; kickoff --help "
                     "lists them.\n";
        // Script and screenshot are empty here, since either one would have set `console`, so
        // commands come from stdin.
        return PlayInConsole(*options, *loaded.settings, std::move(store), seed);
    }
    return PlayInWindow(*options, *loaded.settings, std::move(store), seed, std::move(desktop));
}
