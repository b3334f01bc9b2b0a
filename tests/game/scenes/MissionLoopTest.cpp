#include <gtest/gtest.h>

#include "Playthrough.h"

namespace {

TEST_F(Playthrough, TheThirdMissionFromButtonToReward) {
    // Missions 1 and 2 were cleared before: the map opens mission 3 and the quick match.
    Run("set MaxLevel 2\nset QuickLock 1\nset coins 140\nwait 12\nclick "
        "MainMenu.LoadNewMenu\nframes 1\n");
    EXPECT_TRUE(Shows("button MainMenuAR.OnMission_3 \"3\" enabled"));
    EXPECT_TRUE(Shows("button MainMenuAR.OnMission_4 \"4\" disabled"));
    EXPECT_FALSE(Shows("image QuickMatchLock sprite=button fill=1.00"));
    EXPECT_TRUE(Shows("image MultiMatchLock sprite=button fill=1.00"));

    Run("click MainMenuAR.OnMission_3\n");
    EXPECT_TRUE(Shows("panel Loading"));
    EXPECT_NE(Run("shared\n").find("MainGameInfo.currentMission = 2\n"), std::string::npos);
    EXPECT_EQ(Run("wait 8\nscene\n"), "scene: NewMenu #2\n")
        << "the mission loads 8.1 s after the press";
    EXPECT_EQ(Run("wait 0.2\nscene\n"), "scene: 3.ShootWall #5\n");

    // Two contacts inside the cooldown count once; goals one to three only move the count.
    Run("contact Goal Ball\nwait 0.5\ncontact Goal Ball\n");
    EXPECT_TRUE(Shows("text CollistionCountText \"1\""));
    Run("wait 1\ncontact Goal Ball\nwait 1.1\ncontact Goal Ball\nwait 1.1\n");
    EXPECT_TRUE(Shows("text CollistionCountText \"3\""));
    EXPECT_EQ(Run("pref coins\ntimescale\n"), "coins = 140\ntimescale: 1\n");

    // The fourth clears the mission.
    Run("contact Goal Ball\n");
    EXPECT_TRUE(Shows("text CollistionCountText \"4\""));
    EXPECT_TRUE(Shows("panel LevelClearPanel"));
    EXPECT_EQ(Run("timescale\npref coins\npref MaxLevel\npref MultiLock\n"),
              "timescale: 0\ncoins = 210\nMaxLevel = 3\nMultiLock = 1\n");

    Run("click FootballGameManager.Next\n");
    EXPECT_EQ(Run("timescale\npref nextlevelplay\n"), "timescale: 1\nnextlevelplay = 1\n");
    EXPECT_EQ(Run("wait 3.9\nscene\n"), "scene: 3.ShootWall #5\n");
    EXPECT_EQ(Run("wait 0.2\nscene\nframes 1\n"), "scene: NewMenu #2\n");
    EXPECT_TRUE(Shows("button MainMenuAR.OnMission_4 \"4\" enabled"));
    EXPECT_TRUE(Shows("button MainMenuAR.OnMission_5 \"5\" disabled"));
    EXPECT_FALSE(Shows("image MultiMatchLock sprite=button fill=1.00"));
}

TEST_F(Playthrough, TheBackKeyStepsBackOnePanelAtATime) {
    Run("wait 12\n");
    ASSERT_TRUE(Shows("panel MainMenu"));
    // On the main menu the back key opens the exit dialog; there it answers no.
    Run("back\n");
    EXPECT_TRUE(Shows("panel Exit"));
    EXPECT_FALSE(Shows("panel MainMenu"));
    Run("back\n");
    EXPECT_TRUE(Shows("panel MainMenu"));
    EXPECT_FALSE(Shows("panel Exit"));

    // The settings panel closes on the back key too.
    Run("click MainMenu.ShowSettings\n");
    EXPECT_TRUE(Shows("panel Settings"));
    Run("back\n");
    EXPECT_TRUE(Shows("panel MainMenu"));
    EXPECT_FALSE(Shows("panel Settings"));

    // In the levels picker: a level panel, then the missions panel, then the hub.
    Run("click Load.Levels\nframes 1\nclick "
        "MissionsController.LoadLevels(1)\n");
    EXPECT_TRUE(Shows("panel LevelPanels0"));
    Run("back\n");
    EXPECT_TRUE(Shows("panel MissionsController"));
    EXPECT_FALSE(Shows("panel LevelPanels0"));
    Run("back\n");
    EXPECT_TRUE(Shows("panel MainMenu"));
    EXPECT_FALSE(Shows("panel MissionsController"));
}

TEST_F(Playthrough, AFreshPlayerSetsUpTheProfileAndTheSound) {
    Run("wait 12\n");
    // A new player hears the game from the first menu on.
    EXPECT_EQ(Run("audio\n"), "volume: 1\nsource ClickSound paused\nsource BGMusic playing\n");
    Run("click MainMenu.ShowSettings\ntoggle MusicToggle off\n");
    EXPECT_EQ(Run("pref isSoundsOn\npref isMusicOn\n"), "isSoundsOn = 1\nisMusicOn = 0\n");
    EXPECT_NE(Run("audio\n").find("source BGMusic paused"), std::string::npos);
    Run("toggle MusicToggle on\nclick Settings.ExitButtonPressed\n");
    EXPECT_EQ(Run("pref isSoundsOn\npref isMusicOn\n"), "isSoundsOn = 1\nisMusicOn = 1\n");
    EXPECT_NE(Run("audio\n").find("source BGMusic playing"), std::string::npos);

    Run("click Open.NamePanal\nframes 1\n");
    // A new player's field is empty, with the prompt behind it.
    EXPECT_TRUE(Shows("input InputPlayerName \"\""));
    Run("type InputPlayerName Zo\u00eb the Striker of Kickoff\nclick NamePanal.MaleSelect\nclick "
        "NamePanal.Namesave\n");
    EXPECT_EQ(Run("pref Name\npref Gender\npref PlayerNameSave\n"),
              "Name = \"Zo\u00eb the Striker \"\nGender = 1\nPlayerNameSave = 1\n")
        << "the field keeps 16 characters";
    // Saving brings the menu back with the new profile on its card.
    Run("frames 2\n");
    EXPECT_TRUE(Shows("text PlayerName \"Zo\u00eb the Striker \""));
    EXPECT_TRUE(Shows("text Genders1 \"\u2642\""));
    EXPECT_EQ(Run("audio\n").find("volume: 1\n"), 0u) << "and the sound is still on";
}

}  // namespace
