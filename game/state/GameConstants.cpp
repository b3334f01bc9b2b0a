/*
 * Holds the links and the advert interval as statics that code can read without keeping the
 * settings at hand. Apply overwrites them from loaded settings; Reset, registered with
 * FreshProcess, returns them to their starting values.
 */
#include "game/state/GameConstants.h"

#include "game/data/GameSettings.h"
#include "game/state/FreshProcess.h"

namespace {
// This only registers the reset. The lambda runs later, so it does not matter that the strings
// below are initialised after this line.
[[maybe_unused]] const bool resetLinks = FreshProcess::OnReset([] { GameConstants::Reset(); });
}  // namespace

std::string GameConstants::Game1;
std::string GameConstants::Game2;
std::string GameConstants::Game3;
std::string GameConstants::rateUS;
std::string GameConstants::moreGames;
GameSettings::Links GameConstants::links;
std::int32_t GameConstants::interstitialIntervalS = GameSettings::Adverts{}.interstitialIntervalS;

void GameConstants::Apply(const GameSettings& settings) {
    Game1 = settings.links.Game1;
    Game2 = settings.links.Game2;
    Game3 = settings.links.Game3;
    rateUS = settings.links.rateUS;
    moreGames = settings.links.moreGames;
    // Holds the five links above a second time, so Apply and Reset must change both together.
    links = settings.links;
    interstitialIntervalS = settings.adverts.interstitialIntervalS;
}

void GameConstants::Reset() {
    Game1.clear();
    Game2.clear();
    Game3.clear();
    rateUS.clear();
    moreGames.clear();
    links = {};
    interstitialIntervalS = GameSettings::Adverts{}.interstitialIntervalS;
}
