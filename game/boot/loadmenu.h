#pragma once

#include "game/boot/LoadingScreen.h"

// The boot screen: fills its bar and loads the main menu in the background, each after a time
// drawn afresh for every run. It also stores what a new player's save starts with.
class loadmenu : public SceneLoadingScreen {
public:
    // The seconds the bar takes to fill, drawn between these.
    static constexpr float FillLeast = 8, FillMost = 10;
    // The seconds after LeadInSeconds until the menu starts to load, drawn between these.
    static constexpr float LoadLeast = 6, LoadMost = 8;

    void OnCreate() override;

    engine::Routine LoadScene(float duration);
    engine::Routine LoadingProgress(float duration) { return FillBar(duration); }
};
