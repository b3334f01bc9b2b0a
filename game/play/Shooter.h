#pragma once

#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ui.h"
#include "game/play/ShotPlay.h"

namespace play {

// One point of a swipe, in canvas coordinates, at `seconds` of real time.
struct SwipePoint {
    float x, y, seconds;
};

// The shot a swipe from the ball asks for, or nothing when it is too short to be one. The
// direction is where the swipe points, carried on to the goal line; power comes from its length
// and above all its speed; lift from how far it reaches on towards the goal; curve from how its
// path bows away from the straight line between its ends (a path that bows left hooks right).
std::optional<Shot> ShotFromSwipe(const std::vector<SwipePoint>& path, const Camera& camera,
                                  const BallState& ball);

// Reads the player's input in a shooting mission or a shoot-out: a drag or swipe from the ball, or
// the keys (left and right aim, up and down set the power, Space shoots). While a shot is being
// lined up it shows the first part of the ball's path as a trail of dots.
class Shooter : public engine::Behaviour {
public:
    engine::Ref<ShotPlay> play;
    std::vector<engine::Ref<engine::GameObject>> dots;

    void OnUpdate() override;
    void OnDisable() override;

    // Shows the guide for `shot` without taking it, until the next shot.
    void ShowAim(const Shot& shot) { shown_ = shot; }

private:
    void ShowGuide(const std::optional<Shot>& shot);

    bool dragging_ = false;
    int swipePointer_ = 0;  // the pointer drawing the swipe; other fingers do not bend it
    std::vector<SwipePoint> path_;
    float seconds_ = 0;
    bool keyAiming_ = false;
    Shot keyShot_{.angle = 0, .power = 0.6f};
    std::optional<Shot> shown_;
};

}  // namespace play
