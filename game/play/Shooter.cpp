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
// A path that strays less than this share of its length from a straight line is straight: a
// finger's wobble is no curve.
constexpr float StraightBow = 0.06f;
// The highest a swipe aims the ball at the goal line, in metres, however far up it ends, and
// the most lift it gives: an ordinary flick does not balloon.
constexpr float HighestAim = BarHeight + 0.6f;
constexpr float HighestAimShown = BarHeight + 1.0f;
constexpr float HighestLift = 0.9f;
// The keys move the aim across the goal and up and down it, in canvas pixels a second, and
// Space swipes from the ball to it at an ordinary pace.
constexpr float KeyAimSpeed = 260;
constexpr float KeySwipeSeconds = 0.2f;
// The guide follows the flight for up to this many steps, to the goal line.
constexpr int GuideSteps = 240;

}  // namespace

float GoalLineAt(const Camera& camera, float canvasX) {
    // The point of the goal line y = 0 that the camera sees at `canvasX`: solved from the
    // projection, whose canvas x along that line is a ratio of two linear functions.
    const float k = (canvasX - engine::CanvasWidth / 2) / camera.focal;
    const float s = std::sin(camera.yaw), c = std::cos(camera.yaw);
    const float a = -camera.y;
    const float u = a * (s + k * c) / std::max(c - k * s, 1e-4f);
    return camera.x + u;
}

std::optional<Shot> ShotFromSwipe(const std::vector<SwipePoint>& path, const Camera& camera,
                                  const BallState& ball) {
    if (path.size() < 2) return std::nullopt;
    const SwipePoint& start = path.front();
    const SwipePoint& end = path.back();
    const float dx = end.x - start.x, dy = end.y - start.y;
    const float length = std::hypot(dx, dy);
    // Only a swipe up the screen, towards the goal, is a shot.
    if (length < ShortestSwipe || dy > -ShortestSwipe / 2) return std::nullopt;

    // Where the swipe points in the goal as the player sees it: where it ends, once it reaches
    // the goal; a swipe that stops short is carried on, from the ball, up to the goal line.
    const Camera::Point ballAt = camera.Project(ball.x, ball.y, 0);
    const float lineRow = camera.Project(0, 0, 0).y;
    engine::Vec2 aim{end.x, end.y};
    if (end.y > lineRow) {
        const float ux = end.x - ballAt.x, uy = std::min(end.y - ballAt.y, -1.0f);
        aim = {ballAt.x + ux * (lineRow - ballAt.y) / uy, lineRow};
    }
    const float targetX = GoalLineAt(camera, aim.x);
    const Camera::Point there = camera.Project(targetX, 0, 0);
    const float targetZ =
        std::clamp((there.y - aim.y) / std::max(there.scale, 1.0f), 0.0f, HighestAim);

    Shot shot;
    // The power: the swipe's length and its speed together, so a long slow drag strikes the ball
    // firmly and so does a short quick flick; a short slow one is soft.
    const float seconds = std::max(end.seconds - start.seconds, 1.0f / 60);
    const float speed = length / seconds;
    shot.power =
        std::clamp(0.2f + 0.5f * std::min(length / 420, 1.0f) + 0.3f * std::min(speed / 2400, 1.0f),
                   0.0f, 1.0f);
    // The curve: only a clear bend of the path, the farthest it strays from the straight line
    // between its ends, signed positive to the right, as a share of the swipe's length. A path
    // that bows left hooks right.
    const float nx = -dy / length, ny = dx / length;
    float bow = 0;
    for (const SwipePoint& p : path) {
        const float off = (p.x - start.x) * nx + (p.y - start.y) * ny;
        if (std::abs(off) > std::abs(bow)) bow = off;
    }
    const float bend = std::abs(bow) / length;
    shot.curve = bend < StraightBow
                     ? 0.0f
                     : std::clamp(-std::copysign((bend - StraightBow) * 6, bow), -1.0f, 1.0f);
    return AimAt(shot, ball, targetX, targetZ);
}

Shot AimAt(Shot shot, const BallState& ball, float targetX, float targetZ) {
    // The angle and the lift that carry a ball struck with this power and curve to the target,
    // as the flight itself goes: the line at first, then put right for the bend; the lift that
    // brings the ball to the target's height at the goal line, capped.
    auto angleTo = [&](float x) {
        return (std::atan2(x - ball.x, -ball.y) - std::atan2(-ball.x, -ball.y)) * 180 / Pi;
    };
    auto crossing = [&](const Shot& s) { return ShotPhysics::CrossingOf(ball.x, ball.y, s, 300); };
    float aimX = targetX;
    for (int round = 0; round < 3; ++round) {
        shot.angle = angleTo(aimX);
        float best = 1e9f;
        float lift = 0;
        for (float l = 0; l <= HighestLift + 1e-3f; l += 0.02f) {
            shot.lift = l;
            const auto at = crossing(shot);
            const float miss = at ? std::abs(at->z - std::max(targetZ, BallRadius)) : 1e8f;
            if (miss < best - 0.02f) {
                best = miss;
                lift = l;
            }
        }
        shot.lift = lift;
        const auto at = crossing(shot);
        if (!at || shot.curve == 0) break;
        aimX += targetX - at->x;
    }
    return shot;
}

std::vector<SwipePoint> KeySwipe(const Camera& camera, const BallState& ball, engine::Vec2 aim) {
    const Camera::Point from = camera.Project(ball.x, ball.y, 0);
    std::vector<SwipePoint> path;
    for (int i = 0; i <= 8; ++i) {
        const float f = static_cast<float>(i) / 8;
        path.push_back(
            {from.x + (aim.x - from.x) * f, from.y + (aim.y - from.y) * f, KeySwipeSeconds * f});
    }
    return path;
}

engine::Vec2 KeyAimStart(const Camera& camera) {
    const Camera::Point middle = camera.Project(0, 0, BarHeight / 2);
    return {middle.x, middle.y};
}

void Shooter::OnDisable() {
    Controls().ClaimKeys(false);
}

void Shooter::OnUpdate() {
    if (!play) return;
    ShotPlay& mission = *play;
    seconds_ += Clock().unscaledDeltaTime;
    const bool running = Clock().timeScale > 0;
    const bool ready = running && mission.Ready();
    // The arrows and Space are the game's while a mission runs; paused, they move between the
    // buttons of the panel again.
    Controls().ClaimKeys(running);

    ReadSwipe(mission, ready);
    ReadKeys(mission, ready);

    const BallState& ball = mission.Physics().Ball();
    std::optional<Shot> guide;
    if (mission.Ready()) {
        if (dragging_)
            guide = ShotFromSwipe(path_, mission.View(), ball);
        else if (keyAiming_)
            guide = ShotFromSwipe(KeySwipe(mission.View(), ball, keyAim_), mission.View(), ball);
        else
            guide = shown_;
    }
    ShowGuide(guide);
}

void Shooter::ReadSwipe(ShotPlay& mission, bool ready) {
    const BallState& ball = mission.Physics().Ball();
    const Camera::Point at = mission.View().Project(ball.x, ball.y, ball.z);
    const float radius = BallRadius * at.scale;
    // The camera frames the design's canvas; on a screen of another shape the view's pictures
    // lie moved by their anchor, and a finger is taken back by as much.
    engine::Vec2 moved{};
    if (const auto& picture = mission.Pictures().ball)
        if (const auto* rect = picture->Get<engine::UiRect>()) {
            const engine::Rect shown = rect->Canvas();
            moved = {shown.x - rect->local.x, shown.y - rect->local.y};
        }
    for (const auto& event : Controls().PointerEvents()) {
        using Kind = engine::Input::PointerEvent::Kind;
        if (dragging_ && event.pointer != swipePointer_) continue;
        const float x = event.x - moved.x, y = event.y - moved.y;
        if (event.kind == Kind::Down) {
            dragging_ = ready && std::hypot(x - at.x, y - at.y) <= radius + Grab;
            swipePointer_ = event.pointer;
            path_.clear();
            if (dragging_) path_.push_back({x, y, seconds_});
        } else if (dragging_) {
            path_.push_back({x, y, seconds_});
            if (event.kind == Kind::Up) {
                dragging_ = false;
                if (const auto shot = ShotFromSwipe(path_, mission.View(), ball); shot && ready) {
                    mission.Act(action::Shoot{*shot});
                    shown_.reset();
                }
                path_.clear();
            }
        }
    }
}

void Shooter::ReadKeys(ShotPlay& mission, bool ready) {
    // The keys aim as a finger does: the arrows move a point over the goal as the player sees
    // it, which goes back to the middle of the goal for each new ball, and Space swipes from the
    // ball to it at an ordinary pace.
    if (ready && !wasReady_) {
        keyAim_ = KeyAimStart(mission.View());
        keyAiming_ = false;
    }
    wasReady_ = ready;
    if (!ready) return;
    const engine::Input& input = Controls();
    const float dt = Clock().unscaledDeltaTime;
    using Key = engine::Input::Key;
    const float turn =
        (input.KeyHeld(Key::Right) ? 1.0f : 0.0f) - (input.KeyHeld(Key::Left) ? 1.0f : 0.0f);
    const float push =
        (input.KeyHeld(Key::Up) ? 1.0f : 0.0f) - (input.KeyHeld(Key::Down) ? 1.0f : 0.0f);
    if (turn != 0 || push != 0) keyAiming_ = true;
    const Camera& camera = mission.View();
    const auto left = camera.Project(-GoalHalfWidth - 1, 0, 0);
    const auto right = camera.Project(GoalHalfWidth + 1, 0, 0);
    const auto top = camera.Project(0, 0, HighestAimShown);
    keyAim_.x = std::clamp(keyAim_.x + turn * KeyAimSpeed * dt, left.x, right.x);
    keyAim_.y = std::clamp(keyAim_.y - push * KeyAimSpeed * dt, top.y, left.y);
    if (input.KeyPressed(Key::Space)) {
        const BallState& ball = mission.Physics().Ball();
        if (const auto shot = ShotFromSwipe(KeySwipe(camera, ball, keyAim_), camera, ball))
            mission.Act(action::Shoot{*shot});
        keyAiming_ = false;
        shown_.reset();
    }
}

void Shooter::ShowGuide(const std::optional<Shot>& shot) {
    // The flight up to the goal line, drawn as a bold line of overlapping dots spread evenly
    // over it.
    std::vector<BallState> path;
    if (shot && play) {
        const BallState& ball = play->Physics().Ball();
        path = ShotPhysics::Predict(ball.x, ball.y, *shot, GuideSteps);
        const auto over =
            std::find_if(path.begin(), path.end(), [](const BallState& b) { return b.y > 0; });
        path.erase(over, path.end());
    }
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (!dots[i]) continue;
        auto* rect = dots[i]->Get<engine::UiRect>();
        if (!rect) continue;
        if (path.empty()) {
            rect->local = {0, 0, 0, 0};
            continue;
        }
        const std::size_t step = (i + 1) * path.size() / dots.size() - 1;
        const BallState& p = path[std::min(step, path.size() - 1)];
        const Camera::Point c = play->View().Project(p.x, p.y, p.z);
        const float size = std::max(0.2f * c.scale, 9.0f);
        rect->local = {c.x - size / 2, c.y - size / 2, size, size};
    }
}

}  // namespace play
