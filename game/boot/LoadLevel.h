#pragma once

#include <string>
#include <vector>

#include "game/boot/LoadingScreen.h"

// A loading screen that opens the scene named by the first entry of LevelName: the bar fills over
// four seconds, stays full, and the load starts seven seconds after the screen came up.
class LoadLevel : public SceneLoadingScreen {
public:
    std::vector<std::string> LevelName;

    void OnCreate() override;

    engine::Routine LoadScene(float duration);
    engine::Routine LoadingProgress(float duration) { return FillBar(duration); }
};
