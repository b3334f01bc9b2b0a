#pragma once

#include "engine/Behaviour.h"
#include "game/state/LevelManager.h"

// Shows its object in one mode only: a control that means something only in the cup (ending it)
// or only in a quick match (playing the next one) stays out of sight in the other.
class ModeOnly : public engine::Behaviour {
public:
    bool tournament = true;  // the cup; false for a quick match

    void OnEnable() override {
        if ((LevelManager::Instance().Mode != 0) != tournament) Object().SetActive(false);
    }
};
