#include "game/play/Keeper.h"

#include <algorithm>
#include <cmath>

namespace play {

namespace {
// A ball this far from his middle he reaches with a step; further, he dives.
constexpr float StepReach = 0.7f;
// He stays on his feet, moving across, until the ball is this many seconds away: a dive too
// early is a guess, and a curling ball shows its bend late.
constexpr float DiveWindow = 0.45f;
// Diving, his body lies across the line: long, and as deep as he is thick.
constexpr float DiveHalfWidth = 0.95f;
constexpr float DiveHeight = 0.75f;
constexpr float HighestDive = 1.5f;
// A ball dropping over his head he goes back for, and jumps to.
constexpr float BackSpeed = 3.0f;
constexpr float MaxJump = 0.55f;
}  // namespace

Keeper::Keeper(ShotPhysics& physics, KeeperStyle style)
    : physics_(physics),
      style_(style),
      index_(physics.AddBlocker({.x = 0,
                                 .y = -0.6f,
                                 .halfWidth = style.halfWidth,
                                 .halfDepth = 0.2f,
                                 .height = style.reach,
                                 .keeper = true})) {}

void Keeper::Ready(float ballX, float ballY, float shift, int guess) {
    // A step off the line, on the bisector of the angle the ball sees.
    const float distance = std::hypot(ballX, ballY);
    const float out = 0.8f;
    const float x = (distance > 0 ? ballX * out / distance : 0) + shift;
    lineY_ = distance > 0 ? ballY * out / distance : -out;
    physics_.ReshapeBlocker(index_, style_.halfWidth, style_.reach, 0);
    physics_.MoveBlocker(index_, x, lineY_);
    dive_ = 0;
    guess_ = guess;
    lastVx_ = lastVz_ = 0;
}

float Keeper::X() const {
    return physics_.BlockerAt(index_).x;
}

void Keeper::Step() {
    const BallState& ball = physics_.Ball();
    const Blocker& me = physics_.BlockerAt(index_);
    float target = dive_ != 0 ? diveTarget_ : X();
    float targetY = lineY_;
    const bool reading = physics_.Kicked() && physics_.Result() == Outcome::None &&
                         physics_.FlightTime() >= style_.reaction && ball.vy > 0.5f &&
                         ball.y < me.y;
    if (reading && dive_ == 0) {
        // Where the ball would cross his line from here, bending on as much as he reads of it.
        const float seconds = (me.y - ball.y) / ball.vy;
        const float bend = (ball.vx - lastVx_) / StepSeconds;
        // The dip of a ball struck with topspin he reads in full, as he sees it drop.
        const float fall = std::min((ball.vz - lastVz_) / StepSeconds, -Gravity);
        auto across = [&](float t) {
            return ball.x + ball.vx * t + 0.5f * bend * style_.readsBend * t * t;
        };
        auto height = [&](float t) {
            return std::max(ball.z + ball.vz * t + 0.5f * fall * t * t, BallRadius);
        };
        target = std::clamp(across(seconds), -GoalHalfWidth, GoalHalfWidth);
        const float z = height(seconds);
        if (guess_ != 0) {
            // He has made up his mind: the corner on his side of guess, at the ball's height.
            target = static_cast<float>(guess_) * (GoalHalfWidth - 0.6f);
            if (seconds < DiveWindow) {
                dive_ = guess_;
                const float lift = std::clamp(z - DiveHeight / 2, 0.0f, HighestDive);
                physics_.ReshapeBlocker(index_, DiveHalfWidth, DiveHeight, lift);
                diveTarget_ = target - static_cast<float>(dive_) * (DiveHalfWidth - 0.3f);
                target = diveTarget_;
            }
        } else if (z > style_.reach + 0.4f) {
            // Over his head where he stands: he gets back towards his line and goes up for it.
            const float toLine = -ball.y / ball.vy;
            target = std::clamp(across(toLine), -GoalHalfWidth, GoalHalfWidth);
            targetY = -0.3f;
            if (toLine < 0.35f)
                physics_.SetBlockerLift(
                    index_, std::clamp(height(toLine) - style_.reach + 0.1f, 0.0f, MaxJump));
        } else if (std::abs(target - X()) > StepReach && seconds < DiveWindow) {
            // Down he goes, towards the ball and level with it: committed to his guess.
            dive_ = target > X() ? 1 : -1;
            const float lift = std::clamp(z - DiveHeight / 2, 0.0f, HighestDive);
            physics_.ReshapeBlocker(index_, DiveHalfWidth, DiveHeight, lift);
            // His hands, not his middle, go to the ball.
            diveTarget_ = target - static_cast<float>(dive_) * (DiveHalfWidth - 0.3f);
            target = diveTarget_;
        }
    }
    if (physics_.Kicked()) {
        lastVx_ = ball.vx;
        lastVz_ = ball.vz;
    }
    const float speed = dive_ != 0 ? style_.speed * style_.diveBoost : style_.speed;
    const float vx = std::clamp((target - X()) / StepSeconds, -speed, speed);
    const float vy = std::clamp((targetY - me.y) / StepSeconds, -BackSpeed, BackSpeed);
    physics_.SetBlockerSpeed(index_, vx, dive_ != 0 ? 0 : vy);
}

}  // namespace play
