#pragma once

#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ui.h"
#include "engine/Vec2.h"
#include "game/play/ShotPlay.h"

namespace play {

// One point of a swipe, in canvas coordinates, at `seconds` of real time.
struct SwipePoint {
    float x, y, seconds;
};

// The shot a swipe from the ball asks for, or nothing when it is too short to be one. It lands
// where the swipe points in the goal as the player sees it: across, where the swipe ends (or, a
// swipe that stops short of the goal, where its line carries on to the goal line), and up, how
// far above the goal line it ends, capped a little over the bar. The power comes from the
// swipe's length and speed together; the curve only from a clear bend of its path (a path that
// bows left hooks right), and a curling shot is aimed so that it still bends in to that point.
std::optional<Shot> ShotFromSwipe(const std::vector<SwipePoint>& path, const Camera& camera,
                                  const BallState& ball);
// The shot with this power and curve from `ball` that crosses the goal line at `targetX`, as
// near the height `targetZ` as a lift of the ball allows.
Shot AimAt(Shot shot, const BallState& ball, float targetX, float targetZ);
// The point of the goal line that the camera sees at the canvas column `canvasX`.
float GoalLineAt(const Camera& camera, float canvasX);
// The keys' swipe: straight from the ball to `aim` on the canvas, at an ordinary pace.
std::vector<SwipePoint> KeySwipe(const Camera& camera, const BallState& ball, engine::Vec2 aim);
// Where the keys' aim starts for each ball: the middle of the goal, half way up.
engine::Vec2 KeyAimStart(const Camera& camera);

// Reads the player's input in a shooting mission or a shoot-out: a drag or swipe from the ball, or
// the keys (the arrows move the aim over the goal, Space shoots there as a swipe would). While a
// shot is being lined up it shows the ball's path to the goal as a bold line of dots.
class Shooter : public engine::Behaviour {
public:
    engine::Ref<ShotPlay> play;
    std::vector<engine::Ref<engine::GameObject>> dots;

    void OnUpdate() override;
    void OnDisable() override;

    // Shows the guide for `shot` without taking it, until the next shot.
    void ShowAim(const Shot& shot) { shown_ = shot; }

private:
    // A finger that takes the ball and swipes, and the arrows and Space that aim and swipe as a
    // finger would; each kicks through the play's Shoot action once the ball is ready.
    void ReadSwipe(ShotPlay& mission, bool ready);
    void ReadKeys(ShotPlay& mission, bool ready);
    void ShowGuide(const std::optional<Shot>& shot);

    bool dragging_ = false;
    int swipePointer_ = 0;  // the pointer drawing the swipe; other fingers do not bend it
    std::vector<SwipePoint> path_;
    float seconds_ = 0;
    bool keyAiming_ = false, wasReady_ = false;
    engine::Vec2 keyAim_{0, 0};
    std::optional<Shot> shown_;
};

}  // namespace play
