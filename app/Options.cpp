#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <system_error>

#include "app/Console.h"
#include "app/Session.h"
#include "game/core/Settings.h"

std::optional<Options> ParseOptions(int argc, const char* const* argv, int& exitStatus) {
    Options options;
    CLI::App app{"Kickoff: a football game of shooting missions, quick matches and a cup."};
    app.add_flag("--console", options.console, "Run headless, reading commands (see below)");
    app.add_option("--script", options.script, "Read console commands from FILE instead of stdin")
        ->type_name("FILE");
    app.add_option("--seed", options.seed, "Make the run repeatable: every random draw and load")
        ->type_name("N");
    app.add_option("--save-dir", options.saveDir, "Keep the save file in DIR")->type_name("DIR");
    app.add_flag("--memory-store", options.memoryStore,
                 "Keep progress in memory only, forget it at exit");
    app.add_option("--config", options.config, "Read the settings from FILE")->type_name("FILE");
    app.add_flag("--verbose", options.verbose, "Print the diagnostic log on stderr");
    app.footer(Console::Commands());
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
    if (!options.script.empty()) options.console = true;
    return options;
}

std::filesystem::path SaveFolder(const Options& options) {
    if (!options.saveDir.empty()) return options.saveDir;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "kickoff";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "kickoff";
    return std::filesystem::current_path() / "kickoff-save";
}

std::filesystem::path ConfigFile(const Options& options) {
    if (!options.config.empty()) return options.config;
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto beside = self.parent_path() / "kickoff.toml";
        if (std::filesystem::exists(beside, error)) return beside;
    }
    return KICKOFF_DEFAULT_CONFIG;
}

int KickoffMain(int argc, const char* const* argv) {
    int status = 0;
    const auto options = ParseOptions(argc, argv, status);
    if (!options) return status;

    const auto loaded = LoadSettings(ConfigFile(*options));
    if (!loaded.settings) {
        std::cerr << "kickoff: " << loaded.error << '\n';
        return 2;
    }

    std::unique_ptr<engine::Store> store;
    if (options->memoryStore) {
        store = std::make_unique<engine::MemoryStore>();
    } else {
        auto opened = engine::OpenSqliteStore(SaveFolder(*options), [](const std::string& line) {
            std::cerr << "kickoff: " << line << '\n';
        });
        if (opened.refused) return 1;
        store = std::move(opened.store);
    }

    std::ifstream script;
    if (!options->script.empty()) {
        script.open(options->script);
        if (!script) {
            std::cerr << "kickoff: cannot read script " << options->script << '\n';
            return 2;
        }
    }
    if (!options->console)
        std::cerr << "kickoff: this build has no window yet; playing in the console (--help lists "
                     "the commands)\n";

    const std::uint64_t seed = options->seed ? *options->seed : std::random_device{}();
    Session session(std::move(store), *loaded.settings, {.seed = seed, .deterministicLoads = true},
                    std::cout);
    if (options->verbose)
        session.Game().Diagnostics().SetSink(
            [](const std::string& line) { std::cerr << "log: " << line << '\n'; });
    Console console(session, std::cout, std::cerr);
    return console.Run(options->script.empty() ? std::cin : static_cast<std::istream&>(script));
}
