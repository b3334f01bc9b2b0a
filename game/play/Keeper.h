#pragma once

#include "game/data/Missions.h"
#include "game/play/ShotPhysics.h"

namespace play {

using Missions::KeeperStyle;

// The goalkeeper: a blocker in the physics that guards the line. Before the kick he stands on
// the line from the ball to the middle of the goal; once he has read the shot he moves towards
// where it will cross his line, guessing from its flight as he sees it (and from the bend he has
// seen so far, as well as his style reads it). A ball he cannot reach with a step he dives for:
// he goes down full length towards it, level with it, and cannot get back up in time. A late
// bend beats his guess, his reach misses a ball under the bar, and his speed a hard shot to a
// corner.
class Keeper {
public:
    Keeper(ShotPhysics& physics, KeeperStyle style);

    // Takes up his place for a ball lying at (x, y), on his feet, `shift` metres to the right of
    // the line from the ball to the middle of the goal; with a `guess` (-1 his left, 1 his right)
    // he dives for that corner as the ball comes, whatever it does.
    void Ready(float ballX, float ballY, float shift = 0, int guess = 0);
    // One fixed step, before the physics step.
    void Step();
    float X() const;
    int Index() const { return index_; }
    // 0 on his feet, -1 diving to his left (the left of the view), 1 to his right.
    int Diving() const { return dive_; }

private:
    ShotPhysics& physics_;
    KeeperStyle style_;
    int index_;
    float lineY_ = -0.6f;
    int dive_ = 0;
    int guess_ = 0;
    float diveTarget_ = 0;
    float lastVx_ = 0, lastVz_ = 0;  // the ball's speeds at the last step, to read its bend
};

}  // namespace play
