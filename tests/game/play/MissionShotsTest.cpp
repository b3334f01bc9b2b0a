#include <gtest/gtest.h>

#include <cmath>

#include "Playthrough.h"
#include "game/play/MissionPlay.h"

namespace {

// The shooting missions played through the console with `shoot`, through the real physics and
// the goal's own counter.
class MissionShots : public Playthrough {
protected:
    void Open(int mission) {
        Run("set MaxLevel 6\nset SelectedGun 5\nwait 12\nclick MainMenu.LoadNewMenu\nframes 1\n"
            "click MainMenuAR.OnMission_" +
            std::to_string(mission) + "\nwait 8.3\n");
        ASSERT_NE(session.Game().FindFirst<play::MissionPlay>(), nullptr);
    }
    std::string Result() {
        const std::string screen = Run("screen\n");
        const std::string key = "text ShotResult \"";
        const auto at = screen.find(key);
        if (at == std::string::npos) return "(none)";
        const auto from = at + key.size();
        return screen.substr(from, screen.find('"', from) - from);
    }
    bool Goals(int count) {
        return Shows("      text CollistionCountText \"" + std::to_string(count) + "\"");
    }
    const play::BallState& Ball() {
        return session.Game().FindFirst<play::MissionPlay>()->Physics().Ball();
    }
};

TEST_F(MissionShots, FourFirmShotsClearTheOpenGoal) {
    Open(1);
    EXPECT_TRUE(Shows("  image Ball sprite=Ball5 fill=1.00")) << "the ball from the shop";
    for (int goal = 1; goal <= 4; ++goal) {
        // The kicker's run-up, the flight, and after the goal its replay before the next ball.
        Run("shoot 0 0.8\nwait 1.2\n");
        EXPECT_EQ(Result(), "GOAL!") << goal;
        EXPECT_TRUE(Goals(goal));
        Run("wait 2.5\n");
    }
    EXPECT_TRUE(Shows("    panel LevelClearPanel"));
    EXPECT_EQ(Run("timescale\n"), "timescale: 0\n");
}

TEST_F(MissionShots, TheWallStopsADriveAndALiftedShotGoesOverIt) {
    Open(3);
    Run("shoot 0 0.8\nwait 1\n");
    EXPECT_EQ(Result(), "Blocked by the wall");
    EXPECT_TRUE(Goals(0));
    Run("wait 1.5\nshoot 0 0.8 0.6\nwait 1.2\n");
    EXPECT_EQ(Result(), "GOAL!");
    EXPECT_TRUE(Goals(1));
}

TEST_F(MissionShots, TheKeeperSavesASoftShotButNotAHardOneToTheCorner) {
    Open(5);
    Run("shoot 0 0.3\nwait 2\n");
    EXPECT_EQ(Result(), "Saved!");
    EXPECT_TRUE(Goals(0));
    // Hard and low inside the post he is not standing towards.
    Run("wait 1.5\n");
    const auto* play = session.Game().FindFirst<play::MissionPlay>();
    const play::Blocker& keeper = play->Physics().BlockerAt(0);
    ASSERT_TRUE(keeper.keeper);
    const play::BallState& ball = Ball();
    // Which side of the ball's line to the goal he stands on.
    const float side = keeper.x * -ball.y - keeper.y * -ball.x;
    const float goalAngle = std::atan2(play::GoalHalfWidth - 0.4f, -ball.y) * 180 / 3.14159265f;
    Run("shoot " + std::to_string(side > 0 ? -goalAngle : goalAngle) + " 1\nwait 1.1\n");
    EXPECT_EQ(Result(), "GOAL!");
    EXPECT_TRUE(Goals(1));
}

TEST_F(MissionShots, NothingMovesWhilePausedAndTheBallComesBackToANewSpot) {
    Open(1);
    const play::BallState spot = Ball();
    Run("click FootballGameManager.Pause\nshoot 0 1\nwait 2\n");
    EXPECT_EQ(Ball().x, spot.x);
    EXPECT_EQ(Ball().y, spot.y);
    EXPECT_EQ(Ball().vy, 0);
    EXPECT_TRUE(Goals(0));
    Run("click FootballGameManager.Resume\nwait 0.6\n");
    EXPECT_GT(Ball().y, spot.y + 3) << "the queued shot goes once time runs";
    Run("wait 3.5\n");
    EXPECT_TRUE(Goals(1));
    EXPECT_NE(Ball().x, spot.x) << "back on a new spot";
    EXPECT_EQ(Ball().vy, 0);
}

TEST_F(MissionShots, BadShotsAreErrors) {
    std::istringstream outside("shoot 0 1\n");
    EXPECT_EQ(console.Run(outside), 1) << "no mission yet";
    Open(1);
    for (const char* line : {"shoot", "shoot 0", "shoot x 1", "shoot 0 1.5", "shoot 0 1 -0.1",
                             "shoot 0 1 0 2", "shoot 0 1 0 0 0", "aim 0 nan"}) {
        err.str("");
        EXPECT_FALSE(console.Execute(line)) << line;
        EXPECT_NE(err.str().find("error:"), std::string::npos) << line;
    }
    EXPECT_TRUE(console.Execute("shoot 0 1"));
    EXPECT_FALSE(console.Execute("shoot 0 1")) << "the ball is on its way";
}

TEST_F(MissionShots, UnderASeedAShotAlwaysLandsTheSame) {
    Open(6);
    Run("shoot -5 0.7 0.2 0.4\nwait 0.5\n");
    const play::BallState first = Ball();

    std::ostringstream otherOut, otherErr;
    Session other{
        std::make_unique<engine::MemoryStore>(), support::ShippedSettings(), {.seed = 4}, otherOut};
    Console replay{other, otherOut, otherErr};
    std::istringstream in(
        "set MaxLevel 6\nset SelectedGun 5\nwait 12\nclick MainMenu.LoadNewMenu\nframes 1\n"
        "click MainMenuAR.OnMission_6\nwait 8.3\nshoot -5 0.7 0.2 0.4\nwait 0.5\n");
    ASSERT_EQ(replay.Run(in), 0) << otherErr.str();
    const play::BallState& again = other.Game().FindFirst<play::MissionPlay>()->Physics().Ball();
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
    EXPECT_EQ(again.z, first.z);
}

}  // namespace
