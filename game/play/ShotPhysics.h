#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class b2Body;
class b2World;

// The physics of a shot at goal, in metres and seconds. The pitch is a plane, x across (negative
// to the left of a player facing the goal) and y towards the goal, whose line is y = 0; Box2D
// moves the ball on it and stops it at posts, defenders, the keeper and the net. The ball's
// height is a flight of its own, with gravity and a bounce on the grass, and decides which of
// those things the ball can hit at all: a ball over a defender's head flies on.
namespace play {

inline constexpr float StepSeconds = 1.0f / 60.0f;
inline constexpr float BallRadius = 0.11f;
// From the middle of the goal to the inside of a post, and up to the underside of the bar.
inline constexpr float GoalHalfWidth = 3.66f;
inline constexpr float BarHeight = 2.44f;
inline constexpr float FrameRadius = 0.06f;
inline constexpr float NetDepth = 2.0f;
inline constexpr float Gravity = 9.81f;

// A kick. The angle is in degrees from the line to the middle of the goal, negative to the left;
// power and lift run from 0 to 1, curve from -1 (bends left) to 1 (bends right).
struct Shot {
    float angle = 0;
    float power = 0;
    float lift = 0;
    float curve = 0;
};

struct BallState {
    float x = 0, y = 0, z = BallRadius;  // z: the height of the ball's centre
    float vx = 0, vy = 0, vz = 0;
};

// How a shot ended. None while it is still on its way.
enum class Outcome { None, Goal, Saved, Blocked, Woodwork, Wide, Over, Stopped };
const char* OutcomeText(Outcome outcome);

// Something the ball can hit that stands on the pitch: a defender or the keeper, a box of
// `halfWidth` across and `halfDepth` along the pitch, from `lift` above the grass (a jump) up to
// `lift + height`.
struct Blocker {
    float x = 0, y = 0;
    float halfWidth = 0.25f, halfDepth = 0.2f, height = 1.85f, lift = 0;
    bool keeper = false;
};

class ShotPhysics {
public:
    ShotPhysics();
    ~ShotPhysics();
    ShotPhysics(const ShotPhysics&) = delete;
    ShotPhysics& operator=(const ShotPhysics&) = delete;

    // Puts the ball at rest on the grass, ready to be kicked; the last shot is forgotten.
    void PlaceBall(float x, float y);
    // Kicks the ball from where it lies.
    void Kick(const Shot& shot);
    // One fixed step of StepSeconds.
    void Step();

    // The ball as `shot` leaves the foot at (x, y), with the sideways pull of its spin and the
    // extra pull down of its topspin.
    struct Launch {
        BallState ball;
        float spin = 0, dip = 0;
    };
    static Launch KickState(float x, float y, const Shot& shot);
    // Where a kicked ball would be after each of `steps` steps on an empty pitch, for the aim
    // guide: the same flight, without anything to hit.
    static std::vector<BallState> Predict(float x, float y, const Shot& shot, int steps);
    // Where a kicked ball would cross the goal line on an empty pitch, flown as Predict flies it;
    // none if it stops or takes longer than `steps` steps.
    static std::optional<BallState> CrossingOf(float x, float y, const Shot& shot, int steps);

    int AddBlocker(const Blocker& blocker);
    const Blocker& BlockerAt(int index) const { return blockers_[index].shape; }
    std::size_t BlockerCount() const { return blockers_.size(); }
    // Moves a blocker over the pitch at `vx` across and `vy` along it, in metres a second (the
    // keeper).
    void SetBlockerSpeed(int index, float vx, float vy = 0);
    void MoveBlocker(int index, float x, float y);
    void SetBlockerLift(int index, float lift) { blockers_[index].shape.lift = lift; }
    // Gives a blocker another shape where it stands: a keeper going down into a dive.
    void ReshapeBlocker(int index, float halfWidth, float height, float lift);

    const BallState& Ball() const { return ball_; }
    bool Kicked() const { return kicked_; }
    // Seconds since the kick.
    float FlightTime() const { return flightTime_; }
    Outcome Result() const { return result_; }
    // Where the ball's centre crossed the goal line, across and up; none before it has.
    struct Crossing {
        float x = 0, z = 0;
    };
    std::optional<Crossing> CrossedAt() const {
        return crossed_ ? std::optional<Crossing>(crossing_) : std::nullopt;
    }
    // The last thing the ball touched since the kick: what, where the ball was then, and the
    // body it touched (for a defender or the keeper). A shot that ends against something is told
    // by this touch alone, so the message names what the player saw it hit last.
    enum class Struck { Nothing, Frame, Defender, Keeper };
    struct Touch {
        Struck what = Struck::Nothing;
        BallState ball;
        Blocker body;
    };
    const Touch& LastTouch() const { return lastTouch_; }

private:
    class Listener;
    friend class Listener;
    struct Body {
        Blocker shape;
        b2Body* body = nullptr;
    };

    void HitBar(const BallState& before);
    void Judge(const BallState& before);
    // Whether the ball, at its height now, can touch the thing a fixture tagged `tag` belongs to.
    bool CanTouch(std::uintptr_t tag) const;
    void Touched(std::uintptr_t tag);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    b2Body* ballBody_ = nullptr;
    std::vector<Body> blockers_;
    BallState ball_;
    float spin_ = 0;  // sideways pull, in metres per second squared at full speed
    float dip_ = 0;   // topspin's extra pull down while in the air
    bool kicked_ = false;
    float flightTime_ = 0;
    Outcome result_ = Outcome::None;
    bool crossed_ = false;  // the ball's centre has passed the goal line
    bool crossedInside_ = false;
    Crossing crossing_;
    Touch lastTouch_;
    bool netThisStep_ = false;
};

}  // namespace play
