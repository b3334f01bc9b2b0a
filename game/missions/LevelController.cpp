#include "game/missions/LevelController.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "game/data/Keys.h"
#include "game/data/Levels.h"
#include "game/state/FreshProcess.h"
#include "game/state/Progress.h"

engine::Ref<engine::GameObject> LevelController::ButtonClickSound;
namespace {
[[maybe_unused]] const bool resetSound =
    FreshProcess::OnReset([] { LevelController::ButtonClickSound.Reset(); });
}  // namespace

void LevelController::PlayButtonClick() {
    if (!ButtonClickSound) return;
    if (auto* source = ButtonClickSound->Get<engine::AudioSource>()) source->Play();
}

namespace {
constexpr const char* LevelTag = "Level";
}

void LevelController::OnCreate() {
    // Every controller registers the sound of its own scene, so the handle left over from the
    // previous scene (dead by now) is replaced, by an empty one when this scene has no sound.
    ButtonClickSound = Game().Find("ClickSound");
    Progress progress(Prefs());
    if (progress.Get(Keys::OpenLevels) == 0) progress.Set(Keys::OpenLevels, 1);
    if (progress.Get(Keys::OpenLevels) >= Levels::PerSet)
        progress.Set(Keys::OpenLevels, Levels::PerSet);
}

void LevelController::GamePlay(int levelNum) {
    if (levelNum < 1 || static_cast<std::size_t>(levelNum) > levels.size()) return;
    const std::shared_ptr<LevelManager>& record = levels[levelNum - 1];
    if (!record) return;
    if (Loading) Loading->SetActive(true);
    // The shared instance takes a share of the record itself, not a copy: the record keeps the
    // level number and outlives this scene for as long as it stays the current level.
    LevelManager::Instance().currentLevel = record;
    record->LevelNumber = levelNum;
    Scenes().LoadScene(Scenes().ActiveIndex() + 1);
}

void LevelController::Back() {
    for (engine::GameObject* panel : Game().FindAllWithTag(LevelTag)) {
        if (panel->ActiveSelf()) panel->SetActive(false);
    }
    if (Missions) Missions->SetActive(true);
}
