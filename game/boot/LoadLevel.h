#pragma once

#include <string>
#include <vector>

#include "game/boot/LoadingScreen.h"

// A loading screen that opens the scene named by the first entry of LevelName: the bar fills over
// FillSeconds, stays full, and the load starts LeadInSeconds after that.
class LoadLevel : public SceneLoadingScreen {
public:
    static constexpr float FillSeconds = 4;

    std::vector<std::string> LevelName;

    void OnCreate() override;

    engine::Routine LoadScene(float duration);
    engine::Routine LoadingProgress(float duration) { return FillBar(duration); }
};
