#pragma once

// What the menu suites share: a harness with the shipped links, the shared statics reset before
// and after every test, and the scene's click sound registered the way the level panels do it.

#include <gtest/gtest.h>

#include <string>

#include "Support.h"
#include "engine/Audio.h"
#include "engine/EngineFixture.h"
#include "game/SharedState.h"
#include "game/core/GameConstants.h"
#include "game/missions/LevelController.h"

namespace menustest {

class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        ResetSharedState();
        GameConstants::Apply(support::ShippedSettings());
    }
    ~MenuTest() override { ResetSharedState(); }

    // The "ClickSound" object of a fixture scene; call from its builder.
    void AddClickSound(engine::GameObject& parent) {
        click = &parent.AddChild("ClickSound").Add<engine::AudioSource>("click");
    }
    // Starts the engine on build index 0 and registers the click sound of that scene.
    void Start() {
        h.Start();
        if (click) LevelController::ButtonClickSound = click->Object();
    }
    unsigned Clicks() const { return click ? click->PlayCount() : 0; }
    void PressBack() {
        h.engine.Controls().PressBack();
        h.Step();
    }
    const std::string& SceneName() { return h.engine.Scenes().ActiveName(); }

    enginetest::Harness h;
    engine::AudioSource* click = nullptr;
};

}  // namespace menustest
