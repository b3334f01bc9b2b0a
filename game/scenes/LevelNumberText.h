#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ui.h"
#include "game/core/LevelManager.h"

// Shows the number of the level being played, from the record picked on a level panel.
class LevelNumberText : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;

    void OnStart() override {
        if (!text) return;
        const auto& level = LevelManager::Instance().currentLevel;
        text->text = level ? "Level " + std::to_string(level->LevelNumber) : "Free play";
    }
};
