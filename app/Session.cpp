#include "app/Session.h"

#include "game/core/GameConstants.h"
#include "game/core/Keys.h"
#include "game/core/SharedState.h"
#include "game/scenes/BuildList.h"

Session::Session(std::unique_ptr<engine::Store> store, const GameSettings& settings,
                 SessionOptions options, std::ostream& out)
    : store_(std::move(store)), platform_(out) {
    // Each run starts from the statics a fresh process has, even when tests run many in one.
    ResetSharedState();
    GameConstants::Apply(settings);
    // The store knows no key of its own; the game tells it which ones never go back.
    store_->SetRisingKeys(Keys::RisingKeys());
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
    for (std::int64_t i = 0; i < count && !platform_.quitRequested; ++i)
        engine_->Step(FrameSeconds);
}
