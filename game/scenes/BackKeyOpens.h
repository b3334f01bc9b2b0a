#pragma once

#include "engine/Behaviour.h"
#include "engine/Input.h"
#include "engine/Object.h"

// The back key on a screen that has no back step of its own (the main menu): it hides its object
// and shows `target`, the exit dialog for instance.
class BackKeyOpens : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;

    void OnUpdate() override {
        if (!Controls().BackKeyDown() || !target) return;
        Object().SetActive(false);
        target->SetActive(true);
    }
};
