#pragma once

#include "engine/Scene.h"

// Puts every scene of the game into the build list, in build order.
void AddBuildList(engine::SceneManager& scenes);

// One builder per scene.
void BuildBoot(engine::Scene& scene);
void BuildMenus(engine::Scene& scene);
void BuildNewMenu(engine::Scene& scene);
// The shooting mission of a number from 1 to 7.
engine::SceneBuilder MissionBuilder(int number);
void BuildLevels(engine::Scene& scene);
void BuildLevelPlay(engine::Scene& scene);
