#include "game/play/Kicker.h"

#include <algorithm>
#include <cmath>

#include "game/art/Art.h"
#include "game/play/ShotPhysics.h"

namespace play {

namespace {
// The strike pose lasts this long after the ball has gone.
constexpr float StrikePose = 0.45f;
}  // namespace

void Kicker::Stand(const Camera& camera, float x, float y) {
    const float rx = std::cos(camera.yaw), ry = -std::sin(camera.yaw);
    const float fx = std::sin(camera.yaw), fy = std::cos(camera.yaw);
    // He waits a stride or two to the ball's left and behind it; where the ball lies near the
    // left of the view, nearer it, first to the side and then behind, so that all of him stays
    // on the screen.
    auto onScreen = [&](float side, float back) {
        const auto rect =
            MissionView::KickerRect(camera, x - side * rx - back * fx, y - side * ry - back * fy);
        return rect && rect->x >= 0 && rect->x + rect->w <= engine::CanvasWidth;
    };
    float side = 1.3f, back = 1.5f;
    while (side > 0.45f && !onScreen(side, back)) side -= 0.05f;
    while (back > 0.3f && !onScreen(side, back)) back -= 0.05f;
    from_[0] = x - side * rx - back * fx;
    from_[1] = y - side * ry - back * fy;
    to_[0] = x - 0.45f * rx - 0.3f * fx;
    to_[1] = y - 0.45f * ry - 0.3f * fy;
    runUp_ = -1;
    sinceStrike_ = -1;
}

void Kicker::RunUp() {
    runUp_ = RunUpSeconds;
    sinceStrike_ = -1;
}

bool Kicker::Step() {
    if (sinceStrike_ >= 0) sinceStrike_ += StepSeconds;
    if (runUp_ < 0) return false;
    runUp_ -= StepSeconds;
    if (runUp_ > 0) return false;
    runUp_ = -1;
    sinceStrike_ = 0;
    return true;
}

void Kicker::Pose(Snapshot& now) const {
    float along = 0;
    if (runUp_ >= 0) {
        along = 1 - runUp_ / RunUpSeconds;
        const int frame = static_cast<int>(along * art::RunFrames * 1.25f) % art::RunFrames;
        now.kickerFrame = along > 0.8f ? art::KickFrame : frame;
    } else if (sinceStrike_ >= 0) {
        along = 1;
        now.kickerFrame = sinceStrike_ < StrikePose ? art::KickFrame : 0;
    } else {
        now.kickerFrame = 0;
    }
    now.kickerX = from_[0] + (to_[0] - from_[0]) * along;
    now.kickerY = from_[1] + (to_[1] - from_[1]) * along;
}

}  // namespace play
