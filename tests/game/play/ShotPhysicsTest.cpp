/*
 * Kicks balls at a goal and checks how the shots end, where the ball may be on the way, and what
 * shot a swipe on the canvas becomes. A simulated shot gets a new ShotPhysics, so nothing carries
 * over from the one before: the ball is placed, a keeper or wall is readied for the same spot, the
 * ball is kicked, and steps run until there is a result. The swipe tests step nothing. They
 * project points onto the canvas, hand the path to ShotFromSwipe and follow the shot with Predict,
 * so they lean on the test that holds Predict to the stepped flight.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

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
    // 360 steps are the six seconds, at 60 a second. A shot still undecided then comes back as
    // None, which no expected outcome here matches.
    for (int i = 0; i < 360 && physics.Result() == Outcome::None; ++i) {
        physics.Step();
        // The step that decides the shot is checked too, so the ball is also seen where it struck.
        // An ASSERT inside `check` leaves only that call: the loop goes on, and one bad shot may
        // report several steps.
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
    // The numbers are angle, power and lift. Trailing ones left out keep their defaults.
    const Case cases[] = {
        {"a firm shot along the ground", {0, 0.8f}, Outcome::Goal},
        {"well wide of the post", {20, 1}, Outcome::Wide},
        {"a skied shot over the bar", {0, 1, 0.9f}, Outcome::Over},
        {"a shot too soft to reach", {0, 0}, Outcome::Stopped},
    };
    for (const Case& c : cases) {
        ShotPhysics physics;
        physics.PlaceBall(0, -12);
        physics.Kick(c.shot);
        EXPECT_EQ(Play(physics, [](const play::BallState&) {}), c.outcome) << c.what;
    }
}

TEST(ShotPhysics, FullPowerShotsNeverPassThroughThePostsOrTheBar) {
    int woodwork = 0;
    for (const float x : {-10.0f, -3.0f, 0.0f, 5.0f, 12.0f})
        for (const float lift : {0.0f, 0.25f, 0.4f})
            for (float angle = -30; angle <= 30; angle += 0.25f) {
                ShotPhysics physics;
                physics.PlaceBall(x, -14);
                physics.Kick({angle, 1, lift});
                const Outcome outcome = Play(physics, [&](const play::BallState& b) {
                    // The ball's centre can come no nearer the centre line of a post or the bar
                    // than the two radii together. The 0.02 allows for the slight overlap a
                    // physics step may leave at a contact.
                    const float reach = BallRadius + play::FrameRadius - 0.02f;
                    for (const float side : {-1.0f, 1.0f}) {
                        const float px = side * (play::GoalHalfWidth + play::FrameRadius);
                        // A post is checked in plan, by x and y alone, which holds only below the
                        // bar: a ball flying higher may rightly pass above it. Its centre line
                        // lies a frame radius outside the goal's half width.
                        if (b.z < play::BarHeight) {
                            ASSERT_GE(std::hypot(b.x - px, b.y), reach)
                                << "through a post from " << x << " at " << angle;
                        }
                    }
                    // The bar is checked from the side, by y and z, and only between the posts.
                    // Its centre line lies a frame radius above BarHeight.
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
            play::Keeper keeper(physics, {.reaction = 10});  // he stands still: a fixed target
            physics.PlaceBall(x, -9);
            keeper.Ready(x, -9);
            // Read after Ready, which is told the spot he must cover. One copy serves the whole
            // shot because Play steps only the physics and never calls the keeper.
            const play::Blocker at = physics.BlockerAt(keeper.Index());
            physics.Kick({angle, 1, 0.1f});
            const Outcome outcome = Play(physics, [&](const play::BallState& b) {
                // A ball whose underside is above his head may cross over him, so the check in
                // plan applies only below that.
                if (b.z - BallRadius >= at.height) return;
                const bool inside = std::abs(b.x - at.x) < at.halfWidth + BallRadius - 0.03f &&
                                    std::abs(b.y - at.y) < at.halfDepth + BallRadius - 0.03f;
                ASSERT_FALSE(inside) << "inside the keeper from " << x << " at " << angle;
            });
            if (outcome == Outcome::Saved) ++saves;
            EXPECT_NE(outcome, Outcome::Goal) << "past the keeper from " << x << " at " << angle;
        }
    // About 60 angles from three spots make some 180 shots. Well over half must be saves, or the
    // check above would prove little about hard contacts.
    EXPECT_GT(saves, 100);
}

TEST(ShotPhysics, AWallBlocksADriveButNotALiftedShotAndJumpsOnTheKick) {
    for (const float y : {-19.0f, -22.0f, -24.0f}) {
        for (const int defenders : {3, 5}) {
            // Gives the outcome and the greatest lift of the first defender. It has its own loop
            // because Play would not step the wall: the wall must hear of the kick through Kicked,
            // and moves before the physics in each step.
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
            EXPECT_EQ(run({0, 0.8f, 0.6f}, false).first, Outcome::Goal) << y;
            // Exactly zero: a wall told not to jump never leaves the ground.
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
    // Index 20 is the ball after 21 steps, about a third of a second into a guide of 45 steps, or
    // three quarters of a second.
    EXPECT_GT(lifted[20].z, 1.5f);
    EXPECT_LT(lifted.back().z, lifted[20].z);

    // On an empty pitch the guide is where the ball really goes.
    ShotPhysics physics;
    physics.PlaceBall(0, -20);
    physics.Kick({-4, 0.8f, 0.3f, 0.7f});
    const auto guide = ShotPhysics::Predict(0, -20, {-4, 0.8f, 0.3f, 0.7f}, steps);
    // The step comes before the comparison because guide[0] is the ball after its first step, not
    // where it was placed.
    for (int i = 0; i < steps; ++i) {
        physics.Step();
        ASSERT_NEAR(physics.Ball().x, guide[i].x, 0.01f) << i;
        ASSERT_NEAR(physics.Ball().y, guide[i].y, 0.01f) << i;
        ASSERT_NEAR(physics.Ball().z, guide[i].z, 0.01f) << i;
    }
}

// Where a shot from (x, y) crosses the goal line on an empty pitch.
std::optional<play::BallState> CrossingOf(float x, float y, const Shot& shot) {
    // Takes the first predicted point on or past the line, without interpolating, so it may lie up
    // to a step's travel beyond. The callers' tolerances have to take that in. A ball that has not
    // arrived after 400 steps gives nothing.
    for (const play::BallState& b : ShotPhysics::Predict(x, y, shot, 400))
        if (b.y >= 0) return b;
    return std::nullopt;
}

TEST(ShotFromSwipe, TheSwipeLandsWhereItPointsInTheGoalAsSeen) {
    // From the middle and from wide on either side, near and far: every kick is framed alike,
    // and a swipe that ends over a point of the goal's picture sends the ball there.
    const play::BallState spots[] = {{.x = 0, .y = -18}, {.x = 6, .y = -15}, {.x = -5, .y = -22}};
    for (const play::BallState& ball : spots) {
        play::Camera camera;
        camera.Behind(ball.x, ball.y);
        const auto at = camera.Project(ball.x, ball.y, 0);
        // A straight swipe from the ball to the canvas point of (x, 0, z) in `seconds`.
        auto swipeTo = [&](float x, float z, float seconds) {
            const auto end = camera.Project(x, 0, z);
            std::vector<play::SwipePoint> path;
            for (int i = 0; i <= 8; ++i) {
                // Nine points evenly spaced in both place and time, so the finger's speed is
                // constant.
                const float f = static_cast<float>(i) / 8;
                path.push_back({at.x + (end.x - at.x) * f, at.y + (end.y - at.y) * f, seconds * f});
            }
            return play::ShotFromSwipe(path, camera, ball);
        };
        struct Aim {
            const char* where;
            float x, z;
        };
        const Aim aims[] = {{"the foot of the right post", play::GoalHalfWidth - 0.2f, 0.2f},
                            {"the foot of the left post", -play::GoalHalfWidth + 0.2f, 0.2f},
                            {"the middle, half way up", 0, 1.2f},
                            {"the top right corner", play::GoalHalfWidth - 0.5f, 2.0f},
                            {"the top left corner", -play::GoalHalfWidth + 0.5f, 2.0f}};
        // Both durations must land on the same point: a quicker swipe may change the power, but
        // not the aim. With 0.25 allowed sideways, a ball aimed 0.2 inside a post may cross just
        // beyond its inner face, so this tests the aim and not whether it scores.
        for (const Aim& aim : aims)
            for (const float seconds : {0.12f, 0.3f}) {
                const std::string what = std::string(aim.where) + " from " +
                                         std::to_string(ball.x) + " " + std::to_string(ball.y) +
                                         " in " + std::to_string(seconds) + " s";
                const auto shot = swipeTo(aim.x, aim.z, seconds);
                ASSERT_TRUE(shot) << what;
                // Exactly zero, although rounding can set the projected points a hair off the
                // line.
                EXPECT_EQ(shot->curve, 0) << what << ": a straight swipe does not curl";
                const auto crossing = CrossingOf(ball.x, ball.y, *shot);
                ASSERT_TRUE(crossing) << what;
                EXPECT_NEAR(crossing->x, aim.x, 0.25f) << what;
                EXPECT_NEAR(crossing->z, aim.z, 0.35f) << what;
            }
        // Far above the bar the aim is capped: the ball clears the bar, but does not balloon.
        const auto skied = swipeTo(0, 9, 0.12f);
        ASSERT_TRUE(skied);
        const auto over = CrossingOf(ball.x, ball.y, *skied);
        ASSERT_TRUE(over);
        EXPECT_GT(over->z, play::BarHeight);
        EXPECT_LT(over->z, play::BarHeight + 1);
    }
}

TEST(ShotFromSwipe, PowerFromLengthAndSpeedAndCurveOnlyFromAClearBend) {
    play::Camera camera;
    camera.Behind(0, -18);
    const play::BallState ball{.x = 0, .y = -18};
    const auto at = camera.Project(0, -18, 0);
    // A path from the ball `up` pixels up the screen in `seconds`, bowing `bow` pixels to the
    // right of its straight line half way.
    auto swipe = [&](float up, float seconds, float bow = 0) {
        std::vector<play::SwipePoint> path;
        for (int i = 0; i <= 8; ++i) {
            const float f = static_cast<float>(i) / 8;
            // 4f(1 - f) is 0 at both ends and 1 half way, so the bow leaves the end points alone:
            // a bow of 60 gives 45 pixels at a quarter of the way and 60 at the middle. Canvas y
            // grows downwards, hence the minus for a swipe up.
            path.push_back({at.x + bow * 4 * f * (1 - f), at.y - up * f, seconds * f});
        }
        return play::ShotFromSwipe(path, camera, ball);
    };
    struct Case {
        const char* what;
        float up, seconds;
        float least, most;  // the power it must have
    };
    // Length and speed each count. The drag moves at 400 pixels a second and the middling swipe at
    // about 667, yet the drag must reach 0.7 for its length, while the flick gets its power from
    // 2500 pixels a second.
    const Case cases[] = {
        {"a quick flick", 250, 0.1f, 0.75f, 1},
        {"a long slow drag", 400, 1.0f, 0.7f, 1},
        {"a short slow push", 60, 0.6f, 0, 0.4f},
        {"a middling swipe", 200, 0.3f, 0.45f, 0.75f},
    };
    for (const Case& c : cases) {
        const auto shot = swipe(c.up, c.seconds);
        ASSERT_TRUE(shot) << c.what;
        EXPECT_GE(shot->power, c.least) << c.what;
        EXPECT_LE(shot->power, c.most) << c.what;
    }
    // A bow of 8 in 250 pixels, about 3 per cent, must be ignored, while 60, or 24 per cent, must
    // curl. The threshold has to lie between them.
    const auto wobbly = swipe(250, 0.2f, 8);
    ASSERT_TRUE(wobbly);
    EXPECT_EQ(wobbly->curve, 0) << "a finger's wobble is no curve";
    const auto bowedRight = swipe(250, 0.2f, 60);
    ASSERT_TRUE(bowedRight);
    // Negative curve bends the flight to the left, as in the Predict test above.
    EXPECT_LT(bowedRight->curve, -0.3f) << "a path that bows right hooks left";
    const auto bowedLeft = swipe(250, 0.2f, -60);
    ASSERT_TRUE(bowedLeft);
    EXPECT_GT(bowedLeft->curve, 0.3f);
    // The curling shot still comes in to where the swipe points.
    const auto straight = swipe(250, 0.2f);
    ASSERT_TRUE(straight);
    // Both swipes share their end points and duration, so the curled shot has to start off to one
    // side to make up for its bend.
    const auto bent = CrossingOf(0, -18, *bowedRight), plain = CrossingOf(0, -18, *straight);
    ASSERT_TRUE(bent && plain);
    EXPECT_NEAR(bent->x, plain->x, 0.3f);

    EXPECT_FALSE(swipe(10, 0.1f)) << "a tap is not a shot";
    // 200 pixels in 0.1 seconds would be ample for a shot, so it is the direction alone that rules
    // this one out.
    EXPECT_FALSE(swipe(-200, 0.1f)) << "nor is a swipe back down the screen";
}

}  // namespace
