#pragma once

// What the menu suites share: a harness with the shipped links, the shared statics reset before
// and after every test, and the scene's click sound registered the way the level panels do it.

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

#include "Support.h"
#include "engine/Audio.h"
#include "engine/EngineFixture.h"
#include "game/SharedState.h"
#include "game/missions/LevelController.h"
#include "game/scenes/BackKey.h"
#include "game/state/GameConstants.h"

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
    // The game's back key, following `steps` (the game's own table unless a test gives one);
    // call from the builder.
    static void AddBackKey(engine::Scene& scene, std::span<const BackStep> steps = BackKey::Steps) {
        scene.Root("BackKey").Add<BackKey>().steps = steps;
    }
    // A control of the scene, as the back key finds and presses it.
    static engine::Button& AddButton(engine::GameObject& parent, std::string name,
                                     std::function<void()> pressed) {
        auto& button = parent.AddChild(std::move(name)).Add<engine::Button>();
        button.OnClick(std::move(pressed));
        return button;
    }
    void PressBack() {
        h.engine.Controls().PressBack();
        h.Step();
    }
    const std::string& SceneName() { return h.engine.Scenes().ActiveName(); }

    enginetest::Harness h;
    engine::AudioSource* click = nullptr;
};

}  // namespace menustest
