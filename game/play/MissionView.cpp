#include "game/play/MissionView.h"

#include <algorithm>
#include <cmath>

#include "game/art/Art.h"

namespace play {

namespace {

// The advertising boards stand along the back of the goal; the grass ends at their foot.
constexpr float BoardsFoot = 430;
constexpr engine::Rect Nowhere{0, 0, 0, 0};
constexpr engine::Color Grass{28, 104, 60, 255}, GrassStripe{22, 92, 52, 255};
// How deep each mown stripe of the grass is, in metres.
constexpr float StripeDepth = 4.0f;

engine::UiRect* RectOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->Get<engine::UiRect>() : nullptr;
}

void Place(const engine::Ref<engine::GameObject>& object, engine::Rect rect) {
    if (auto* ui = RectOf(object)) ui->local = rect;
}

void Tint(const engine::Ref<engine::GameObject>& object, engine::Color color) {
    if (object)
        if (auto* image = object->Get<engine::Image>()) image->color = color;
}

void Picture(const engine::Ref<engine::GameObject>& object, const std::string& name) {
    if (object)
        if (auto* image = object->Get<engine::Image>(); image && image->sprite.name != name)
            image->sprite.name = name;
}

// A rectangle from two canvas corners, at least `least` pixels each way so it stays visible.
engine::Rect Between(float x0, float y0, float x1, float y1, float least = 1) {
    const float w = std::max(x1 - x0, least), h = std::max(y1 - y0, least);
    return {(x0 + x1 - w) / 2, (y0 + y1 - h) / 2, w, h};
}

// A rectangle relative to the object's parent, from a rectangle on the canvas as the camera
// frames it (the design's canvas): the parent's place as designed, before its anchor moves
// it on a screen of another shape, which moves its children with it.
engine::Rect Within(const engine::Ref<engine::GameObject>& parent, engine::Rect rect) {
    for (const engine::GameObject* at = parent.Get(); at; at = at->Parent())
        if (const auto* ui = at->Get<engine::UiRect>()) {
            rect.x -= ui->local.x;
            rect.y -= ui->local.y;
        }
    return rect;
}

// A chalk line on the grass from (x0, y0) to (x1, y1), drawn as short pieces so that it runs
// as the camera sees it, slanted when the camera looks across it. Pieces behind the camera or
// beyond the boards are not drawn.
void GroundLine(const std::vector<engine::Ref<engine::GameObject>>& pieces, const Camera& camera,
                float x0, float y0, float x1, float y1) {
    const auto n = static_cast<float>(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const float f0 = static_cast<float>(i) / n, f1 = static_cast<float>(i + 1) / n;
        const float ax = x0 + (x1 - x0) * f0, ay = y0 + (y1 - y0) * f0;
        const float bx = x0 + (x1 - x0) * f1, by = y0 + (y1 - y0) * f1;
        if (camera.Depth(ax, ay) < 1 || camera.Depth(bx, by) < 1) {
            Place(pieces[i], Nowhere);
            continue;
        }
        const auto a = camera.Project(ax, ay, 0), b = camera.Project(bx, by, 0);
        // A line twelve centimetres wide, seen at a slant along the grass.
        const float depth = std::min(camera.Depth(ax, ay), camera.Depth(bx, by));
        const float thick = std::max(camera.height * camera.focal * 0.12f / (depth * depth), 1.5f);
        const float top = std::max(std::min(a.y, b.y) - thick / 2, BoardsFoot);
        const float bottom = std::max(a.y, b.y) + thick / 2;
        if (bottom <= BoardsFoot + thick) {
            Place(pieces[i], Nowhere);
            continue;
        }
        Place(pieces[i], Between(std::min(a.x, b.x), top, std::max(a.x, b.x), bottom, 2));
    }
}

}  // namespace

engine::Rect MissionView::BallRect(const Camera& camera, const BallState& ball) {
    const auto centre = camera.Project(ball.x, ball.y, ball.z);
    const float size = std::max(2 * BallRadius * centre.scale, MinBallSize);
    return {centre.x - size / 2, centre.y - size / 2, size, size};
}

engine::Rect MissionView::BodyBox(const Camera& camera, const Blocker& body) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const float across : {-body.halfWidth, body.halfWidth})
        for (const float along : {-body.halfDepth, body.halfDepth})
            for (const float up : {body.lift, body.lift + body.height}) {
                const auto p = camera.Project(body.x + across, body.y + along, up);
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
    return {x0, y0, x1 - x0, y1 - y0};
}

const FigureArt& MissionView::ArtFor(int dive) {
    return dive > 0 ? DiveRightArt : dive < 0 ? DiveLeftArt : StandingArt;
}

engine::Rect MissionView::FigureRect(const Camera& camera, const Blocker& body, int dive) {
    const engine::Rect box = BodyBox(camera, body);
    const FigureArt& art = ArtFor(dive);
    if (dive == 0) {
        // On his feet the figure is as tall as his body, its boots on the body's nearest foot.
        const float h = box.h / (art.bottom - art.top), w = h * art.aspect;
        return {box.x + box.w / 2 - w / 2, box.y + box.h - art.bottom * h, w, h};
    }
    // Diving, he lies over his body's box, as long as it and as deep, level with its middle.
    const float w = std::max(box.w / (art.right - art.left),
                             box.h / (art.bottom - art.top) * art.aspect),
                h = w / art.aspect;
    return {box.x + box.w / 2 - (art.left + art.right) / 2 * w,
            box.y + box.h / 2 - (art.top + art.bottom) / 2 * h, w, h};
}

std::optional<engine::Rect> MissionView::KickerRect(const Camera& camera, float x, float y) {
    if (camera.Depth(x, y) < 1) return std::nullopt;
    const auto feet = camera.Project(x, y, 0);
    const float h = KickerHeight * feet.scale / (StandingArt.bottom - StandingArt.top);
    const float w = h * StandingArt.aspect;
    return engine::Rect{feet.x - w / 2, feet.y - StandingArt.bottom * h, w, h};
}

std::vector<ScreenImage> MissionView::Images() const {
    std::vector<ScreenImage> images;
    auto canvas = [](const engine::Ref<engine::GameObject>& object) -> std::optional<engine::Rect> {
        const auto* ui = RectOf(object);
        if (!ui || !object->ActiveInHierarchy()) return std::nullopt;
        const engine::Rect rect = ui->Canvas();
        if (rect.w <= 0 || rect.h <= 0) return std::nullopt;
        return rect;
    };
    for (const auto& picture : {ball, ballBehindWall, ballBehindKeeper})
        if (const auto rect = canvas(picture)) {
            images.push_back({"Ball", *rect});
            break;
        }
    const auto left = canvas(leftPost), right = canvas(rightPost), top = canvas(bar);
    if (left && right && top) {
        const float x0 = left->x + left->w, x1 = right->x, y0 = top->y + top->h;
        const float y1 = std::max(left->y + left->h, right->y + right->h);
        images.push_back({"Goal", {x0, y0, x1 - x0, y1 - y0}});
    }
    // A figure's picture is larger than the figure the art draws in it.
    auto figure =
        [&](const engine::Ref<engine::GameObject>& object) -> std::optional<engine::Rect> {
        const auto rect = canvas(object);
        if (!rect) return std::nullopt;
        const auto* image = object->Get<engine::Image>();
        const std::string& name = image ? image->sprite.name : std::string();
        const bool dive = name.ends_with("#dive") || name.ends_with("#diveleft");
        const FigureArt& art = ArtFor(!dive ? 0 : name.ends_with("#dive") ? 1 : -1);
        return engine::Rect{rect->x + art.left * rect->w, rect->y + art.top * rect->h,
                            (art.right - art.left) * rect->w, (art.bottom - art.top) * rect->h};
    };
    if (const auto rect = figure(keeper)) images.push_back({"Keeper", *rect});
    std::optional<engine::Rect> wall;
    for (const auto& defender : defenders)
        if (const auto rect = figure(defender)) {
            if (!wall) {
                wall = rect;
                continue;
            }
            const float x0 = std::min(wall->x, rect->x), y0 = std::min(wall->y, rect->y);
            const float x1 = std::max(wall->x + wall->w, rect->x + rect->w);
            const float y1 = std::max(wall->y + wall->h, rect->y + rect->h);
            wall = engine::Rect{x0, y0, x1 - x0, y1 - y0};
        }
    if (wall) images.push_back({"Wall", *wall});
    return images;
}

void MissionView::Layout(const Camera& camera, const Snapshot& now, const Moment& moment) const {
    Pitch(camera);
    Goal(camera, moment);
    Players(camera, now);
    Ball(camera, now);
    Celebration(moment);
}

void MissionView::Pitch(const Camera& camera) const {
    // Mown stripes every StripeDepth metres from the goal line towards the camera, from the foot
    // of the boards to the bottom of the canvas.
    const float goalDepth = camera.Depth(0, 0);
    auto row = [&](float depth) {
        return depth <= 0.5f ? engine::CanvasHeight
                             : camera.horizon + camera.height * camera.focal / depth;
    };
    float upper = BoardsFoot;
    for (std::size_t i = 0; i < stripes.size(); ++i) {
        const float lower = i + 1 < stripes.size()
                                ? std::min(row(goalDepth - StripeDepth * static_cast<float>(i + 1)),
                                           engine::CanvasHeight)
                                : engine::CanvasHeight;
        if (lower <= upper) {
            Place(stripes[i], Nowhere);
            continue;
        }
        Place(stripes[i], {0, upper, engine::CanvasWidth, lower - upper + 1});
        Tint(stripes[i], i % 2 ? GrassStripe : Grass);
        upper = lower;
    }
    // The goal line, the front of the six-yard box and of the area, and the penalty spot.
    GroundLine(goalLine, camera, -34, 0, 34, 0);
    GroundLine(sixYardLine, camera, -9.16f, -5.5f, 9.16f, -5.5f);
    GroundLine(boxLine, camera, -20.16f, -16.5f, 20.16f, -16.5f);
    if (camera.Depth(0, -11) > 1) {
        const auto p = camera.Project(0, -11, 0);
        Place(penaltySpot, {p.x - 0.15f * p.scale, p.y - 0.05f * p.scale, 0.3f * p.scale,
                            std::max(0.1f * p.scale, 2.0f)});
    } else {
        Place(penaltySpot, Nowhere);
    }
}

void MissionView::Goal(const Camera& camera, const Moment& moment) const {
    // The posts stand where the camera sees them, the bar across their tops; the goal's own
    // rectangle holds them all.
    const float outer = GoalHalfWidth + FrameRadius;
    const float top = BarHeight + 2 * FrameRadius;
    const auto leftFoot = camera.Project(-outer, 0, 0), leftTop = camera.Project(-outer, 0, top);
    const auto rightFoot = camera.Project(outer, 0, 0), rightTop = camera.Project(outer, 0, top);
    const float frame = std::max(2 * FrameRadius * std::min(leftTop.scale, rightTop.scale), 3.0f);
    const engine::Rect mouth = Between(leftTop.x - frame / 2, std::min(leftTop.y, rightTop.y),
                                       rightTop.x + frame / 2, std::max(leftFoot.y, rightFoot.y));
    Place(goal, mouth);
    Place(bar,
          Within(goal, {leftTop.x - frame / 2, std::min(leftTop.y, rightTop.y),
                        rightTop.x - leftTop.x + frame, std::abs(rightTop.y - leftTop.y) + frame}));
    Place(leftPost,
          Within(goal, {leftTop.x - frame / 2, leftTop.y, frame, leftFoot.y - leftTop.y}));
    Place(rightPost,
          Within(goal, {rightTop.x - frame / 2, rightTop.y, frame, rightFoot.y - rightTop.y}));
    const auto backLeft = camera.Project(-GoalHalfWidth, NetDepth, BarHeight);
    const auto backRight = camera.Project(GoalHalfWidth, NetDepth, 0);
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
    // Where a goal hits the net, the net gives: a pocket that opens at once and slowly settles.
    const float t = moment.sinceGoal;
    if (t >= 0 && t < 1.2f && !moment.replay) {
        const auto hit = camera.Project(moment.goalAt.x, NetDepth, moment.goalAt.z);
        const float grow = std::min(t / 0.15f, 1.0f);
        const float size = hit.scale * (0.6f + 1.4f * grow);
        Place(netBulge, Within(net, {hit.x - size / 2, hit.y - size / 2, size, size}));
        Tint(netBulge, {255, 255, 255, static_cast<std::uint8_t>(255 * std::min(1.0f, 1.6f - t))});
    } else {
        Place(netBulge, Nowhere);
    }
}

void MissionView::Players(const Camera& camera, const Snapshot& now) const {
    // The wall and the keeper, standing on the grass (or jumping off it, or diving), each drawn
    // over the box of his body as the camera sees it.
    for (std::size_t i = 0; i < defenders.size(); ++i)
        Place(defenders[i],
              i < now.defenders.size() ? FigureRect(camera, now.defenders[i]) : Nowhere);
    if (keeper && now.keeper) {
        Place(keeper, FigureRect(camera, *now.keeper, now.keeperDive));
        std::string name = keeperTeam;
        if (now.keeperDive != 0) name += now.keeperDive > 0 ? "#dive" : "#diveleft";
        Picture(keeper, name);
    }
    if (kicker) {
        const auto rect = KickerRect(camera, now.kickerX, now.kickerY);
        Place(kicker, rect ? *rect : Nowhere);
        // Appended piecewise: g++ 12 warns falsely about a sum of strings here at -O3.
        std::string name = kickerTeam;
        name += '#';
        name += now.kickerFrame == art::KickFrame ? std::string("kick")
                                                  : std::to_string(now.kickerFrame);
        Picture(kicker, name);
    }
}

void MissionView::Ball(const Camera& camera, const Snapshot& now) const {
    // The ball is drawn in front of whatever it has not yet passed.
    const BallState& b = now.ball;
    const engine::Rect ballRect = BallRect(camera, b);
    // Seen by the camera: what lies deeper than a figure is hidden by him.
    const float depth = camera.Depth(b.x, b.y);
    auto deeperThan = [&](const Blocker& body) { return depth > camera.Depth(body.x, body.y); };
    const bool pastWall = !now.defenders.empty() && deeperThan(now.defenders.front());
    const int layer = now.keeper && deeperThan(*now.keeper) ? 0 : pastWall ? 1 : 2;
    Place(ballBehindKeeper, layer == 0 ? ballRect : Nowhere);
    Place(ballBehindWall, layer == 1 ? ballRect : Nowhere);
    Place(ball, layer == 2 ? ballRect : Nowhere);
    if (shadow) {
        const auto ground = camera.Project(b.x, b.y, 0);
        const float height = b.z - BallRadius;
        const float w = ballRect.w * 1.1f, h = std::max(ballRect.w * 0.35f, 2.0f);
        Place(shadow, {ground.x - w / 2, ground.y - h / 2, w, h});
        Tint(shadow,
             {0, 0, 0, static_cast<std::uint8_t>(std::clamp(110 - 25 * height, 25.0f, 110.0f))});
    }
}

void MissionView::Celebration(const Moment& moment) const {
    const float t = moment.replay ? -1 : moment.sinceGoal;
    // A white flash as the ball hits the net, gone a moment later.
    if (flash) {
        flash->SetActive(t >= 0 && t < 0.35f);
        Tint(flash,
             {255, 255, 240, static_cast<std::uint8_t>(170 * std::max(0.0f, 1 - t / 0.35f))});
    }
    // The banner sweeps in across the stands and stays while the cheer lasts.
    if (banner) {
        banner->SetActive(t >= 0);
        Place(banner,
              {0, 120, engine::CanvasWidth * std::min(1.0f, std::max(t, 0.0f) / 0.2f), 120});
    }
    if (replayTag) replayTag->SetActive(moment.replay);
    // The crowd jumps up and down with the goal.
    if (auto* ui = RectOf(stands))
        ui->local.y = t >= 0 && t < 2 ? -6 * std::abs(std::sin(t * 11)) : 0;
}

}  // namespace play
