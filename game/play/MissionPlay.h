#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ui.h"
#include "game/core/Missions.h"
#include "game/play/FreeKick.h"

namespace play {

// The view from behind the ball: a camera a few metres back and a little above the grass,
// looking straight up the pitch. It looks level with its lens shifted, so the goal frame, the
// lines across the pitch and everything standing up stay upright rectangles on the canvas.
struct Camera {
    float x = 0, y = -20, height = 1.5f;
    float focal = 760, horizon = 290;

    struct Point {
        float x, y, scale;  // canvas point and canvas pixels per metre there
    };
    Point Project(float wx, float wy, float wz) const {
        const float depth = std::max(wy - y, 0.5f);
        const float scale = focal / depth;
        return {engine::CanvasWidth / 2 + (wx - x) * scale, horizon - (wz - height) * scale, scale};
    }
    // Puts the camera behind a ball lying at (x, y).
    void Behind(float ballX, float ballY) {
        x = ballX * 0.9f;
        y = ballY - 3.4f;
    }
};

// The play of a shooting mission: owns the physics, places the ball, the wall and the keeper,
// takes shots, tells the goal's counter about goals and brings the ball back after each shot. It
// also lays out the view every frame from where things are.
class MissionPlay : public engine::Behaviour {
public:
    explicit MissionPlay(const Missions::Mission& mission);
    ~MissionPlay() override;

    // The scene's objects, set by the scene builder.
    engine::Ref<engine::GameObject> goal, ball;
    engine::Ref<engine::GameObject> sky, goalLine, boxLine, sixYardLine, penaltySpot;
    std::vector<engine::Ref<engine::GameObject>> stripes;
    engine::Ref<engine::GameObject> net, bar, leftPost, rightPost;
    std::vector<engine::Ref<engine::GameObject>> netMesh;
    engine::Ref<engine::GameObject> shadow, ballBehindKeeper, ballBehindWall;
    std::vector<engine::Ref<engine::GameObject>> defenders;
    engine::Ref<engine::GameObject> keeper;
    engine::Ref<engine::Text> result;

    void OnStart() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;

    // Whether the ball lies still, waiting for a kick.
    bool Ready() const;
    // Takes a shot at the next fixed step; false when the ball is not ready for one.
    bool Shoot(const Shot& shot);

    const ShotPhysics& Physics() const { return kick_->Physics(); }
    const Camera& View() const { return camera_; }
    int Mission() const { return mission_; }

private:
    void NewSpot();
    void Layout();

    int mission_;
    Missions::Layout setup_;
    std::unique_ptr<FreeKick> kick_;
    Camera camera_;
    std::optional<Shot> queued_;
    bool reported_ = false;
    float resetIn_ = -1;  // seconds until the ball comes back, below 0 while a shot is live
};

}  // namespace play
