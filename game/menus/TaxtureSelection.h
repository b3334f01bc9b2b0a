#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Render.h"

// Puts one chosen material on a figure's body when asked.
class TaxtureSelection : public engine::Behaviour {
public:
    // Carries the engine::MeshRenderer of the body.
    engine::Ref<engine::GameObject> body;
    // The one material to wear (shared with whoever else wears it).
    std::shared_ptr<engine::Material> Materials;

    // Replaces the body renderer's material with Materials.
    void TaxtureApply();
};
