#pragma once

#include "engine/Behaviour.h"

// The audio settings panel: one switch for all game sound and one for the background music, both
// remembered in the store ("isSoundsOn", "isMusicOn").
//
// The scene wires each toggle's OnValueChanged to its operation here. The operations set their
// toggle's state themselves, which makes the toggle report the change and call them once more
// with the same value; that second run repeats the same writes and changes nothing.
class Settings : public engine::Behaviour {
public:
    // Carries the engine::AudioSource of the background music.
    engine::Ref<engine::GameObject> BGMusic;
    // The main-menu panel, shown again when this panel closes.
    engine::Ref<engine::GameObject> MM;
    // Carry the engine::Toggle of each switch.
    engine::Ref<engine::GameObject> SoundToggle;
    engine::Ref<engine::GameObject> MusicToggle;

    // Applies the stored choices: any value but 0 counts as on (and is rewritten as 1), and a
    // switch never stored starts on (see StoreFirstRunDefaults), so a new player hears the game.
    void OnStart() override;

    // On: listener volume 1, "isSoundsOn" = 1, toggle on. Off: listener volume 0, the music
    // marked to ignore the listener volume (it stays audible), "isSoundsOn" = 0, toggle off.
    // Switching back on leaves that mark on the music.
    void SoundToggleChanged(bool value);
    // On: the music plays, "isMusicOn" = 1, toggle on. Off: the music pauses, "isMusicOn" = 0,
    // toggle off.
    void MusicToggleChanged(bool value);
    // Hides the panel (the object carrying this behaviour) and shows MM, without a click. The back
    // key does the same (see BackKey).
    void ExitButtonPressed();
};
