#include <gtest/gtest.h>

#include "Playthrough.h"

namespace {

TEST_F(Playthrough, AQuickMatchFromThePlayButtonToTheFinalWhistle) {
    Run("wait 12\nclick MainMenu.Play\nclick ModeSelection.LoadTeams(0)\nclick "
        "TeamSelection.LoadTeams(5)\n");
    EXPECT_EQ(Run("pref MyTeam\nwait 7.9\nscene\n"), "MyTeam = 5\nscene: Menus #1\n");
    EXPECT_EQ(Run("wait 0.2\nscene\n"), "scene: Football_Match #12\n");

    // The kick-off panel holds the match: the clock shows five minutes and does not move.
    Run("frames 2\n");
    EXPECT_TRUE(Shows("text TimeText \"5:00\""));
    EXPECT_EQ(Run("timescale\nwait 3\ntimescale\n"), "timescale: 0\ntimescale: 0\n");
    EXPECT_TRUE(Shows("text TimeText \"5:00\""));
    EXPECT_TRUE(Shows("image MyTeam sprite=Oakhollow fill=1.00")) << "the player's own flag";

    Run("click SetupTeams.StartMatch\nframes 1\n");
    EXPECT_TRUE(Shows("text TimeText \"4:59\""));

    // Pausing freezes the clock; resuming goes on from the same time.
    Run("wait 10\nclick CustomController.Pause\n");
    const std::string paused = Run("screen\n");
    EXPECT_NE(paused.find("panel PauseDialogue"), std::string::npos);
    Run("wait 20\n");
    EXPECT_EQ(Run("screen\n"), paused);
    Run("click CustomController.Resume\nwait 50\n");
    EXPECT_TRUE(Shows("text TimeText \"3:59\""));

    // The clock runs out and stays at nought.
    Run("wait 240\n");
    EXPECT_TRUE(Shows("text TimeText \"0:00\""));
    EXPECT_NE(Run("audio\n").find("source LastSound playing"), std::string::npos)
        << "the last-seconds beep";
    EXPECT_EQ(Run("pref IsTeamSlectedForTournament\n"), "IsTeamSlectedForTournament = (absent)\n");
}

TEST_F(Playthrough, TheCupDrawsItsFieldOnceAndNamesTheOpponent) {
    Run("set MultiLock 1\nwait 12\nclick MainMenu.LoadNewMenu\nframes 1\nclick "
        "ModeSelection.LoadTeams(1)\n");
    EXPECT_TRUE(Shows("panel TeamSelection"));
    Run("click TeamSelection.LoadTeams(2)\nframes 1\n");
    EXPECT_TRUE(Shows("panel Matches"));
    EXPECT_EQ(
        Run("pref CurrentRound\npref IsAtStartOfTheTournament\npref IsTeamSlectedForTournament\n"),
        "CurrentRound = 1\nIsAtStartOfTheTournament = 99\nIsTeamSlectedForTournament = 1\n");
    const std::string opponent = Run("pref CurrentOpponent\n");
    const std::string bracket = Run("screen\n");
    // The opponent is the emblem shown in the slot beside the player's.
    const std::string name =
        opponent.substr(opponent.find('"') + 1, opponent.rfind('"') - opponent.find('"') - 1);
    EXPECT_NE(bracket.find("image AllTeams1 sprite=" + name + " fill=1.00"), std::string::npos)
        << bracket;
    EXPECT_NE(bracket.find("image AllTeams0 sprite=Frostvale fill=1.00"), std::string::npos);

    // Back out and in again: the same field, nothing drawn anew.
    Run("back\nclick ModeSelection.LoadTeams(1)\nframes 1\n");
    EXPECT_EQ(Run("screen\n"), bracket);

    // The bracket's play button leads to the match against that opponent after the break.
    Run("click Matches.Play\nwait 8.1\nframes 2\n");
    EXPECT_TRUE(Shows("image Opponent sprite=" + name + " fill=1.00"));
    // The break is an advert point, but nothing has been played yet: no advert before the match.
    EXPECT_EQ(Run("adverts\n").find("show interstitial"), std::string::npos);
}

TEST_F(Playthrough, TheBallShopSellsTheGoldBallAfterTwoMissions) {
    Run("wait 12\nclick Open.BallSelection\nframes 1\n");
    EXPECT_EQ(Run("pref coins\npref Onetime\n"), "coins = 300\nOnetime = 10\n");
    Run("click BallSelection.NextBtn\nclick BallSelection.Buy\nframes 1\n");
    EXPECT_TRUE(Shows("panel InsuffCoinsPanel")) << "400 is more than 300";
    EXPECT_EQ(Run("pref Gun1\n"), "Gun1 = (absent)\n");
    // The free coins come once the advert has been watched to its end.
    Run("click BallSelection.FreeCoins\nwait 5\n");
    EXPECT_EQ(Run("pref coins\npref RewardType\n"), "coins = 550\nRewardType = \"CoinReward\"\n");
    Run("click BallSelection.Buy\nframes 1\nclick BallSelection.SelectGun\n");
    EXPECT_EQ(Run("pref coins\npref Gun1\npref SelectedGun\n"),
              "coins = 150\nGun1 = 1\nSelectedGun = 1\n");
}

}  // namespace
