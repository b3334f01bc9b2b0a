#pragma once

#include <array>

#include "engine/Random.h"
#include "game/play/Keeper.h"
#include "game/play/ShotPhysics.h"

namespace play {

// Where the ball lies for a penalty: in the middle, this far from the goal line.
inline constexpr float PenaltySpotDistance = 11.0f;
// Each side takes this many kicks before sudden death.
inline constexpr int PenaltiesEach = 5;

// The count of a penalty shoot-out. Side 0 (the player's) kicks first and the sides take turns.
// After PenaltiesEach kicks each, or as soon as one side can no longer be caught, the side with
// more goals wins; level after that many each, the sides go on kick for kick until one scores
// and the other does not.
struct PenaltyTally {
    std::array<int, 2> taken{}, scored{};

    // The side whose kick comes next.
    int Kicker() const { return taken[0] > taken[1] ? 1 : 0; }
    void Record(int side, bool goal);
    bool Decided() const;
    // The winning side, or -1 while undecided.
    int Winner() const;
    bool Started() const { return taken[0] + taken[1] > 0; }
};

// A computer player's penalty, by his side's skill (0 the weakest, 1 the strongest): at one
// corner, low or a little lifted, hard enough; the weaker the side, the wider it scatters, so
// now and then it goes wide or straight at the keeper.
Shot PenaltyFor(float skill, engine::Random& random);

// A keeper for penalties, by his side's skill: a better one reads the kick sooner and gets
// across quicker.
KeeperStyle PenaltyKeeper(float skill);

}  // namespace play
