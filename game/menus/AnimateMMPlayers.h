#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Render.h"
#include "engine/Ui.h"

// A figure of the menus that wears a kit picked at random and plays its looping animation at a
// speed that keeps changing at random.
//
// The set-up runs on every enable and again on start, so on the first activation it runs twice
// and the kit is drawn twice. Each set-up replaces the speed schedule of the one before, so one
// schedule runs however often the figure is shown.
class AnimateMMPlayers : public engine::Behaviour {
public:
    // The kits to choose from; must hold at least one (with none the kit is left as it is).
    std::vector<engine::Sprite> sprites;
    // The object's own animation, found and kept by the set-up.
    engine::Ref<engine::Animation> anim;

    void OnEnable() override;
    void OnStart() override;

    // Sets the playback speed of the default clip to a random value in [0.3, 1].
    void ChangeSpeed();

private:
    // Puts a random kit on the renderer of child 1 (on its own copy of the material, so that
    // only this figure changes), switches the animation on and looping, and schedules
    // ChangeSpeed at once and then every 1 or 2 seconds in place of any schedule set up before.
    void SetUp();
};
