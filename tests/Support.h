#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Platform.h"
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

struct NullPlatform : engine::Platform {
    void OpenUrl(const std::string&) override {}
    void RequestQuit() override {}
};

struct NullAdverts : engine::AdvertService {
    void LoadBanner() override {}
    void LoadInterstitial() override {}
    bool ShowInterstitial() override { return false; }
};

}  // namespace support
