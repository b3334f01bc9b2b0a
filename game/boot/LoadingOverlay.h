#pragma once

#include "game/boot/LoadingScreen.h"

// A loading overlay shown while a screen waits to load its next scene: each time it is shown its
// bar fills over `seconds`, the wait that its screen has scheduled. It loads nothing itself and
// goes when the new scene replaces its own.
class LoadingOverlay : public LoadingScreen {
public:
    float seconds = 8;

    void OnEnable() override { StartRoutine(FillBar(seconds)); }
};
