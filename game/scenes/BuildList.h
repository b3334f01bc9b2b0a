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
void BuildMatch(engine::Scene& scene);
void BuildGarage(engine::Scene& scene);
// The ball shop, a panel over the main menu that returns to `menu`.
engine::GameObject& BallShopPanel(engine::GameObject& screen, engine::GameObject& menu);
// The match screen: the clock, pause, the victory and defeat dialogs and the last-seconds sound,
// over a play scene whose click sound is `sound`.
void BuildMatchScreen(engine::GameObject& screen, engine::GameObject& sound);
