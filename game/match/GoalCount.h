#pragma once

#include <functional>

#include "engine/Behaviour.h"

class FootballGameManager;

// Sits on the goal of a shooting mission and counts the ball's contacts with it as goals, one
// per second of game time at most, into the scene's FootballGameManager. The fourth goal clears
// the mission.
class GoalCount : public engine::Behaviour {
public:
    // The scene's manager: the FootballGameManager of the object tagged "Manager", looked up when
    // the goal starts.
    engine::Ref<FootballGameManager> triggerManager;
    // True during the cooldown after a counted goal; a contact counts only while it is
    // false.
    bool CanCollid = false;
    // The goals that clear the mission.
    static constexpr int GoalsToClear = 4;
    // Whether the play is still showing the goal just scored (its banner, its replay): the
    // clearing goal is shown in full before the mission is cleared. Unset, it clears at once.
    std::function<bool()> goalShowing;

    void OnStart() override;
    // Counts a contact with an object tagged "Ball" unless the cooldown runs. Without a manager
    // there is nowhere to count, so the contact is ignored.
    void OnContactBegin(const engine::Contact& contact) override;

    // The cooldown: CooldownSeconds of scaled time (it holds while time stands still), then
    // contacts count again.
    engine::Routine CanCollids();
    // Clears the mission once the clearing goal has been shown.
    engine::Routine ClearWhenShown();
};
