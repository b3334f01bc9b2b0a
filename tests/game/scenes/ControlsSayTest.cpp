// Controls that say what they are: the chosen gender and the ball in play show as the choice
// made, and the balance shows wherever the player decides what to do next.

#include <gtest/gtest.h>

#include "Playthrough.h"

namespace {

TEST_F(Playthrough, TheChosenGenderShowsAsChosen) {
    Run("wait 12\nclick Open.NamePanal\nframes 1\nclick NamePanal.MaleSelect\n");
    EXPECT_TRUE(Shows("button NamePanal.MaleSelect \"\u2642 Male\" chosen"));
    EXPECT_TRUE(Shows("button NamePanal.FeMaleSelect \"\u2640 Female\" enabled"));
    Run("click NamePanal.FeMaleSelect\n");
    EXPECT_TRUE(Shows("button NamePanal.MaleSelect \"\u2642 Male\" enabled"));
    EXPECT_TRUE(Shows("button NamePanal.FeMaleSelect \"\u2640 Female\" chosen"));
    EXPECT_EQ(Run("pref Gender\n"), "Gender = 0\n");
}

TEST_F(Playthrough, TheBallInPlayShowsInPlayInTheShop) {
    Run("set Gun1 1\nwait 12\nclick Open.BallSelection\nframes 1\n");
    // A new player plays with the first ball.
    EXPECT_TRUE(Shows("button BallSelection.SelectGun \"In play\" chosen"));
    Run("click BallSelection.NextBtn\nframes 1\n");
    EXPECT_TRUE(Shows("button BallSelection.SelectGun \"Play with it\" enabled"));
    Run("click BallSelection.SelectGun\n");
    EXPECT_EQ(Run("pref SelectedGun\n"), "SelectedGun = 1\n");
    EXPECT_TRUE(Shows("button BallSelection.SelectGun \"In play\" chosen"));
    Run("click BallSelection.PrevBtn\nframes 1\n");
    EXPECT_TRUE(Shows("button BallSelection.SelectGun \"Play with it\" enabled"));
}

TEST_F(Playthrough, TheBalanceShowsOnTheMainMenuAndTheMap) {
    Run("set coins 1234\nset Onetime 10\nwait 12\n");
    EXPECT_TRUE(Shows("text CoinBalance \"1234\""));
    // Spent in the shop, it shows at once.
    Run("set Gun1 0\nclick Open.BallSelection\nframes 1\nclick BallSelection.NextBtn\nclick "
        "BallSelection.Buy\nclick Close.BallSelection\nframes 1\n");
    EXPECT_TRUE(Shows("text CoinBalance \"834\""));
    Run("click MainMenu.LoadNewMenu\nframes 1\n");
    EXPECT_TRUE(Shows("text CoinBalance \"834\""));
}

}  // namespace

namespace {

// No stand-ins where the player looks: the games on offer by their names, arrows drawn as
// arrows, the levels' missions at once, and locks in the shape of what they lock with nothing of
// the entry showing round their padlock.
TEST_F(Playthrough, ScreensShowWhatTheyAreAndNoStandIns) {
    Run("wait 12\nclick Open.Exit\n");
    for (const char* game :
         {"Exit.HotGames(1) \"Penalty Kings\"", "Exit.HotGames(2) \"Street Cricket\"",
          "Exit.HotGames(3) \"Basketball Stars\""})
        EXPECT_TRUE(Shows(std::string("button ") + game + " enabled")) << game;
    EXPECT_EQ(Run("screen\n").find("Free game"), std::string::npos);

    for (const char* shop : {"BallSelection", "InAppsMenu"}) {
        SCOPED_TRACE(shop);
        Run(std::string(shop) == "BallSelection"
                ? "back\nclick Open.BallSelection\nframes 1\n"
                : "click Close.BallSelection\nclick Load.Garage\nframes 1\nclick "
                  "Open.GaragePanel\n");
        const std::string own(shop);
        EXPECT_TRUE(Shows("button " + own + ".PrevBtn \"\" enabled"));
        EXPECT_TRUE(Shows("image PrevArrow sprite=back fill=1.00"));
        EXPECT_TRUE(Shows("button " + own + ".NextBtn \"\" enabled"));
        EXPECT_TRUE(Shows("image NextArrow sprite=forward fill=1.00"));
    }

    // The levels open on their missions, whose Back is the way to the main menu.
    Run("click Close.GaragePanel\nclick Load.Menus\nframes 1\nclick Load.Levels\nframes 1\n");
    EXPECT_TRUE(Shows("panel MissionsController"));
    EXPECT_TRUE(Shows("button MissionsController.LoadLevels(1) \"Sunday league\" enabled"));
    EXPECT_TRUE(Shows("image Locks1 sprite=button fill=1.00"));
    Run("click MissionsController.Back\nframes 1\n");
    EXPECT_EQ(Run("scene\n"), "scene: Menus #1\n");

    // On the map a locked mode shows its padlock alone; the trophy comes once it opens.
    Run("click MainMenu.LoadNewMenu\nframes 1\n");
    EXPECT_TRUE(Shows("image QuickMatchLock sprite=button fill=1.00"));
    EXPECT_FALSE(Shows("image Trophy0 sprite=trophy fill=1.00"));
    Run("click MainMenuAR.Menu\nframes 1\nset QuickLock 1\nclick MainMenu.LoadNewMenu\nframes 1\n");
    EXPECT_TRUE(Shows("image Trophy0 sprite=trophy fill=1.00"));
    EXPECT_FALSE(Shows("image Trophy1 sprite=trophy fill=1.00")) << "the cup is still locked";
}

}  // namespace
