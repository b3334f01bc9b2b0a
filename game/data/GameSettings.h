#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Everything the game reads from its settings file, config/kickoff.toml: every link a button may
// open and the advert unit identifiers. Keeping them out of the code lets a build for another
// store, or a test, swap them without a rebuild.
struct GameSettings {
    struct Links {
        // This game's own page in the application store, opened by the rate button.
        std::string storePage;
        // The maker's privacy and contact web page.
        std::string privacyPage;
        // The maker's developer page in the application store, opened by the more-games button.
        std::string developerPage;
        // The main menu's three cross-promotion buttons.
        std::string adAnimal;
        std::string adFreeFire;
        std::string adMonster;
        // The mission map's own cross-promotion game; its other two buttons reuse adAnimal and
        // adFreeFire.
        std::string mapAdMonster;
        // The three games offered in the exit dialog.
        std::string Game1;
        std::string Game2;
        std::string Game3;
        // The page where the player rates this game.
        std::string rateUS;
        // The maker's developer page for the more-games link of the exit dialog.
        std::string moreGames;
    };
    struct Adverts {
        // Opaque identifiers handed to the advert service as they are.
        std::string bannerUnit;
        std::string interstitialUnit;
        std::string rewardedUnit;
        // Seconds of play that must pass after a full-screen advert (or after the start) before
        // the next may show, 0 to MaxInterstitialIntervalS.
        std::int32_t interstitialIntervalS = 180;
    };

    Links links;
    Adverts adverts;
    // The schemes a link may have to be opened at all. Every link in the file must pass this
    // check when the file is loaded, and link opening checks again before it calls the platform.
    std::vector<std::string> allowedSchemes{"https", "http"};
};

// The longest wait between two full-screen adverts a settings file may ask for: a day of play.
inline constexpr std::int32_t MaxInterstitialIntervalS = 86400;

// Either the loaded settings, or an error of the form "FILE:LINE: reason" naming the first fault.
struct SettingsResult {
    std::optional<GameSettings> settings;
    std::string error;
};

// The largest settings file the game reads. The shipped one is a few kilobytes; anything near this
// is not a settings file at all.
inline constexpr std::uintmax_t MaxSettingsBytes = 1 << 20;

// Reads and checks a settings file. It must be a regular file of at most MaxSettingsBytes: a
// device, a pipe, a socket or a folder is refused without waiting on it. Every key is required,
// unknown keys are errors (so a typo is caught rather than silently leaving a link empty), and
// every link must pass IsAllowedLink with the default schemes. Never throws for a bad or missing
// file; the fault is in the error.
SettingsResult LoadSettings(const std::filesystem::path& file);

// True only for a well-formed absolute URL whose scheme is one of settings.allowedSchemes
// (compared without regard to case) and which has a host: no whitespace, no control characters,
// no user name or password before the host, and only characters that a URL may hold unescaped.
bool IsAllowedLink(const GameSettings& settings, std::string_view url);
