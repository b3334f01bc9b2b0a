#include "game/play/MatchPhysics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace play::match {

namespace {

// Collision groups: the ball meets only the walls, players meet walls and each other.
constexpr std::uint16_t WallBits = 1;
constexpr std::uint16_t PlayerBits = 2;
constexpr std::uint16_t BallBits = 4;

// The grass slows a rolling ball by this share of its speed a second: a pass of 15 m/s runs
// about 25 metres.
constexpr float BallDamping = 0.6f;
// How fast a player reaches the speed it wants, in metres a second squared. A keeper is
// quicker off the mark and across his goal: he throws himself at a shot.
constexpr float Acceleration = 24.0f;
constexpr float KeeperAcceleration = 60.0f;
constexpr float KeeperSpeed = 7.5f;
// A player takes a ball this close to its centre; the keeper reaches further with his hands,
// inside this distance of his goal line.
constexpr float Reach = 0.8f;
constexpr float KeeperReach = 1.7f;
constexpr float KeeperArea = 9.0f;
// A ball slower than this is simply taken; a faster one is taken with a chance that falls
// with its speed, once per kick.
constexpr float EasyBall = 9.0f;
// A ball faster than this that runs away from a player, in the first steps after the kick,
// is out of his reach.
constexpr float RunningAway = 3.0f;
constexpr std::uint64_t FreshKickSteps = 15;
// A keeper's chance to save a shot that comes within his reach: this much, less a share for
// every metre a second of the shot's speed and for how far from him it passes, more for a better
// side's keeper.
constexpr float SaveBase = 1.25f;
constexpr float SaveBySpeed = 1 / 40.0f;
constexpr float SaveByReach = 0.9f;
constexpr float SaveBySkill = 0.5f;
// A keeper holds a save slower than this and palms a harder one away.
constexpr float Catchable = 15.0f;
// A hard ball that passes this near an opponent hits him with this chance.
constexpr float BlockReach = 0.55f;
constexpr float BlockChance = 0.4f;
// Where a carried ball runs, ahead of the player's centre.
constexpr float CarryAhead = 0.7f;
// An opponent this close to the player with the ball may try to win it, once he has been
// that close for his reaction time: the weakest side takes the first time, the strongest the
// first less the second. Then he wins it with a chance per step that grows with his side's
// skill and falls with the dribbler's: TackleChance between equal sides.
constexpr float TackleRange = 1.1f;
constexpr float TackleReaction = 0.5f;
constexpr float TackleReactionBySkill = 0.3f;
constexpr float TackleChance = 0.012f;
// How much a side's skill counts in a tackle: the chance goes with (TackleBase + skill) of the
// tackler over (TackleBase + skill) of the dribbler.
constexpr float TackleBase = 1.0f;
// A player who has just taken the ball shields it this long before anyone may tackle him.
constexpr float ShieldSeconds = 0.6f;
// Box2D's solver passes a step: round bodies on open grass touch only now and then, and fewer
// passes than Box2D's usual 8 and 3 play the same and cost less.
constexpr int SolverVelocityIterations = 4;
constexpr int SolverPositionIterations = 2;
// The weakest side runs at this share of the speed it asks for (and of the top speed), the
// strongest at the sum.
constexpr float SlowestPace = 0.97f;
constexpr float PaceBySkill = 0.06f;
// The skill of the weakest team of the game: a side below it plays as a beginners' side, at
// skill 0 this much slower, with this much less of a save and this share of the tackles, and
// its dribblers lose the ball this many times as often.
constexpr float BeginnersBelow = 0.1f;
constexpr float BeginnerPace = 0.08f;
constexpr float BeginnerSave = 0.35f;
constexpr float BeginnerTackles = 0.5f;
constexpr float BeginnerDribbles = 2.5f;
// Steps a kicker, or a player who lost the ball, waits before he may take it again.
constexpr int KickCooldown = 20;
constexpr int TackledCooldown = 90;
constexpr float FastestKick = 26.0f;
// A ball in the net keeps this share of its speed each step.
constexpr float NetHold = 0.8f;

}  // namespace

void AddPitchWalls(b2World& world) {
    b2BodyDef wallDef;
    b2Body* walls = world.CreateBody(&wallDef);
    const auto edge = [&](float x1, float y1, float x2, float y2) {
        b2EdgeShape shape;
        shape.SetTwoSided(b2Vec2(x1, y1), b2Vec2(x2, y2));
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.restitution = 0.5f;
        fixture.friction = 0.1f;
        fixture.filter.categoryBits = WallBits;
        walls->CreateFixture(&fixture);
    };
    const float L = HalfLength, W = HalfWidth, G = GoalHalfWidth, D = GoalDepth;
    edge(-L, -W, L, -W);
    edge(-L, W, L, W);
    for (const float side : {-1.0f, 1.0f}) {
        const float line = side * L, back = side * (L + D);
        edge(line, -W, line, -G);
        edge(line, G, line, W);
        edge(line, -G, back, -G);
        edge(line, G, back, G);
        edge(back, -G, back, G);
    }
}

MatchPhysics::MatchPhysics(std::uint64_t seed)
    : world_(std::make_unique<b2World>(b2Vec2(0, 0))), random_(seed) {
    AddPitchWalls(*world_);

    b2BodyDef ballDef;
    ballDef.type = b2_dynamicBody;
    ballDef.bullet = true;
    ballDef.linearDamping = BallDamping;
    ball_ = world_->CreateBody(&ballDef);
    b2CircleShape ballShape;
    ballShape.m_radius = BallRadius;
    b2FixtureDef ballFixture;
    ballFixture.shape = &ballShape;
    ballFixture.density = 1.0f;
    ballFixture.restitution = 0.6f;
    ballFixture.filter.categoryBits = BallBits;
    ballFixture.filter.maskBits = WallBits;
    ball_->CreateFixture(&ballFixture);

    for (int i = 0; i < PlayerCount; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        players_[i] = world_->CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = PlayerRadius;
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 70.0f;
        fixture.friction = 0.0f;
        fixture.filter.categoryBits = PlayerBits;
        fixture.filter.maskBits = WallBits | PlayerBits;
        players_[i]->CreateFixture(&fixture);
    }
    KickOff(0);
}

MatchPhysics::~MatchPhysics() = default;

Vec2 MatchPhysics::HomeSpot(int player) {
    // The formation of a team attacking towards +x; the other team's is its mirror image.
    static constexpr Vec2 Spots[PlayersPerSide] = {
        {-HalfLength + 1.5f, 0}, {-20, -6}, {-20, 6}, {-9, -4}, {-9, 4}};
    const Vec2 spot = Spots[player % PlayersPerSide];
    const float dir = Attacks(TeamOf(player));
    return spot * dir;
}

void MatchPhysics::KickOff(int team) {
    std::array<Vec2, PlayerCount> spots;
    for (int i = 0; i < PlayerCount; ++i) {
        spots[i] = HomeSpot(i);
        if (TeamOf(i) == team && i % PlayersPerSide == 3) spots[i] = {-Attacks(team) * 0.9f, 0};
    }
    Place(spots, {0, 0});
}

void MatchPhysics::Place(const std::array<Vec2, PlayerCount>& spots, Vec2 ball, int holder) {
    for (int i = 0; i < PlayerCount; ++i) {
        players_[i]->SetTransform(b2Vec2(spots[i].x, spots[i].y), 0);
        players_[i]->SetLinearVelocity(b2Vec2(0, 0));
        intent_[i] = {};
        facing_[i] = {Attacks(TeamOf(i)), 0};
        cooldown_[i] = 0;
    }
    Release(ball, {0, 0});
    lastTeam_ = -1;
    lastTouch_ = -1;
    celebration_ = 0;
    if (holder < 0 || holder >= PlayerCount) return;
    TakenBy(holder);
    Carry();
}

void MatchPhysics::SetSkill(int team, float skill) {
    skill_[team] = std::clamp(skill, 0.0f, 1.0f);
}

float MatchPhysics::Beginner(int team) const {
    return std::max(0.0f, BeginnersBelow - skill_[team]) / BeginnersBelow;
}

float MatchPhysics::Pace(int player) const {
    const int team = TeamOf(player);
    return SlowestPace + PaceBySkill * skill_[team] - BeginnerPace * Beginner(team);
}

float MatchPhysics::TopSpeed(int player) const {
    return (RoleOf(player) == Role::Keeper ? KeeperSpeed : PlayerSpeed) * Pace(player);
}

void MatchPhysics::SetIntent(int player, Vec2 velocity) {
    // Every run is as quick as the man's side: a jog of a better side is quicker too.
    velocity = velocity * Pace(player);
    const float speed = Length(velocity);
    const float top = TopSpeed(player);
    if (speed > top) velocity = velocity / speed * top;
    intent_[player] = velocity;
}

bool MatchPhysics::Kick(int player, Vec2 direction, float speed) {
    const float length = Length(direction);
    if (holder_ != player || length < 1e-4f) return false;
    speed = std::clamp(speed, 0.0f, FastestKick);
    // Struck from where he stands, so a pass goes where the lane from him was clear rather
    // than from the spot ahead of him where the ball sat at his feet.
    Release(Position(player), direction / length * speed);
    lastTouch_ = player;
    cooldown_[player] = KickCooldown;
    ++kick_;
    kickedAt_ = steps_;
    // The kicker's own team mates get their usual go at the ball; the kicker does not.
    triedKick_[player] = kick_;
    return true;
}

int MatchPhysics::Step() {
    ++steps_;
    // After a goal the players come to a stop while the ball lies in the net.
    const bool celebrating = celebration_ > 0;
    for (int i = 0; i < PlayerCount; ++i) {
        const Vec2 v = Velocity(i);
        const Vec2 want = celebrating ? Vec2{} : intent_[i];
        const Vec2 d = want - v;
        const float change = Length(d);
        const float most =
            (RoleOf(i) == Role::Keeper ? KeeperAcceleration : Acceleration) * StepSeconds;
        const float share = change > most ? most / change : 1.0f;
        const Vec2 next = v + d * share;
        players_[i]->SetLinearVelocity(b2Vec2(next.x, next.y));
        if (Length(want) > 0.5f) facing_[i] = want / Length(want);
        if (cooldown_[i] > 0) --cooldown_[i];
    }
    world_->Step(StepSeconds, SolverVelocityIterations, SolverPositionIterations);
    // Nobody runs into the net: the goal is for the ball.
    for (b2Body* body : players_) {
        const b2Vec2 p = body->GetPosition();
        const float x = std::clamp(p.x, -HalfLength + PlayerRadius, HalfLength - PlayerRadius);
        if (x != p.x) body->SetTransform(b2Vec2(x, p.y), 0);
    }
    if (celebrating) {
        // The net takes the ball's pace rather than send it back out.
        const b2Vec2 v = ball_->GetLinearVelocity();
        ball_->SetLinearVelocity(b2Vec2(v.x * NetHold, v.y * NetHold));
        if (--celebration_ == 0) KickOff(kickOffTeam_);
        return -1;
    }
    Tackle();
    Take();
    Carry();
    return JudgeGoal();
}

void MatchPhysics::Carry() {
    if (holder_ < 0) return;
    const Vec2 p = Position(holder_);
    const Vec2 f = facing_[holder_];
    // The ball may be carried over the goal line only through the goal mouth.
    float x = p.x + f.x * CarryAhead;
    const float y =
        std::clamp(p.y + f.y * CarryAhead, -HalfWidth + BallRadius, HalfWidth - BallRadius);
    if (std::abs(y) >= GoalHalfWidth - BallRadius)
        x = std::clamp(x, -HalfLength + BallRadius, HalfLength - BallRadius);
    // Nobody walks the ball into his own net: a keeper who turns for his line with the ball
    // keeps it in front of the line.
    const float ownLine = -Attacks(TeamOf(holder_)) * HalfLength;
    if ((x - ownLine) * Attacks(TeamOf(holder_)) < BallRadius)
        x = ownLine + Attacks(TeamOf(holder_)) * BallRadius;
    carried_ = {x, y};
}

void MatchPhysics::Release(Vec2 at, Vec2 velocity) {
    holder_ = -1;
    ball_->SetTransform(b2Vec2(at.x, at.y), 0);
    ball_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    ball_->SetEnabled(true);
}

void MatchPhysics::Take() {
    if (holder_ >= 0) return;
    const Vec2 ball = Ball();
    const float speed = Length(BallVelocity());
    int best = -1;
    float bestDistance = 1e9f;
    for (int i = 0; i < PlayerCount; ++i) {
        if (cooldown_[i] > 0) continue;
        const Vec2 p = Position(i);
        const float distance = Distance(ball, p);
        const bool keeper = RoleOf(i) == Role::Keeper &&
                            std::abs(p.x - Attacks(TeamOf(i)) * -HalfLength) < KeeperArea;
        if (distance > (keeper ? KeeperReach : Reach) || distance >= bestDistance) continue;
        // A ball just struck that is already past a player, running away from him, is not
        // his to stop: a pass gets by the opponent at the passer's side.
        if (SinceKick() < FreshKickSteps && speed > RunningAway &&
            Dot(p - ball, BallVelocity()) < 0)
            continue;
        if (speed > EasyBall) {
            if (triedKick_[i] == kick_) continue;
            triedKick_[i] = kick_;
            const float passes = PassesBy(p);
            if (keeper) {
                if (!Saves(i, passes, speed)) continue;
                // Too hard to hold: palmed away, and the ball is anybody's.
                if (speed >= Catchable) {
                    Deflect(i, 0.3f);
                    return;
                }
            } else {
                // An opponent in its way blocks it now and then.
                if (TeamOf(i) != lastTeam_ && passes < BlockReach &&
                    random_.Range(0.0f, 1.0f) < BlockChance) {
                    Deflect(i, 0.4f);
                    return;
                }
                // Anybody cuts out the odd hard pass, seldom a shot.
                const float chance = std::clamp(0.8f - speed / 20.0f, 0.05f, 0.9f);
                if (random_.Range(0.0f, 1.0f) > chance) continue;
            }
        }
        best = i;
        bestDistance = distance;
    }
    if (best < 0) return;
    TakenBy(best);
}

float MatchPhysics::PassesBy(Vec2 at) const {
    const Vec2 ball = Ball(), v = BallVelocity();
    const Vec2 to = at - ball;
    const float speed = Length(v);
    // Gone past: as near as it is now.
    if (speed < 1e-4f || Dot(to, v) <= 0) return Length(to);
    return std::abs(Cross(to, v)) / speed;
}

bool MatchPhysics::Saves(int keeper, float passes, float speed) {
    // A shot at him is easier than one at the edge of his reach, a soft one easier than a hard
    // one, and a good keeper gets to more of them.
    const float chance = std::clamp(
        SaveBase - speed * SaveBySpeed - SaveByReach * passes / KeeperReach +
            SaveBySkill * skill_[TeamOf(keeper)] - BeginnerSave * Beginner(TeamOf(keeper)),
        0.05f, 0.97f);
    return random_.Range(0.0f, 1.0f) <= chance;
}

void MatchPhysics::Deflect(int player, float keep) {
    // Back the way it came, off to one side, with some of its pace.
    const Vec2 v = BallVelocity();
    const float out = Attacks(TeamOf(player));
    const float side = random_.Range(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f;
    ball_->SetLinearVelocity(
        b2Vec2(out * std::abs(v.x) * keep, v.y * 0.2f + side * random_.Range(3.0f, 7.0f)));
    cooldown_[player] = KickCooldown;
    lastTeam_ = TeamOf(player);
    lastTouch_ = player;
    ++kick_;
    kickedAt_ = steps_;
}

float MatchPhysics::TackleReactionSeconds(int team) const {
    return TackleReaction - TackleReactionBySkill * skill_[team];
}

void MatchPhysics::Tackle() {
    if (holder_ < 0) return;
    const Vec2 p = Position(holder_);
    const bool shielded = static_cast<float>(steps_ - takenAt_) * StepSeconds < ShieldSeconds;
    for (int i = 0; i < PlayerCount; ++i) {
        if (TeamOf(i) == TeamOf(holder_) || cooldown_[i] > 0 ||
            Distance(Position(i), p) > TackleRange) {
            closeFor_[i] = 0;
            continue;
        }
        // He has to be on the dribbler a moment before he can go in, and the dribbler who has
        // only just taken the ball keeps it to himself for a moment.
        ++closeFor_[i];
        const float close = static_cast<float>(closeFor_[i]) * StepSeconds;
        if (shielded || close < TackleReactionSeconds(TeamOf(i))) continue;
        // The better side wins the ball more often than it loses it.
        const float chance = TackleChance * (TackleBase + skill_[TeamOf(i)]) /
                             (TackleBase + skill_[TeamOf(holder_)]) *
                             (1 - (1 - BeginnerTackles) * Beginner(TeamOf(i))) *
                             (1 + (BeginnerDribbles - 1) * Beginner(TeamOf(holder_)));
        if (random_.Range(0.0f, 1.0f) > chance) continue;
        cooldown_[holder_] = TackledCooldown;
        TakenBy(i);
        return;
    }
}

void MatchPhysics::TakenBy(int player) {
    // A carried ball goes where its carrier takes it (see Carry): Box2D has nothing to do with it
    // until it is loose again.
    if (holder_ < 0) ball_->SetEnabled(false);
    holder_ = player;
    lastTeam_ = TeamOf(player);
    lastTouch_ = player;
    takenAt_ = steps_;
    closeFor_.fill(0);
}

int MatchPhysics::JudgeGoal() {
    const Vec2 ball = Ball();
    if (std::abs(ball.y) >= GoalHalfWidth) return -1;
    // The whole ball over the line.
    int scorer = -1;
    if (ball.x > HalfLength + BallRadius) scorer = 0;
    if (ball.x < -HalfLength - BallRadius) scorer = 1;
    if (scorer < 0) return -1;
    ++goals_[scorer];
    // Carried in: it rolls on into the net at its carrier's pace.
    if (holder_ >= 0) Release(ball, Velocity(holder_));
    celebration_ = CelebrationSteps;
    kickOffTeam_ = 1 - scorer;
    return scorer;
}

Vec2 MatchPhysics::Ball() const {
    if (holder_ >= 0) return carried_;
    const b2Vec2 p = ball_->GetPosition();
    return {p.x, p.y};
}

Vec2 MatchPhysics::BallVelocity() const {
    if (holder_ >= 0) return Velocity(holder_);
    const b2Vec2 v = ball_->GetLinearVelocity();
    return {v.x, v.y};
}

Vec2 MatchPhysics::Position(int player) const {
    const b2Vec2 p = players_[player]->GetPosition();
    return {p.x, p.y};
}

Vec2 MatchPhysics::Velocity(int player) const {
    const b2Vec2 v = players_[player]->GetLinearVelocity();
    return {v.x, v.y};
}

}  // namespace play::match
