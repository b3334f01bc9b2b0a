#pragma once

#include "engine/Behaviour.h"

// An advert point a button can call: it asks the advert manager for an interstitial on the
// manager's next frame.
class Addss : public engine::Behaviour {
public:
    // Writes 1 under "Menu".
    void adss();
};
