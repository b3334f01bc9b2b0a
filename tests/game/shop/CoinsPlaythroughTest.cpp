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
    ASSERT_TRUE(Shows("panel LevelClearPanel"));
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

// The garage's first visit gives a new player coins and says so; a later visit, or one after the
// ball shop made the grant, says nothing.
TEST_F(Playthrough, TheGaragesFirstVisitSaysItGaveTheCoins) {
    const std::string notice = "text GrantText \"Welcome! 500 coins to start you off\"";
    Run("wait 12\nclick Load.Garage\nframes 2\n");
    EXPECT_EQ(Run("pref coins\n"), "coins = 500\n");
    EXPECT_TRUE(Shows(notice));
    Run("click Load.Menus\nframes 2\nclick Load.Garage\nframes 2\n");
    EXPECT_FALSE(Shows(notice)) << "only the visit that gave them";

    GameConsole shopFirst(4);
    shopFirst.Run(
        "wait 12\nclick Open.BallSelection\nframes 1\nclick Close.BallSelection\n"
        "click Load.Garage\nframes 2\n");
    EXPECT_EQ(shopFirst.Run("pref coins\n"), "coins = 300\n");
    EXPECT_FALSE(shopFirst.Shows(notice));
}

// From the main menu to the not-enough-coins panel of each ball screen, and its free coins.
struct ShortScreen {
    const char* name;
    const char* open;  // ends on the panel, with the first-run grant made
    const char* owner;
    int grant;
    int reward;
    const char* notNow;  // the card's way out without an advert
    const char* shop;    // the panel that the card sits over
};
constexpr ShortScreen kShortScreens[] = {
    {"ball shop",
     "click Open.BallSelection\nframes 1\nclick BallSelection.NextBtn\nclick "
     "BallSelection.NextBtn\nclick BallSelection.Buy\n",
     "BallSelection", 300, 250, "Close.InsuffCoinsPanel", "BallSelection"},
    {"garage",
     "click Load.Garage\nframes 2\nclick Open.GaragePanel\nclick InAppsMenu.NextBtn\nclick "
     "InAppsMenu.NextBtn\nclick InAppsMenu.Buy\n",
     "InAppsMenu", 500, 1000, "InAppsMenu.Skip", "GaragePanel"},
};

std::string Coins(int coins) {
    return "coins = " + std::to_string(coins) + "\n";
}

TEST(CoinsPlaythrough, FreeCoinsArePaidOnlyForAnAdvertWatchedToItsEnd) {
    for (const ShortScreen& c : kShortScreens) {
        SCOPED_TRACE(c.name);
        GameConsole game(4);
        const std::string free = std::string("click ") + c.owner + ".FreeCoins\n";
        game.Run(std::string("wait 12\n") + c.open);
        ASSERT_TRUE(game.Shows("panel InsuffCoinsPanel"));
        ASSERT_TRUE(game.Shows(std::string("      button ") + c.owner +
                               ".FreeCoins \"Free coins\" enabled"));

        // The press shows the advert and pays nothing; nor does a second press while it plays.
        game.Run(free);
        EXPECT_EQ(game.Run("pref coins\n"), Coins(c.grant));
        const std::string adverts = game.Run("adverts\n");
        EXPECT_NE(adverts.find("show rewarded: shown\n"), std::string::npos) << adverts;
        EXPECT_NE(adverts.find("rewarded advert on screen: 5.00 s to its end\n"), std::string::npos)
            << adverts;
        game.Run("wait 2\n" + free + "wait 2.9\n");
        EXPECT_EQ(game.Run("pref coins\n"), Coins(c.grant)) << "a tenth of a second to go";
        EXPECT_TRUE(game.Shows("panel InsuffCoinsPanel"));

        // Watched to its end: the reward, once, and the panel closes.
        game.Run("wait 0.1\n");
        EXPECT_EQ(game.Run("pref coins\n"), Coins(c.grant + c.reward));
        EXPECT_FALSE(game.Shows("panel InsuffCoinsPanel"));
        game.Run("wait 10\n");
        EXPECT_EQ(game.Run("pref coins\n"), Coins(c.grant + c.reward));

        // The next advert was asked for once this one had gone: the next reward needs it too.
        // Ball 7 is out of reach of either balance.
        const std::string owner = std::string("click ") + c.owner;
        game.Run(owner + ".PrevBtn\n" + owner + ".PrevBtn\n" + owner + ".PrevBtn\n" + owner +
                 ".Buy\n" + free + "wait 4.9\n");
        EXPECT_EQ(game.Run("pref coins\n"), Coins(c.grant + c.reward));
        game.Run("wait 0.1\n");
        EXPECT_EQ(game.Run("pref coins\n"), Coins(c.grant + 2 * c.reward));
    }
}

TEST(CoinsPlaythrough, WithNoAdvertToBeHadTheControlSaysSoAndNothingIsPaid) {
    for (const ShortScreen& c : kShortScreens) {
        SCOPED_TRACE(c.name);
        GameConsole game(4);
        game.Run(std::string("adverts fill off\nwait 12\n") + c.open + "frames 1\n");
        const std::string button = std::string("      button ") + c.owner + ".FreeCoins ";
        EXPECT_TRUE(game.Shows(button + "\"No advert right now\" enabled"));
        game.Run(std::string("click ") + c.owner + ".FreeCoins\nwait 10\n");
        EXPECT_EQ(game.Run("pref coins\n"), Coins(c.grant));
        EXPECT_TRUE(game.Shows("panel InsuffCoinsPanel"));
        EXPECT_NE(game.Run("adverts\n").find("show rewarded: nothing loaded\n"), std::string::npos);

        // Once adverts come again, a press finds none yet but asks for one for the next press.
        game.Run(std::string("adverts fill on\nclick ") + c.owner + ".FreeCoins\n");
        EXPECT_TRUE(game.Shows(button + "\"Free coins\" enabled"));
        game.Run(std::string("click ") + c.owner + ".FreeCoins\nwait 5\n");
        EXPECT_EQ(game.Run("pref coins\n"), Coins(c.grant + c.reward));
    }
}

TEST(CoinsPlaythrough, NotNowClosesTheCardOverTheShopAndPaysNothing) {
    for (const ShortScreen& c : kShortScreens) {
        SCOPED_TRACE(c.name);
        GameConsole game(4);
        game.Run(std::string("wait 12\n") + c.open);
        ASSERT_TRUE(game.Shows("panel InsuffCoinsPanel"));
        game.Run(std::string("click ") + c.notNow + "\nframes 1\n");
        EXPECT_FALSE(game.Shows("panel InsuffCoinsPanel"));
        EXPECT_TRUE(game.Shows(std::string("panel ") + c.shop));
        EXPECT_EQ(game.Run("pref coins\n"), Coins(c.grant));
        EXPECT_EQ(game.Run("adverts\n").find("show rewarded"), std::string::npos);
    }
}

}  // namespace
