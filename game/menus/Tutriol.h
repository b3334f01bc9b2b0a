#pragma once

#include "engine/Behaviour.h"

// Shows the tutorial hand for HandSeconds of game time, so a held game holds the hand too.
class Tutriol : public engine::Behaviour {
public:
    static constexpr double HandSeconds = 3;

    engine::Ref<engine::GameObject> Hand;

    // Shows Hand and calls PlayScene HandSeconds later.
    void OnStart() override;
    // Hides Hand; despite the name it loads no scene.
    void PlayScene();
};
