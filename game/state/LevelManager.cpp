/*
 * Makes the shared instance on first use and registers its destruction as a reset; references from
 * Instance() dangle after that.
 */
#include "game/state/LevelManager.h"

#include "game/state/FreshProcess.h"

std::unique_ptr<LevelManager> LevelManager::instance;
namespace {
[[maybe_unused]] const bool resetInstance =
    FreshProcess::OnReset([] { LevelManager::DestroyInstance(); });
}  // namespace

LevelManager& LevelManager::Instance() {
    if (!instance) instance = std::make_unique<LevelManager>();
    return *instance;
}
