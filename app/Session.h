#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/data/GameSettings.h"

// The platform of a headless run: links and quit requests are printed, not acted on.
class ConsolePlatform : public engine::Platform {
public:
    explicit ConsolePlatform(std::ostream& out) : out_(out) {}
    void OpenUrl(const std::string& url) override { out_ << "link: " << url << '\n'; }
    void RequestQuit() override {
        out_ << "quit requested\n";
        quitRequested = true;
    }
    bool quitRequested = false;

private:
    std::ostream& out_;
};

// An advert service that records what the game asked for: the last KeptRequests requests, and
// how many came before them, so that a long run holds no more than a short one. Its adverts load
// at once, while it `fills`. An interstitial is shown and gone in the same moment; a rewarded
// advert plays for RewardedSeconds of the run's time and then ends by itself, watched to its end,
// since a headless run has no pointer to close it with.
class RecordingAdverts : public engine::AdvertService {
public:
    static constexpr double RewardedSeconds = 5;
    static constexpr std::size_t KeptRequests = 100;

    void LoadBanner() override { Record("load banner"); }
    void LoadInterstitial() override;
    bool ShowInterstitial() override;
    engine::AdvertState Interstitial() const override { return interstitial_; }
    void LoadRewarded() override;
    bool ShowRewarded() override;
    engine::AdvertState Rewarded() const override { return rewarded_; }
    bool TakeReward() override { return std::exchange(earned_, false); }

    // The run's time moves on; a rewarded advert whose time is up ends.
    void Advance(double seconds);
    // The seconds until the rewarded advert on screen has been watched to its end; none when no
    // rewarded advert shows.
    std::optional<double> RewardedLeft() const;

    // The last requests, oldest first, and the number of those made before them.
    const std::deque<std::string>& Requests() const { return requests_; }
    std::size_t Forgotten() const { return forgotten_; }
    // Whether the adverts asked for from now on find one to show.
    bool fills = true;

private:
    void Record(std::string request);
    void Load(engine::AdvertState& slot, const std::string& kind);
    bool Show(engine::AdvertState& slot, const std::string& kind);

    engine::AdvertState interstitial_ = engine::AdvertState::None;
    engine::AdvertState rewarded_ = engine::AdvertState::None;
    double now_ = 0;
    double rewardedEnds_ = 0;
    bool earned_ = false;
    std::deque<std::string> requests_;
    std::size_t forgotten_ = 0;
};

struct SessionOptions {
    std::uint64_t seed = 1;
    bool deterministicLoads = true;
    // The scenes of the run; the game's own build list unless a test brings its own.
    std::function<void(engine::SceneManager&)> buildList;
    // A front end's own platform and advert service; the console's when not given.
    engine::Platform* platform = nullptr;
    engine::AdvertService* adverts = nullptr;
};

// One run of the game without a window: the store, the platform, the adverts and the engine with
// the game's build list, started in the boot scene. The console drives one; so do the tests.
class Session {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    Session(std::unique_ptr<engine::Store> store, const GameSettings& settings,
            SessionOptions options, std::ostream& out);
    ~Session();

    engine::Engine& Game() { return *engine_; }
    engine::Store& Prefs() { return *store_; }
    ConsolePlatform& Device() { return platform_; }
    RecordingAdverts& Adverts() { return adverts_; }

    // Runs `count` frames of FrameSeconds of real time each; stops early when the game asks to
    // quit.
    void Frames(std::int64_t count);

private:
    std::unique_ptr<engine::Store> store_;
    ConsolePlatform platform_;
    RecordingAdverts adverts_;
    std::unique_ptr<engine::Engine> engine_;
};
