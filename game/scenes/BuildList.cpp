#include "game/scenes/BuildList.h"

#include "game/core/SceneCatalogue.h"
#include "game/tournament/MatchScene.h"

void AddBuildList(engine::SceneManager& scenes) {
    AddBuildListWith(scenes, Missions::All);
}

void AddBuildListWith(engine::SceneManager& scenes, Missions::Table missions) {
    scenes.Add(SceneCatalogue::Boot, BuildBoot);
    scenes.Add(SceneCatalogue::Menus, BuildMenus);
    scenes.Add(SceneCatalogue::NewMenu,
               [missions](engine::Scene& scene) { BuildNewMenu(scene, missions); });
    for (const Missions::Mission& mission : missions)
        scenes.Add(std::string(mission.scene), MissionBuilder(mission));
    // The level play scene must follow the levels picker: a level button loads the scene after
    // its own.
    scenes.Add(SceneCatalogue::Levels, BuildLevels);
    scenes.Add(SceneCatalogue::LevelPlay, BuildLevelPlay);
    scenes.Add(MatchScene::Name, BuildMatch);
    scenes.Add(SceneCatalogue::Garage, BuildGarage);
}
