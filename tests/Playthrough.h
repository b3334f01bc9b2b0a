#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "Support.h"
#include "app/Console.h"

// The real game in the console under a seed, driven as a player would drive it.
class GameConsole {
public:
    // The game's own scenes unless `buildList` brings others.
    explicit GameConsole(
        std::uint64_t seed,
        std::unique_ptr<engine::Store> store = std::make_unique<engine::MemoryStore>(),
        std::function<void(engine::SceneManager&)> buildList = {})
        : session{std::move(store),
                  support::ShippedSettings(),
                  {.seed = seed, .buildList = std::move(buildList)},
                  out},
          console{session, out, err} {}

    // Runs the commands and returns what they printed; every command must succeed.
    std::string Run(const std::string& lines) {
        out.str("");
        err.str("");
        std::istringstream in(lines);
        EXPECT_EQ(console.Run(in), 0) << err.str();
        return out.str();
    }
    // Whether the screen holds a line that reads `line` once the indentation of both is set
    // aside, so that a widget is found however deep it sits among the panels.
    bool Shows(std::string_view line) {
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        std::istringstream screen(Run("screen\n"));
        for (std::string shown; std::getline(screen, shown);) {
            const auto at = shown.find_first_not_of(' ');
            if (at != std::string::npos && std::string_view(shown).substr(at) == line) return true;
        }
        return false;
    }

    std::ostringstream out, err;
    Session session;
    Console console;
};

class Playthrough : public ::testing::Test, public GameConsole {
protected:
    Playthrough() : GameConsole(4) {}
    // ::testing::Test has a Run of its own.
    using GameConsole::Run;
};
