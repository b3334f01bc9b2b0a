#pragma once

#include "game/boot/LoadingScreen.h"

// A loading overlay that loads nothing: each time it is shown it fills its bar over FillSeconds
// and then hides itself.
class LoadingAd : public LoadingScreen {
public:
    static constexpr float FillSeconds = 4;

    void OnEnable() override;

    engine::Routine LoadBar(float duration) { return FillBar(duration); }
    engine::Routine LoadingProgress(float duration);
};
