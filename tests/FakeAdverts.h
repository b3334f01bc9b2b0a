#pragma once

#include <utility>

#include "engine/Platform.h"

namespace support {

// The advert service of the tests and the benches. Every request is counted. While `fills`, an
// advert asked for is ready at once; otherwise the request finds none. An interstitial is shown
// and closed in the same moment; a shown rewarded advert plays until the test ends it with Finish.
// A test may also put either advert in any state by hand.
class FakeAdverts final : public engine::AdvertService {
public:
    using State = engine::AdvertState;

    void LoadBanner() override { ++bannerLoads; }
    void LoadInterstitial() override {
        ++interstitialLoads;
        interstitial = fills ? State::Ready : State::NoFill;
    }
    bool ShowInterstitial() override {
        ++showRequests;
        if (interstitial != State::Ready) return false;
        interstitial = State::None;
        ++shown;
        return true;
    }
    State Interstitial() const override { return interstitial; }

    void LoadRewarded() override {
        ++rewardedLoads;
        rewarded = fills ? State::Ready : State::NoFill;
    }
    bool ShowRewarded() override {
        if (rewarded != State::Ready) return false;
        rewarded = State::Showing;
        earned = false;
        return true;
    }
    State Rewarded() const override { return rewarded; }
    bool TakeReward() override { return std::exchange(earned, false); }
    // The rewarded advert on screen ends: watched to its end, or closed before it.
    void Finish(bool watched) {
        rewarded = State::None;
        earned = watched;
    }

    bool fills = true;
    State interstitial = State::None;
    State rewarded = State::None;
    bool earned = false;
    int bannerLoads = 0;
    int interstitialLoads = 0;
    int rewardedLoads = 0;
    // Interstitials asked to show, and those that did.
    int showRequests = 0;
    int shown = 0;
};

}  // namespace support
