#pragma once

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <istream>
#include <ostream>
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

    // Saves the current frame as a PNG; returns what went wrong, or nothing. Set by a front end
    // that can draw; without it `shot` fails.
    std::function<std::string(const std::string& file)> shot;

    // The help text listing every command.
    static const char* Commands();

private:
    struct Failure {
        std::string reason;
    };
    void Dispatch(const std::vector<Word>& line);
    // One frame of 1/60 s, for the commands that stand for one moment of input.
    void Tick();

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
