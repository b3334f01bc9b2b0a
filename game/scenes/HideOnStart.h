#pragma once

#include "engine/Behaviour.h"

// Hides its object when it starts. A panel that must come alive with its scene (so that what it
// does on start happens at once) but should only be seen when opened carries one, after its own
// behaviours: they start first, then the panel goes out of sight before it is ever drawn.
class HideOnStart : public engine::Behaviour {
public:
    void OnStart() override { Object().SetActive(false); }
};
