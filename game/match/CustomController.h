#pragma once

#include "engine/Behaviour.h"
#include "engine/Ui.h"
#include "game/play/ClockText.h"

namespace play {
class MatchPlay;
}

// The screen of a play scene: the match's countdown, the pause dialog, the victory and defeat
// dialogs and their buttons.
class CustomController : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> PauseDialogue;
    engine::Ref<engine::GameObject> WinDialogue;
    engine::Ref<engine::GameObject> DefeatDialogue;
    // Carries the dialog buttons' click (an audio source).
    engine::Ref<engine::GameObject> ButtonClickSound;
    // The last-seconds sound: off at creation, on once the clock is below LastSeconds.
    engine::Ref<engine::GameObject> LastSound;
    // A full match's length, in seconds.
    static constexpr float FullMatchSeconds = 300.0f;
    // Seconds left on the clock, from a full match's length (FullMatchSeconds); the scene may
    // start it elsewhere.
    float timeLeft = FullMatchSeconds;
    // The whole minutes and the seconds part shown last.
    float minutes = 0;
    float seconds = 0;
    // Set once the clock has run out; the clock then stays at 0:00.
    bool stopTimer = false;
    // The clock stands still while this is set: a free kick's goal being replayed.
    bool clockHeld = false;
    // Shows the clock.
    engine::Ref<engine::Text> TimeText;
    // The match this clock times, told every move of the clock and when it runs out; none in a
    // scene of free kicks.
    engine::Ref<play::MatchPlay> match;

    // Switches the last-seconds sound off.
    void OnCreate() override;
    // Runs the clock until it has run out, and switches the last-seconds sound on in every
    // frame that finds less than LastSeconds left.
    void OnUpdate() override;

    // Advances the clock by the scaled frame time and shows it; it stands still while time is
    // held (before kick-off, during the pause).
    void Timer();
    // Click; show the pause dialog and hold time.
    void Pause();
    // Click; hide the pause dialog and let time run.
    void Resume();
    // Click only; the scene binds whatever else the rate button does.
    void RateUsClick();
    // Show the victory or defeat dialog; nothing is recorded.
    void Victory();
    void Defeat();
    // Click; load "Menus".
    void Home();
    // Click; a quick match plays the same scene again, a tournament returns to the main menu
    // scene ("Menus", by its build index).
    void Replay();
    // Plays the same scene again, one level further when a level was picked on a level panel.
    void Next();
    // Puts the tournament back to before a team was chosen for it; no click.
    void ResetValues();

private:
    void PlayClick();
    ShownClock shown_;
};
