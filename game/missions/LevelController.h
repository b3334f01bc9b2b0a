#pragma once

#include "engine/Behaviour.h"

// The level panels of the missions picker. It also publishes the scene's click sound, which the
// other menu screens play on their button presses.
class LevelController : public engine::Behaviour {
public:
    // The object named "ClickSound" of the scene, looked up when a level panel controller is
    // created; empty when there is none. It outlives its scene as a dead handle.
    static engine::Ref<engine::GameObject> ButtonClickSound;

    // Plays the click sound of ButtonClickSound. When it names no live object (no level panel
    // controller has been created since the scene changed) there is nothing to play, and the
    // press stays silent.
    static void PlayButtonClick();
};
