#include "app/Session.h"

#include <algorithm>
#include <utility>

#include "game/SharedState.h"
#include "game/data/Keys.h"
#include "game/scenes/BuildList.h"
#include "game/state/GameConstants.h"

void RecordingAdverts::Record(std::string request) {
    requests_.push_back(std::move(request));
    if (requests_.size() > KeptRequests) {
        requests_.pop_front();
        ++forgotten_;
    }
}

void RecordingAdverts::Load(engine::AdvertState& slot, const std::string& kind) {
    Record("load " + kind + (fills ? "" : ": no fill"));
    slot = fills ? engine::AdvertState::Ready : engine::AdvertState::NoFill;
}

bool RecordingAdverts::Show(engine::AdvertState& slot, const std::string& kind) {
    const bool shown = slot == engine::AdvertState::Ready;
    Record("show " + kind + (shown ? ": shown" : ": nothing loaded"));
    return shown;
}

void RecordingAdverts::LoadInterstitial() {
    Load(interstitial_, "interstitial");
}

bool RecordingAdverts::ShowInterstitial() {
    if (!Show(interstitial_, "interstitial")) return false;
    interstitial_ = engine::AdvertState::None;  // shown and closed at once
    return true;
}

void RecordingAdverts::LoadRewarded() {
    // The one on screen plays on; a new one would wait for it in a real service's slot.
    if (rewarded_ != engine::AdvertState::Showing) Load(rewarded_, "rewarded");
}

bool RecordingAdverts::ShowRewarded() {
    if (!Show(rewarded_, "rewarded")) return false;
    rewarded_ = engine::AdvertState::Showing;
    rewardedEnds_ = now_ + RewardedSeconds;
    earned_ = false;
    return true;
}

void RecordingAdverts::Advance(double seconds) {
    now_ += seconds;
    // A little slack, so that a wait of exactly the advert's length sees its end despite the
    // rounding of the frame times that add up to it.
    if (rewarded_ == engine::AdvertState::Showing && now_ >= rewardedEnds_ - 1e-6) {
        rewarded_ = engine::AdvertState::None;
        earned_ = true;
        Record("rewarded watched to its end");
    }
}

std::optional<double> RecordingAdverts::RewardedLeft() const {
    if (rewarded_ != engine::AdvertState::Showing) return std::nullopt;
    return std::max(0.0, rewardedEnds_ - now_);
}

Session::Session(std::unique_ptr<engine::Store> store, const GameSettings& settings,
                 SessionOptions options, std::ostream& out)
    : store_(std::move(store)), platform_(out) {
    // Each run starts from the statics a fresh process has, even when tests run many in one.
    ResetSharedState();
    GameConstants::Apply(settings);
    // The store knows no key of its own; the game tells it what each one holds.
    store_->SetKeyRules(Keys::StoreRules());
    engine_ = std::make_unique<engine::Engine>(
        *store_, options.platform ? *options.platform : platform_,
        options.adverts ? *options.adverts : adverts_,
        engine::EngineOptions{
            .seed = options.seed,
            .deterministicLoads = options.deterministicLoads,
            .linkAllowed =
                [settings](const std::string& url) { return IsAllowedLink(settings, url); },
        });
    (options.buildList ? options.buildList : AddBuildList)(engine_->Scenes());
    engine_->Start();
}

Session::~Session() {
    engine_.reset();
    // Whatever the last frame left queued still reaches the save file.
    store_->Commit();
}

void Session::Frames(std::int64_t count) {
    for (std::int64_t i = 0; i < count && !platform_.quitRequested; ++i) {
        // The adverts count the same frames as the game, so that a rewarded advert ends within
        // the frame in which its time is up.
        adverts_.Advance(FrameSeconds);
        engine_->Step(FrameSeconds);
    }
}
