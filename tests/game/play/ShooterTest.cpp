#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "Playthrough.h"
#include "game/play/MissionPlay.h"

namespace {

using Kind = engine::Input::PointerEvent::Kind;

class SwipeInMission : public Playthrough {
protected:
    SwipeInMission() {
        Run("wait 12\nclick MainMenu.LoadNewMenu\nclick MainMenuAR.OnMission_1\nwait 8.2\n");
        mission = session.Game().FindFirst<play::MissionPlay>();
    }
    // Where the ball lies on the canvas.
    engine::Rect Ball() const { return mission->view.ball->Get<engine::UiRect>()->Canvas(); }
    void Frame() { Run("frames 1\n"); }

    play::MissionPlay* mission = nullptr;
};

TEST_F(SwipeInMission, AnotherFingerOnTheScreenDoesNotSpoilTheSwipe) {
    ASSERT_NE(mission, nullptr);
    ASSERT_TRUE(mission->Ready());
    engine::Input& input = session.Game().Controls();
    const engine::Rect ball = Ball();
    const float x = ball.x + ball.w / 2, y = ball.y + ball.h / 2;

    // Finger 1 swipes from the ball up the screen; half way a second finger lands on the grass
    // beside it, and lifts before the swipe ends.
    input.Pointer({Kind::Down, x, y, 1});
    Frame();
    for (int step = 1; step <= 8; ++step) {
        input.Pointer({Kind::Move, x, y - 30.0f * static_cast<float>(step), 1});
        if (step == 4) input.Pointer({Kind::Down, 200, 600, 2});
        if (step == 6) input.Pointer({Kind::Up, 200, 600, 2});
        Frame();
    }
    ASSERT_TRUE(mission->Ready()) << "nothing is kicked before the swipe ends";
    input.Pointer({Kind::Up, x, y - 270, 1});
    // The kicker runs up before he strikes.
    Run("wait 0.5\n");
    EXPECT_FALSE(mission->Ready()) << "the swipe kicked the ball";
    EXPECT_GT(std::abs(mission->Physics().Ball().vx) + std::abs(mission->Physics().Ball().vy), 1);
}

TEST_F(SwipeInMission, TheKeysAimAsAFingerDoesAndStartFromTheMiddleForEachBall) {
    ASSERT_NE(mission, nullptr);
    engine::Input& input = session.Game().Controls();
    using Key = engine::Input::Key;
    // Where the ball, a moment after the strike, is heading on the goal line.
    auto heading = [&] {
        const play::BallState& b = mission->Physics().Ball();
        return b.x + b.vx / b.vy * -b.y;
    };
    // The arrows hold the aim a second to the right, which carries it to the right post; Space
    // swipes there.
    ASSERT_TRUE(mission->Ready());
    input.SetKey(Key::Right, true);
    Run("wait 1.2\n");
    input.SetKey(Key::Right, false);
    input.SetKey(Key::Space, true);
    Frame();
    input.SetKey(Key::Space, false);
    Run("wait 0.4\n");
    ASSERT_FALSE(mission->Ready());
    EXPECT_NEAR(heading(), play::GoalHalfWidth, 1.2f) << "at the right post";
    // The next ball: Space alone shoots at the middle, not where the last aim was.
    Run("wait 4\n");
    ASSERT_TRUE(mission->Ready());
    input.SetKey(Key::Space, true);
    Frame();
    input.SetKey(Key::Space, false);
    Run("wait 0.4\n");
    ASSERT_FALSE(mission->Ready());
    EXPECT_NEAR(heading(), 0, 0.6f) << "the aim went back to the middle";
}

// Each road kicks the ball as the mission lies ready, and none kicks it again while that kick is
// on its way: the mission takes one shot at a time whichever road it comes by.
TEST(MissionRoads, EveryRoadKicksAReadyBallAndNoneKicksItAgainInFlight) {
    using Key = engine::Input::Key;
    struct KickRoad {
        const char* name;
        // Kicks; false when the road reported a refusal, as only the console can.
        bool (*kick)(GameConsole&, const play::MissionPlay&);
    };
    static constexpr KickRoad roads[] = {
        {"a swipe",
         [](GameConsole& game, const play::MissionPlay& mission) {
             const engine::Rect ball = mission.view.ball->Get<engine::UiRect>()->Canvas();
             const float x = ball.x + ball.w / 2, y = ball.y + ball.h / 2;
             engine::Input& input = game.session.Game().Controls();
             input.Pointer({Kind::Down, x, y, 1});
             for (int step = 1; step <= 8; ++step) {
                 game.Run("frames 1\n");
                 input.Pointer({Kind::Move, x, y - 30.0f * static_cast<float>(step), 1});
             }
             input.Pointer({Kind::Up, x, y - 270, 1});
             game.Run("frames 1\n");
             return true;
         }},
        {"Space",
         [](GameConsole& game, const play::MissionPlay&) {
             game.session.Game().Controls().SetKey(Key::Space, true);
             game.Run("frames 1\n");
             game.session.Game().Controls().SetKey(Key::Space, false);
             return true;
         }},
        {"the console",
         [](GameConsole& game, const play::MissionPlay&) {
             std::istringstream shot("shoot 0 0.8\n");
             return game.console.Run(shot) == 0;
         }},
    };
    for (const KickRoad& road : roads) {
        SCOPED_TRACE(road.name);
        GameConsole game(4);
        game.Run("wait 12\nclick MainMenu.LoadNewMenu\nclick MainMenuAR.OnMission_1\nwait 8.2\n");
        const auto* mission = game.session.Game().FindFirst<play::MissionPlay>();
        ASSERT_NE(mission, nullptr);
        ASSERT_TRUE(mission->Ready());
        EXPECT_TRUE(road.kick(game, *mission));
        game.Run("wait 0.5\n");
        EXPECT_EQ(mission->Kicks(), 1) << "the ready ball is kicked";
        ASSERT_FALSE(mission->Ready());
        const bool taken = road.kick(game, *mission);
        const std::string refusal = game.err.str();
        game.Run("wait 0.3\n");
        EXPECT_EQ(mission->Kicks(), 1) << "not again in flight";
        EXPECT_EQ(taken, refusal.find("the ball is not ready") == std::string::npos) << refusal;
    }
}

}  // namespace
