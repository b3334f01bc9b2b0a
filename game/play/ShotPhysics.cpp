#include "game/play/ShotPhysics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "game/play/Hypot.h"

namespace play {

namespace {

constexpr float Pi = 3.14159265f;

// What a fixture belongs to, kept in its user data.
constexpr std::uintptr_t BallTag = 1;
constexpr std::uintptr_t FrameTag = 2;
constexpr std::uintptr_t NetTag = 3;
constexpr std::uintptr_t FirstBlockerTag = 100;

// Air slows a ball by this much per metre a second of its speed, per second; grass slows it by
// a share of its speed per second.
constexpr float AirDrag = 0.012f;
constexpr float GrassDrag = 0.75f;
// A ball that lands faster than this bounces; slower, it starts to roll.
constexpr float BounceSpeed = 1.5f;
constexpr float GrassBounce = 0.5f;
constexpr float BarBounce = 0.6f;
// A ball this slow on the grass has stopped for the game's purposes.
constexpr float RestSpeed = 0.4f;
constexpr float LongestShot = 6.0f;
constexpr float DipPerLift = 7.0f;

// The flight of the ball on its own, the same for play and for the aim guide: spin bends it,
// air and grass slow it, gravity and topspin pull it down and the grass bounces it.
void Fly(BallState& ball, float& spin, float& dip, bool moveInPlane) {
    const float dt = StepSeconds;
    const bool air = ball.z > BallRadius + 1e-3f || ball.vz > 0;
    const float speed = Hypot(ball.vx, ball.vy);
    if (speed > RestSpeed) {
        // The pull grows with speed, as the Magnus force does, and all but goes on the grass,
        // where a rolling ball has little spin left to bend it.
        const float pull = spin * std::min(speed / 25.0f, 1.2f) * (air ? 1.0f : 0.25f);
        const float px = ball.vy / speed, py = -ball.vx / speed;
        ball.vx += pull * px * dt;
        ball.vy += pull * py * dt;
    }
    spin *= 1 - 0.3f * dt;
    // Air drag goes with the square of the speed: a hard shot loses a fifth of its pace over
    // twenty metres. Rolling on the grass is a steadier brake.
    const float slow =
        air ? 1 / (1 + dt * AirDrag * Hypot(speed, ball.vz)) : 1 / (1 + dt * GrassDrag);
    ball.vx *= slow;
    ball.vy *= slow;
    if (air) ball.vz *= slow;
    if (air) {
        ball.vz -= (Gravity + dip) * dt;
        ball.z += ball.vz * dt;
        if (ball.z <= BallRadius) {
            ball.z = BallRadius;
            dip = 0;
            if (ball.vz < -BounceSpeed) {
                ball.vz = -ball.vz * GrassBounce;
                ball.vx *= 0.85f;
                ball.vy *= 0.85f;
                spin *= 0.5f;
            } else {
                ball.vz = 0;
            }
        }
    }
    if (moveInPlane) {
        ball.x += ball.vx * dt;
        ball.y += ball.vy * dt;
    }
}

}  // namespace

const char* OutcomeText(Outcome outcome) {
    switch (outcome) {
        case Outcome::Goal:
            return "GOAL!";
        case Outcome::Saved:
            return "Saved!";
        case Outcome::Blocked:
            return "Blocked by the wall";
        case Outcome::Woodwork:
            return "Off the woodwork!";
        case Outcome::Wide:
            return "Wide!";
        case Outcome::Over:
            return "Over the bar!";
        case Outcome::Stopped:
            return "Too weak";
        case Outcome::None:
            break;
    }
    return "";
}

class ShotPhysics::Listener : public b2ContactListener {
public:
    explicit Listener(ShotPhysics& physics) : physics_(physics) {}

    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        if (const std::uintptr_t other = Other(contact); other && !physics_.CanTouch(other))
            contact->SetEnabled(false);
    }
    void PostSolve(b2Contact* contact, const b2ContactImpulse*) override {
        if (const std::uintptr_t other = Other(contact)) physics_.Touched(other);
    }

private:
    // The tag of what the ball touches, or 0 when the ball is not part of the contact.
    static std::uintptr_t Other(b2Contact* contact) {
        const std::uintptr_t a = contact->GetFixtureA()->GetUserData().pointer;
        const std::uintptr_t b = contact->GetFixtureB()->GetUserData().pointer;
        if (a == BallTag) return b;
        if (b == BallTag) return a;
        return 0;
    }
    ShotPhysics& physics_;
};

ShotPhysics::ShotPhysics()
    : world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      listener_(std::make_unique<Listener>(*this)) {
    world_->SetContactListener(listener_.get());

    b2BodyDef ballDef;
    ballDef.type = b2_dynamicBody;
    ballDef.bullet = true;  // a full-power shot moves half a metre a step
    ballDef.fixedRotation = true;
    ballBody_ = world_->CreateBody(&ballDef);
    b2CircleShape ballShape;
    ballShape.m_radius = BallRadius;
    b2FixtureDef ballFixture;
    ballFixture.shape = &ballShape;
    ballFixture.density = 11.3f;  // 0.43 kg, a size 5 ball
    ballFixture.friction = 0.1f;
    ballFixture.restitution = 0.1f;
    ballFixture.userData.pointer = BallTag;
    ballBody_->CreateFixture(&ballFixture);

    // The posts, and the net behind them, hung from the bar down to the grass.
    b2BodyDef frameDef;
    b2Body* frame = world_->CreateBody(&frameDef);
    for (const float side : {-1.0f, 1.0f}) {
        b2CircleShape post;
        post.m_radius = FrameRadius;
        post.m_p.Set(side * (GoalHalfWidth + FrameRadius), 0);
        b2FixtureDef postFixture;
        postFixture.shape = &post;
        postFixture.restitution = 0.7f;
        postFixture.userData.pointer = FrameTag;
        frame->CreateFixture(&postFixture);
    }
    const float netX = GoalHalfWidth + FrameRadius;
    const b2Vec2 corners[] = {
        {-netX, FrameRadius * 2}, {-netX, NetDepth}, {netX, NetDepth}, {netX, FrameRadius * 2}};
    for (int i = 0; i < 3; ++i) {
        b2EdgeShape net;
        net.SetTwoSided(corners[i], corners[i + 1]);
        b2FixtureDef netFixture;
        netFixture.shape = &net;
        netFixture.friction = 0.9f;
        netFixture.restitution = 0;
        netFixture.userData.pointer = NetTag;
        frame->CreateFixture(&netFixture);
    }
    PlaceBall(0, -16);
}

ShotPhysics::~ShotPhysics() = default;

void ShotPhysics::PlaceBall(float x, float y) {
    ballBody_->SetTransform({x, y}, 0);
    ballBody_->SetLinearVelocity({0, 0});
    ballBody_->SetAwake(true);
    ball_ = BallState{.x = x, .y = y};
    spin_ = dip_ = 0;
    kicked_ = false;
    flightTime_ = 0;
    result_ = Outcome::None;
    crossed_ = crossedInside_ = false;
    lastTouch_ = {};
}

ShotPhysics::Launch ShotPhysics::KickState(float x, float y, const Shot& shot) {
    const float power = std::clamp(shot.power, 0.0f, 1.0f);
    const float lift = std::clamp(shot.lift, 0.0f, 1.0f);
    const float curve = std::clamp(shot.curve, -1.0f, 1.0f);
    // The heading is measured from straight up the pitch, positive to the right.
    const float heading = std::atan2(-x, -y) + shot.angle * Pi / 180;
    const float speed = 9 + 23 * power;
    const float elevation = lift * 0.55f;
    const float along = speed * std::cos(elevation);
    Launch launch;
    launch.ball = BallState{.x = x,
                            .y = y,
                            .vx = along * std::sin(heading),
                            .vy = along * std::cos(heading),
                            .vz = speed * std::sin(elevation)};
    launch.spin = curve * 5;
    // A lifted shot is struck with topspin, so it dips: the only way over a wall and under a bar.
    launch.dip = lift * DipPerLift;
    return launch;
}

std::vector<BallState> ShotPhysics::Predict(float x, float y, const Shot& shot, int steps) {
    Launch launch = KickState(x, y, shot);
    std::vector<BallState> path;
    path.reserve(static_cast<std::size_t>(std::max(steps, 0)));
    for (int i = 0; i < steps; ++i) {
        Fly(launch.ball, launch.spin, launch.dip, true);
        path.push_back(launch.ball);
    }
    return path;
}

std::optional<BallState> ShotPhysics::CrossingOf(float x, float y, const Shot& shot, int steps) {
    Launch launch = KickState(x, y, shot);
    for (int i = 0; i < steps; ++i) {
        Fly(launch.ball, launch.spin, launch.dip, true);
        if (launch.ball.y >= 0) return launch.ball;
        if (Hypot(launch.ball.vx, launch.ball.vy) < RestSpeed) break;
    }
    return std::nullopt;
}

void ShotPhysics::Kick(const Shot& shot) {
    const Launch launch = KickState(ball_.x, ball_.y, shot);
    ball_ = launch.ball;
    spin_ = launch.spin;
    dip_ = launch.dip;
    ballBody_->SetLinearVelocity({ball_.vx, ball_.vy});
    ballBody_->SetAwake(true);
    kicked_ = true;
    flightTime_ = 0;
    result_ = Outcome::None;
}

int ShotPhysics::AddBlocker(const Blocker& blocker) {
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position.Set(blocker.x, blocker.y);
    b2Body* body = world_->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(blocker.halfWidth, blocker.halfDepth);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.friction = 0.6f;
    fixture.restitution = blocker.keeper ? 0.2f : 0.35f;
    fixture.userData.pointer = FirstBlockerTag + blockers_.size();
    body->CreateFixture(&fixture);
    blockers_.push_back({blocker, body});
    return static_cast<int>(blockers_.size()) - 1;
}

void ShotPhysics::ReshapeBlocker(int index, float halfWidth, float height, float lift) {
    Body& blocker = blockers_[index];
    blocker.shape.halfWidth = halfWidth;
    blocker.shape.height = height;
    blocker.shape.lift = lift;
    b2Fixture* old = blocker.body->GetFixtureList();
    b2FixtureDef fixture;
    b2PolygonShape box;
    box.SetAsBox(halfWidth, blocker.shape.halfDepth);
    fixture.shape = &box;
    fixture.friction = old->GetFriction();
    fixture.restitution = old->GetRestitution();
    fixture.userData.pointer = old->GetUserData().pointer;
    blocker.body->DestroyFixture(old);
    blocker.body->CreateFixture(&fixture);
}

void ShotPhysics::SetBlockerSpeed(int index, float vx, float vy) {
    blockers_[index].body->SetLinearVelocity({vx, vy});
}

void ShotPhysics::MoveBlocker(int index, float x, float y) {
    blockers_[index].body->SetTransform({x, y}, 0);
    blockers_[index].body->SetLinearVelocity({0, 0});
    blockers_[index].shape.x = x;
    blockers_[index].shape.y = y;
}

bool ShotPhysics::CanTouch(std::uintptr_t tag) const {
    const float bottom = ball_.z - BallRadius, top = ball_.z + BallRadius;
    if (tag == FrameTag) return bottom < BarHeight + 2 * FrameRadius;
    // The net hangs from the bar: above it the ball drops onto the roof, out of play.
    if (tag == NetTag) return ball_.z < BarHeight;
    if (tag >= FirstBlockerTag && tag - FirstBlockerTag < blockers_.size()) {
        const Blocker& blocker = blockers_[tag - FirstBlockerTag].shape;
        return bottom < blocker.lift + blocker.height && top > blocker.lift;
    }
    return true;
}

void ShotPhysics::Touched(std::uintptr_t tag) {
    if (!kicked_) return;
    // Where Box2D has the ball as it touches, at the height its flight has reached.
    BallState at = ball_;
    at.x = ballBody_->GetPosition().x;
    at.y = ballBody_->GetPosition().y;
    if (tag == FrameTag) lastTouch_ = {Struck::Frame, at, {}};
    if (tag == NetTag) netThisStep_ = true;
    if (tag >= FirstBlockerTag && tag - FirstBlockerTag < blockers_.size()) {
        const Body& body = blockers_[tag - FirstBlockerTag];
        Blocker where = body.shape;
        where.x = body.body->GetPosition().x;
        where.y = body.body->GetPosition().y;
        lastTouch_ = {where.keeper ? Struck::Keeper : Struck::Defender, at, where};
    }
}

void ShotPhysics::Step() {
    const BallState before = ball_;
    if (kicked_) flightTime_ += StepSeconds;
    Fly(ball_, spin_, dip_, false);
    ballBody_->SetLinearVelocity({ball_.vx, ball_.vy});
    netThisStep_ = false;
    world_->Step(StepSeconds, 8, 3);
    const b2Vec2 at = ballBody_->GetPosition();
    const b2Vec2 velocity = ballBody_->GetLinearVelocity();
    ball_.x = at.x;
    ball_.y = at.y;
    ball_.vx = velocity.x;
    ball_.vy = velocity.y;
    for (Body& blocker : blockers_) {
        blocker.shape.x = blocker.body->GetPosition().x;
        blocker.shape.y = blocker.body->GetPosition().y;
    }
    HitBar(before);
    if (netThisStep_) {
        // The net gives: it takes the ball's pace instead of sending it back.
        ball_.vx *= 0.3f;
        ball_.vy *= 0.3f;
        ball_.vz = std::min(ball_.vz, 0.0f);
        spin_ = 0;
        ballBody_->SetLinearVelocity({ball_.vx, ball_.vy});
    }
    Judge(before);
}

void ShotPhysics::HitBar(const BallState& before) {
    // The bar lies across the goal at y = 0; in the plane of y and height it is a circle, and
    // the ball's path over this step a segment. The first point where the segment comes within
    // reach of the circle is where the ball strikes it.
    const float reach = BallRadius + FrameRadius;
    const float barZ = BarHeight + FrameRadius;
    const float dy = ball_.y - before.y, dz = ball_.z - before.z;
    const float fy = before.y, fz = before.z - barZ;
    const float a = dy * dy + dz * dz;
    if (a < 1e-9f) return;
    const float b = 2 * (fy * dy + fz * dz);
    const float c = fy * fy + fz * fz - reach * reach;
    const float disc = b * b - 4 * a * c;
    if (disc < 0) return;
    float t = (-b - std::sqrt(disc)) / (2 * a);
    if (c < 0) t = 0;  // already touching: push out from where it is
    if (t < 0 || t > 1) return;
    const float x = before.x + (ball_.x - before.x) * t;
    if (std::abs(x) > GoalHalfWidth + 2 * FrameRadius) return;
    float ny = fy + dy * t, nz = fz + dz * t;
    const float length = Hypot(ny, nz);
    if (length < 1e-6f) return;
    ny /= length;
    nz /= length;
    const float into = ball_.vy * ny + ball_.vz * nz;
    if (into >= 0) return;
    ball_.vy -= (1 + BarBounce) * into * ny;
    ball_.vz -= (1 + BarBounce) * into * nz;
    ball_.x = x;
    ball_.y = ny * (reach + 1e-3f);
    ball_.z = barZ + nz * (reach + 1e-3f);
    ballBody_->SetTransform({ball_.x, ball_.y}, 0);
    ballBody_->SetLinearVelocity({ball_.vx, ball_.vy});
    if (kicked_) lastTouch_ = {Struck::Frame, ball_, {}};
}

void ShotPhysics::Judge(const BallState& before) {
    if (!kicked_ || result_ != Outcome::None) return;
    if (!crossed_ && before.y < 0 && ball_.y >= 0) {
        const float t = -before.y / (ball_.y - before.y);
        const float x = before.x + (ball_.x - before.x) * t;
        const float z = before.z + (ball_.z - before.z) * t;
        crossed_ = true;
        crossedInside_ = std::abs(x) < GoalHalfWidth && z < BarHeight;
        crossing_ = {x, z};
    }
    const Struck last = lastTouch_.what;
    const Outcome touched = last == Struck::Keeper     ? Outcome::Saved
                            : last == Struck::Defender ? Outcome::Blocked
                            : last == Struck::Frame    ? Outcome::Woodwork
                                                       : Outcome::None;
    const bool resting = ball_.z <= BallRadius + 1e-3f && Hypot(ball_.vx, ball_.vy) < RestSpeed;
    if (crossed_ && crossedInside_) {
        // A goal is the whole ball over the line.
        if (ball_.y > BallRadius) result_ = Outcome::Goal;
    } else if (crossed_) {
        // Between the posts it went over; outside them, wide.
        const bool over = std::abs(crossing_.x) < GoalHalfWidth + FrameRadius;
        result_ = touched != Outcome::None ? touched : over ? Outcome::Over : Outcome::Wide;
    } else if (touched != Outcome::None && ball_.vy <= 0) {
        // Sent back the way it came: the keeper, the wall or the frame has dealt with it.
        result_ = touched;
    } else if (std::abs(ball_.x) > 40 || ball_.y < -50) {
        result_ = Outcome::Wide;
    } else if (resting || flightTime_ > LongestShot) {
        result_ = touched != Outcome::None ? touched : Outcome::Stopped;
    }
}

}  // namespace play
