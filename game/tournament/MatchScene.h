#pragma once

// The scene that every road to a match ends in, and how long its loading overlay shows first.
namespace MatchScene {

inline constexpr const char* Name = "Football_Match";
// Game seconds between the press that starts a match and the load of the match scene.
inline constexpr double LoadDelay = 8;

}  // namespace MatchScene
