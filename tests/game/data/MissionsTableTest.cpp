/*
 * Checks the table of missions and that the game is driven by it. The first test pins the order,
 * names and map places of the seven rows. The second builds the scenes from a table with an eighth
 * row and plays that mission through the console, from the map button to the reward and back, so
 * any place that still assumes seven missions shows up as a failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "Playthrough.h"
#include "game/data/Missions.h"
#include "game/play/MissionPlay.h"
#include "game/scenes/BuildList.h"

namespace {

// Scene names and numbers are matched by position, so inserting or reordering rows fails here even
// when each row is sound by itself.
TEST(MissionsTable, HoldsTheSevenMissionsInOrderUnderTheirSceneNames) {
    const std::array<std::string_view, 7> scenes{"1.Shoot",      "2.Shoot",   "3.ShootWall",
                                                 "4.ShootWall",  "5.ShootAI", "6.ShootAI",
                                                 "7.ShootAIWall"};
    ASSERT_EQ(Missions::All.size(), scenes.size());
    std::set<std::pair<float, float>> stops;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const Missions::Mission& mission = Missions::All[i];
        EXPECT_EQ(mission.number, static_cast<int>(i) + 1);
        EXPECT_EQ(mission.scene, scenes[i]);
        EXPECT_FALSE(mission.title.empty());
        EXPECT_FALSE(mission.task.empty());
        // Insert reports false when the same pair is already in the set, which means two missions
        // share one place on the map.
        EXPECT_TRUE(stops.insert({mission.mapX, mission.mapY}).second)
            << "mission " << mission.number << " stands on another's stop";
        // Compares addresses, so the lookup must return the table's own row and not an equal copy.
        EXPECT_EQ(Missions::Numbered(mission.number), &mission);
    }
    EXPECT_EQ(Missions::Numbered(8), nullptr);
}

// The game's seven missions and one more: a row is all a new mission needs.
constexpr auto EightMissions = [] {
    // The copy fills indexes 0 to 6 and leaves 7 for the new row. If the game's own table grows
    // past eight rows, the copy no longer fits, so this size must grow with it.
    std::array<Missions::Mission, 8> rows{};
    std::copy(Missions::All.begin(), Missions::All.end(), rows.begin());
    rows[7] = {.number = 8,
               .scene = "8.LastStand",
               .title = "Last stand",
               .task = "A jumping wall of four and the quick keeper.",
               .layout = {.minX = -2,
                          .maxX = 2,
                          .minY = -21,
                          .maxY = -20,
                          .defenders = 4,
                          .wallJumps = true,
                          .keeper = true,
                          .keeperStyle = {.reaction = 0.2f, .speed = 6}},
               .mapX = 480,
               .mapY = 170};
    return rows;
}();

// Runs a whole game session whose scenes are registered from the eight-row table; everything else
// goes through the same console commands a script would use.
class EighthMission : public ::testing::Test, public GameConsole {
protected:
    EighthMission()
        : GameConsole(2, std::make_unique<engine::MemoryStore>(), [](engine::SceneManager& scenes) {
              AddBuildListWith(scenes, EightMissions);
          }) {}
    // ::testing::Test has a Run of its own.
    using GameConsole::Run;
};

TEST_F(EighthMission, IsOneRowFromTheMapToTheReward) {
    // The seventh mission was cleared: the map opens the eighth, drawn from its row.
    Run("set MaxLevel 7\nwait 12\nclick MainMenu.LoadNewMenu\nframes 1\n");
    EXPECT_TRUE(Shows("button MainMenuAR.OnMission_8 \"8\" enabled"));
    EXPECT_TRUE(Shows("text Title7 \"Last stand\""));

    Run("click MainMenuAR.OnMission_8\n");
    // The shared value counts from 0, so the button for mission 8 stores 7, while the play object
    // below reports 8.
    EXPECT_NE(Run("shared\n").find("MainGameInfo.currentMission = 7\n"), std::string::npos);
    // The two waits bracket the scene change: after 8 seconds the map is still up, and 0.2 seconds
    // later the mission has loaded.
    EXPECT_EQ(Run("wait 8\nscene\n"), "scene: NewMenu #2\n");
    EXPECT_EQ(Run("wait 0.2\nscene\n"), "scene: 8.LastStand #10\n");

    // The scene shows the row's brief and puts up the row's wall and keeper.
    EXPECT_TRUE(Shows("text Mission \"Mission 8: Last stand\""));
    EXPECT_TRUE(Shows("text Task \"A jumping wall of four and the quick keeper.\""));
    EXPECT_TRUE(Shows("image Keeper sprite=Goldhaven fill=1.00"));
    EXPECT_TRUE(Shows("image Defender3 sprite=Emberfield fill=1.00"));
    // Defenders are numbered from 0, so a wall of four ends at Defender3 and a fifth must not
    // appear.
    EXPECT_FALSE(Shows("image Defender4 sprite=Emberfield fill=1.00"));
    const auto* play = session.Game().FindFirst<play::MissionPlay>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->Mission(), 8);
    const play::BallState& ball = play->Physics().Ball();
    // Checks the ranges of the row's layout and not one exact spot, so the ball may start anywhere
    // inside them.
    EXPECT_GE(ball.y, -21);
    EXPECT_LE(ball.y, -20);
    EXPECT_LE(std::abs(ball.x), 2);

    // Four goals clear it like any other and open the mission after it.
    Run("contact Goal Ball\nwait 1.1\ncontact Goal Ball\nwait 1.1\ncontact Goal Ball\nwait "
        "1.1\ncontact Goal Ball\n");
    EXPECT_TRUE(Shows("panel LevelClearPanel"));
    // MaxLevel was set to 7 at the start, so 8 shows that clearing the added row moved the saved
    // progress on.
    EXPECT_EQ(Run("pref MaxLevel\npref coins\n"), "MaxLevel = 8\ncoins = 70\n");

    // Back on the map, the eighth stays open.
    Run("click FootballGameManager.Menu\nwait 4.1\nframes 1\n");
    EXPECT_EQ(Run("scene\n"), "scene: NewMenu #2\n");
    EXPECT_TRUE(Shows("button MainMenuAR.OnMission_8 \"8\" enabled"));
}

}  // namespace
