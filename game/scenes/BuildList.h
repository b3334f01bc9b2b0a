#pragma once

#include "engine/Scene.h"
#include "game/core/Missions.h"

// Puts every scene of the game into the build list, in build order.
void AddBuildList(engine::SceneManager& scenes);
// The same with other shooting missions than the game's own, in the mission scenes' place.
void AddBuildListWith(engine::SceneManager& scenes, Missions::Table missions);

// One builder per scene.
void BuildBoot(engine::Scene& scene);
void BuildMenus(engine::Scene& scene);
// The mission map, with a button for each of `missions`.
void BuildNewMenu(engine::Scene& scene, Missions::Table missions = Missions::All);
// The scene of a shooting mission, built from its row.
engine::SceneBuilder MissionBuilder(const Missions::Mission& mission);
void BuildLevels(engine::Scene& scene);
void BuildLevelPlay(engine::Scene& scene);
void BuildMatch(engine::Scene& scene);
void BuildGarage(engine::Scene& scene);
// The ball shop, a panel over the main menu that returns to `menu`.
engine::GameObject& BallShopPanel(engine::GameObject& screen, engine::GameObject& menu);
// The match screen: the clock, pause, the victory and defeat dialogs and the last-seconds sound,
// over a play scene whose click sound is `sound`.
void BuildMatchScreen(engine::GameObject& screen, engine::GameObject& sound);
