#include "game/boot/LoadingAd.h"

void LoadingAd::OnEnable() {
    StartRoutine(LoadBar(FillSeconds));
    StartRoutine(LoadingProgress(FillSeconds));
}

engine::Routine LoadingAd::LoadingProgress(float duration) {
    co_await engine::WaitSeconds(duration);
    // Hiding the object also ends the bar's routine, wherever it has got to.
    Object().SetActive(false);
}
