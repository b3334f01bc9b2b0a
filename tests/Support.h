#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Platform.h"
#include "engine/Store.h"
#include "game/core/GameSettings.h"

// What many suites need: the settings the game ships with, and a platform and an advert service
// that do nothing.
namespace support {

inline GameSettings ShippedSettings() {
    auto loaded =
        LoadSettings(std::filesystem::path(KICKOFF_SOURCE_DIR) / "config" / "kickoff.toml");
    EXPECT_TRUE(loaded.settings) << loaded.error;
    return loaded.settings.value_or(GameSettings{});
}

// A fresh folder for one test, removed with everything in it when the test ends.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kickoff-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The wall clock a store measures its retry and check intervals on, moved by hand.
struct FakeClock {
    std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
    engine::StoreOptions Options() {
        engine::StoreOptions options;
        options.clock = [this] { return now; };
        return options;
    }
};

struct NullPlatform : engine::Platform {
    void OpenUrl(const std::string&) override {}
    void RequestQuit() override {}
};

struct NullAdverts : engine::AdvertService {
    void LoadBanner() override {}
    void LoadInterstitial() override {}
    bool ShowInterstitial() override { return false; }
    engine::AdvertState Interstitial() const override { return engine::AdvertState::NoFill; }
    void LoadRewarded() override {}
    bool ShowRewarded() override { return false; }
    engine::AdvertState Rewarded() const override { return engine::AdvertState::NoFill; }
    bool TakeReward() override { return false; }
};

}  // namespace support
