#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Random.h"
#include "game/art/Art.h"
#include "game/data/Levels.h"
#include "game/data/Missions.h"
#include "game/play/FreeKick.h"
#include "game/play/Kicker.h"
#include "game/play/MissionView.h"
#include "game/play/Shootout.h"

// What the shooting play shows against what its physics does: every figure drawn over the body
// that stops the ball, and every message naming the thing the ball last touched.
namespace {

using play::Blocker;
using play::Camera;
using play::FreeKick;
using play::Outcome;
using play::ShotPhysics;

struct Named {
    std::string name;
    Missions::Layout layout;
};

// Every set piece of the game: the missions, the free kick levels and the shoot-out's penalty.
std::vector<Named> EverySetPiece() {
    std::vector<Named> all;
    for (const Missions::Mission& mission : Missions::All)
        all.push_back({"mission " + std::to_string(mission.number), mission.layout});
    for (const Levels::Level& level : Levels::All())
        if (level.kind == Levels::Kind::FreeKick)
            all.push_back({"free kick level " + std::to_string(level.number), level.kick.layout});
    all.push_back({"penalty", play::Shootout::Layout()});
    return all;
}

// The box the figure of a picture laid out at `rect` fills on the canvas, as the art draws it:
// its opaque pixels, found by drawing the picture at that size.
engine::Rect DrawnFigure(const std::string& name, engine::Rect rect) {
    static std::map<std::tuple<std::string, int, int>, engine::Rect> drawn;
    const int w = static_cast<int>(std::lround(rect.w)), h = static_cast<int>(std::lround(rect.h));
    auto [at, fresh] = drawn.try_emplace({name, w, h});
    if (fresh) {
        const art::Pixels pixels = art::DrawSprite({name, "figure"}, w, h);
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (pixels.rgba[static_cast<std::size_t>((y * w + x) * 4 + 3)] > 128) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x + 1);
                    y1 = std::max(y1, y + 1);
                }
        at->second = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                      static_cast<float>(y1 - y0)};
    }
    const engine::Rect inside = at->second;
    const float sx = rect.w / static_cast<float>(w), sy = rect.h / static_cast<float>(h);
    return {rect.x + inside.x * sx, rect.y + inside.y * sy, inside.w * sx, inside.h * sy};
}

// A few pixels either way are the art's soft edge.
constexpr float Slack = 4;

void ExpectCovers(const engine::Rect& figure, const engine::Rect& body, const std::string& what,
                  bool standing = true) {
    EXPECT_LE(figure.x, body.x + Slack) << what;
    EXPECT_GE(figure.x + figure.w, body.x + body.w - Slack) << what;
    EXPECT_LE(figure.y, body.y + Slack) << what;
    EXPECT_GE(figure.y + figure.h, body.y + body.h - Slack) << what;
    // Standing on the body's feet, not floating over them or sunk below them.
    if (standing) {
        EXPECT_NEAR(figure.y + figure.h, body.y + body.h, Slack + 2) << what;
    }
}

// Seeded shots of every kind from the set piece's spots, each played to its end; `each` sees
// every step of every shot.
template <class Each>
void PlaySeededShots(const Missions::Layout& layout, int shots, std::uint64_t seed, Each each) {
    engine::Random random(seed);
    FreeKick kick(layout);
    for (int i = 0; i < shots; ++i) {
        const FreeKick::Spot spot = FreeKick::DrawSpot(layout, random);
        const play::Shot shot{random.Range(-14.0f, 14.0f), random.Range(0.3f, 1.0f),
                              random.Range(0.0f, 0.8f), random.Range(-1.0f, 1.0f)};
        kick.Place(spot);
        Camera camera;
        camera.Behind(spot.x, spot.y);
        kick.Kick(shot);
        for (int step = 0; step < 8 * 60 && kick.Physics().Result() == Outcome::None; ++step) {
            kick.Step();
            each(kick, camera);
        }
    }
}

TEST(SetPieceTruth, EveryFigureIsDrawnOverTheBodyThatStopsTheBall) {
    for (const Named& piece : EverySetPiece()) {
        int dives = 0, jumps = 0;
        PlaySeededShots(piece.layout, 12, 7, [&](const FreeKick& kick, const Camera& camera) {
            const play::Snapshot now = kick.Now();
            for (const Blocker& defender : now.defenders) {
                jumps += defender.lift > 0.1f ? 1 : 0;
                ExpectCovers(
                    DrawnFigure("Emberfield", play::MissionView::FigureRect(camera, defender)),
                    play::MissionView::BodyBox(camera, defender), piece.name + ": a defender");
            }
            if (now.keeper) {
                const int dive = now.keeperDive;
                dives += dive != 0 ? 1 : 0;
                const std::string name = dive == 0  ? "Goldhaven"
                                         : dive > 0 ? "Goldhaven#dive"
                                                    : "Goldhaven#diveleft";
                const engine::Rect body = play::MissionView::BodyBox(camera, *now.keeper);
                const engine::Rect figure =
                    DrawnFigure(name, play::MissionView::FigureRect(camera, *now.keeper, dive));
                ExpectCovers(figure, body,
                             piece.name + ": the keeper, diving " + std::to_string(dive),
                             dive == 0);
            }
        });
        if (piece.layout.keeper) {
            EXPECT_GT(dives, 0) << piece.name << ": some shot made the keeper dive";
        }
        if (piece.layout.wallJumps) {
            EXPECT_GT(jumps, 0) << piece.name << ": the wall jumped";
        }
    }
}

TEST(SetPieceTruth, WhatIsNearerIsDrawnOverWhatIsBehind) {
    // The scene draws the keeper first, then the wall, then the kicker: so the wall must stand
    // nearer the camera than the keeper from every spot, and the kicker nearer than both, and
    // all of the kicker must be on the screen: from spots drawn as the game draws them, and from
    // the corners of the box they are drawn from, where the ball lies nearest the view's edges.
    for (const Named& piece : EverySetPiece()) {
        engine::Random random(11);
        FreeKick kick(piece.layout);
        std::vector<FreeKick::Spot> spots;
        for (int i = 0; i < 30; ++i) spots.push_back(FreeKick::DrawSpot(piece.layout, random));
        const Missions::Layout& box = piece.layout;
        for (const float x : {box.minX, box.maxX})
            for (const float y : {box.minY, box.maxY}) {
                spots.push_back({x, y});
                if (box.bothSides) spots.push_back({-x, y});
            }
        for (const FreeKick::Spot& spot : spots) {
            kick.Place(spot);
            Camera camera;
            camera.Behind(spot.x, spot.y);
            play::Kicker kicker;
            kicker.Stand(camera, spot.x, spot.y);
            play::Snapshot now = kick.Now();
            kicker.Pose(now);
            const float kickerDepth = camera.Depth(now.kickerX, now.kickerY);
            const auto rect = play::MissionView::KickerRect(camera, now.kickerX, now.kickerY);
            ASSERT_TRUE(rect) << piece.name;
            EXPECT_GE(rect->x, 0) << piece.name << ": the kicker's left " << spot.x << " "
                                  << spot.y;
            EXPECT_LE(rect->x + rect->w, engine::CanvasWidth) << piece.name << ": his right";
            for (const Blocker& defender : now.defenders) {
                EXPECT_LT(camera.Depth(defender.x, defender.y), camera.Depth(0, 0)) << piece.name;
                EXPECT_GT(camera.Depth(defender.x, defender.y), kickerDepth) << piece.name;
                if (now.keeper) {
                    EXPECT_LT(camera.Depth(defender.x, defender.y),
                              camera.Depth(now.keeper->x, now.keeper->y))
                        << piece.name;
                }
            }
        }
    }
}

// How far the ball may have moved on in the step it touched something: Box2D reports a touch once
// the step has sent the ball off again.
float StepGive(const play::BallState& ball) {
    return 0.05f + std::hypot(ball.vx, ball.vy, ball.vz) * play::StepSeconds;
}

// Whether the ball at `ball` reaches the box of `body`.
bool Reaches(const play::BallState& ball, const Blocker& body) {
    const float reach = play::BallRadius + StepGive(ball);
    return std::abs(ball.x - body.x) <= body.halfWidth + reach &&
           std::abs(ball.y - body.y) <= body.halfDepth + reach && ball.z >= body.lift - reach &&
           ball.z <= body.lift + body.height + reach;
}

// Whether the ball at `ball` touches a post or the bar.
bool OnTheFrame(const play::BallState& ball) {
    const float reach = play::BallRadius + play::FrameRadius + StepGive(ball);
    const float post = play::GoalHalfWidth + play::FrameRadius;
    const bool byPost = std::abs(std::abs(ball.x) - post) <= reach && std::abs(ball.y) <= reach &&
                        ball.z <= play::BarHeight + reach;
    const bool byBar = std::abs(ball.x) <= post + reach && std::abs(ball.y) <= reach &&
                       std::abs(ball.z - play::BarHeight - play::FrameRadius) <= reach;
    return byPost || byBar;
}

TEST(SetPieceTruth, AGuessingKeeperDivesForTheCornerHeLeavesOpen) {
    // A keeper who stands off the middle guesses the far side, and dives that way whatever the
    // ball does: here a shot straight at the middle of the goal, with any wall taken away so
    // that the ball reaches him.
    for (Named piece : EverySetPiece()) {
        if (!piece.layout.keeper || piece.layout.keeperStyle.guesses <= 0) continue;
        piece.layout.defenders = 0;
        engine::Random random(5);
        FreeKick kick(piece.layout);
        int guessed = 0;
        for (int i = 0; i < 40; ++i) {
            const FreeKick::Spot spot = FreeKick::DrawSpot(piece.layout, random);
            if (spot.keeperGuess == 0) continue;
            ++guessed;
            if (spot.keeperShift != 0) {
                EXPECT_EQ(spot.keeperGuess, spot.keeperShift > 0 ? -1 : 1) << piece.name;
            }
            kick.Place(spot);
            kick.Kick({.angle = 0, .power = 0.8f, .lift = 0.1f, .curve = 0});
            int dive = 0;
            for (int step = 0; step < 8 * 60 && kick.Physics().Result() == Outcome::None; ++step) {
                kick.Step();
                if (kick.Now().keeperDive != 0) dive = kick.Now().keeperDive;
            }
            EXPECT_EQ(dive, spot.keeperGuess) << piece.name << " from " << spot.x << " " << spot.y;
        }
        EXPECT_GT(guessed, 0) << piece.name;
    }
}

TEST(SetPieceTruth, EachMessageNamesTheContactThatEndedTheShot) {
    std::map<Outcome, int> seen;
    int secondTouches = 0;
    for (const Named& piece : EverySetPiece()) {
        FreeKick kick(piece.layout);
        engine::Random random(3);
        for (int i = 0; i < 100; ++i) {
            const FreeKick::Spot spot = FreeKick::DrawSpot(piece.layout, random);
            const play::Shot shot{random.Range(-14.0f, 14.0f), random.Range(0.3f, 1.0f),
                                  random.Range(0.0f, 0.8f), random.Range(-1.0f, 1.0f)};
            kick.Place(spot);
            Camera camera;
            camera.Behind(spot.x, spot.y);
            kick.Kick(shot);
            ShotPhysics::Struck first = ShotPhysics::Struck::Nothing;
            for (int step = 0; step < 8 * 60 && kick.Physics().Result() == Outcome::None; ++step) {
                kick.Step();
                if (first == ShotPhysics::Struck::Nothing) first = kick.Physics().LastTouch().what;
            }
            const Outcome outcome = kick.Physics().Result();
            const ShotPhysics::Touch& last = kick.Physics().LastTouch();
            ++seen[outcome];
            if (last.what != first) ++secondTouches;
            const std::string what =
                piece.name + ", shot " + std::to_string(i) + ": " + play::OutcomeText(outcome);
            using Struck = ShotPhysics::Struck;
            switch (outcome) {
                case Outcome::Saved: {
                    ASSERT_EQ(last.what, Struck::Keeper) << what;
                    EXPECT_TRUE(Reaches(last.ball, last.body)) << what;
                    // Where the ball was, on the canvas, lies on the keeper's body as seen,
                    // which his figure covers.
                    const engine::Rect figure = play::MissionView::BodyBox(camera, last.body);
                    const auto ball = camera.Project(last.ball.x, last.ball.y, last.ball.z);
                    const float r = (play::BallRadius + StepGive(last.ball)) * ball.scale + Slack;
                    EXPECT_GE(ball.x, figure.x - r) << what;
                    EXPECT_LE(ball.x, figure.x + figure.w + r) << what;
                    EXPECT_GE(ball.y, figure.y - r) << what;
                    EXPECT_LE(ball.y, figure.y + figure.h + r) << what;
                    break;
                }
                case Outcome::Blocked:
                    ASSERT_EQ(last.what, Struck::Defender) << what;
                    EXPECT_TRUE(Reaches(last.ball, last.body)) << what;
                    break;
                case Outcome::Woodwork:
                    ASSERT_EQ(last.what, Struck::Frame) << what;
                    EXPECT_TRUE(OnTheFrame(last.ball)) << what << " ball " << last.ball.x << " "
                                                       << last.ball.y << " " << last.ball.z;
                    break;
                case Outcome::Wide:
                case Outcome::Over:
                case Outcome::Stopped:
                    // Nothing stopped it: a miss or a weak shot is the player's own.
                    EXPECT_EQ(last.what, Struck::Nothing) << what;
                    break;
                case Outcome::Goal:
                case Outcome::None:
                    break;
            }
        }
    }
    // The seeded shots end every way, and some touch one thing and then another, which only the
    // last of them may name.
    for (const Outcome outcome : {Outcome::Goal, Outcome::Saved, Outcome::Blocked,
                                  Outcome::Woodwork, Outcome::Wide, Outcome::Over})
        EXPECT_GT(seen[outcome], 0) << play::OutcomeText(outcome);
    EXPECT_GT(secondTouches, 0);
}

}  // namespace
