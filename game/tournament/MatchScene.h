#pragma once

#include <string_view>

#include "game/data/SceneCatalogue.h"

// The scene that every road to a match ends in, and how long its loading overlay shows first.
namespace MatchScene {

inline constexpr std::string_view Name = SceneCatalogue::Match.name;
// Game seconds between the press that starts a match and the load of the match scene.
inline constexpr double LoadDelay = 8;

}  // namespace MatchScene
