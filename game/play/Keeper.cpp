#include "game/play/Keeper.h"

#include <algorithm>
#include <cmath>

namespace play {

Keeper::Keeper(ShotPhysics& physics, KeeperStyle style)
    : physics_(physics),
      style_(style),
      index_(physics.AddBlocker({.x = 0,
                                 .y = -0.6f,
                                 .halfWidth = style.halfWidth,
                                 .halfDepth = 0.2f,
                                 .height = style.reach,
                                 .keeper = true})) {}

void Keeper::Ready(float ballX, float ballY) {
    // A step off the line, on the bisector of the angle the ball sees.
    const float distance = std::hypot(ballX, ballY);
    const float out = 0.8f;
    const float x = distance > 0 ? ballX * out / distance : 0;
    lineY_ = distance > 0 ? ballY * out / distance : -out;
    physics_.MoveBlocker(index_, x, lineY_);
}

float Keeper::X() const {
    return physics_.BlockerAt(index_).x;
}

void Keeper::Step() {
    const BallState& ball = physics_.Ball();
    float target = X();
    if (physics_.Kicked() && physics_.Result() == Outcome::None &&
        physics_.FlightTime() >= style_.reaction && ball.vy > 0.5f && ball.y < lineY_) {
        // Where the ball would cross his line if it flew straight on from here.
        const float seconds = (lineY_ - ball.y) / ball.vy;
        target = ball.x + ball.vx * seconds;
        target = std::clamp(target, -GoalHalfWidth, GoalHalfWidth);
    }
    const float gap = target - X();
    const float vx = std::clamp(gap / StepSeconds, -style_.speed, style_.speed);
    physics_.SetBlockerSpeed(index_, vx);
}

}  // namespace play
