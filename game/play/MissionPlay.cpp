#include "game/play/MissionPlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "game/core/Keys.h"
#include "game/shop/BallShop.h"

namespace play {

namespace {

// Time to watch a shot end before the ball comes back.
constexpr float AfterGoal = 1.2f;
constexpr float AfterMiss = 1.2f;

void Place(const engine::Ref<engine::GameObject>& object, engine::Rect rect) {
    if (!object) return;
    if (auto* ui = object->Get<engine::UiRect>()) ui->local = rect;
}

// A rectangle from two canvas corners, at least `least` pixels each way so it stays visible.
engine::Rect Between(float x0, float y0, float x1, float y1, float least = 1) {
    const float w = std::max(x1 - x0, least), h = std::max(y1 - y0, least);
    return {(x0 + x1 - w) / 2, (y0 + y1 - h) / 2, w, h};
}

// A rectangle relative to the object's parent, from a rectangle on the canvas.
engine::Rect Within(const engine::Ref<engine::GameObject>& parent, engine::Rect rect) {
    if (parent)
        if (auto* ui = parent->Get<engine::UiRect>()) {
            const engine::Rect at = ui->Canvas();
            rect.x -= at.x;
            rect.y -= at.y;
        }
    return rect;
}

constexpr engine::Rect Nowhere{0, 0, 0, 0};

}  // namespace

MissionPlay::MissionPlay(const Missions::Mission& mission)
    : mission_(mission.number),
      setup_(mission.layout),
      kick_(std::make_unique<FreeKick>(mission.layout)) {}

MissionPlay::~MissionPlay() = default;

void MissionPlay::OnStart() {
    // The ball the player picked in the shop is the one in play.
    const engine::Sprite sprite = BallShop::SelectedBall(Prefs());
    for (const auto& picture : {ball, ballBehindKeeper, ballBehindWall})
        if (picture)
            if (auto* image = picture->Get<engine::Image>()) image->sprite = sprite;
    if (shadow)
        if (auto* image = shadow->Get<engine::Image>()) image->sprite = sprite;
    NewSpot();
}

void MissionPlay::NewSpot() {
    const auto [x, y] = FreeKick::DrawSpot(setup_, Rand());
    kick_->Place(x, y);
    camera_.Behind(x, y);
    reported_ = false;
    resetIn_ = -1;
    queued_.reset();
    if (result) result->text.clear();
}

bool MissionPlay::Ready() const {
    return !kick_->Physics().Kicked() && !queued_;
}

bool MissionPlay::Shoot(const Shot& shot) {
    if (!Ready()) return false;
    queued_ = shot;
    // The shot as the game read it, for anyone tuning the missions against real swipes.
    char line[120];
    const BallState& at = kick_->Physics().Ball();
    std::snprintf(line, sizeof line, "shot %.2f %.3f %.3f %.3f from %.2f %.2f", shot.angle,
                  shot.power, shot.lift, shot.curve, at.x, at.y);
    Diagnostics().Write(line);
    return true;
}

void MissionPlay::OnFixedUpdate() {
    if (queued_) {
        kick_->Kick(*queued_);
        queued_.reset();
    }
    kick_->Step();

    const Outcome outcome = kick_->Physics().Result();
    if (kick_->Physics().Kicked() && outcome != Outcome::None && !reported_) {
        reported_ = true;
        if (result) result->text = OutcomeText(outcome);
        if (outcome == Outcome::Goal && goal && ball) Game().QueueContact(*goal, *ball);
        resetIn_ = outcome == Outcome::Goal ? AfterGoal : AfterMiss;
    }
    if (resetIn_ >= 0) {
        resetIn_ -= StepSeconds;
        if (resetIn_ < 0) NewSpot();
    }
}

void MissionPlay::OnUpdate() {
    Layout();
}

void MissionPlay::Layout() {
    const Camera& cam = camera_;
    const float bottom = engine::CanvasHeight;
    Place(sky, {0, 0, engine::CanvasWidth, cam.horizon});

    // Mown stripes every four metres up the pitch, fixed to the grass as the camera moves.
    auto row = [&](float wy) { return cam.Project(0, wy, 0).y; };
    const float nearest = cam.y + cam.focal * cam.height / (bottom - cam.horizon);
    const int firstBand = static_cast<int>(std::floor(nearest / 4));
    float lower = bottom;
    for (std::size_t i = 0; i < stripes.size(); ++i) {
        const int band = firstBand + static_cast<int>(i);
        const float upper =
            i + 1 < stripes.size() ? row(4.0f * static_cast<float>(band + 1)) : cam.horizon;
        Place(stripes[i], {0, upper, engine::CanvasWidth, lower - upper + 1});
        if (auto* image = stripes[i] ? stripes[i]->Get<engine::Image>() : nullptr)
            image->color =
                band % 2 ? engine::Color{28, 104, 60, 255} : engine::Color{22, 92, 52, 255};
        lower = upper;
    }

    // Lines across the pitch: the goal line, the front of the six-yard box and of the area.
    auto line = [&](const engine::Ref<engine::GameObject>& object, float wy, float halfLength) {
        const auto a = cam.Project(-halfLength, wy, 0), b = cam.Project(halfLength, wy + 0.12f, 0);
        if (wy - cam.y < 1) return Place(object, Nowhere);
        Place(object, Between(a.x, b.y, b.x, a.y, 2));
    };
    line(goalLine, 0, 34);
    line(sixYardLine, -5.5f, 9.16f);
    line(boxLine, -16.5f, 20.16f);
    if (penaltySpot) {
        const auto p = cam.Project(0, -11, 0);
        if (-11 - cam.y > 1)
            Place(penaltySpot, {p.x - 0.15f * p.scale, p.y - 0.05f * p.scale, 0.3f * p.scale,
                                std::max(0.1f * p.scale, 2.0f)});
        else
            Place(penaltySpot, Nowhere);
    }

    // The goal: its rectangle is the mouth, posts and bar inside it, the back of the net behind.
    const float outer = GoalHalfWidth + 2 * FrameRadius;
    const auto topLeft = cam.Project(-outer, 0, BarHeight + 2 * FrameRadius);
    const auto bottomRight = cam.Project(outer, 0, 0);
    const engine::Rect mouth{topLeft.x, topLeft.y, bottomRight.x - topLeft.x,
                             bottomRight.y - topLeft.y};
    Place(goal, mouth);
    const float frame = std::max(2 * FrameRadius * topLeft.scale, 3.0f);
    Place(bar, {0, 0, mouth.w, frame});
    Place(leftPost, {0, 0, frame, mouth.h});
    Place(rightPost, {mouth.w - frame, 0, frame, mouth.h});
    const auto backLeft = cam.Project(-GoalHalfWidth, NetDepth, BarHeight);
    const auto backRight = cam.Project(GoalHalfWidth, NetDepth, 0);
    const engine::Rect back{backLeft.x, backLeft.y, backRight.x - backLeft.x,
                            backRight.y - backLeft.y};
    Place(net, Within(goal, back));
    // The mesh: strings down the back of the net and across it.
    const std::size_t down = netMesh.size() * 2 / 3;
    for (std::size_t i = 0; i < netMesh.size(); ++i) {
        if (i < down) {
            const float f = static_cast<float>(i + 1) / static_cast<float>(down + 1);
            Place(netMesh[i], {back.w * f, 0, 1, back.h});
        } else {
            const std::size_t across = netMesh.size() - down;
            const float f = static_cast<float>(i - down + 1) / static_cast<float>(across + 1);
            Place(netMesh[i], {0, back.h * f, back.w, 1});
        }
    }

    // The wall and the keeper, standing on the grass (or jumping off it).
    for (std::size_t i = 0; i < defenders.size(); ++i) {
        if (!kick_->TheWall() || i >= kick_->TheWall()->Defenders().size()) break;
        const Blocker& d = kick_->Physics().BlockerAt(kick_->TheWall()->Defenders()[i]);
        const auto feet = cam.Project(d.x, d.y, d.lift);
        const float w = 0.62f * feet.scale, h = (d.height + 0.1f) * feet.scale;
        Place(defenders[i], {feet.x - w / 2, feet.y - h, w, h});
    }
    if (kick_->TheKeeper() && keeper) {
        const Blocker& k = kick_->Physics().BlockerAt(kick_->TheKeeper()->Index());
        const auto feet = cam.Project(k.x, k.y, 0);
        const float w = 2 * k.halfWidth * feet.scale, h = (k.height - 0.05f) * feet.scale;
        Place(keeper, {feet.x - w / 2, feet.y - h, w, h});
    }

    // The ball and its shadow. The ball is drawn in front of whatever it has not yet passed.
    const BallState& b = kick_->Physics().Ball();
    const auto centre = cam.Project(b.x, b.y, b.z);
    const float size = 2 * BallRadius * centre.scale;
    const engine::Rect ballRect{centre.x - size / 2, centre.y - size / 2, size, size};
    const float wallY = kick_->TheWall() && !kick_->TheWall()->Defenders().empty()
                            ? kick_->Physics().BlockerAt(kick_->TheWall()->Defenders().front()).y
                            : 1e9f;
    const float keeperY =
        kick_->TheKeeper() ? kick_->Physics().BlockerAt(kick_->TheKeeper()->Index()).y : 1e9f;
    const int layer = b.y > keeperY ? 0 : b.y > wallY ? 1 : 2;
    Place(ballBehindKeeper, layer == 0 ? ballRect : Nowhere);
    Place(ballBehindWall, layer == 1 ? ballRect : Nowhere);
    Place(ball, layer == 2 ? ballRect : Nowhere);
    if (shadow) {
        const auto ground = cam.Project(b.x, b.y, 0);
        const float height = b.z - BallRadius;
        const float w = size * 1.1f, h = std::max(size * 0.35f, 2.0f);
        Place(shadow, {ground.x - w / 2, ground.y - h / 2, w, h});
        if (auto* image = shadow->Get<engine::Image>())
            image->color = {
                0, 0, 0, static_cast<std::uint8_t>(std::clamp(110 - 25 * height, 25.0f, 110.0f))};
    }
}

}  // namespace play
