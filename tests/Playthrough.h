#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

#include "Support.h"
#include "app/Console.h"

// The real game in the console under a seed, driven as a player would drive it.
class GameConsole {
public:
    // The game's own scenes unless `buildList` brings others.
    explicit GameConsole(std::uint64_t seed,
                         std::function<void(engine::SceneManager&)> buildList = {})
        : session{std::make_unique<engine::MemoryStore>(),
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
    bool Shows(const std::string& line) {
        return Run("screen\n").find(line + "\n") != std::string::npos;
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
