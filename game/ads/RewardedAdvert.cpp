#include "game/ads/RewardedAdvert.h"

#include "engine/Engine.h"
#include "engine/Platform.h"

using engine::AdvertState;

engine::AdvertService& RewardedAdvert::Service() const {
    return addmob != nullptr ? *addmob : Game().Adverts();
}

void RewardedAdvert::Prepare() {
    const AdvertState state = Service().Rewarded();
    if (state == AdvertState::None || state == AdvertState::NoFill) Service().LoadRewarded();
}

void RewardedAdvert::OnEnable() {
    Prepare();
    ShowState();
}

void RewardedAdvert::OnUpdate() {
    engine::AdvertService& service = Service();
    if (watching_) {
        if (service.TakeReward()) {
            watching_ = false;
            // Last, since paying may well close the panel this point stands on.
            if (Rewarded) Rewarded();
            return;
        }
        // Closed without having been watched to its end: nothing is paid.
        if (service.Rewarded() != AdvertState::Showing) watching_ = false;
    }
    ShowState();
}

void RewardedAdvert::ShowState() {
    if (!Label) return;
    switch (Service().Rewarded()) {
        case AdvertState::Ready:
        case AdvertState::Showing:
            Label->text = Offer;
            break;
        case AdvertState::Loading:
            Label->text = Finding;
            break;
        case AdvertState::None:
        case AdvertState::NoFill:
            Label->text = NoAdvert;
            break;
    }
}

void RewardedAdvert::Watch() {
    if (watching_) return;  // one advert at a time
    if (Service().ShowRewarded())
        watching_ = true;
    else
        Prepare();
}
