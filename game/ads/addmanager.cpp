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
}

void addmanager::OnUpdate() {
    if (Prefs().GetInt(Keys::Menu) != InterstitialWanted) return;
    // The request is used up whether or not an advert had loaded: it is not retried.
    Service().ShowInterstitial();
    Prefs().SetInt(Keys::Menu, 0);
}
