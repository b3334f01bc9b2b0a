#include "game/missions/MissionsController.h"

#include "engine/Engine.h"
#include "game/data/Keys.h"
#include "game/data/Levels.h"
#include "game/state/FreshProcess.h"
#include "game/state/Progress.h"

std::int32_t MissionsController::CurrentMissionNumber = 0;
namespace {
[[maybe_unused]] const bool resetMission =
    FreshProcess::OnReset([] { MissionsController::CurrentMissionNumber = 0; });
}  // namespace

void MissionsController::OnCreate() {
    Progress progress(Prefs());
    if (progress.Get(Keys::OpenMissions) == 0) progress.Set(Keys::OpenMissions, 1);
    if (progress.Get(Keys::OpenMissions) >= Levels::PickerMissions)
        progress.Set(Keys::OpenMissions, Levels::PickerMissions);
    // The count is read again for every lock, as the saved value is the one that counts. A
    // scene with fewer locks than open missions only has fewer locks to hide.
    const int lockCount = static_cast<int>(Locks.size());
    for (int i = 0; i < progress.Get(Keys::OpenMissions) && i < lockCount; ++i) {
        if (Locks[i]) Locks[i]->SetActive(false);
    }
}

void MissionsController::LoadLevels(int MissionNum) {
    if (MissionNum < 1 || static_cast<std::size_t>(MissionNum) > LevelPanels.size()) return;
    CurrentMissionNumber = MissionNum;
    if (const auto& panel = LevelPanels[MissionNum - 1]) panel->SetActive(true);
    Object().SetActive(false);
}

void MissionsController::Back() {
    Object().SetActive(false);
    if (MainMenu) MainMenu->SetActive(true);
}
