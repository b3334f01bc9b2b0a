#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "game/state/MenuArrival.h"
#include "game/tournament/ModeSelection.h"

// On the main menu scene: when a cup match asked for the cup (MenuArrival), the scene comes up
// with the cup open in place of the main menu, as PLAY and then the cup would open it: the
// bracket of a running cup, or the team choice of a new one.
class CupOnArrival : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> menu;
    engine::Ref<ModeSelection> modes;

    void OnCreate() override {
        if (!MenuArrival::openCup) return;
        MenuArrival::openCup = false;
        if (menu) menu->SetActive(false);
        if (modes) modes->LoadTeams(1);
    }
};
