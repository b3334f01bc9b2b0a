#include <gtest/gtest.h>

#include <cmath>

#include "Playthrough.h"
#include "game/data/Missions.h"
#include "game/play/MissionPlay.h"
#include "game/scenes/BuildList.h"

namespace {

// The game's missions, but the first with nothing in front of its goal, so that a straight shot
// scores and the tests below read the count, the streak and the stars alone; and the fifth's
// keeper reads every shot instead of now and then guessing a corner, so that what he saves is
// down to the shot.
constexpr auto WithAnEmptyFirstGoal = [] {
    auto missions = Missions::All;
    missions[0].layout = {};
    missions[4].layout.keeperStyle.guesses = 0;
    return missions;
}();

// The shooting missions played through the console with `shoot`, through the real physics and
// the goal's own counter.
class MissionShots : public ::testing::Test, public GameConsole {
protected:
    MissionShots()
        : GameConsole(4, std::make_unique<engine::MemoryStore>(), [](engine::SceneManager& scenes) {
              AddBuildListWith(scenes, WithAnEmptyFirstGoal);
          }) {}
    // ::testing::Test has a Run of its own.
    using GameConsole::Run;

    void Open(int mission) {
        // The waits belong to the path: each gives the session time to reach the screen with the
        // next button, and the last one ends inside the mission, which the assert confirms.
        // MaxLevel is set before the menus open, as the tests go up to mission 6.
        Run("set MaxLevel 6\nset SelectedGun 5\nwait 12\nclick MainMenu.LoadNewMenu\nframes 1\n"
            "click MainMenuAR.OnMission_" +
            std::to_string(mission) + "\nwait 8.3\n");
        ASSERT_NE(session.Game().FindFirst<play::MissionPlay>(), nullptr);
    }
    // Cuts the label's text out of the screen dump. The key ends with the opening quote, so the
    // text runs from there to the next quote. A screen without the label gives "(none)", which
    // equals no expected result and so fails with a readable value.
    std::string Result() {
        const std::string screen = Run("screen\n");
        const std::string key = "text ShotResult \"";
        const auto at = screen.find(key);
        if (at == std::string::npos) return "(none)";
        const auto from = at + key.size();
        return screen.substr(from, screen.find('"', from) - from);
    }
    bool Goals(int count) {
        return Shows("text CollistionCountText \"" + std::to_string(count) + "\"");
    }
    // Returns a reference into the running physics, so its values change as frames run; copy it to
    // compare before and after. Call it only after Open, as it dereferences the mission it finds.
    const play::BallState& Ball() {
        return session.Game().FindFirst<play::MissionPlay>()->Physics().Ball();
    }
};

TEST_F(MissionShots, FourFirmShotsClearAnOpenGoal) {
    Open(1);
    EXPECT_TRUE(Shows("image Ball sprite=Ball5 fill=1.00")) << "the ball from the shop";
    for (int goal = 1; goal <= 4; ++goal) {
        // The kicker's run-up, the flight, and after the goal its replay before the next ball.
        Run("shoot 0 0.8\nwait 1.2\n");
        EXPECT_EQ(Result(), "GOAL!") << goal;
        EXPECT_TRUE(Goals(goal));
        // The clearing goal is shown as every other one is: its banner, then its replay, and
        // only then the result.
        EXPECT_TRUE(Shows("panel GoalBanner")) << goal;
        EXPECT_FALSE(Shows("panel LevelClearPanel")) << goal;
        Run("wait 0.8\n");
        EXPECT_TRUE(Shows("panel Replay")) << goal;
        EXPECT_FALSE(Shows("panel LevelClearPanel")) << goal;
        Run("wait 1.7\n");
    }
    EXPECT_TRUE(Shows("panel LevelClearPanel"));
    EXPECT_EQ(Run("timescale\n"), "timescale: 0\n");
}

TEST_F(MissionShots, GoalsInARowRaiseTheStreakAndAMissSaysWhereItWent) {
    Open(1);
    auto* play = session.Game().FindFirst<play::MissionPlay>();
    Run("shoot 0 0.8\nwait 1.2\n");
    EXPECT_EQ(play->Streak(), 1);
    EXPECT_TRUE(Shows("    text Streak \"\"")) << "one goal is no streak yet";
    Run("wait 2.5\nshoot 0 0.8\nwait 1.2\n");
    EXPECT_EQ(play->Streak(), 2);
    EXPECT_TRUE(Shows("    text Streak \"2 in a row!\""));
    // A miss ends the run and says how it missed.
    Run("wait 2.5\nshoot 35 1\nwait 2\n");
    EXPECT_EQ(Result(), "Wide!");
    EXPECT_EQ(play->Streak(), 0);
    Run("wait 1\nshoot 0 1 0.9\nwait 2\n");
    EXPECT_EQ(Result(), "Over the bar!");
    Run("wait 1\nshoot 0 0.8\nwait 1.2\n");
    EXPECT_EQ(play->Streak(), 1);
    // Goals and streak are counted apart: two goals, two misses and one more goal leave the
    // counter at 3 but the streak at 1.
    EXPECT_TRUE(Goals(3));
}

TEST_F(MissionShots, StarsFollowTheKicksAndTheBestIsKept) {
    Open(1);
    // Clears the mission in misses + 4 kicks, as the four goals come after the misses. The stars
    // depend on that total: 4 kicks earn three, 5 earn two and 7 earn one.
    const auto clear = [&](int misses) {
        for (int i = 0; i < misses; ++i) Run("shoot 35 1\nwait 3.5\n");
        for (int goal = 0; goal < 4; ++goal) Run("shoot 0 0.8\nwait 3.7\n");
        ASSERT_TRUE(Shows("    panel LevelClearPanel"));
    };
    const engine::Color gold{250, 196, 40, 255};
    // Counts the gold pictures among three neighbours, from Stars<first> on. On the map lit(0)
    // reads Stars0 to Stars2 for the first mission and lit(3) reads Stars3 to Stars5 for the
    // second.
    const auto lit = [&](int first) {
        int stars = 0;
        for (int i = first; i < first + 3; ++i)
            if (session.Game().Find("Stars" + std::to_string(i))->Get<engine::Image>()->color ==
                gold)
                ++stars;
        return stars;
    };
    // Five kicks for the first mission earn two stars; the card shows them with the reward.
    clear(1);
    EXPECT_EQ(Run("pref MissionStars1\n"), "MissionStars1 = 2\n");
    EXPECT_EQ(lit(0), 2);
    EXPECT_TRUE(Shows("      text Kicks \"in 5 kicks\""));
    EXPECT_TRUE(Shows("      text Balance \"Coins: 70\""));
    // Four straight goals earn three; a slower clear after them earns one, and the best stays.
    Run("click FootballGameManager.Restart\nframes 2\n");
    clear(0);
    EXPECT_EQ(Run("pref MissionStars1\n"), "MissionStars1 = 3\n");
    EXPECT_EQ(lit(0), 3);
    Run("click FootballGameManager.Restart\nframes 2\n");
    clear(3);
    EXPECT_EQ(lit(0), 1);
    // 210 is three times the 70 shown after the first clear, so clearing a mission again still
    // pays, even with fewer stars than before.
    EXPECT_TRUE(Shows("      text Balance \"Coins: 210\""));
    EXPECT_EQ(Run("pref MissionStars1\n"), "MissionStars1 = 3\n");
    // The map shows the best of each mission.
    Run("click FootballGameManager.Menu\nwait 4.2\nframes 2\n");
    EXPECT_EQ(lit(0), 3);
    EXPECT_EQ(lit(3), 0) << "the second mission has none yet";
}

TEST(MissionView, TheBallIsNeverDrawnBelowItsMinimumSize) {
    play::Camera camera;
    camera.Behind(2, -18);
    struct Case {
        const char* where;
        play::BallState ball;
        bool clamped;
    };
    const Case cases[] = {
        {"at rest on its spot", {.x = 2, .y = -18}, false},
        {"crossing the goal line", {.x = 1, .y = 0, .z = 1.2f}, false},
        {"in the stands behind the goal", {.x = 0, .y = 60, .z = 9}, true},
        {"skied far over the bar", {.x = -3, .y = 140, .z = 30}, true},
    };
    for (const Case& c : cases) {
        const engine::Rect rect = play::MissionView::BallRect(camera, c.ball);
        // The ball's diameter in canvas pixels at its own depth, before the minimum size is
        // applied.
        const float projected =
            2 * play::BallRadius * camera.Project(c.ball.x, c.ball.y, c.ball.z).scale;
        EXPECT_GE(rect.w, play::MinBallSize) << c.where;
        EXPECT_EQ(rect.w, rect.h) << c.where;
        // Checks the table itself: a case marked as clamped must really project below the minimum,
        // or it would not exercise the limit.
        EXPECT_EQ(projected < play::MinBallSize, c.clamped) << c.where;
        if (!c.clamped) {
            EXPECT_FLOAT_EQ(rect.w, projected) << c.where;
        }
    }
}

// Three pictures can stand for the ball, depending on what it is behind. A hidden one has zero
// width, so exactly one may be wider than that on each of the 150 frames. Names missing from the
// scene are skipped.
TEST_F(MissionShots, OneBallIsDrawnAtATimeAndNeverSmall) {
    Open(1);
    Run("shoot 0 1 0.7\n");
    for (int frame = 0; frame < 150; ++frame) {
        Run("frames 1\n");
        int shown = 0;
        for (const char* name : {"Ball", "BallBehindWall", "BallBehindKeeper"})
            if (const auto* picture = session.Game().Find(name))
                if (const engine::Rect rect = picture->Get<engine::UiRect>()->local; rect.w > 0) {
                    ++shown;
                    EXPECT_GE(rect.w, play::MinBallSize) << frame;
                }
        EXPECT_EQ(shown, 1) << frame;
    }
}

TEST_F(MissionShots, TheWallStopsADriveAndALiftedShotGoesOverIt) {
    Open(3);
    Run("shoot 0 0.8\nwait 1\n");
    EXPECT_EQ(Result(), "Blocked by the wall");
    EXPECT_TRUE(Goals(0));
    // Same direction and power as the blocked shot; only the lift of 0.6 differs.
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
    // The angle from the goal's middle to a point 0.4 m inside that post, seen from the ball.
    const float post = (side > 0 ? -1 : 1) * (play::GoalHalfWidth - 0.4f);
    const float angle =
        (std::atan2(post - ball.x, -ball.y) - std::atan2(-ball.x, -ball.y)) * 180 / 3.14159265f;
    Run("shoot " + std::to_string(angle) + " 1\nwait 1.1\n");
    EXPECT_EQ(Result(), "GOAL!");
    EXPECT_TRUE(Goals(1));
}

TEST_F(MissionShots, NothingMovesWhilePausedAndTheBallComesBackToANewSpot) {
    Open(1);
    // A copy, since Ball() refers to the live state and would otherwise be compared with itself.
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
    // In turn: too few numbers, a word for a number, power above 1, lift below 0, curve beyond 1,
    // one number too many, and a value that is not a number.
    for (const char* line : {"shoot", "shoot 0", "shoot x 1", "shoot 0 1.5", "shoot 0 1 -0.1",
                             "shoot 0 1 0 2", "shoot 0 1 0 0 0", "aim 0 nan"}) {
        // Emptied for each line, so that an earlier message cannot pass for this one's.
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
    // A second session with its own store and output. Its script repeats the lines of Open(6) and
    // the shot above, so keep them in step: a different wait would shift the frames. The positions
    // are compared exactly, not within a tolerance.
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
