#include "game/play/Wall.h"

#include <algorithm>
#include <cmath>

namespace play {

namespace {
// A wall jumps a beat after the kick and hangs in the air for about half a second.
constexpr float JumpDelay = 0.08f;
constexpr float JumpSpeed = 3.0f;
}  // namespace

Wall::Wall(ShotPhysics& physics, int defenders, bool jumps) : physics_(physics), jumps_(jumps) {
    for (int i = 0; i < defenders; ++i)
        defenders_.push_back(physics.AddBlocker(
            {.halfWidth = ShoulderWidth / 2, .halfDepth = 0.18f, .height = DefenderHeight}));
}

void Wall::Ready(float ballX, float ballY, float shift) {
    const float distance = std::hypot(ballX, ballY);
    const float ux = -ballX / distance, uy = -ballY / distance;  // from the ball to the goal
    const float cx = ballX + ux * Distance, cy = ballY + uy * Distance;
    // Across the line of the shot: the wall faces the ball.
    const float ax = uy, ay = -ux;
    const auto count = static_cast<float>(defenders_.size());
    for (std::size_t i = 0; i < defenders_.size(); ++i) {
        const float offset = (static_cast<float>(i) - (count - 1) / 2) * ShoulderWidth + shift;
        physics_.MoveBlocker(defenders_[i], cx + ax * offset, cy + ay * offset);
        physics_.SetBlockerLift(defenders_[i], 0);
    }
    jumpTime_ = -1;
}

void Wall::Kicked() {
    if (jumps_) jumpTime_ = 0;
}

void Wall::Step() {
    if (jumpTime_ < 0) return;
    jumpTime_ += StepSeconds;
    const float t = jumpTime_ - JumpDelay;
    float lift = t > 0 ? JumpSpeed * t - Gravity * t * t / 2 : 0;
    if (t > 0 && lift <= 0) {
        lift = 0;
        jumpTime_ = -1;
    }
    for (const int defender : defenders_) physics_.SetBlockerLift(defender, std::max(lift, 0.0f));
}

}  // namespace play
