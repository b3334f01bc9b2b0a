#include "game/play/MatchAi.h"

#include <algorithm>
#include <cmath>

namespace play::match {

namespace {

// A player shoots from inside this distance of the goal when no outfield opponent stands in
// the way, and from inside the second distance whatever stands in the way.
constexpr float ShootingRange = 17.0f;
constexpr float PointBlank = 11.0f;
// An opponent with the ball this near the goal has the nearer defender step up to him.
constexpr float CloseDown = 20.0f;
// An opponent this near the player with the ball is pressure enough to pass.
constexpr float Pressure = 3.0f;
// A team mate with no opponent this near, and none this near the line to him, is open.
constexpr float OpenSpace = 2.5f;
constexpr float LaneWidth = 1.0f;
// The weakest side shoots at the first speed, the strongest at the sum; and the weakest misses
// its spot by up to the first distance for every 17 metres, the strongest by the difference.
constexpr float ShotSpeed = 21.0f;
constexpr float ShotSpeedBySkill = 5.0f;
constexpr float ShotSpread = 1.1f;
constexpr float ShotSpreadBySkill = 0.7f;
// A keeper takes this long to read a shot, less by his side's skill, before he goes for it.
constexpr float KeeperReaction = 0.3f;
constexpr float KeeperReactionBySkill = 0.15f;
// A team mate within this of the ball leaves it to the first one there.
constexpr float Crowding = 1.0f;
// The chance per step that a player under pressure with nobody open kicks it on anyway.
constexpr float HemmedInKick = 0.01f;

// Runs to a spot, slowing as it gets there so that it stops on it rather than beyond it.
Vec RunTo(Vec from, Vec to, float most = PlayerSpeed) {
    const Vec d = Minus(to, from);
    const float length = Length(d);
    if (length < 0.05f) return {};
    const float speed = std::min(most, length * 2.5f);
    return {d.x / length * speed, d.y / length * speed};
}

float DistanceToSegment(Vec p, Vec a, Vec b) {
    const Vec ab = Minus(b, a);
    const float l2 = ab.x * ab.x + ab.y * ab.y;
    const float t =
        l2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / l2, 0.0f, 1.0f) : 0.0f;
    return Distance(p, {a.x + ab.x * t, a.y + ab.y * t});
}

float NearestOpponent(const MatchPhysics& match, int team, Vec at) {
    float nearest = 1e9f;
    for (int i = 0; i < PlayerCount; ++i)
        if (TeamOf(i) != team) nearest = std::min(nearest, Distance(match.Position(i), at));
    return nearest;
}

// The open team mate furthest up the pitch, or -1. When `onlyAhead` only those clearly ahead
// of the player count.
int OpenTeamMate(const MatchPhysics& match, int player, bool onlyAhead) {
    const int team = TeamOf(player);
    const float dir = Attacks(team);
    const Vec from = match.Position(player);
    int best = -1;
    float bestX = -1e9f;
    for (int j = team * PlayersPerSide; j < (team + 1) * PlayersPerSide; ++j) {
        if (j == player || RoleOf(j) == Role::Keeper) continue;
        const Vec to = match.Position(j);
        const float ahead = (to.x - from.x) * dir;
        if (onlyAhead && ahead < 2.0f) continue;
        if (Distance(from, to) < 3.0f || NearestOpponent(match, team, to) < OpenSpace) continue;
        bool lane = true;
        for (int k = 0; k < PlayerCount && lane; ++k)
            if (TeamOf(k) != team && DistanceToSegment(match.Position(k), from, to) < LaneWidth)
                lane = false;
        if (!lane || to.x * dir <= bestX) continue;
        best = j;
        bestX = to.x * dir;
    }
    return best;
}

// No outfield opponent stands between the player and the goal mouth.
bool ClearShot(const MatchPhysics& match, int player) {
    const int team = TeamOf(player);
    const Vec from = match.Position(player);
    const Vec goal{Attacks(team) * HalfLength, 0};
    for (int k = 0; k < PlayerCount; ++k) {
        if (TeamOf(k) == team || RoleOf(k) == Role::Keeper) continue;
        if (DistanceToSegment(match.Position(k), from, goal) < 1.0f) return false;
    }
    return true;
}

Decision PassTo(const MatchPhysics& match, int player, int mate) {
    const Vec from = match.Position(player);
    // Passed a little ahead of him, since he is running on.
    const Vec to = match.Position(mate);
    const Vec lead = match.Velocity(mate);
    const Vec target{to.x + lead.x * 0.3f, to.y + lead.y * 0.3f};
    const float distance = Distance(from, target);
    // The grass takes 0.6 m/s for every metre, so this arrives at about four metres a second.
    return {.run = {}, .kick = true, .aim = Minus(target, from), .speed = distance * 0.6f + 5.0f};
}

// Where the keeper stands: on the line between the ball and the middle of his goal, a little
// off the line, never wider than the posts.
Vec KeeperSpot(const MatchPhysics& match, int team) {
    const float goalX = -Attacks(team) * HalfLength;
    const Vec ball = match.Ball();
    const float out = std::clamp(Distance(ball, {goalX, 0}) * 0.12f, 0.8f, 3.0f);
    const Vec d = Minus(ball, {goalX, 0});
    const float l = std::max(Length(d), 0.01f);
    Vec spot{goalX + d.x / l * out, d.y / l * out};
    spot.y = std::clamp(spot.y, -GoalHalfWidth + 0.3f, GoalHalfWidth - 0.3f);
    return spot;
}

}  // namespace

int NearestToBall(const MatchPhysics& match, int team, int besides) {
    int best = -1;
    float bestDistance = 1e9f;
    const Vec ball = match.Ball();
    for (int i = team * PlayersPerSide; i < (team + 1) * PlayersPerSide; ++i) {
        if (RoleOf(i) == Role::Keeper || i == besides) continue;
        const float d = Distance(match.Position(i), ball);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

Decision PassFor(const MatchPhysics& match, int player) {
    int mate = OpenTeamMate(match, player, false);
    if (mate < 0) {
        // Nobody open: the team mate furthest up the pitch gets it anyway.
        const int team = TeamOf(player);
        float bestX = -1e9f;
        for (int j = team * PlayersPerSide; j < (team + 1) * PlayersPerSide; ++j) {
            if (j == player || RoleOf(j) == Role::Keeper) continue;
            const float x = match.Position(j).x * Attacks(team);
            if (x > bestX) {
                bestX = x;
                mate = j;
            }
        }
    }
    return PassTo(match, player, mate);
}

Decision ShotFor(const MatchPhysics& match, int player, engine::Random& random) {
    const int team = TeamOf(player);
    const Vec from = match.Position(player);
    const float goalX = Attacks(team) * HalfLength;
    // Aimed away from the keeper, at a spot inside the post.
    const Vec keeper = match.Position((1 - team) * PlayersPerSide);
    const float side = keeper.y > 0 ? -1.0f : 1.0f;
    const float skill = match.Skill(team);
    const float spread =
        (ShotSpread - ShotSpreadBySkill * skill) * Distance(from, {goalX, 0}) / 17.0f;
    const float y = side * random.Range(0.8f, GoalHalfWidth - 0.5f) + random.Range(-spread, spread);
    return {.run = {},
            .kick = true,
            .aim = Minus({goalX + Attacks(team), y}, from),
            .speed = ShotSpeed + ShotSpeedBySkill * skill};
}

Decision Decide(const MatchPhysics& match, int player, engine::Random& random, int besides) {
    const int team = TeamOf(player);
    const float dir = Attacks(team);
    const Role role = RoleOf(player);
    const Vec me = match.Position(player);
    const Vec ball = match.Ball();
    const Vec ballVelocity = match.BallVelocity();
    const int holder = match.Holder();
    const float goalX = dir * HalfLength;
    const Vec home = MatchPhysics::HomeSpot(player);

    if (holder == player) {
        if (role == Role::Keeper) return PassFor(match, player);
        const float out = Distance(me, {goalX, 0});
        if (out < PointBlank || (out < ShootingRange && ClearShot(match, player)))
            return ShotFor(match, player, random);
        if (NearestOpponent(match, team, me) < Pressure) {
            if (const int mate = OpenTeamMate(match, player, true); mate >= 0)
                return PassTo(match, player, mate);
            // Nobody open further up: back or square to whoever is free.
            if (const int mate = OpenTeamMate(match, player, false); mate >= 0)
                return PassTo(match, player, mate);
            // Hemmed in with nobody free, he sooner or later gets rid of it all the same,
            // rather than fight over it with his marker for ever.
            if (random.Range(0.0f, 1.0f) < HemmedInKick) return PassFor(match, player);
        }
        // Dribbles at the goal, bending away from the nearest opponent in the way.
        Vec towards = Minus({goalX, 0}, me);
        const float l = std::max(Length(towards), 0.01f);
        towards = {towards.x / l, towards.y / l};
        for (int k = 0; k < PlayerCount; ++k) {
            if (TeamOf(k) == team) continue;
            const Vec them = Minus(match.Position(k), me);
            const float d = Length(them);
            if (d > 4.0f || d < 0.01f || (them.x * towards.x + them.y * towards.y) <= 0) continue;
            const float away = them.x * towards.y - them.y * towards.x > 0 ? 1.0f : -1.0f;
            const Vec turned{towards.x + towards.y * away * 0.8f,
                             towards.y - towards.x * away * 0.8f};
            towards = turned;
        }
        // Away from the touchline, where a marker pins him against the wall.
        if (std::abs(me.y) > HalfWidth - 4) towards.y -= (me.y > 0 ? 1.0f : -1.0f) * 0.7f;
        const float t = std::max(Length(towards), 0.01f);
        return {.run = {towards.x / t * PlayerSpeed * 0.85f, towards.y / t * PlayerSpeed * 0.85f}};
    }

    if (role == Role::Keeper) {
        const float ownGoalX = -goalX;
        // A shot coming at his goal: once he has read it, he goes for where it will pass him.
        const float reaction =
            (KeeperReaction - KeeperReactionBySkill * match.Skill(team)) / StepSeconds;
        if (holder < 0 && ballVelocity.x * dir < -8.0f &&
            static_cast<float>(match.SinceKick()) >= reaction) {
            const float t = (me.x - ball.x) / ballVelocity.x;
            const float y = ball.y + ballVelocity.y * t;
            if (t > 0 && std::abs(y) < GoalHalfWidth + 1.0f)
                return {.run = RunTo(me, {me.x, y}, 2 * PlayerSpeed)};
        }
        const bool near = std::abs(ball.x - ownGoalX) < 8.0f && std::abs(ball.y) < 8.0f;
        if (holder < 0 && near && Length(ballVelocity) < 10.0f) return {.run = RunTo(me, ball)};
        return {.run = RunTo(me, KeeperSpot(match, team))};
    }

    // The team mate nearest the ball goes for it when it is loose or the other side has it.
    const Vec soon{ball.x + ballVelocity.x * 0.3f, ball.y + ballVelocity.y * 0.3f};
    const bool ours = holder >= 0 && TeamOf(holder) == team;
    if (!ours && NearestToBall(match, team, besides) == player) return {.run = RunTo(me, soon)};

    if (ours) {
        // In support: attackers get ahead of the ball and wide, defenders follow behind it.
        if (role == Role::Attacker) {
            const float x = std::clamp(ball.x + dir * 9.0f, -HalfLength + 6, HalfLength - 6);
            return {.run = RunTo(me, {x, home.y * 2.0f})};
        }
        const float x = std::clamp(ball.x - dir * 10.0f, -HalfLength + 5, HalfLength - 12);
        return {.run = RunTo(me, {dir > 0 ? std::min(x, 4.0f) : std::max(x, -4.0f), home.y})};
    }

    if (role == Role::Defender) {
        // A carrier who is through on goal: the defender nearer him steps up to him, goal side.
        const float ownGoalX = -goalX;
        if (holder >= 0 && Distance(match.Position(holder), {ownGoalX, 0}) < CloseDown) {
            const int other = team * PlayersPerSide + (player % PlayersPerSide == 1 ? 2 : 1);
            const Vec carrier = match.Position(holder);
            if (Distance(me, carrier) <= Distance(match.Position(other), carrier)) {
                const Vec back = Minus({ownGoalX, 0}, carrier);
                const float l = std::max(Length(back), 0.01f);
                return {.run = RunTo(
                            me, {carrier.x + back.x / l * 0.8f, carrier.y + back.y / l * 0.8f})};
            }
        }
        // Marks the attacker on his side of the pitch, goal side of him.
        const int slot = player % PlayersPerSide;
        const int marked = (1 - team) * PlayersPerSide + (slot == 1 ? 4 : 3);
        const Vec them = match.Position(marked);
        if ((them.x - 0) * dir > 4.0f) return {.run = RunTo(me, {-dir * 4.0f, them.y * 0.7f})};
        const Vec back = Minus({ownGoalX, 0}, them);
        const float l = std::max(Length(back), 0.01f);
        return {.run = RunTo(me, {them.x + back.x / l * 1.8f, them.y + back.y / l * 1.8f})};
    }

    // The other attacker presses the ball from a little way off, ready to break.
    const Vec press{ball.x + dir * 5.0f, (ball.y + home.y) * 0.5f};
    // Two team mates on one ball get in each other's way.
    if (Distance(me, ball) < Crowding) return {.run = RunTo(me, home)};
    return {.run = RunTo(me, press)};
}

}  // namespace play::match
