/*
 * Tests the shot physics without a session or screen: a ball is placed, kicked and stepped until
 * an outcome is reached, with a keeper or a wall added as a blocker where needed. Wide sweeps of
 * angles check after each step that the ball has not sunk into the frame or the keeper. Other
 * tests compare the predicted path with the real flight and turn swipes on the canvas into shots.
 * The goal line is y = 0 and shots start at negative y; a shot is given as angle in degrees,
 * power, lift and curve.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/play/Keeper.h"
#include "game/play/Shooter.h"
#include "game/play/ShotPhysics.h"
#include "game/play/Wall.h"

namespace {

using play::BallRadius;
using play::Outcome;
using play::Shot;
using play::ShotPhysics;

// Steps a kicked ball until its shot is decided (or six seconds have passed), calling `check`
// after every step.
template <class Check>
Outcome Play(ShotPhysics& physics, Check check) {
    // The limit of 360 steps keeps an undecided shot from looping for ever; it then returns None,
    // which matches no expected outcome. The check also sees the step that decides the shot.
    for (int i = 0; i < 360 && physics.Result() == Outcome::None; ++i) {
        physics.Step();
        check(physics.Ball());
    }
    return physics.Result();
}

TEST(ShotPhysics, TheLineAndTheFrameDecideAShot) {
    struct Case {
        const char* what;
        Shot shot;
        Outcome outcome;
    };
    const Case cases[] = {
        {"a firm shot along the ground", {0, 0.8f}, Outcome::Goal},
        {"well wide of the post", {20, 1}, Outcome::Wide},
        {"a skied shot over the bar", {0, 1, 0.9f}, Outcome::Over},
        {"a shot too soft to reach", {0, 0}, Outcome::Stopped},
    };
    for (const Case& c : cases) {
        // A new physics for each case, so no outcome or ball state carries over.
        ShotPhysics physics;
        physics.PlaceBall(0, -12);
        physics.Kick(c.shot);
        EXPECT_EQ(Play(physics, [](const play::BallState&) {}), c.outcome) << c.what;
    }
}

// Sweeps 5 spots, 3 lifts and 241 angles, 3615 shots in all, and measures the ball's distance from
// the posts and the bar after each step.
TEST(ShotPhysics, FullPowerShotsNeverPassThroughThePostsOrTheBar) {
    int woodwork = 0;
    for (const float x : {-10.0f, -3.0f, 0.0f, 5.0f, 12.0f})
        for (const float lift : {0.0f, 0.25f, 0.4f})
            for (float angle = -30; angle <= 30; angle += 0.25f) {
                ShotPhysics physics;
                physics.PlaceBall(x, -14);
                physics.Kick({angle, 1, lift});
                const Outcome outcome = Play(physics, [&](const play::BallState& b) {
                    // Ball and frame touch when their centres are this far apart without the last
                    // term; the 0.02 allows for a slight overlap at contact.
                    const float reach = BallRadius + play::FrameRadius - 0.02f;
                    for (const float side : {-1.0f, 1.0f}) {
                        // The post's centre line lies one frame radius outside the goal's half
                        // width, so its inner face is at the half width itself.
                        const float px = side * (play::GoalHalfWidth + play::FrameRadius);
                        if (b.z < play::BarHeight) {
                            ASSERT_GE(std::hypot(b.x - px, b.y), reach)
                                << "through a post from " << x << " at " << angle;
                        }
                    }
                    // The bar runs along x, so between the posts the distance to it is taken in y
                    // and z alone. Its centre is one frame radius above BarHeight, the height of
                    // its underside.
                    if (std::abs(b.x) < play::GoalHalfWidth) {
                        ASSERT_GE(std::hypot(b.y, b.z - play::BarHeight - play::FrameRadius), reach)
                            << "through the bar from " << x << " at " << angle;
                    }
                });
                if (outcome == Outcome::Woodwork) ++woodwork;
            }
    // The sweep is fine enough that some shots meet the frame square on.
    EXPECT_GT(woodwork, 10);
}

TEST(ShotPhysics, FullPowerShotsNeverPassThroughTheKeeper) {
    int saves = 0;
    for (const float x : {-2.0f, 0.0f, 2.0f})
        for (float angle = -3; angle <= 3; angle += 0.1f) {
            ShotPhysics physics;
            // A reaction of 10 seconds is longer than the six that Play allows, so the keeper's
            // place, copied below before the kick, holds for the whole flight.
            play::Keeper keeper(physics, {.reaction = 10});  // he stands still: a fixed target
            physics.PlaceBall(x, -9);
            keeper.Ready(x, -9);
            const play::Blocker at = physics.BlockerAt(keeper.Index());
            physics.Kick({angle, 1, 0.1f});
            const Outcome outcome = Play(physics, [&](const play::BallState& b) {
                // A ball whose lowest point is above the keeper's height may pass over him, so the
                // check from above does not apply.
                if (b.z - BallRadius >= at.height) return;
                // The keeper is taken as a box widened by the ball's radius on each side, less
                // 0.03 for slight overlap at contact. The ball's centre must stay out of it.
                const bool inside = std::abs(b.x - at.x) < at.halfWidth + BallRadius - 0.03f &&
                                    std::abs(b.y - at.y) < at.halfDepth + BallRadius - 0.03f;
                ASSERT_FALSE(inside) << "inside the keeper from " << x << " at " << angle;
            });
            if (outcome == Outcome::Saved) ++saves;
            EXPECT_NE(outcome, Outcome::Goal) << "past the keeper from " << x << " at " << angle;
        }
    // The sweep makes about 180 shots, so more than half must end as saves; the rest may miss but
    // never score.
    EXPECT_GT(saves, 100);
}

TEST(ShotPhysics, AWallBlocksADriveButNotALiftedShotAndJumpsOnTheKick) {
    for (const float y : {-19.0f, -22.0f, -24.0f}) {
        for (const int defenders : {3, 5}) {
            // Plays one shot against a wall and returns the outcome with the greatest lift of the
            // first defender. It has its own loop instead of Play because the wall must be stepped
            // too, before the ball in each round. The wall is readied for the same spot as the
            // ball and told of the kick once it is made.
            auto run = [&](Shot shot, bool jumps) {
                ShotPhysics physics;
                play::Wall wall(physics, defenders, jumps);
                physics.PlaceBall(1.5f, y);
                wall.Ready(1.5f, y);
                physics.Kick(shot);
                wall.Kicked();
                float highest = 0;
                for (int i = 0; i < 360 && physics.Result() == Outcome::None; ++i) {
                    wall.Step();
                    physics.Step();
                    highest = std::max(highest, physics.BlockerAt(wall.Defenders()[0]).lift);
                }
                return std::pair{physics.Result(), highest};
            };
            EXPECT_EQ(run({0, 0.8f}, false).first, Outcome::Blocked) << y;
            // A goal here means that the lift of 0.6 clears the wall and the ball still comes down
            // under the bar.
            EXPECT_EQ(run({0, 0.8f, 0.6f}, false).first, Outcome::Goal) << y;
            // Both runs use the same drive, so the jump flag alone makes the difference: exactly 0
            // without it, above 0.3 with it.
            EXPECT_EQ(run({0, 0.8f}, false).second, 0);
            EXPECT_GT(run({0, 0.8f}, true).second, 0.3f);
        }
    }
}

TEST(ShotPhysics, CurveBendsAndTheGuideFollowsTheFlight) {
    const int steps = 45;
    const auto straight = ShotPhysics::Predict(0, -20, {0, 0.8f, 0.3f}, steps);
    const auto right = ShotPhysics::Predict(0, -20, {0, 0.8f, 0.3f, 1}, steps);
    const auto left = ShotPhysics::Predict(0, -20, {0, 0.8f, 0.3f, -1}, steps);
    EXPECT_NEAR(straight.back().x, 0, 1e-3f);
    EXPECT_GT(right.back().x, 1.0f);
    EXPECT_LT(left.back().x, -1.0f);
    // A lifted shot rises and then comes down again.
    const auto lifted = ShotPhysics::Predict(0, -20, {0, 0.6f, 0.6f}, steps);
    // Point 20 is the ball after 21 steps, as the path starts with the first step and not with the
    // resting ball.
    EXPECT_GT(lifted[20].z, 1.5f);
    EXPECT_LT(lifted.back().z, lifted[20].z);

    // On an empty pitch the guide is where the ball really goes.
    ShotPhysics physics;
    physics.PlaceBall(0, -20);
    physics.Kick({-4, 0.8f, 0.3f, 0.7f});
    const auto guide = ShotPhysics::Predict(0, -20, {-4, 0.8f, 0.3f, 0.7f}, steps);
    // The step comes before the comparison because guide[i] is the position after i + 1 steps.
    for (int i = 0; i < steps; ++i) {
        physics.Step();
        ASSERT_NEAR(physics.Ball().x, guide[i].x, 0.01f) << i;
        ASSERT_NEAR(physics.Ball().y, guide[i].y, 0.01f) << i;
        ASSERT_NEAR(physics.Ball().z, guide[i].z, 0.01f) << i;
    }
}

TEST(ShotFromSwipe, DirectionPowerLiftAndCurveComeFromTheSwipe) {
    play::Camera camera;
    camera.Behind(0, -18);
    const play::BallState ball{.x = 0, .y = -18};
    const auto at = camera.Project(0, -18, 0);
    // The way from the ball to the middle of the goal on the canvas, and the way to its right.
    const auto middle = camera.Project(0, 0, 0);
    const float toward = std::hypot(middle.x - at.x, middle.y - at.y);
    // A unit vector up the canvas towards the goal. Its right-hand side is (-uy, ux): for a goal
    // straight up, (0, -1), that gives (1, 0), as y grows downwards.
    const float ux = (middle.x - at.x) / toward, uy = (middle.y - at.y) / toward;
    // A straight path from the ball, `up` pixels towards the middle of the goal and `across`
    // to the right of that, in `seconds`, bowing `bow` pixels to the right halfway.
    auto swipe = [&](float up, float across, float seconds, float bow = 0) {
        std::vector<play::SwipePoint> path;
        for (int i = 0; i <= 8; ++i) {
            const float f = static_cast<float>(i) / 8;
            // The bow term is 0 at both ends and full at the middle: with bow 40 it adds 30 pixels
            // at f = 0.25 and 40 at f = 0.5. So it bends the path without moving its end.
            const float side = across * f + bow * 4 * f * (1 - f);
            path.push_back(
                {at.x + ux * up * f - uy * side, at.y + uy * up * f + ux * side, seconds * f});
        }
        return play::ShotFromSwipe(path, camera, ball);
    };
    const auto flick = swipe(180, 0, 0.1f);
    ASSERT_TRUE(flick);
    EXPECT_NEAR(flick->angle, 0, 0.5f);
    EXPECT_GT(flick->power, 0.9f);
    EXPECT_EQ(flick->lift, 0);
    EXPECT_NEAR(flick->curve, 0, 1e-3f);

    // The same path as the flick in ten times the time, 180 pixels a second instead of 1800, so
    // the loss of power comes from speed alone.
    const auto slow = swipe(180, 0, 1.0f);
    ASSERT_TRUE(slow);
    EXPECT_LT(slow->power, flick->power - 0.3f);

    // At 1680 pixels a second this is about as fast as the flick, so the lift comes from the
    // greater length.
    const auto longer = swipe(420, 0, 0.25f);
    ASSERT_TRUE(longer);
    EXPECT_GT(longer->lift, 0.5f);

    const auto leftward = swipe(200, -100, 0.15f);
    ASSERT_TRUE(leftward);
    EXPECT_LT(leftward->angle, -3);

    const auto bowedRight = swipe(200, 0, 0.15f, 40);
    ASSERT_TRUE(bowedRight);
    EXPECT_LT(bowedRight->curve, -0.5f) << "a path that bows right hooks left";

    EXPECT_FALSE(swipe(10, 0, 0.1f)) << "a tap is not a shot";
    EXPECT_FALSE(swipe(-200, 0, 0.1f)) << "nor is a swipe back down the screen";
}

}  // namespace
