#pragma once

#include <memory>

#include "engine/Random.h"
#include "game/data/Missions.h"
#include "game/play/Keeper.h"
#include "game/play/MissionView.h"
#include "game/play/ShotPhysics.h"
#include "game/play/Wall.h"

namespace play {

// The physics of one mission's set piece: the ball, and the wall and the keeper of its layout,
// stepped in the order the play needs them (the wall and the keeper move before the ball). The
// mission's play drives one; so do the tools that measure how hard a mission is.
class FreeKick {
public:
    explicit FreeKick(const Missions::Layout& layout);

    struct Spot {
        float x, y;
        float wallShift = 0;    // how far the wall stands to the right of the ball's line
        float keeperShift = 0;  // and the keeper, guessing
        int keeperGuess = 0;    // the side he will dive to whatever the ball does, 0 reading it
    };
    // Where the layout puts the ball for the next kick, and the wall in front of it.
    static Spot DrawSpot(const Missions::Layout& layout, engine::Random& random);

    // Puts the ball at rest on the spot and lines up the wall and the keeper for it.
    void Place(const Spot& spot);
    // Strikes the ball where it lies; a jumping wall goes up.
    void Kick(const Shot& shot);
    // One fixed step of StepSeconds.
    void Step();
    // Kicks from the spot and steps until the shot is decided, as the play would.
    Outcome Play(const Spot& spot, const Shot& shot);
    // Where the ball, the wall and the keeper are now, for the view; the kicker is the play's.
    Snapshot Now() const;

    ShotPhysics& Physics() { return physics_; }
    const ShotPhysics& Physics() const { return physics_; }
    const Wall* TheWall() const { return wall_.get(); }
    const Keeper* TheKeeper() const { return keeper_.get(); }

private:
    ShotPhysics physics_;
    std::unique_ptr<Wall> wall_;
    std::unique_ptr<Keeper> keeper_;
};

}  // namespace play
