#pragma once

#include <optional>

#include "engine/Random.h"
#include "game/play/MatchPhysics.h"

namespace play::match {

// What a player does in one step: where it runs and, when it has the ball, whether it kicks.
struct Decision {
    Vec2 run;
    bool kick = false;
    Vec2 aim;
    float speed = 0;
};

// The computer's football, one player at a time, from what the pitch shows now. The keeper
// keeps between the ball and the middle of his goal and comes for a loose ball near it; the
// defenders mark the attackers facing them; the team mate nearest a loose ball, or the one
// nearest the opponent who has it, goes for it; the others move up in support. A player with
// the ball shoots in range, passes under pressure to an open team mate further up, and dribbles
// towards the goal otherwise. `besides` is a man of the player's own side whom the player
// steers and who does not count as the one going for the ball, or -1.
Decision Decide(const MatchPhysics& match, int player, engine::Random& random, int besides = -1);

// The kicks a player in control asks for with the pass and shoot buttons. The pass goes to the
// team mate nearest the direction `towards` points, or with no direction to the best placed
// one (upfield when nobody is open), fast enough to reach him. A direction that points at
// nobody, or back at a man who is not open, counts as none. The shot goes at the far side of
// the goal from the keeper, missing its spot by more the further out the shooter is, the more
// he is pressed and the weaker his side.
Decision PassFor(const MatchPhysics& match, int player, Vec2 towards = {});
Decision ShotFor(const MatchPhysics& match, int player, engine::Random& random);

// The player's man steered `want` (each part -1 to 1) at a ball he does not have, near enough
// the way to it: the run that takes him where the ball is going, at the same push, as a
// computer's man going for it would run; nothing when he has it, his side has it, or he is
// steered another way. A person's thumb is a little late and a little off, and the ball and the
// dribbler run on meanwhile.
std::optional<Vec2> ChaseFor(const MatchPhysics& match, int player, Vec2 want);

// The way `towards` (of length 1) bent away from each opponent ahead of `player` within a few
// metres, as a dribbler goes round a man rather than into him; not of length 1 any more.
Vec2 AroundOpponents(const MatchPhysics& match, int player, Vec2 towards);

// The outfield team mate of `team` nearest the ball (the one the player steers), leaving out
// `besides`.
int NearestToBall(const MatchPhysics& match, int team, int besides = -1);

}  // namespace play::match
