#include "game/levels/LevelJudge.h"

#include <algorithm>

namespace LevelJudge {

namespace {

using State = Verdict::State;

constexpr Verdict Playing{};
constexpr Verdict Failed{State::Failed, 0};

// One star for the target itself and one more for each step beyond it, up to three.
Verdict Cleared(int beyond) {
    return {State::Cleared, std::clamp(1 + beyond, 1, 3)};
}

// A win by at least `margin`, judged at full time; more stars for each goal more.
Verdict WinBy(int margin, int mine, int theirs, bool fullTime) {
    if (!fullTime) return Playing;
    const int lead = mine - theirs;
    return lead >= margin ? Cleared(lead - margin) : Failed;
}

}  // namespace

Verdict Match(const Levels::Level& level, int mine, int theirs, bool fullTime) {
    using enum Levels::Target;
    switch (level.target) {
        case Win:
        case ComeBack:
            return WinBy(1, mine, theirs, fullTime);
        case WinByTwo:
            return WinBy(2, mine, theirs, fullTime);
        case ScoreThree:
            // Three stars with nothing let in, two with one, one with more.
            if (mine >= 3) return Cleared(std::max(0, 2 - theirs));
            return fullTime ? Failed : Playing;
        case CleanSheet:
            if (theirs > 0) return Failed;
            return fullTime ? Cleared(mine) : Playing;
        case Goals:
            break;
    }
    return Failed;
}

Verdict FreeKicks(const Levels::Level& level, int goals, int taken, int ended, bool timeUp) {
    const Levels::FreeKick& kick = level.kick;
    // Three stars without a miss, two with one, one with more.
    if (goals >= kick.goals) return Cleared(std::max(0, 2 - (ended - goals)));
    if (timeUp) return Failed;
    const int left = std::max(0, kick.kicks - taken);
    const int inFlight = taken - ended;
    if (goals + inFlight + left < kick.goals) return Failed;
    return Playing;
}

}  // namespace LevelJudge
