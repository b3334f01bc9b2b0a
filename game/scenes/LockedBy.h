#pragma once

#include "engine/Behaviour.h"
#include "engine/Ui.h"

// Keeps a button closed while its lock overlay shows, so a locked entry can be pressed neither
// through the overlay nor from the keyboard.
class LockedBy : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> lock;

    void OnUpdate() override {
        if (auto* button = Object().Get<engine::Button>())
            button->interactable = !(lock && lock->ActiveSelf());
    }
};
