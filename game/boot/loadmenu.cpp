#include "game/boot/loadmenu.h"

#include "engine/Random.h"
#include "game/data/SceneCatalogue.h"
#include "game/state/FirstRun.h"

void loadmenu::OnCreate() {
    // The boot screen opens every run, before any screen reads the save: the place for what a
    // new player's save must hold before the game starts.
    StoreFirstRunDefaults(Prefs());
    const float t1 = Rand().Range(LoadLeast, LoadMost);
    StartRoutine(LoadScene(t1));
    const float t2 = Rand().Range(FillLeast, FillMost);
    StartRoutine(LoadingProgress(t2));
}

engine::Routine loadmenu::LoadScene(float duration) {
    return LoadSceneAfter(duration,
                          [this] { return Scenes().LoadSceneAsync(SceneCatalogue::Menus.index); });
}
