#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class AdvertService;
}

// The advert manager: it lives for the whole run once its scene has been loaded, asks the advert
// service for a banner, an interstitial and a rewarded advert when it comes up and for the next
// of each once the last has been shown, and shows the interstitial when a screen has asked for
// one by writing 1 under "Menu" and enough play has passed since the last one: at most one every
// `interstitialInterval` seconds of play, and never two without play between them.
class addmanager : public engine::Behaviour {
public:
    // The advert service the manager asks. The scene may leave it empty, and then the manager
    // uses the engine's own service (Game().Adverts()). Not owned: the service outlives the
    // engine.
    engine::AdvertService* addmob = nullptr;
    // Seconds of play that must pass after a shown interstitial, and after the start of the run,
    // before the next may show.
    float interstitialInterval = 180;
    // The scenes whose game time is play: the missions, the levels and the match. Time stands
    // still in them while paused, before kick-off and once a result is up; menus are no play.
    std::vector<std::string> playScenes = PlayScenes();

    // The game's scenes of play.
    static std::vector<std::string> PlayScenes();

    // Asks for an interstitial.
    void OnCreate() override;
    // Keeps the manager's root object across scene loads, then asks for a banner, another
    // interstitial and a rewarded advert.
    void OnStart() override;
    // Counts the frame's play. When "Menu" holds exactly 1: asks the service to show the
    // interstitial if one may show, and writes 0, so each request is served once whether or not
    // an advert had loaded or could show. Then asks for the next interstitial or rewarded advert
    // where the last has been shown and closed.
    void OnUpdate() override;

    // Whether an interstitial may show now.
    bool MayShow() const { return played_ > 0 && played_ >= interstitialInterval; }

private:
    engine::AdvertService& Service() const;

    float played_ = 0;
};
