#include <gtest/gtest.h>

#include <string>

#include "Playthrough.h"

// The roads by which coins reach the player, played through the console as a player would.
namespace {

// From the main menu: the first mission, its four goals, and the level-clear panel.
constexpr const char* kClearTheFirstMission =
    "click MainMenu.LoadNewMenu\nclick MainMenuAR.OnMission_1\nwait 8.2\n"
    "contact Goal Ball\nwait 1.1\ncontact Goal Ball\nwait 1.1\ncontact Goal Ball\nwait 1.1\n"
    "contact Goal Ball\n";

TEST_F(Playthrough, AMissionClearAtTheTopOfTheRangeKeepsTheLargestBalance) {
    Run("set coins 2147483647\nwait 12\n");
    Run(kClearTheFirstMission);
    ASSERT_TRUE(Shows("    panel LevelClearPanel"));
    EXPECT_EQ(Run("pref coins\n"), "coins = 2147483647\n");
}

}  // namespace
