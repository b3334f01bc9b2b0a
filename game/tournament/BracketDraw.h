#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "engine/Ui.h"

// The rules of the tournament bracket, apart from any scene, so that they can be checked on
// their own. The bracket panel (Matches) applies them to its rows of emblems and to the store.
namespace BracketDraw {

// The stages the bracket knows, as kept under "CurrentRound".
inline constexpr std::int32_t FirstRound = 1;
inline constexpr std::int32_t QuarterFinal = 2;
inline constexpr std::int32_t SemiFinal = 3;
inline constexpr std::int32_t Final = 4;

// The teams that the first round draws: every team but the player's, as indices from 0.
inline constexpr int DrawnTeams = 15;

// The stage the bracket shows for a stored "CurrentRound": nothing stored yet (0) and anything
// past the final become the first round; every other value, negative ones included, stays.
std::int32_t StageToShow(std::int32_t storedRound);

// What a player calls a stage: "first round", "quarter-final", "semi-final" or "final", for a
// stored "CurrentRound" as the bracket shows it (see StageToShow); "cup" for a negative one.
std::string_view StageName(std::int32_t storedRound);

// The team number that a stored draw index stands for. Draw indices count the teams without the
// player's own, so every index from the player's number on is one team further along.
int TeamForDrawIndex(int drawIndex, int myTeam);

// Slot k - 1 of a row is won by one of slots 2k - 2 and 2k - 1 of the row before, whose keys
// carry the numbers 2k - 1 and 2k: the pair of key numbers that feed key number k.
std::pair<int, int> FeederKeys(int k);

// A uniform integer of [min, max) that `used` does not hold yet; it is added to `used`. When
// every value of the range has been drawn already (or the range is empty) no unused value is
// left to find: rather than search for ever, it returns a plain draw of the range (min for an
// empty one) and leaves `used` as it is.
int UniqueRandomInt(engine::Random& random, std::vector<std::int32_t>& used, int min, int max);

// One of the two candidates, each with probability one half: a fair coin between two teams.
std::int32_t RandomFromTwo(engine::Random& random, const std::array<std::int32_t, 2>& choices);

// Entry `index` of a list of emblems, or no sprite when the list has no such entry (a stored
// value that does not fit the list shows nothing rather than reading past its end).
engine::Sprite SpriteAt(const std::vector<engine::Sprite>& sprites, int index);

// The list without entry `index`; the list unchanged when it has no such entry.
void RemoveEntry(std::vector<engine::Sprite>& sprites, int index);

}  // namespace BracketDraw
