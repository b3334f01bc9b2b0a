#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "game/play/Camera.h"
#include "game/play/ShotPhysics.h"

namespace play {

// The smallest the ball is ever drawn, in canvas pixels, however far it flies: smaller, a player
// loses it against the crowd.
inline constexpr float MinBallSize = 10;

// How a figure's picture frames the figure: the picture's width over its height, and the box the
// figure fills within it, as shares of the picture's width (left, right) and height (top,
// bottom). The art draws each pose into its picture keeping its shape, so a picture laid out in
// any other shape shows the figure smaller than its rectangle.
struct FigureArt {
    float aspect;
    float left, right, top, bottom;
};
// Standing or running, from the top of the head to the boots; diving full length, to the right
// of the view (gloves at the right) and to the left.
inline constexpr FigureArt StandingArt{0.6f, 0.168f, 0.832f, 0.084f, 1.0f};
inline constexpr FigureArt DiveRightArt{2.0f, 0.0f, 0.968f, 0.047f, 0.797f};
inline constexpr FigureArt DiveLeftArt{2.0f, 0.032f, 1.0f, 0.047f, 0.797f};
// How tall the kicker is drawn, in metres.
inline constexpr float KickerHeight = 1.85f;

// Everything the view shows at one moment of a shot: where the ball, the wall, the keeper and
// the kicker are. The play keeps the last of them for the replay of a goal.
struct Snapshot {
    BallState ball;
    std::vector<Blocker> defenders;
    std::optional<Blocker> keeper;
    int keeperDive = 0;  // -1 diving to the left of the view, 1 to the right
    // The kicker's feet on the pitch, and his pose: a frame of his run, or art::KickFrame.
    float kickerX = 0, kickerY = 0;
    int kickerFrame = 0;
};

// What happens around a shot that the view shows: the net after a goal, the flash and the
// banner.
struct Moment {
    float sinceGoal = -1;  // seconds since the goal went in, below 0 without one
    ShotPhysics::Crossing goalAt;
    bool replay = false;
};

// A picture of the shooting play as it stands on the screen, by name, in canvas pixels.
struct ScreenImage {
    std::string name;
    engine::Rect rect;
};

// The objects of a shooting mission's view, set by the scene builder, and how they are laid out
// on the canvas for a moment of play seen by a camera.
struct MissionView {
    engine::Ref<engine::GameObject> stands, boards;
    std::vector<engine::Ref<engine::GameObject>> stripes;
    std::vector<engine::Ref<engine::GameObject>> goalLine, sixYardLine, boxLine;
    engine::Ref<engine::GameObject> penaltySpot;
    engine::Ref<engine::GameObject> goal, net, bar, leftPost, rightPost, netBulge;
    std::vector<engine::Ref<engine::GameObject>> netMesh;
    engine::Ref<engine::GameObject> shadow, ball, ballBehindKeeper, ballBehindWall;
    std::vector<engine::Ref<engine::GameObject>> defenders;
    engine::Ref<engine::GameObject> keeper, kicker;
    engine::Ref<engine::GameObject> flash, banner, replayTag;
    // The teams whose figures stand in the view.
    std::string keeperTeam = "Goldhaven", kickerTeam = "Harbor City";

    void Layout(const Camera& camera, const Snapshot& now, const Moment& moment) const;

    // Where the play's pictures stand as last laid out: the ball (the one of its three pictures
    // shown), the goal's mouth between the posts and under the bar, the keeper and the wall as
    // their figures are drawn (the wall's men together). A picture not in the scene is left out.
    std::vector<ScreenImage> Images() const;

    // Where the ball is drawn for a ball at `ball`: never smaller than MinBallSize.
    static engine::Rect BallRect(const Camera& camera, const BallState& ball);
    // The canvas box the camera sees a body of the physics fill: a defender, or the keeper.
    static engine::Rect BodyBox(const Camera& camera, const Blocker& body);
    // Where the picture of the figure whose body is `body` is drawn, in the pose `dive` (0 on his
    // feet, -1 or 1 diving to the left or the right of the view): the one projection the view
    // draws every figure through, so that the figure in the picture fills its body's box.
    static engine::Rect FigureRect(const Camera& camera, const Blocker& body, int dive = 0);
    // Where the kicker's picture is drawn for his feet at (x, y); none behind the camera.
    static std::optional<engine::Rect> KickerRect(const Camera& camera, float x, float y);
    // The figure's art for a dive towards `dive`.
    static const FigureArt& ArtFor(int dive);

private:
    void Pitch(const Camera& camera) const;
    void Goal(const Camera& camera, const Moment& moment) const;
    void Players(const Camera& camera, const Snapshot& now) const;
    void Ball(const Camera& camera, const Snapshot& now) const;
    void Celebration(const Moment& moment) const;
};

}  // namespace play
