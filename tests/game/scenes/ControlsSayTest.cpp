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
