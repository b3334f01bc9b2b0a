#pragma once

#include "engine/Behaviour.h"

// Marks a place in a scene where an advert may be shown. The advert manager serves every
// request, so this asks for nothing.
class AdShow : public engine::Behaviour {
public:
    void OnStart() override;
};
