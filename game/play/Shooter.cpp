#include "game/play/Shooter.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace play {

namespace {

constexpr float Pi = 3.14159265f;
// A press this close to the ball, in canvas pixels beyond its edge, starts a swipe.
constexpr float Grab = 70;
constexpr float ShortestSwipe = 25;
// Guide dots every few steps of the flight, over the first part of it: enough to read the
// line and the bend, not enough to aim without judgement.
constexpr int GuideStepsPerDot = 3;

}  // namespace

std::optional<Shot> ShotFromSwipe(const std::vector<SwipePoint>& path, const Camera& camera,
                                  const BallState& ball) {
    if (path.size() < 2) return std::nullopt;
    const SwipePoint& start = path.front();
    const SwipePoint& end = path.back();
    const float dx = end.x - start.x, dy = end.y - start.y;
    const float length = std::hypot(dx, dy);
    // Only a swipe up the screen, towards the goal, is a shot.
    if (length < ShortestSwipe || dy > -ShortestSwipe / 2) return std::nullopt;

    // Carried on over the grass, the swipe points at a spot on the goal line: the line through
    // the ball along the swipe is a line on the pitch too, seen in perspective.
    const Camera::Point ballAt = camera.Project(ball.x, ball.y, 0);
    const float toHorizon = std::max(ballAt.y - camera.horizon, 2.0f);
    const float reach = std::min(1.0f, 0.5f * toHorizon / -dy);
    const auto ahead = camera.OnGrass(ballAt.x + dx * reach, ballAt.y + dy * reach);
    if (!ahead || ahead->y <= ball.y + 1e-3f) return std::nullopt;
    const float lineX = ball.x + (ahead->x - ball.x) * -ball.y / (ahead->y - ball.y);
    const float heading = std::atan2(lineX - ball.x, -ball.y);
    const float middle = std::atan2(-ball.x, -ball.y);

    const float seconds = std::max(end.seconds - start.seconds, 1.0f / 60);
    const float speed = length / seconds;
    Shot shot;
    shot.angle = (heading - middle) * 180 / Pi;
    shot.power = std::clamp(0.3f * length / 300 + 0.7f * speed / 1500, 0.0f, 1.0f);
    // The lift: how far the swipe reaches on towards the goal, measured along the way from the
    // ball to the middle of the goal on the canvas (straight up when the ball lies below it).
    const Camera::Point middleAt = camera.Project(0, 0, 0);
    const float towardX = middleAt.x - ballAt.x, towardY = middleAt.y - ballAt.y;
    const float toward = std::max(std::hypot(towardX, towardY), 1.0f);
    const float reachOn = (dx * towardX + dy * towardY) / toward;
    shot.lift = std::clamp((reachOn - 200) / 300, 0.0f, 1.0f);
    // The bow: the farthest the path strays from the straight line between its ends, signed
    // positive to the right of the line, as a share of the swipe's length.
    const float nx = -dy / length, ny = dx / length;
    float bow = 0;
    for (const SwipePoint& p : path) {
        const float off = (p.x - start.x) * nx + (p.y - start.y) * ny;
        if (std::abs(off) > std::abs(bow)) bow = off;
    }
    shot.curve = std::clamp(-bow / length * 5, -1.0f, 1.0f);
    return shot;
}

void Shooter::OnDisable() {
    Controls().ClaimKeys(false);
}

void Shooter::OnUpdate() {
    if (!play) return;
    ShotPlay& mission = *play;
    engine::Input& input = Controls();
    seconds_ += Clock().unscaledDeltaTime;
    const bool running = Clock().timeScale > 0;
    const bool ready = running && mission.Ready();
    // The arrows and Space are the game's while a mission runs; paused, they move between the
    // buttons of the panel again.
    input.ClaimKeys(running);

    const BallState& ball = mission.Physics().Ball();
    const Camera::Point at = mission.View().Project(ball.x, ball.y, ball.z);
    const float radius = BallRadius * at.scale;
    for (const auto& event : input.PointerEvents()) {
        using Kind = engine::Input::PointerEvent::Kind;
        if (dragging_ && event.pointer != swipePointer_) continue;
        if (event.kind == Kind::Down) {
            dragging_ = ready && std::hypot(event.x - at.x, event.y - at.y) <= radius + Grab;
            swipePointer_ = event.pointer;
            path_.clear();
            if (dragging_) path_.push_back({event.x, event.y, seconds_});
        } else if (dragging_) {
            path_.push_back({event.x, event.y, seconds_});
            if (event.kind == Kind::Up) {
                dragging_ = false;
                if (const auto shot = ShotFromSwipe(path_, mission.View(), ball); shot && ready) {
                    mission.Shoot(*shot);
                    shown_.reset();
                }
                path_.clear();
            }
        }
    }

    if (ready) {
        const float dt = Clock().unscaledDeltaTime;
        using Key = engine::Input::Key;
        const float turn =
            (input.KeyHeld(Key::Right) ? 1.0f : 0.0f) - (input.KeyHeld(Key::Left) ? 1.0f : 0.0f);
        const float push =
            (input.KeyHeld(Key::Up) ? 1.0f : 0.0f) - (input.KeyHeld(Key::Down) ? 1.0f : 0.0f);
        if (turn != 0 || push != 0) keyAiming_ = true;
        keyShot_.angle = std::clamp(keyShot_.angle + turn * 20 * dt, -45.0f, 45.0f);
        keyShot_.power = std::clamp(keyShot_.power + push * 0.7f * dt, 0.0f, 1.0f);
        if (input.KeyPressed(Key::Space)) {
            mission.Shoot(keyShot_);
            keyAiming_ = false;
            shown_.reset();
        }
    }

    std::optional<Shot> guide;
    if (mission.Ready()) {
        if (dragging_)
            guide = ShotFromSwipe(path_, mission.View(), ball);
        else if (keyAiming_)
            guide = keyShot_;
        else
            guide = shown_;
    }
    ShowGuide(guide);
}

void Shooter::ShowGuide(const std::optional<Shot>& shot) {
    std::vector<BallState> path;
    if (shot && play) {
        const BallState& ball = play->Physics().Ball();
        path = ShotPhysics::Predict(ball.x, ball.y, *shot,
                                    static_cast<int>(dots.size()) * GuideStepsPerDot);
    }
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (!dots[i]) continue;
        auto* rect = dots[i]->Get<engine::UiRect>();
        if (!rect) continue;
        const std::size_t step = (i + 1) * GuideStepsPerDot - 1;
        if (step >= path.size() || path[step].y > 0) {
            rect->local = {0, 0, 0, 0};
            continue;
        }
        const BallState& p = path[step];
        const Camera::Point c = play->View().Project(p.x, p.y, p.z);
        const float size = std::max(0.09f * c.scale, 5.0f);
        rect->local = {c.x - size / 2, c.y - size / 2, size, size};
    }
}

}  // namespace play
