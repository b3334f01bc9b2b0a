#pragma once

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <istream>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "app/Session.h"

// One word of a command line, and whether it was written in double quotes.
struct Word {
    std::string text;
    bool quoted = false;
    friend bool operator==(const Word&, const Word&) = default;
};

// The headless front end: reads one command a line and prints what the game shows. It is the
// way to play where there is no display, and the tests' twin: every command goes through the
// same engine calls a player's input would.
class Console {
public:
    Console(Session& session, std::ostream& out, std::ostream& err)
        : session_(session), out_(out), err_(err) {}

    // Runs every command of the stream until its end or `quit`. Returns the exit status: 0 when
    // every command succeeded, 1 when any failed.
    int Run(std::istream& in);
    // Runs one line; returns false (after printing the reason on the error stream) if it failed.
    bool Execute(std::string_view line);
    // Set once `quit` ran or the game asked to quit.
    bool Finished() const { return finished_; }

    // Ends the run once the command being run is done.
    void Finish() { finished_ = true; }

    // Saves the current frame as a PNG; returns what went wrong, or nothing. Set by a front end
    // that can draw; without it `shot` fails.
    std::function<std::string(const std::string& file)> shot;

    struct Command;
    // What a command's handler is given: the whole line as it was parsed (the command's name
    // first, each word with whether it was quoted), the command's row, and what it acts on.
    struct Call {
        const std::vector<Word>& line;
        const Command& command;
        Console& console;
        Session& session;
        std::ostream& out;

        // The text of the word at `at`; the command's name is word 0.
        const std::string& operator[](std::size_t at) const { return line[at].text; }
        // How many words follow the command's name.
        std::size_t Arguments() const { return line.size() - 1; }
        // Fails the command with its usage as the reason.
        [[noreturn]] void Usage() const;
        // One frame of 1/60 s, for the commands that stand for one moment of input.
        void Tick() const { session.Frames(1); }
    };

    // How many words may follow a command's name, both ends included.
    struct Arity {
        std::size_t least = 0;
        std::size_t most = 0;
    };
    // As many words as the line holds.
    static constexpr std::size_t AnyNumber = static_cast<std::size_t>(-1);

    // One row of the console's commands. The console runs a line by the row its first word
    // names, after checking the arity (a wrong one fails with the usage); `--help` lists the rows.
    // A handler that takes several forms (several arities) tells them apart itself.
    struct Command {
        std::string_view name;
        // The command as it is written, its name first; forms apart are joined by " | ".
        std::string_view usage;
        Arity arity;
        void (*handler)(const Call& call);
        // What it does, for the help; wrapped to the help's width when printed.
        std::string_view help;
    };

    // Every command, in the order the help lists them.
    static std::span<const Command> Table();
    // The help text listing every command, printed from the table.
    static std::string Help();

private:
    // Runs the line by the row of its command.
    void Dispatch(const std::vector<Word>& line);

    Session& session_;
    std::ostream& out_;
    std::ostream& err_;
    bool finished_ = false;
};

// The visible UI of the live scenes, one widget a line, indented two spaces per depth.
std::string DescribeScreen(const engine::Engine& engine);
// The audio state: the listener volume, then one line per live audio source.
std::string DescribeAudio(engine::Engine& engine);
// A text in double quotes, with quotes and backslashes escaped and, as in Escaped, every byte a
// terminal could act on.
std::string Quote(std::string_view text);
// The text with every byte that a terminal could act on written as an escape (\n, \t, \xNN): the
// C0 controls and DEL, the C1 controls and any byte that is not part of a well-formed UTF-8
// character. Nothing a script, a save or a damaged file holds can then move the cursor, recolour
// or retitle the player's terminal when it is printed.
std::string Escaped(std::string_view text);

// The most a `wait` or `frames` may run in one command: a day of the game, in seconds and in
// frames of 1/60 s.
inline constexpr double LongestWaitSeconds = 24 * 60 * 60;
inline constexpr std::int64_t MostFrames = 24 * 60 * 60 * 60;

// Reads a whole word as a number of type T from `least` to `most`, both included. Throws
// std::invalid_argument("bad WHAT: WORD") for anything else: no number, anything before or after
// it (a '+' or a space included), a value out of range, or one that is not finite. Every number a
// command or a flag takes is read through it.
template <class T>
T ParseNumber(std::string_view word, const char* what, T least, T most) {
    T value{};
    const char* end = word.data() + word.size();
    const char* ptr = nullptr;
    bool good = false;
    if constexpr (std::is_floating_point_v<T>) {
        // Not every standard library the game is built with has from_chars for floating point
        // (the browser build's does not), so decimals go through strtod, held to the same plain
        // form from_chars takes: no spaces, no plus sign, no hexadecimal.
        const std::string text(word);
        char* stop = nullptr;
        if constexpr (std::is_same_v<T, float>)
            value = std::strtof(text.c_str(), &stop);
        else
            value = std::strtod(text.c_str(), &stop);
        ptr = word.data() + (stop - text.c_str());
        good = !text.empty() &&
               (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' ||
                text[0] == '.') &&
               text.find_first_of("xX") == std::string::npos;
    } else {
        const auto result = std::from_chars(word.data(), end, value);
        ptr = result.ptr;
        good = result.ec == std::errc();
    }
    // Written so that a NaN, which compares false with everything, fails too.
    if (!good || ptr != end || !(value >= least && value <= most))
        throw std::invalid_argument("bad " + std::string(what) + ": " + std::string(word));
    return value;
}
// Splits a command line into words; a word in double quotes may hold spaces and escapes. Text
// from an unquoted '#' on is a comment. Throws std::invalid_argument for an unclosed quote.
std::vector<Word> SplitWords(std::string_view line);
