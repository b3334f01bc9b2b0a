#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"

// On a dialog that ends what the screen under it was doing (a result, the champion screen):
// while the dialog shows, `target` is out of sight and out of reach. The pause control means
// nothing once the result is on screen, so it goes when the result comes.
class HidesWhileShown : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;

    void OnEnable() override {
        if (target) target->SetActive(false);
    }
    void OnDisable() override {
        if (target) target->SetActive(true);
    }
};
