#pragma once

#include "engine/Behaviour.h"
#include "game/core/LevelManager.h"

// Hides its object in a quick match: controls that only mean something in the cup (starting a
// new cup) stay out of sight there.
class TournamentOnly : public engine::Behaviour {
public:
    void OnEnable() override {
        if (LevelManager::Instance().Mode == 0) Object().SetActive(false);
    }
};
