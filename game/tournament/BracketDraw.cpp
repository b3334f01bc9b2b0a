/*
 * Turns stored tournament numbers into stages, teams and emblems, and makes the random draws. The
 * functions keep no state: the caller owns the list of used values and the emblem lists, and some
 * calls change them in place. Draw indices fit an emblem list only after RemoveEntry has taken the
 * player's team out of it.
 */
#include "game/tournament/BracketDraw.h"

#include <algorithm>
#include <set>

namespace BracketDraw {

std::int32_t StageToShow(std::int32_t storedRound) {
    if (storedRound == 0 || storedRound > Final) return FirstRound;
    return storedRound;
}

std::string_view StageName(std::int32_t storedRound) {
    switch (StageToShow(storedRound)) {
        case FirstRound:
            return "first round";
        case QuarterFinal:
            return "quarter-final";
        case SemiFinal:
            return "semi-final";
        case Final:
            return "final";
        default:
            // Only a stored value the game never writes comes here.
            return "cup";
    }
}

int TeamForDrawIndex(int drawIndex, int myTeam) {
    // With myTeam 4, index 3 stays team 3, index 4 becomes team 5 and index 14 becomes team 15.
    return drawIndex < myTeam ? drawIndex : drawIndex + 1;
}

std::pair<int, int> FeederKeys(int k) {
    return {2 * k - 1, 2 * k};
}

int UniqueRandomInt(engine::Random& random, std::vector<std::int32_t>& used, int min, int max) {
    // Count the distinct values of the range already drawn: only when one is left can the
    // redraw loop below end.
    std::set<std::int32_t> drawnInRange;
    for (std::int32_t value : used) {
        // Repeats and values outside the range must not count as drawn: for the range 0 to 14, a
        // used list of 3, 3 and 20 counts as one.
        if (value >= min && value < max) drawnInRange.insert(value);
    }
    // Widened before subtracting, since the difference of two ints can overflow an int.
    const long long rangeSize = static_cast<long long>(max) - static_cast<long long>(min);
    if (rangeSize <= 0 || static_cast<long long>(drawnInRange.size()) >= rangeSize)
        return random.Range(min, max);

    // Redrawing on a hit keeps the unused values equally likely, at the price of more tries as the
    // range fills up.
    int a = random.Range(min, max);
    while (drawnInRange.contains(a)) a = random.Range(min, max);
    used.push_back(a);
    return a;
}

std::int32_t RandomFromTwo(engine::Random& random, const std::array<std::int32_t, 2>& choices) {
    return choices[static_cast<std::size_t>(random.Range(0, 2))];
}

engine::Sprite SpriteAt(const std::vector<engine::Sprite>& sprites, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) return {};
    return sprites[static_cast<std::size_t>(index)];
}

void RemoveEntry(std::vector<engine::Sprite>& sprites, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) return;
    // Later emblems move down one place, the shift that TeamForDrawIndex undoes.
    sprites.erase(sprites.begin() + index);
}

}  // namespace BracketDraw
