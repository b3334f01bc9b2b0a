#pragma once

#include <cstdint>
#include <string>

#include "game/data/GameSettings.h"

// Values the scenes share that never change during play: the mission layout and the links of the
// exit dialog and the rate and more-games buttons. The links come from the settings file, never
// from code, so that a build for another store only needs another file.
class GameConstants {
public:
    static constexpr int LevelsPerMission = 3;

    // The store pages of three other games of the maker, shown in the exit dialog.
    static std::string Game1;
    static std::string Game2;
    static std::string Game3;
    // The page where the player rates this game.
    static std::string rateUS;
    // The maker's developer page in the application store.
    static std::string moreGames;

    // Every link of the settings, for the buttons that open the others: the store page, the
    // privacy page, the developer page and the cross-promotion pages.
    static GameSettings::Links links;
    // Seconds of play between two full-screen adverts, at the least.
    static std::int32_t interstitialIntervalS;

    // Copies the links and the advert interval from loaded settings.
    static void Apply(const GameSettings& settings);
    // Puts every link back to "" and the interval to its default, as at process start.
    static void Reset();
};
