#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// The command line of kickoff.
struct Options {
    bool console = false;
    std::string script;                 // --script FILE: commands from a file instead of stdin
    std::optional<std::uint64_t> seed;  // --seed N: a repeatable run
    std::string saveDir;                // --save-dir DIR
    bool memoryStore = false;           // --memory-store
    std::string config;                 // --config FILE
    bool verbose = false;               // --verbose: the diagnostic log on stderr
    std::string screenshot;             // --screenshot OUT.png: save the last frame
    std::string screen;                 // --screen WxH: lay the game out for that screen
};

// Parses the command line. When the program should stop at once (after --help, or on a usage
// error) it returns nullopt with the exit status in `exitStatus`: 0 for help, 2 for misuse.
std::optional<Options> ParseOptions(int argc, const char* const* argv, int& exitStatus);

// Where the save file lives: --save-dir, else $XDG_DATA_HOME/kickoff, else
// ~/.local/share/kickoff.
std::filesystem::path SaveFolder(const Options& options);
// The settings file: --config, else the kickoff.toml shipped beside the program.
std::filesystem::path ConfigFile(const Options& options);
