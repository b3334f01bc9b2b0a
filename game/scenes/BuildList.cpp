#include "game/scenes/BuildList.h"

#include <cstddef>
#include <iterator>
#include <string>

#include "game/data/SceneCatalogue.h"

namespace {

// A scene of the build: its row of the catalogue and the builder that makes it.
struct BuildRow {
    SceneCatalogue::Scene scene;
    void (*build)(engine::Scene&);
};

// The mission scenes share one builder; each of their rows binds it to its mission's row.
template <int Number>
void BuildMission(engine::Scene& scene) {
    MissionBuilder(Missions::All[Number - 1])(scene);
}

void BuildShippedNewMenu(engine::Scene& scene) {
    BuildNewMenu(scene, Missions::All);
}

// Every scene of the game in build order.
constexpr BuildRow BuildList[] = {
    {SceneCatalogue::Boot, BuildBoot},
    {SceneCatalogue::Menus, BuildMenus},
    {SceneCatalogue::NewMenu, BuildShippedNewMenu},
    {SceneCatalogue::Missions[0], BuildMission<1>},
    {SceneCatalogue::Missions[1], BuildMission<2>},
    {SceneCatalogue::Missions[2], BuildMission<3>},
    {SceneCatalogue::Missions[3], BuildMission<4>},
    {SceneCatalogue::Missions[4], BuildMission<5>},
    {SceneCatalogue::Missions[5], BuildMission<6>},
    {SceneCatalogue::Missions[6], BuildMission<7>},
    {SceneCatalogue::Levels, BuildLevels},
    {SceneCatalogue::LevelPlay, BuildLevelPlay},
    {SceneCatalogue::Match, BuildMatch},
    {SceneCatalogue::Garage, BuildGarage},
    {SceneCatalogue::FreeKickPlay, BuildFreeKickPlay},
};

// A scene is loaded by the index its catalogue row gives, so a row out of its place would load
// another scene than the one asked for.
constexpr bool EveryRowAtItsIndex() {
    for (std::size_t i = 0; i < std::size(BuildList); ++i) {
        if (BuildList[i].scene.index != static_cast<int>(i)) return false;
    }
    return true;
}
static_assert(EveryRowAtItsIndex(), "a scene of the build list stands away from its index");

}  // namespace

void AddBuildList(engine::SceneManager& scenes) {
    for (const BuildRow& row : BuildList) scenes.Add(std::string(row.scene.name), row.build);
}

void AddBuildListWith(engine::SceneManager& scenes, Missions::Table missions) {
    // The shipped order, with the missions of `missions` in the place of the game's own.
    for (const BuildRow& row : BuildList) {
        if (row.scene.index == SceneCatalogue::Missions[0].index) {
            for (const Missions::Mission& mission : missions)
                scenes.Add(std::string(mission.scene), MissionBuilder(mission));
        }
        if (row.scene.index >= SceneCatalogue::Missions[0].index &&
            row.scene.index <= SceneCatalogue::Missions[6].index)
            continue;
        if (row.scene.index == SceneCatalogue::NewMenu.index) {
            scenes.Add(std::string(row.scene.name),
                       [missions](engine::Scene& scene) { BuildNewMenu(scene, missions); });
            continue;
        }
        scenes.Add(std::string(row.scene.name), row.build);
    }
}
