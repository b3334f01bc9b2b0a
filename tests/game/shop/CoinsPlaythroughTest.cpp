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

TEST(CoinsPlaythrough, TheFirstRunGrantComesOnTopOfCoinsAlreadyEarned) {
    struct Case {
        const char* screen;
        const char* open;
        const char* grant;
        const char* other;  // then the other screen, which grants nothing
    };
    // A cleared mission pays 70 before either screen has been opened; each screen's grant is
    // added to it, and later openings add nothing.
    const Case cases[] = {
        {"ball shop", "click Open.BallSelection\nframes 1\n", "370",
         "click Close.BallSelection\nclick Load.Garage\nframes 2\n"},
        {"garage", "click Load.Garage\nframes 2\n", "570",
         "click Load.Menus\nframes 2\nclick Open.BallSelection\nframes 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        GameConsole game(4);
        game.Run(std::string("wait 12\n") + kClearTheFirstMission +
                 "click FootballGameManager.Menu\nwait 4.2\nclick MainMenuAR.Menu\nframes 1\n");
        ASSERT_EQ(game.Run("scene\npref coins\n"), "scene: Menus #1\ncoins = 70\n");
        game.Run(c.open);
        EXPECT_EQ(game.Run("pref coins\npref Onetime\n"),
                  std::string("coins = ") + c.grant + "\nOnetime = 10\n");
        game.Run(c.other);
        EXPECT_EQ(game.Run("pref coins\n"), std::string("coins = ") + c.grant + "\n");
    }
}

}  // namespace
