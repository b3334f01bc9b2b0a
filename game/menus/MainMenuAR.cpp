#include "game/menus/MainMenuAR.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "game/data/Keys.h"
#include "game/data/SceneCatalogue.h"
#include "game/missions/LevelController.h"
#include "game/state/FreshProcess.h"
#include "game/state/GameConstants.h"
#include "game/state/MainGameInfo.h"
#include "game/state/Progress.h"

using GlobalInfo::MainGameInfo;

engine::Ref<MainMenuAR> MainMenuAR::instance;
namespace {
[[maybe_unused]] const bool resetInstance =
    FreshProcess::OnReset([] { MainMenuAR::instance.Reset(); });
}  // namespace

MainMenuAR* MainMenuAR::Instance(const engine::Engine& game) {
    instance = game.FindFirst<MainMenuAR>();
    return instance.Get();
}

void MainMenuAR::OnCreate() {
    OnStart();
    OnUpdate();
    PlayNextMission();
}

void MainMenuAR::PlayNextMission() {
    if (ProgressView(Prefs()).Get(Keys::NextLevelPlay) != 1) return;
    // Used up whatever comes of it, so that the next visit shows the map.
    Progress(Prefs()).Set(Keys::NextLevelPlay, 0);
    // A cleared mission has moved the index on to the mission after it. A run that starts at 0
    // has cleared nothing: the flag is left over from a run that ended on its way here.
    const std::int32_t cleared = MainGameInfo::currentMission;
    if (cleared < 1) return;
    // After the last mission there is no next one, and the map is where the button leads.
    const int next = cleared + 1;
    if (next > static_cast<int>(missions.size()) || cleared > MainGameInfo::maxLevelIndex) return;
    OnMission(next);
}

void MainMenuAR::OnStart() {
    MainGameInfo::maxLevelIndex =
        std::clamp(ProgressView(Prefs()).Get(Keys::MaxLevel), std::int32_t{0}, LastMissionIndex);
    if (QuickMatchLock) QuickMatchLock->SetActive(ProgressView(Prefs()).Get(Keys::QuickLock) != 1);
    if (MultiMatchLock) MultiMatchLock->SetActive(ProgressView(Prefs()).Get(Keys::MultiLock) != 1);
}

void MainMenuAR::OnUpdate() {
    // Read every frame, so a change to the shared record shows without a restart of the map.
    const std::int32_t m = MainGameInfo::maxLevelIndex;
    for (std::size_t i = 0; i < mission_But.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        if (index <= m) {
            if (mission_But[i]) mission_But[i]->interactable = true;
        } else if (i < LockableButtons) {
            if (mission_But[i]) mission_But[i]->interactable = false;
        }
    }
}

void MainMenuAR::OnMission(int number) {
    // Shown and set before the lock test: a locked mission shows the loading screen too.
    if (Loading) Loading->SetActive(true);
    MainGameInfo::currentMission = number - 1;
    if (number != 1 && number - 1 > MainGameInfo::maxLevelIndex) return;
    // A delayed call of this object, so that it dies with the map if another scene replaces it
    // first.
    Invoke(&MainMenuAR::PlayScene, number, MissionDelay);
}

void MainMenuAR::PlayScene(int number) {
    if (const Missions::Mission* mission = Missions::Numbered(number, missions))
        Scenes().LoadScene(mission->scene);
}

void MainMenuAR::OnMission_1() {
    OnMission(1);
}
void MainMenuAR::OnMission_2() {
    OnMission(2);
}
void MainMenuAR::OnMission_3() {
    OnMission(3);
}
void MainMenuAR::OnMission_4() {
    OnMission(4);
}
void MainMenuAR::OnMission_5() {
    OnMission(5);
}
void MainMenuAR::OnMission_6() {
    OnMission(6);
}
void MainMenuAR::OnMission_7() {
    OnMission(7);
}

void MainMenuAR::PlayScene1() {
    PlayScene(1);
}
void MainMenuAR::PlayScene2() {
    PlayScene(2);
}
void MainMenuAR::PlayScene3() {
    PlayScene(3);
}
void MainMenuAR::PlayScene4() {
    PlayScene(4);
}
void MainMenuAR::PlayScene5() {
    PlayScene(5);
}
void MainMenuAR::PlayScene6() {
    PlayScene(6);
}
void MainMenuAR::PlayScene7() {
    PlayScene(7);
}

void MainMenuAR::Menu() {
    Scenes().LoadScene(SceneCatalogue::Menus.index);
}

void MainMenuAR::AdAnimal() {
    LevelController::PlayButtonClick();
    Game().OpenLink(GameConstants::links.adAnimal);
}

void MainMenuAR::AdFreeFire() {
    LevelController::PlayButtonClick();
    Game().OpenLink(GameConstants::links.adFreeFire);
}

void MainMenuAR::AdMonster() {
    LevelController::PlayButtonClick();
    Game().OpenLink(GameConstants::links.mapAdMonster);
}
