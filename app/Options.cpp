/*
 * Reads the command line into an Options and derives from it where the save and the settings live.
 * ParseOptions binds each option to a field of a local Options, and the parser fills those fields
 * after running the checks attached to them. SaveFolder and ConfigFile then take the first source
 * that applies, from the explicit option down to a built-in fallback; they only work out a path
 * and open nothing.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "app/Console.h"
#include "app/Layout.h"

std::optional<Options> ParseOptions(int argc, const char* const* argv, int& exitStatus) {
    Options options;
    // An empty file or folder name would otherwise quietly mean the default one.
    const auto notEmpty = [](const std::string& value) {
        // An empty answer accepts the word; other text is the error shown.
        return value.empty() ? std::string("an empty name is not allowed") : std::string();
    };
    CLI::App app{"Kickoff: a football game of shooting missions, quick matches and a cup."};
    app.add_flag("--console", options.console, "Run headless, reading commands (see below)");
    app.add_option("--script", options.script, "Read console commands from FILE instead of stdin")
        ->type_name("FILE")
        ->check(notEmpty);
    app.add_option("--seed", options.seed, "Make the run repeatable: every random draw and load")
        ->type_name("N")
        // The seed is read as the console reads its numbers: a whole unsigned 64-bit number and
        // nothing else, so "-1" or a number too large is refused rather than quietly wrapped.
        ->check([](const std::string& word) {
            // The number is parsed only to test it. The exception becomes a message because it is
            // not a CLI::ParseError and would escape the handlers round app.parse.
            try {
                ParseNumber<std::uint64_t>(word, "seed", 0,
                                           std::numeric_limits<std::uint64_t>::max());
                return std::string();
            } catch (const std::invalid_argument& error) {
                return std::string(error.what());
            }
        });
    app.add_option("--save-dir", options.saveDir, "Keep the save file in DIR")
        ->type_name("DIR")
        ->check(notEmpty);
    app.add_flag("--memory-store", options.memoryStore,
                 "Keep progress in memory only, forget it at exit");
    app.add_option("--config", options.config, "Read the settings from FILE")
        ->type_name("FILE")
        ->check(notEmpty);
    app.add_flag("--verbose", options.verbose, "Print the diagnostic log on stderr");
    app.add_option("--screenshot", options.screenshot,
                   "Play headless (the script, or stdin) and save the last frame as a PNG")
        ->type_name("OUT.png")
        ->check(notEmpty);
    app.add_option("--screen", options.screen,
                   "Lay the game out for a screen of W by H units (CSS pixels, points), as a "
                   "phone's: the console's layout and --screenshot use it (default 1280x720)")
        ->type_name("WxH")
        ->check([](const std::string& word) {
            try {
                ParseScreen(word);
                return std::string();
            } catch (const std::invalid_argument& error) {
                return std::string(error.what());
            }
        });
    app.footer(Console::Help());
    // CallForHelp derives from ParseError, so it must be caught first or --help would end with
    // status 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        exitStatus = 0;
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::cerr << "kickoff: " << e.what() << "\n"
                  << "Try kickoff --help.\n";
        exitStatus = 2;
        return std::nullopt;
    }
    // Either option implies a headless run: --screenshot alone plays the commands from stdin.
    if (!options.script.empty() || !options.screenshot.empty()) options.console = true;
    return options;
}

std::filesystem::path SaveFolder(const Options& options) {
    // A given folder is used as it stands, with no kickoff folder added.
    if (!options.saveDir.empty()) return options.saveDir;
    // A variable set to nothing counts as unset; /data gives /data/kickoff.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "kickoff";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "kickoff";
    return std::filesystem::current_path() / "kickoff-save";
}

std::filesystem::path ConfigFile(const Options& options) {
    // Returned without a look at the disk, so a wrong name reaches the loader instead of falling
    // back to another file.
    if (!options.config.empty()) return options.config;
    std::error_code error;
    // This Linux link names the running program's file wherever it was started from. Where it
    // cannot be read, the error code is set and the default is used.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto beside = self.parent_path() / "kickoff.toml";
        if (std::filesystem::exists(beside, error)) return beside;
    }
    return KICKOFF_DEFAULT_CONFIG;
}
