#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

// The player's input as the game sees it in one frame. A front end feeds events between frames;
// the engine takes a snapshot at the start of each frame, so a key press lasts exactly one frame.
class Input {
public:
    struct PointerEvent {
        // Move reports where a held pointer (a finger, a mouse with its button down) has gone.
        enum class Kind { Down, Up, Move };
        Kind kind;
        float x, y;  // canvas coordinates
        // Which pointer: 0 is the mouse (and the console's); each finger on a touch screen has a
        // number of its own from 1, kept from its Down to its Up, so several can be held at once.
        int pointer = 0;
    };
    // The few keys the game plays with, for players without a pointer.
    enum class Key { Left, Right, Up, Down, Space, Count };

    // Front end side.
    void PressBack() { backQueued_ = true; }
    void Pointer(PointerEvent event) { queued_.push_back(event); }
    // A key went down or came up. A tap shorter than a frame still counts as a press.
    void SetKey(Key key, bool down) {
        const auto k = static_cast<std::size_t>(key);
        if (down && !heldQueued_[k]) pressedQueued_[k] = true;
        heldQueued_[k] = down;
    }
    // Whether the game reads the arrow keys and Space itself this frame, so the front end
    // should not also use them to move between controls.
    bool KeysClaimed() const { return keysClaimed_; }

    // Game side: whether the device back key went down in this frame, and nothing holds it.
    bool BackKeyDown() const { return backDown_ && backHolds_ == 0; }
    // While anything holds the back key it reads as not pressed, and a press then is dropped,
    // not kept for later. A loading overlay holds it while it covers a screen whose next scene
    // is on its way, so that no press takes the player off a screen that the load will leave
    // a moment later all the same. Every hold is released once.
    void HoldBackKey() { ++backHolds_; }
    void ReleaseBackKey() {
        if (backHolds_ > 0) --backHolds_;
    }
    const std::vector<PointerEvent>& PointerEvents() const { return events_; }
    // Whether a key is held in this frame, and whether it went down since the last frame.
    bool KeyHeld(Key key) const { return held_[static_cast<std::size_t>(key)]; }
    bool KeyPressed(Key key) const { return pressed_[static_cast<std::size_t>(key)]; }
    void ClaimKeys(bool claimed) { keysClaimed_ = claimed; }

    // Engine side: takes what was fed since the last frame.
    void BeginFrame() {
        backDown_ = backQueued_;
        backQueued_ = false;
        events_.swap(queued_);
        queued_.clear();
        held_ = heldQueued_;
        pressed_ = pressedQueued_;
        pressedQueued_ = {};
    }

private:
    bool backQueued_ = false;
    bool backDown_ = false;
    int backHolds_ = 0;
    std::vector<PointerEvent> queued_;
    std::vector<PointerEvent> events_;
    static constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::Count);
    std::array<bool, KeyCount> heldQueued_{}, pressedQueued_{}, held_{}, pressed_{};
    bool keysClaimed_ = false;
};

}  // namespace engine
