#pragma once

#include <optional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Vec2.h"
#include "game/play/Actions.h"

namespace play {

class MatchPlay;

// The match's controls as the player handles them, turned into the match's actions: the arrows
// steer and Space presses the pass or the shoot control (whichever suits where the man stands)
// or the replay's skip; a thumb on the on-screen stick steers with it, and a finger held on the
// grass runs the man to it. Whatever a road holds, it sends as a Steer when it changes, and when
// it lets go it lets go only of its own push: the road the player used last steers. While the
// match stands still nothing is held.
class MatchControls : public engine::Behaviour {
public:
    // The scene's objects, set by the scene builder: the match it steers, the stick's base and
    // the knob that shows where it pushes, and the controls Space presses.
    engine::Ref<MatchPlay> match;
    engine::Ref<engine::GameObject> stick, stickKnob;
    engine::Ref<engine::GameObject> passControl, shootControl, skipControl;

    void OnUpdate() override;
    void OnDisable() override;

private:
    // The stick's push for a pointer at this canvas point, or none when it is off the stick.
    std::optional<engine::Vec2> StickPush(float x, float y, bool anywhere) const;
    void ReadPointers();
    // What the controls hold now: the keys, else the stick, else a finger on the grass.
    std::optional<engine::Vec2> Push() const;
    // Where a finger held on the grass runs the man the player steers now.
    std::optional<engine::Vec2> DragPush() const;
    void Send(const std::optional<engine::Vec2>& push);
    void LayOutKnob();

    engine::Vec2 keys_;
    // Where the thumb pushes the stick, each part -1 to 1, while it is held.
    std::optional<engine::Vec2> stickPush_;
    int stickPointer_ = 0;  // the thumb on the stick
    // The point of the pitch a finger holds on the grass, and which finger.
    std::optional<engine::Vec2> dragTo_;
    int dragPointer_ = 0;
    // The man the finger on the grass runs, and how: held when the man changes, it was meant for
    // the man before and runs the new one only once it moves.
    int dragFor_ = -1;
    std::optional<engine::Vec2> dragPush_;
    // The push last sent.
    std::optional<engine::Vec2> sent_;
};

}  // namespace play
