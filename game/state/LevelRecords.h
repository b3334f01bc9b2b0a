#pragma once

#include <memory>

#include "game/data/Levels.h"

class LevelManager;

// The bridge between the level table and the level records that carry a picked level from one
// scene to the next.
namespace Levels {

// Makes a level record describe a level: its set as Mode, its number and its time. The shared
// LevelManager takes such a record as its currentLevel when the level is picked.
void Describe(LevelManager& record, const Level& level);
// A fresh record that describes a level.
std::shared_ptr<LevelManager> Record(const Level& level);
// The level a record names: by its Mode and LevelNumber, or nullptr when it names none.
const Level* Of(const LevelManager& record);

}  // namespace Levels
