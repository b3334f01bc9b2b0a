#pragma once

#include "game/boot/LoadingScreen.h"

// The boot screen: fills its bar for eight to ten seconds and, nine to eleven seconds in, loads
// the main menu in the background. It also stores what a new player's save starts with.
class loadmenu : public SceneLoadingScreen {
public:
    void OnCreate() override;

    engine::Routine LoadScene(float duration);
    engine::Routine LoadingProgress(float duration) { return FillBar(duration); }
};
