#include "game/scenes/BuildList.h"

#include "game/core/SceneCatalogue.h"

void AddBuildList(engine::SceneManager& scenes) {
    scenes.Add(SceneCatalogue::Boot, BuildBoot);
    scenes.Add(SceneCatalogue::Menus, BuildMenus);
    scenes.Add(SceneCatalogue::NewMenu, BuildNewMenu);
}
