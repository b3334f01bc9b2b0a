#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "game/data/Missions.h"

// The scenes of the game: for each one, where it stands in build order and the name it is loaded
// by. The boot scene, the main menu and the mission map are reached by index; every other scene
// by its name, or relative to the scene loaded now. The build list (game/scenes/BuildList.cpp)
// pairs each of these rows with the builder that makes the scene, and checks when it compiles
// that every row stands at its index.
namespace SceneCatalogue {

struct Scene {
    int index;
    std::string_view name;
};

inline constexpr Scene Boot{0, "Boot"};
inline constexpr Scene Menus{1, "Menus"};
inline constexpr Scene NewMenu{2, "NewMenu"};
// The shooting missions, index = mission number - 1, named as the missions table names them, one
// after another from the mission map's next index on.
inline constexpr std::array<Scene, ::Missions::All.size()> Missions = [] {
    std::array<Scene, ::Missions::All.size()> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = {NewMenu.index + 1 + static_cast<int>(i), ::Missions::All[i].scene};
    return rows;
}();
// The levels picker, and the scene its levels play in.
inline constexpr Scene Levels{10, "Levels"};
inline constexpr Scene LevelPlay{11, "LevelPlay"};
// The scene every road to a match ends in.
inline constexpr Scene Match{12, "Football_Match"};
// The garage and level store, and the scene its free kick levels play in (its stadium levels play
// in LevelPlay).
inline constexpr Scene Garage{13, "Garage"};
inline constexpr Scene FreeKickPlay{14, "FreeKickPlay"};

// A level button loads the scene after its own, so the levels must play in the scene that
// follows the picker.
static_assert(LevelPlay.index == Levels.index + 1);

// The names of a list of scenes, in its order.
template <std::size_t N>
constexpr std::array<std::string_view, N> NamesOf(const std::array<Scene, N>& scenes) {
    std::array<std::string_view, N> names{};
    for (std::size_t i = 0; i < N; ++i) names[i] = scenes[i].name;
    return names;
}

}  // namespace SceneCatalogue
