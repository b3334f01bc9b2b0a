#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/Random.h"
#include "engine/Vec2.h"

class b2Body;
class b2World;

// The physics of a small-sided match seen from above, in metres and seconds. The pitch is a
// plane with x along it (the player's team attacks towards +x) and y across it; the centre spot
// is the origin. Box2D moves the players and the ball and keeps them inside the walls round
// the pitch and the nets. The ball does not bounce off players: a player near enough takes it
// (the keeper from further and from harder shots), and a player who has it carries it along.
namespace play::match {

inline constexpr float StepSeconds = 1.0f / 60.0f;
// After a goal the ball rests in the net for this many steps before the kick-off.
inline constexpr int CelebrationSteps = 120;
inline constexpr float HalfLength = 32.0f;
inline constexpr float HalfWidth = 16.0f;
inline constexpr float GoalHalfWidth = 3.0f;
inline constexpr float GoalDepth = 2.0f;
inline constexpr float BallRadius = 0.22f;
inline constexpr float PlayerRadius = 0.45f;
inline constexpr float PlayerSpeed = 6.0f;
inline constexpr int PlayersPerSide = 5;
inline constexpr int PlayerCount = 2 * PlayersPerSide;

// The first PlayersPerSide players are the player's team, the rest the opponents; within a team
// the first is the keeper, then the defenders and the attackers.
enum class Role { Keeper, Defender, Attacker };
inline int TeamOf(int player) {
    return player / PlayersPerSide;
}
// The first of a team's players, its keeper; the team's others follow him.
inline int FirstOf(int team) {
    return team * PlayersPerSide;
}
inline Role RoleOf(int player) {
    const int slot = player % PlayersPerSide;
    return slot == 0 ? Role::Keeper : slot < 3 ? Role::Defender : Role::Attacker;
}
// The direction along x the team attacks: +1 for the player's team, -1 for the opponents.
inline float Attacks(int team) {
    return team == 0 ? 1.0f : -1.0f;
}

using engine::Vec2;

// Puts the pitch's touchlines, goal lines and the two goals' nets into `world` as one static
// body of edges, the body the ball and the men bounce off.
void AddPitchWalls(b2World& world);

class MatchPhysics {
public:
    explicit MatchPhysics(std::uint64_t seed);
    ~MatchPhysics();
    MatchPhysics(const MatchPhysics&) = delete;
    MatchPhysics& operator=(const MatchPhysics&) = delete;

    // Everyone back to the formation, the ball on the centre spot, with `team` to kick off: its
    // attacker stands at the ball, the other side keeps its distance.
    void KickOff(int team);
    // Everyone standing still on the given spots, facing the way his side attacks, and the ball
    // lying still at `ball`, or, unless `holder` is -1, at the feet of `holder`, who has only
    // just taken it. A goal's celebration ends: the play goes on from here.
    void Place(const std::array<Vec2, PlayerCount>& spots, Vec2 ball, int holder = -1);
    // Where a player stands at kick-off.
    static Vec2 HomeSpot(int player);

    // How well a side plays, from 0 (the weakest side of the game) to 1 (the strongest); 0.5
    // until set. Skill makes players quicker, better at winning the ball and, in goal, better at
    // saving; the computer's players also shoot truer with it.
    void SetSkill(int team, float skill);
    float Skill(int team) const { return skill_[team]; }
    // How far a side falls short of the weakest team of the game (one star), from 0 for that team
    // and every better one to 1 for a side of skill 0: the first opponents of a set of levels,
    // beginners against whom a new player's first matches are won. Such a side runs slower, its
    // keeper saves less, its tackles come less often and its shots go wider.
    float Beginner(int team) const;
    // How quick a player is, by his side's skill: his runs go at this share of the speed
    // asked, up to his top speed.
    float Pace(int player) const;
    float TopSpeed(int player) const;

    // The velocity a player wants, in metres a second for a side of middling skill; his pace
    // scales it and his top speed bounds it. Players reach it quickly but not at once, so they
    // turn and stop with a little momentum.
    void SetIntent(int player, Vec2 velocity);
    // Kicks the ball at `speed` towards `direction`, when `player` has it; false otherwise.
    bool Kick(int player, Vec2 direction, float speed);
    // One fixed step of StepSeconds. Returns the team that scored in it, or -1. After a goal
    // nobody plays for CelebrationSteps; then the side that conceded kicks off.
    int Step();
    // Steps left until the kick-off after a goal; 0 while the ball is in play.
    int Celebration() const { return celebration_; }

    Vec2 Ball() const;
    Vec2 BallVelocity() const;
    Vec2 Position(int player) const;
    Vec2 Velocity(int player) const;
    // The way a player faces: where it last ran.
    Vec2 Facing(int player) const { return facing_[player]; }
    // The player who has the ball, or -1 while it is loose.
    int Holder() const { return holder_; }
    // Steps since the holder took the ball; he shields it for a moment after taking it.
    std::uint64_t SinceTaken() const { return steps_ - takenAt_; }
    // How long a side's players must be close to the man with the ball before they may tackle
    // him: the better the side, the quicker.
    float TackleReactionSeconds(int team) const;
    // The team that last had the ball, or -1 at kick-off.
    int LastTeam() const { return lastTeam_; }
    // The player who last had, kicked or stopped the ball (the scorer, once it is in a net), or
    // -1 at kick-off.
    int LastTouch() const { return lastTouch_; }
    // Steps since the ball was last kicked; a keeper needs a moment to see where a shot goes.
    std::uint64_t SinceKick() const { return steps_ - kickedAt_; }
    int Goals(int team) const { return goals_[team]; }
    std::uint64_t Steps() const { return steps_; }

private:
    void Carry();
    void Take();
    // How near the ball, running on as it runs, passes a spot.
    float PassesBy(Vec2 at) const;
    bool Saves(int keeper, float passes, float speed);
    // The ball comes off a player who stopped it without taking it.
    void Deflect(int player, float keep);
    void Tackle();
    // `player` has the ball now, by taking a loose one or by a tackle.
    void TakenBy(int player);
    // The ball is loose again, at `at` running at `velocity`.
    void Release(Vec2 at, Vec2 velocity);
    int JudgeGoal();

    std::unique_ptr<b2World> world_;
    b2Body* ball_ = nullptr;
    // Where the ball is while a player carries it.
    Vec2 carried_{};
    std::array<b2Body*, PlayerCount> players_{};
    std::array<Vec2, PlayerCount> intent_{};
    std::array<Vec2, PlayerCount> facing_{};
    // Steps until a player may take the ball again after kicking it or losing it.
    std::array<int, PlayerCount> cooldown_{};
    // The kick a player last tried to take the ball from: each player gets one go at a fast
    // ball, not one per step of its flight.
    std::array<std::uint32_t, PlayerCount> triedKick_{};
    // Steps each player has been within tackling range of the man with the ball.
    std::array<int, PlayerCount> closeFor_{};
    std::uint64_t takenAt_ = 0;
    std::uint32_t kick_ = 0;
    std::uint64_t kickedAt_ = 0;
    std::array<float, 2> skill_{0.5f, 0.5f};
    int holder_ = -1;
    int celebration_ = 0;
    int kickOffTeam_ = 0;
    int lastTeam_ = -1;
    int lastTouch_ = -1;
    std::array<int, 2> goals_{};
    std::uint64_t steps_ = 0;
    engine::Random random_;
};

}  // namespace play::match
