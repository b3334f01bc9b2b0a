#pragma once

#include "engine/Behaviour.h"

// Marks a place in a scene where an interstitial may be shown. The requests go through Addss and
// the advert manager, so this asks for nothing.
class adsinterstitial : public engine::Behaviour {
public:
    void OnStart() override;
    void OnUpdate() override;
};
