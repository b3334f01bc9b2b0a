#pragma once

#include <cstddef>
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
    // The child of a figure that carries the renderer wearing the kit.
    static constexpr std::size_t KitChild = 1;
    // The playback speeds drawn, and the whole seconds between two draws.
    static constexpr float SlowestSpeed = 0.3f, FastestSpeed = 1;
    static constexpr int ShortestPeriod = 1, LongestPeriod = 2;

    // The kits to choose from; must hold at least one (with none the kit is left as it is).
    std::vector<engine::Sprite> sprites;
    // The object's own animation, found and kept by the set-up.
    engine::Ref<engine::Animation> anim;

    void OnEnable() override;
    void OnStart() override;

    // Sets the playback speed of the default clip to a random value in [SlowestSpeed,
    // FastestSpeed].
    void ChangeSpeed();

private:
    // Puts a random kit on the renderer of child KitChild (on its own copy of the material, so
    // that only this figure changes), switches the animation on and looping, and schedules
    // ChangeSpeed at once and then every ShortestPeriod to LongestPeriod whole seconds, drawn
    // once, in place of any schedule set up before.
    void SetUp();
};
