#pragma once

#include "engine/Behaviour.h"

// Stands where a button once switched adverts back on. The banner stays as the advert manager
// put it, so neither its start nor ShowAds changes anything.
class hideAds : public engine::Behaviour {
public:
    void OnStart() override;
    void ShowAds();
};
