#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Support.h"
#include "app/Console.h"

// The real game in the console, driven as a player would drive it.
class Playthrough : public ::testing::Test {
protected:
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
    Session session{
        std::make_unique<engine::MemoryStore>(), support::ShippedSettings(), {.seed = 4}, out};
    Console console{session, out, err};
};
