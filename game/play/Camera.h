#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Ui.h"

namespace play {

// The view from behind the ball, as a television camera frames a free kick: it stands back on
// the line from the goal through the ball, turned to look down that line, with a long lens, so
// the goal fills the middle of the view and the ball lies below it. It looks level with its lens
// shifted, so posts and players stay upright on the canvas.
struct Camera {
    float x = 0, y = -20, height = 1.5f;
    float yaw = 0;  // radians from straight up the pitch, positive turning right
    float focal = 760, horizon = 205;

    struct Point {
        float x, y, scale;  // canvas point and canvas pixels per metre there
    };
    // How far in front of the camera a point of the pitch is, and how far to its right.
    float Depth(float wx, float wy) const {
        return (wx - x) * std::sin(yaw) + (wy - y) * std::cos(yaw);
    }
    Point Project(float wx, float wy, float wz) const {
        const float depth = std::max(Depth(wx, wy), 0.5f);
        const float side = (wx - x) * std::cos(yaw) - (wy - y) * std::sin(yaw);
        const float scale = focal / depth;
        return {engine::CanvasWidth / 2 + side * scale, horizon - (wz - height) * scale, scale};
    }
    struct Ground {
        float x, y;
    };
    // The point of the grass seen at a canvas point, none above the horizon.
    std::optional<Ground> OnGrass(float canvasX, float canvasY) const {
        if (canvasY <= horizon + 0.5f) return std::nullopt;
        const float depth = focal * height / (canvasY - horizon);
        const float side = (canvasX - engine::CanvasWidth / 2) * depth / focal;
        return Ground{x + depth * std::sin(yaw) + side * std::cos(yaw),
                      y + depth * std::cos(yaw) - side * std::sin(yaw)};
    }

    // Where the middle of the goal line, and the ball at rest, sit on the canvas, and how wide the
    // goal is drawn: the same for every spot, so every kick is framed alike. With the horizon
    // this far above the goal the camera stands high, as on a gantry, and sees over the wall
    // and the kicker into the goal.
    static constexpr float GoalRow = 450, BallRow = 640, GoalWidth = 600;
    // The camera looks past the ball's right, so the ball lies left of the goal on the canvas
    // and the kicker, who strikes it from its left, stands clear of the goal.
    static constexpr float PastTheBall = 2.3f;
    // Frames a ball lying at (x, y).
    void Behind(float ballX, float ballY) {
        const float toGoal = std::max(std::hypot(ballX, ballY), 1.0f);
        const float px = ballX - ballY / toGoal * PastTheBall;
        const float py = ballY + ballX / toGoal * PastTheBall;
        const float distance = std::max(std::hypot(px, py), 1.0f);
        const float ux = -px / distance, uy = -py / distance;
        yaw = std::atan2(ux, uy);
        // Back far enough that the goal line's middle and the ball fall on their rows.
        const float back = distance * (GoalRow - horizon) / (BallRow - GoalRow);
        x = px - ux * back;
        y = py - uy * back;
        // The lens that draws the goal GoalWidth wide, seen as it is from here, and the height
        // that puts the middle of its line on GoalRow.
        focal = 1;
        const float span = Project(3.72f, 0, 0).x - Project(-3.72f, 0, 0).x;
        focal = GoalWidth / std::max(span, 1e-4f);
        height = (GoalRow - horizon) * (distance + back) / focal;
    }
};

}  // namespace play
