#include "game/ads/addmanager.h"

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Store.h"
#include "game/core/Keys.h"

namespace {
// The value of "Menu" that asks for an interstitial; any other value is left alone.
constexpr std::int32_t InterstitialWanted = 1;
}  // namespace

engine::AdvertService& addmanager::Service() const {
    return addmob != nullptr ? *addmob : Game().Adverts();
}

void addmanager::OnCreate() {
    Service().LoadInterstitial();
}

void addmanager::OnStart() {
    // Only a root object can be kept across loads, so the manager keeps the whole tree it is in.
    engine::GameObject* root = &Object();
    while (root->Parent() != nullptr) root = root->Parent();
    Game().KeepAcrossLoads(*root);
    Service().LoadBanner();
    Service().LoadInterstitial();
    Service().LoadRewarded();
}

void addmanager::OnUpdate() {
    engine::AdvertService& service = Service();
    if (Prefs().GetInt(Keys::Menu) == InterstitialWanted) {
        // The request is used up whether or not an advert had loaded: it is not retried. One that
        // found none asks for another, so that the next break of the game may have one.
        if (!service.ShowInterstitial() && service.Interstitial() == engine::AdvertState::NoFill)
            service.LoadInterstitial();
        Prefs().SetInt(Keys::Menu, 0);
    }
    // The service holds one advert of each kind, used up when shown: once one has been shown and
    // has closed, the next is asked for, so that every break of a long run can have one.
    if (service.Interstitial() == engine::AdvertState::None) service.LoadInterstitial();
    if (service.Rewarded() == engine::AdvertState::None) service.LoadRewarded();
}
