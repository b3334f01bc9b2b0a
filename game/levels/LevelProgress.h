#pragma once

#include <cstdint>
#include <string>

#include "game/data/Levels.h"

namespace engine {
class Store;
}

// What the player has opened and won of the levels, kept in the store.
//
// The levels picker keeps two counts. "OpenMissions" is the number of its missions that are open,
// and since a mission opens only when the one before it is cleared to its last level, every
// mission before the last open one is open to its last level. "OpenLevels" is the number of open
// levels of that last open mission, the one being worked through; it starts again at 1 when the
// next mission opens. So the one key says it for all the picker's missions.
//
// The garage's panels follow "FMlevels" (free kicks) and "FPlevels" (stadium levels), each the
// index of the last level button that can be pressed, counted from 0, as the garage menu reads
// them.
//
// The best stars of each level live under a key of their own (see Keys::LevelStarsWord).
namespace LevelProgress {

// How many levels of the set the player may play, 0 to Levels::PerSet, the first that many.
int OpenCount(const engine::Store& store, Levels::Set set);
bool IsOpen(const engine::Store& store, Levels::Set set, int number);

// The key of a level's best stars, and the stars: 0 when it was never cleared, else 1 to 3.
std::string StarsKey(Levels::Set set, int number);
int Stars(const engine::Store& store, Levels::Set set, int number);

// What clearing a level did.
struct Clearing {
    // Coins paid: the level's reward on its first clear, RepeatReward of it on a later one.
    std::int32_t coins = 0;
    // The level of the same set that the clear opened, 0 when it opened none (it was open
    // already, or this was the set's last level).
    int openedLevel = 0;
    // The picker mission that the clear opened, 0 when none: clearing a mission's last level
    // opens the next mission.
    int openedMission = 0;
};

// What clearing a level again pays: its reward divided by RepeatShare, and never less than
// LeastRepeatReward, so that playing a level again still pays while a new level pays far more.
inline constexpr std::int32_t RepeatShare = 5;
inline constexpr std::int32_t LeastRepeatReward = 10;
std::int32_t RepeatReward(std::int32_t reward);

// Records a cleared level with the stars won (1 to 3): keeps the best stars, opens the next level
// of the set, or the next mission after a mission's last level, and pays the reward on the first
// clear and RepeatReward of it on every later one.
Clearing Clear(engine::Store& store, const Levels::Level& level, int stars);

}  // namespace LevelProgress
