#pragma once

#include "engine/Behaviour.h"

namespace engine {
class AdvertService;
}

// The advert manager: it lives for the whole run once its scene has been loaded, asks the advert
// service for a banner, an interstitial and a rewarded advert when it comes up and for the next
// of each once the last has been shown, and shows the interstitial whenever a screen has asked for
// one by writing 1 under "Menu".
class addmanager : public engine::Behaviour {
public:
    // The advert service the manager asks. The scene may leave it empty, and then the manager
    // uses the engine's own service (Game().Adverts()). Not owned: the service outlives the
    // engine.
    engine::AdvertService* addmob = nullptr;

    // Asks for an interstitial.
    void OnCreate() override;
    // Keeps the manager's root object across scene loads, then asks for a banner, another
    // interstitial and a rewarded advert.
    void OnStart() override;
    // When "Menu" holds exactly 1: asks the service to show the interstitial and writes 0, so
    // each request is served once whether or not an advert had loaded. Then asks for the next
    // interstitial or rewarded advert where the last has been shown and closed.
    void OnUpdate() override;

private:
    engine::AdvertService& Service() const;
};
