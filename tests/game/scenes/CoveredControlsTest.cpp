// What a player cannot press, he cannot press by any route: a control under a loading overlay or
// a lock, or closed by the progress, is refused by the console's click as it is by the pointer,
// also in the first frame of its screen; and while a load is on its way under an overlay, the
// back key does not take the player off the screen that the load will leave.

#include <gtest/gtest.h>

#include <sstream>

#include "Playthrough.h"

namespace {

// Runs one command that must fail, and returns what it printed on standard error.
std::string Error(GameConsole& game, const std::string& line) {
    game.err.str("");
    std::istringstream in(line + "\n");
    EXPECT_EQ(game.console.Run(in), 1) << line;
    return game.err.str();
}

TEST_F(Playthrough, APressUnderTheMissionLoadIsRefusedAndTheMissionPlayedIsTheOneRecorded) {
    Run("set MaxLevel 1\nwait 12\nclick MainMenu.LoadNewMenu\nframes 1\n");
    Run("click MainMenuAR.OnMission_2\nwait 1\n");
    EXPECT_EQ(Error(*this, "click MainMenuAR.OnMission_1"),
              "error: MainMenuAR.OnMission_1 is covered\n");
    EXPECT_EQ(Error(*this, "click MainMenuAR.Menu"), "error: MainMenuAR.Menu is covered\n");
    EXPECT_NE(Run("shared\n").find("MainGameInfo.currentMission = 1\n"), std::string::npos);
    EXPECT_EQ(Run("wait 7.2\nscene\n"), "scene: 2.Shoot #4\n");

    Run("contact Goal Ball\nwait 1.1\ncontact Goal Ball\nwait 1.1\ncontact Goal Ball\nwait "
        "1.1\ncontact Goal Ball\n");
    ASSERT_TRUE(Shows("panel LevelClearPanel"));
    EXPECT_EQ(Run("pref MaxLevel\npref QuickLock\n"), "MaxLevel = 2\nQuickLock = 1\n")
        << "the second mission cleared opens the third and the quick match";
}

TEST_F(Playthrough, TheMapRefusesInItsFirstFrameWhatItsProgressKeepsClosed) {
    // The map comes up at the end of the frame of this click: the next command is its first
    // frame.
    Run("wait 12\nclick MainMenu.LoadNewMenu\n");
    EXPECT_EQ(Error(*this, "click MainMenuAR.OnMission_2"),
              "error: MainMenuAR.OnMission_2 is disabled\n");
    EXPECT_EQ(Error(*this, "click ModeSelection.LoadTeams(0)"),
              "error: ModeSelection.LoadTeams(0) is covered\n");
    EXPECT_FALSE(Shows("panel Loading"));
    EXPECT_FALSE(Shows("panel TeamSelection"));
    EXPECT_TRUE(Shows("button MainMenuAR.OnMission_2 \"2\" disabled"));

    // What the progress opens can be pressed from the first frame on.
    Run("click MainMenuAR.Menu\nframes 1\nset MaxLevel 2\nset QuickLock 1\nclick "
        "MainMenu.LoadNewMenu\nclick ModeSelection.LoadTeams(0)\n");
    EXPECT_TRUE(Shows("panel TeamSelection"));
    Run("click TeamSelection.Back\nclick MainMenuAR.Menu\nframes "
        "1\nclick MainMenu.LoadNewMenu\nclick MainMenuAR.OnMission_3\n");
    EXPECT_TRUE(Shows("panel Loading"));
    EXPECT_EQ(Run("wait 8.2\nscene\n"), "scene: 3.ShootWall #5\n");
}

TEST_F(Playthrough, LockedMissionsOfTheLevelPickerOpenNoLevelPanel) {
    Run("wait 12\nclick Load.Levels\nframes 1\n");
    for (const char* locked :
         {"MissionsController.LoadLevels(2)", "MissionsController.LoadLevels(3)"})
        EXPECT_EQ(Error(*this, std::string("click ") + locked),
                  std::string("error: ") + locked + " is covered\n");
    EXPECT_TRUE(Shows("panel MissionsController"));
    EXPECT_FALSE(Shows("panel LevelPanels1"));
    EXPECT_FALSE(Shows("panel LevelPanels2"));
    Run("click MissionsController.LoadLevels(1)\n");
    EXPECT_TRUE(Shows("panel LevelPanels0")) << "the open mission opens its levels";
}

// A tap on what is locked is still refused, but it says what opens it, for a few seconds.
TEST_F(Playthrough, TappingALockedMissionLevelOrModeSaysWhatOpensIt) {
    const struct {
        const char* way;  // from the main menu of a new player
        const char* tapped;
        const char* why;
    } locked[] = {
        {"click MainMenu.LoadNewMenu\nframes 1\n", "MainMenuAR.OnMission_3",
         "Clear mission 2 to open mission 3"},
        {"click MainMenu.LoadNewMenu\nframes 1\n", "MainMenuAR.OnMission_7",
         "Clear mission 6 to open mission 7"},
        {"click MainMenu.LoadNewMenu\nframes 1\n", "QuickMatchLockWhy",
         "Clear mission 2 to open the quick match"},
        {"click MainMenu.LoadNewMenu\nframes 1\n", "MultiMatchLockWhy",
         "Clear mission 3 to open the cup"},
        {"click Load.Levels\nframes 1\n", "Locks1Why",
         "Clear level 10 of Sunday league to open Cup nights"},
        {"click Load.Levels\nframes 1\nclick MissionsController.LoadLevels(1)\n",
         "LevelController.GamePlay(4)", "Clear level 3 to open level 4"},
        {"click Load.Garage\nframes 1\nclick Open.ModeSelection\nclick InAppsMenu.FirstMod\n",
         "LevelButtons.Play(2)", "Clear level 1 to open level 2"},
    };
    for (const auto& lock : locked) {
        SCOPED_TRACE(lock.tapped);
        GameConsole game(4);
        game.Run(std::string("wait 12\n") + lock.way);
        const std::string scene = game.Run("scene\n");
        EXPECT_FALSE(game.Shows("text ScreenNoteText \"" + std::string(lock.why) + "\""));
        EXPECT_EQ(Error(game, std::string("click ") + lock.tapped),
                  std::string("error: ") + lock.tapped + " is disabled\n");
        EXPECT_TRUE(game.Shows("text ScreenNoteText \"" + std::string(lock.why) + "\""));
        EXPECT_EQ(game.Run("scene\n"), scene) << "and nothing starts";
        EXPECT_FALSE(game.Shows("panel Loading"));
        game.Run("wait 3.1\n");
        EXPECT_FALSE(game.Shows("text ScreenNoteText \"" + std::string(lock.why) + "\""))
            << "gone after a few seconds";
    }
}

TEST_F(Playthrough, TheBackKeyDoesNotLeaveAScreenWhoseLoadIsOnItsWay) {
    const struct {
        const char* name;
        const char* to;  // from the main menu to the press that starts the load
        const char* stays;
        const char* scene;
    } cases[] = {
        {"the cup's bracket",
         "click MainMenu.Play\nclick ModeSelection.LoadTeams(1)\nclick "
         "TeamSelection.LoadTeams(2)\nframes 1\nclick Matches.Play\n",
         "  panel Matches", "scene: Football_Match #12\n"},
        {"the quick match's team choice",
         "click MainMenu.Play\nclick ModeSelection.LoadTeams(0)\nclick "
         "TeamSelection.LoadTeams(2)\n",
         "  panel TeamSelection", "scene: Football_Match #12\n"},
        {"the mission map", "click MainMenu.LoadNewMenu\nframes 1\nclick MainMenuAR.OnMission_1\n",
         "  panel MainMenuAR", "scene: 1.Shoot #3\n"},
    };
    for (const auto& c : cases) {
        GameConsole game(4);
        game.Run(std::string("wait 12\n") + c.to + "wait 1\nback\nframes 1\nback\n");
        EXPECT_TRUE(game.Shows(c.stays)) << c.name;
        EXPECT_TRUE(game.Shows("panel Loading")) << c.name;
        EXPECT_FALSE(game.Shows("panel ModeSelection")) << c.name;
        EXPECT_FALSE(game.Shows("panel MainMenu")) << c.name;
        EXPECT_EQ(game.Run("wait 7.2\nscene\n"), c.scene) << c.name;
    }
}

}  // namespace
