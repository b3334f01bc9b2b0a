#pragma once

#include <vector>

#include "game/play/ShotPhysics.h"

namespace play {

// A defensive wall: defenders shoulder to shoulder across the line from the ball to the middle
// of the goal, a set distance from the ball. A jumping wall leaps as the ball is struck, so a
// low drive can go under it while it is in the air and a lifted one must clear a higher head.
class Wall {
public:
    static constexpr float Distance = 9.15f;
    static constexpr float DefenderHeight = 1.85f;
    static constexpr float ShoulderWidth = 0.5f;

    Wall(ShotPhysics& physics, int defenders, bool jumps);

    // Lines up in front of a ball lying at (x, y), its middle `shift` metres to the right of the
    // line from the ball to the middle of the goal.
    void Ready(float ballX, float ballY, float shift = 0);
    // The ball has been struck: a jumping wall goes up.
    void Kicked();
    // One fixed step, before the physics step.
    void Step();

    const std::vector<int>& Defenders() const { return defenders_; }

private:
    ShotPhysics& physics_;
    std::vector<int> defenders_;
    bool jumps_;
    float jumpTime_ = -1;  // seconds since the kick while jumping, below 0 when not
};

}  // namespace play
