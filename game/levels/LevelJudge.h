#pragma once

#include "game/data/Levels.h"

// Whether a level's target has been met, can no longer be met, or is still open, and the stars a
// met target earns. Plain rules over the score, so that they are tested without a scene.
namespace LevelJudge {

struct Verdict {
    enum class State { Playing, Cleared, Failed };
    State state = State::Playing;
    // 1 to 3 for a cleared level, 0 otherwise.
    int stars = 0;

    bool Over() const { return state != State::Playing; }
    friend bool operator==(const Verdict&, const Verdict&) = default;
};

// A match level, from the score as it stands (the player's goals first, the goals of a come-back
// level's start included). A target that is met early (the third goal) or broken early (a goal
// let in with a clean sheet to keep) ends the level at once; the others wait for full time.
Verdict Match(const Levels::Level& level, int mine, int theirs, bool fullTime);

// A free kick level, from the goals scored, the kicks taken and how many of those have ended (a
// kick in flight may still go in). It is cleared by its last needed goal and lost once the kicks
// left cannot make up the goals missing, or when the clock runs out first.
Verdict FreeKicks(const Levels::Level& level, int goals, int taken, int ended, bool timeUp);

}  // namespace LevelJudge
