#pragma once

#include "engine/Behaviour.h"
#include "engine/Input.h"
#include "engine/Object.h"

// For a panel whose own back step only hides it (the bracket): when the back key goes down while
// `panel` shows, shows `target`, the panel to return to. It must come before the panel in the
// scene, so that it hears the key in the frame's updates while the panel is still showing.
class BackKeyWhile : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> target;

    void OnUpdate() override {
        if (Controls().BackKeyDown() && panel && panel->ActiveSelf() && target)
            target->SetActive(true);
    }
};
