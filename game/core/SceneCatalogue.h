#pragma once

#include <array>
#include <cstddef>
#include <string_view>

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
// The shooting missions, index = mission number - 1. The seventh plays against the goalkeeper
// and a wall together.
inline constexpr std::array<Scene, 7> Missions{{
    {3, "1.Shoot"},
    {4, "2.Shoot"},
    {5, "3.ShootWall"},
    {6, "4.ShootWall"},
    {7, "5.ShootAI"},
    {8, "6.ShootAI"},
    {9, "7.ShootAIWall"},
}};
// The levels picker, and the scene its levels play in.
inline constexpr Scene Levels{10, "Levels"};
inline constexpr Scene LevelPlay{11, "LevelPlay"};
// The scene every road to a match ends in.
inline constexpr Scene Match{12, "Football_Match"};
// The garage and level store.
inline constexpr Scene Garage{13, "Garage"};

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
