/*
 * Holds the one shared instance, empty until first asked for.
 */
#include "game/core/LevelManager.h"

std::unique_ptr<LevelManager> LevelManager::instance;

LevelManager& LevelManager::Instance() {
    if (!instance) instance = std::make_unique<LevelManager>();
    return *instance;
}
