#pragma once

#include "engine/Behaviour.h"
#include "engine/Input.h"

// On an overlay that covers a screen while the screen's next scene is on its way: while the
// overlay shows, the back key does nothing on that screen. Were it to close a panel under the
// overlay, the load would still take the player away a moment later, from wherever he had gone.
class HoldsBackKey : public engine::Behaviour {
public:
    void OnEnable() override { Controls().HoldBackKey(); }
    void OnDisable() override { Controls().ReleaseBackKey(); }
};
