#include "game/match/GoalCount.h"

#include <string>

#include "engine/Engine.h"
#include "game/match/FootballGameManager.h"

namespace {
// How long after a counted goal the goal counts nothing, so that one ball is one goal.
constexpr double CooldownSeconds = 1;
}  // namespace

void GoalCount::OnStart() {
    if (engine::GameObject* manager = Game().FindWithTag("Manager"))
        triggerManager = manager->Get<FootballGameManager>();
}

void GoalCount::OnContactBegin(const engine::Contact& contact) {
    if (CanCollid) return;
    if (contact.otherTag != "Ball") return;
    if (!triggerManager) return;
    FootballGameManager& manager = *triggerManager;
    // The mission is cleared once: a ball that rolls into the net again while the mission map
    // loads must not pay the reward twice, nor stop time again under the loading overlay.
    if (manager.CollisionCount >= GoalsToClear) return;
    ++manager.CollisionCount;
    CanCollid = true;
    StartRoutine(CanCollids());
    if (manager.CollistionCountText)
        manager.CollistionCountText->text = std::to_string(manager.CollisionCount);
    if (manager.CollisionCount >= GoalsToClear) StartRoutine(ClearWhenShown());
}

engine::Routine GoalCount::CanCollids() {
    co_await engine::WaitSeconds(CooldownSeconds);
    CanCollid = false;
}

engine::Routine GoalCount::ClearWhenShown() {
    while (goalShowing && goalShowing()) co_await engine::NextFrame();
    if (FootballGameManager* cleared = FootballGameManager::Instance(Game())) cleared->LevelClear();
}
