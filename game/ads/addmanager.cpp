#include "game/ads/addmanager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Store.h"
#include "game/data/Keys.h"
#include "game/data/SceneCatalogue.h"
#include "game/state/Progress.h"

namespace {
// The value of "Menu" that asks for an interstitial; any other value is left alone.
constexpr std::int32_t InterstitialWanted = 1;
}  // namespace

std::vector<std::string> addmanager::PlayScenes() {
    std::vector<std::string> scenes;
    for (const SceneCatalogue::Scene& mission : SceneCatalogue::Missions)
        scenes.emplace_back(mission.name);
    for (const SceneCatalogue::Scene& play :
         {SceneCatalogue::LevelPlay, SceneCatalogue::Match, SceneCatalogue::FreeKickPlay})
        scenes.emplace_back(play.name);
    return scenes;
}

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
    if (std::find(playScenes.begin(), playScenes.end(), Scenes().ActiveName()) != playScenes.end())
        played_ += Clock().deltaTime;
    if (ProgressView(Prefs()).Get(Keys::Menu) == InterstitialWanted) {
        // The request is used up whether or not an advert had loaded or could show: it is not
        // retried, and a break too soon after the last advert goes on as one without an advert
        // does. A request that found none asks for another, so that a later break may have one.
        if (MayShow()) {
            if (service.ShowInterstitial())
                played_ = 0;
            else if (service.Interstitial() == engine::AdvertState::NoFill)
                service.LoadInterstitial();
        }
        Progress(Prefs()).Set(Keys::Menu, 0);
    }
    // The service holds one advert of each kind, used up when shown: once one has been shown and
    // has closed, the next is asked for, so that every break of a long run can have one.
    if (service.Interstitial() == engine::AdvertState::None) service.LoadInterstitial();
    if (service.Rewarded() == engine::AdvertState::None) service.LoadRewarded();
}
