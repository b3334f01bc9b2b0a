#pragma once

#include "game/core/Missions.h"
#include "game/play/ShotPhysics.h"

namespace play {

using Missions::KeeperStyle;

// The goalkeeper: a blocker in the physics that guards the line. Before the kick he stands on
// the line from the ball to the middle of the goal; once he has read the shot he runs towards
// where it will cross his line, guessing from its flight as he sees it. A straight guess misses
// a curler, his reach misses a ball under the bar, and his top speed misses a hard shot to a
// corner.
class Keeper {
public:
    Keeper(ShotPhysics& physics, KeeperStyle style);

    // Takes up his place for a ball lying at (x, y).
    void Ready(float ballX, float ballY);
    // One fixed step, before the physics step.
    void Step();
    float X() const;
    int Index() const { return index_; }

private:
    ShotPhysics& physics_;
    KeeperStyle style_;
    int index_;
    float lineY_ = -0.6f;
};

}  // namespace play
