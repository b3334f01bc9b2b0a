#pragma once

#include <span>
#include <string_view>

#include "engine/Behaviour.h"

// What one press of the back key does on one screen or panel of the game.
struct BackStep {
    // The scene the screen or panel belongs to; empty for every scene that has one of that name
    // (the missions share their panels, the match and the level play their match screen).
    std::string_view scene;
    // The screen or panel, by the name of its object.
    std::string_view panel;
    // The control on it that the back key presses, exactly as the player would press it: the
    // back key is the screen's own way back, with its click, its advert and its loading pause.
    // Empty where the press does nothing: under a loading overlay the next scene is on its way.
    std::string_view press;
    // The scene the back key loads instead, on a panel that has no control for its way back.
    std::string_view load;
    // Where the player is once the step is done: the screen or panel shown then, and its scene
    // when the step leads to another (empty: the same scene).
    std::string_view lands;
    std::string_view landsIn;
};

// The game's back key, everywhere: Escape on the desktop, the device's back key on a phone. One
// object for the whole run (it comes up with the boot scene and is kept across loads) looks, at
// every press, for the topmost screen or panel of its table that shows now, and takes that row's
// one step. No screen hears the key on its own, so one press is always exactly one step back.
class BackKey : public engine::Behaviour {
public:
    // The table, for every screen and panel of the game.
    static const std::span<const BackStep> Steps;

    // The rows this object follows: the game's table, or a test's own.
    std::span<const BackStep> steps = Steps;

    // Keeps the object (the root it is under) across scene loads.
    void OnStart() override;
    // On a press of the back key, takes the step of the topmost row that shows.
    void OnUpdate() override;

    // The row that a press would follow now, and the object it is about; null when none shows.
    struct Found {
        const BackStep* step = nullptr;
        engine::GameObject* panel = nullptr;
    };
    Found Topmost() const;
};
