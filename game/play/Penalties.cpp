#include "game/play/Penalties.h"

#include <algorithm>
#include <cmath>

namespace play {

namespace {

// The computer aims between these angles off the middle of the goal (the posts stand about 18
// degrees off it from the spot) and misses its angle by up to the first scatter, less the
// second for the strongest side.
constexpr float AimLeast = 7.0f;
constexpr float AimMost = 14.0f;
constexpr float Scatter = 7.0f;
constexpr float ScatterBySkill = 4.0f;
// Power and lift of its kicks.
constexpr float PowerLeast = 0.55f;
constexpr float PowerMost = 0.8f;
constexpr float PowerBySkill = 0.1f;
constexpr float LiftMost = 0.3f;
// A penalty keeper's reaction and speed across his line, the weakest side's and what the
// strongest side gains.
constexpr float KeeperReaction = 0.3f;
constexpr float KeeperReactionBySkill = 0.12f;
constexpr float KeeperSpeed = 4.0f;
constexpr float KeeperSpeedBySkill = 2.0f;

}  // namespace

void PenaltyTally::Record(int side, bool goal) {
    ++taken[side];
    if (goal) ++scored[side];
}

bool PenaltyTally::Decided() const {
    return Winner() >= 0;
}

int PenaltyTally::Winner() const {
    if (taken[0] <= PenaltiesEach && taken[1] <= PenaltiesEach) {
        // Within the first PenaltiesEach, a side is through once the other could not catch it up
        // with every kick it has left.
        for (int side = 0; side < 2; ++side) {
            const int other = 1 - side;
            if (scored[side] > scored[other] + (PenaltiesEach - taken[other])) return side;
        }
        return -1;
    }
    // Sudden death: after both have kicked, one scored and the other did not.
    if (taken[0] != taken[1] || scored[0] == scored[1]) return -1;
    return scored[0] > scored[1] ? 0 : 1;
}

Shot PenaltyFor(float skill, engine::Random& random) {
    skill = std::clamp(skill, 0.0f, 1.0f);
    const float side = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
    const float scatter = Scatter - ScatterBySkill * skill;
    Shot shot;
    shot.angle = side * random.Range(AimLeast, AimMost) + random.Range(-scatter, scatter);
    shot.power = std::min(1.0f, random.Range(PowerLeast, PowerMost) + PowerBySkill * skill);
    shot.lift = random.Range(0.0f, LiftMost);
    return shot;
}

KeeperStyle PenaltyKeeper(float skill) {
    skill = std::clamp(skill, 0.0f, 1.0f);
    KeeperStyle style;
    style.reaction = KeeperReaction - KeeperReactionBySkill * skill;
    style.speed = KeeperSpeed + KeeperSpeedBySkill * skill;
    return style;
}

}  // namespace play
