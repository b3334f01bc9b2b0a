#pragma once

// The scenes of the game by name and by build index. The boot scene, the main menu and the
// mission map are reached by index; every other scene by its name.
namespace SceneCatalogue {

inline constexpr int BootIndex = 0;
inline constexpr int MenusIndex = 1;
inline constexpr int NewMenuIndex = 2;

inline constexpr const char* Boot = "Boot";
inline constexpr const char* Menus = "Menus";
inline constexpr const char* NewMenu = "NewMenu";
// The levels picker, and the scene its levels play in, which must come right after it.
inline constexpr const char* Levels = "Levels";
inline constexpr const char* LevelPlay = "LevelPlay";
// The garage and level store, and the scene its free kick levels play in (its stadium levels play
// in LevelPlay).
inline constexpr const char* Garage = "Garage";
inline constexpr const char* FreeKickPlay = "FreeKickPlay";

}  // namespace SceneCatalogue
