#pragma once

#include "game/play/Camera.h"
#include "game/play/MissionView.h"

namespace play {

// The man who takes a set piece: he waits a few strides behind the ball and to its left, runs up
// when a shot is asked for, strikes the ball from beside it and watches it go.
class Kicker {
public:
    // Game seconds from the shot asked for to the strike.
    static constexpr float RunUpSeconds = 0.3f;

    // Stands him behind a ball lying at (x, y), seen by `camera`.
    void Stand(const Camera& camera, float x, float y);
    // Sends him on his run-up.
    void RunUp();
    bool Running() const { return runUp_ >= 0; }
    // One fixed step; true on the step he strikes the ball.
    bool Step();
    // Where he is and his pose: waiting, on his run-up, striking, then watching.
    void Pose(Snapshot& now) const;

private:
    float from_[2] = {0, 0}, to_[2] = {0, 0};
    float runUp_ = -1;        // seconds of the run-up still to go, below 0 when not running
    float sinceStrike_ = -1;  // seconds since he struck the ball, below 0 before
};

}  // namespace play
