#pragma once

// When a front end's next frame is due, so that a screen where nothing moves does not keep a
// core busy. It knows nothing of windows or clocks: the loop tells it when each frame ran and
// whether that frame showed anything new, and asks it how long it may sleep.
//
// After a frame that showed something new the next one comes at the display's rate, so play and
// every motion stay smooth. After a frame that changed nothing the loop may sleep for a slow frame,
// one at the idle rate, and input wakes it earlier; so a screen with only slow animations (the
// menu's running figures) is looked at at the idle rate and drawn only when a figure's picture
// changes. No frame comes sooner than the display's rate allows, however much input arrives. Each
// frame steps the game by the real time that passed, so the game's own clock, its routines and its
// timers do not depend on any of this.
class FramePacer {
public:
    explicit FramePacer(double displayRate = 60, double idleRate = 30)
        : shortest_(1 / displayRate), idle_(1 / idleRate) {}

    // A frame ran at `now` (seconds on any steady clock); `changed` says whether it showed a new
    // picture.
    void Ran(double now, bool changed) {
        last_ = now;
        changed_ = changed;
        started_ = true;
    }
    // The earliest time of the next frame: input that arrives before it waits for it.
    double Earliest() const { return started_ ? last_ + shortest_ : 0; }
    // The time the next frame is due without input.
    double Due() const { return started_ ? last_ + (changed_ ? shortest_ : idle_) : 0; }

private:
    double shortest_;
    double idle_;
    double last_ = 0;
    bool changed_ = true;
    bool started_ = false;
};
