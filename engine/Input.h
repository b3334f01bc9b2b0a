#pragma once

#include <vector>

namespace engine {

// The player's input as the game sees it in one frame. A front end feeds events between frames;
// the engine takes a snapshot at the start of each frame, so a key press lasts exactly one frame.
class Input {
public:
    struct PointerEvent {
        enum class Kind { Down, Up };
        Kind kind;
        float x, y;  // canvas coordinates
    };

    // Front end side.
    void PressBack() { backQueued_ = true; }
    void Pointer(PointerEvent event) { queued_.push_back(event); }

    // Game side: whether the device back key went down in this frame.
    bool BackKeyDown() const { return backDown_; }
    const std::vector<PointerEvent>& PointerEvents() const { return events_; }

    // Engine side: takes what was fed since the last frame.
    void BeginFrame() {
        backDown_ = backQueued_;
        backQueued_ = false;
        events_.swap(queued_);
        queued_.clear();
    }

private:
    bool backQueued_ = false;
    bool backDown_ = false;
    std::vector<PointerEvent> queued_;
    std::vector<PointerEvent> events_;
};

}  // namespace engine
