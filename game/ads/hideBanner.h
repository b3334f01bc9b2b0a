#pragma once

#include "engine/Behaviour.h"

// Stands where a screen once hid the banner. The game never hides or removes the banner, so this
// does nothing.
class hideBanner : public engine::Behaviour {
public:
    void OnStart() override;
};
