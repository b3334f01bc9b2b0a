/*
 * Starts the timed scene load and the bar's fill side by side with one duration; when LevelName is
 * empty, it logs the object's path and returns no load.
 */
#include "game/boot/LoadLevel.h"

#include "engine/Log.h"

void LoadLevel::OnCreate() {
    StartRoutine(LoadScene(FillSeconds));
    StartRoutine(LoadingProgress(FillSeconds));
}

engine::Routine LoadLevel::LoadScene(float duration) {
    return LoadSceneAfter(duration, [this]() -> std::shared_ptr<engine::AsyncLoad> {
        if (LevelName.empty()) {
            Diagnostics().Write("LoadLevel on " + Object().Path() + " names no scene to load");
            return nullptr;
        }
        return Scenes().LoadSceneAsync(LevelName[0]);
    });
}
