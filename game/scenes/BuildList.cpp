#include "game/scenes/BuildList.h"

#include "game/core/SceneCatalogue.h"
#include "game/menus/MainMenuAR.h"
#include "game/tournament/MatchScene.h"

void AddBuildList(engine::SceneManager& scenes) {
    scenes.Add(SceneCatalogue::Boot, BuildBoot);
    scenes.Add(SceneCatalogue::Menus, BuildMenus);
    scenes.Add(SceneCatalogue::NewMenu, BuildNewMenu);
    for (int mission = 1; mission <= static_cast<int>(MainMenuAR::MissionScenes.size()); ++mission)
        scenes.Add(std::string(MainMenuAR::MissionScenes[mission - 1]), MissionBuilder(mission));
    // The level play scene must follow the levels picker: a level button loads the scene after
    // its own.
    scenes.Add(SceneCatalogue::Levels, BuildLevels);
    scenes.Add(SceneCatalogue::LevelPlay, BuildLevelPlay);
    scenes.Add(MatchScene::Name, BuildMatch);
    scenes.Add(SceneCatalogue::Garage, BuildGarage);
    scenes.Add(SceneCatalogue::FreeKickPlay, BuildFreeKickPlay);
}
