// A way out of every screen and a way on from every result: the pauses lead home, a result
// dialog leaves nothing to pause, "Next mission" plays the next mission, and the cup goes on from
// its dialogs.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Playthrough.h"
#include "game/play/MatchPlay.h"
#include "game/state/MainGameInfo.h"

namespace {

const std::string Goals =
    "contact Goal Ball\nwait 1.1\ncontact Goal Ball\nwait 1.1\ncontact Goal Ball\nwait "
    "1.1\ncontact Goal Ball\nframes 1\n";

// Plays mission `number` from the map, with the missions before it cleared.
std::string PlayMission(int number) {
    return "set MaxLevel " + std::to_string(number - 1) +
           "\nwait 12\nclick MainMenu.LoadNewMenu\nframes 1\nclick MainMenuAR.OnMission_" +
           std::to_string(number) + "\nwait 8.2\nframes 2\n";
}

// Whether a widget of that name shows.
bool Has(GameConsole& game, const std::string& name) {
    const std::string screen = game.Run("screen\n");
    return screen.find(" " + name + " ") != std::string::npos ||
           screen.find(" " + name + "\n") != std::string::npos;
}

TEST_F(Playthrough, TheMissionPauseLeadsToTheMapAndGivesTheSoundBack) {
    Run(PlayMission(6));
    Run("click FootballGameManager.Pause\n");
    EXPECT_EQ(Run("audio\n").find("volume: 0\n"), 0u) << "the pause is silent";
    Run("click FootballGameManager.Menu\n");
    EXPECT_TRUE(Shows("    panel LoadingPanel"));
    EXPECT_EQ(Run("pref nextlevelplay\ntimescale\n"), "nextlevelplay = 0\ntimescale: 1\n");
    EXPECT_EQ(Run("wait 3.9\nscene\n"), "scene: 6.ShootAI #8\n");
    EXPECT_EQ(Run("wait 0.2\nscene\nframes 1\n"), "scene: NewMenu #2\n");
    EXPECT_TRUE(Shows("  panel MainMenuAR"));
    EXPECT_FALSE(Shows("  panel Loading")) << "the map, not the next mission";
    EXPECT_EQ(Run("audio\n").find("volume: 1\n"), 0u) << "and the sound is back";

    // Restarting from the pause keeps the sound too.
    Run("click MainMenuAR.OnMission_2\nwait 8.2\nframes 2\nclick FootballGameManager.Pause\nclick "
        "FootballGameManager.Restart\nframes 2\n");
    EXPECT_EQ(Run("scene\n"), "scene: 2.Shoot #4\n");
    EXPECT_EQ(Run("audio\n").find("volume: 1\n"), 0u);
}

TEST_F(Playthrough, AGoalThatComesInAfterThePlayerLeftClearsNothingAndHoldsNoLoad) {
    // Three goals, and the fourth shot on its way when the player leaves from the pause.
    Run(PlayMission(1));
    Run("contact Goal Ball\nwait 1.1\ncontact Goal Ball\nwait 1.1\ncontact Goal Ball\nwait "
        "1.1\nshoot 0 0.8 0.1\nframes 10\nclick FootballGameManager.Pause\nclick "
        "FootballGameManager.Menu\nwait 3\n");
    EXPECT_FALSE(Shows("    panel LevelClearPanel"));
    EXPECT_EQ(Run("timescale\npref coins\npref MaxLevel\n"),
              "timescale: 1\ncoins = (absent)\nMaxLevel = 0\n");
    EXPECT_EQ(Run("wait 1.2\nscene\n"), "scene: NewMenu #2\n");
}

TEST_F(Playthrough, TheMatchPauseLeadsHomeAndAResultLeavesNothingToPause) {
    const std::string kickOff =
        "wait 12\nclick MainMenu.Play\nclick ModeSelection.LoadTeams(0)\nclick "
        "TeamSelection.LoadTeams(2)\nwait 8.1\nframes 2\nclick SetupTeams.StartMatch\nwait 5\n";
    Run(kickOff + "click CustomController.Pause\n");
    EXPECT_TRUE(Shows("      button CustomController.Home \"Home\" enabled"));
    Run("click CustomController.Home\nframes 1\n");
    EXPECT_EQ(Run("scene\ntimescale\n"), "scene: Menus #1\ntimescale: 1\n");
    EXPECT_TRUE(Shows("  panel MainMenu"));

    // Played out, the match ends on its result, and the pause control goes with the play.
    Run("wait 1\nclick MainMenu.Play\nclick ModeSelection.LoadTeams(0)\nclick "
        "TeamSelection.LoadTeams(2)\nwait 8.1\nframes 2\nautoplay on\nclick "
        "SetupTeams.StartMatch\nwait 300\n");
    auto* match = session.Game().FindFirst<play::MatchPlay>();
    ASSERT_NE(match, nullptr);
    for (int i = 0; i < 60 && !match->Over(); ++i) Run("wait 10\n");
    ASSERT_TRUE(match->Over());
    EXPECT_TRUE(Has(*this, "WinDialogue") || Has(*this, "DefeatDialogue"));
    EXPECT_FALSE(Has(*this, "CustomController.Pause"));
    std::istringstream press("click CustomController.Pause\n");
    EXPECT_EQ(console.Run(press), 1);
    EXPECT_FALSE(Has(*this, "PauseDialogue"));
}

TEST_F(Playthrough, AClearedMissionLeavesNothingToPause) {
    Run(PlayMission(1));
    EXPECT_TRUE(Has(*this, "FootballGameManager.Pause"));
    Run(Goals);
    ASSERT_TRUE(Shows("    panel LevelClearPanel"));
    EXPECT_FALSE(Has(*this, "FootballGameManager.Pause"));
    std::istringstream press("click FootballGameManager.Pause\n");
    EXPECT_EQ(console.Run(press), 1);
    EXPECT_FALSE(Shows("    panel LevelPausePanel"));
}

TEST_F(Playthrough, NextMissionPlaysTheMissionAfterTheClearedOne) {
    Run(PlayMission(3) + Goals + "click FootballGameManager.Next\nwait 4.1\nframes 1\n");
    EXPECT_EQ(Run("scene\npref nextlevelplay\n"), "scene: NewMenu #2\nnextlevelplay = 0\n");
    // The map comes up with the next mission on its way, as if its button had been pressed.
    EXPECT_TRUE(Shows("  panel Loading"));
    EXPECT_EQ(GlobalInfo::MainGameInfo::currentMission, 3);
    EXPECT_EQ(Run("wait 8.1\nscene\n"), "scene: 4.ShootWall #6\n");

    // The map's own button leads to the map, and nothing starts there.
    Run(Goals + "click FootballGameManager.Menu\nwait 4.1\nframes 1\n");
    EXPECT_EQ(Run("scene\n"), "scene: NewMenu #2\n");
    EXPECT_FALSE(Shows("  panel Loading"));
    EXPECT_EQ(Run("wait 9\nscene\n"), "scene: NewMenu #2\n");
}

TEST_F(Playthrough, AfterTheLastMissionNextLeadsToTheMap) {
    Run(PlayMission(7) + Goals + "click FootballGameManager.Next\nwait 4.1\nframes 1\n");
    EXPECT_EQ(Run("scene\npref nextlevelplay\n"), "scene: NewMenu #2\nnextlevelplay = 0\n");
    EXPECT_FALSE(Shows("  panel Loading"));
    EXPECT_EQ(Run("wait 9\nscene\n"), "scene: NewMenu #2\n");
}

TEST_F(Playthrough, ANextLeftOverFromAnEndedRunStartsNoMission) {
    // The game was closed during the pause before the map: the new run has cleared nothing.
    Run("set nextlevelplay 1\nset MaxLevel 3\nwait 12\nclick MainMenu.LoadNewMenu\nframes 1\n");
    EXPECT_FALSE(Shows("  panel Loading"));
    EXPECT_EQ(Run("pref nextlevelplay\nwait 9\nscene\n"), "nextlevelplay = 0\nscene: NewMenu #2\n");
}

}  // namespace
