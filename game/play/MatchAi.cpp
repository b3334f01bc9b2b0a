#include "game/play/MatchAi.h"

#include <algorithm>
#include <cmath>

namespace play::match {

namespace {

// A player shoots from inside this distance of the goal when no outfield opponent stands in
// the way, and from inside the second distance whatever stands in the way.
constexpr float ShootingRange = 17.0f;
constexpr float PointBlank = 11.0f;
// An outfield opponent this near the line from the ball to the goal mouth blocks a shot.
constexpr float ShotLane = 1.0f;
// An opponent with the ball this near the goal has the nearer defender step up to him.
constexpr float CloseDown = 20.0f;
// An opponent this near the player with the ball is pressure enough to pass.
constexpr float Pressure = 3.0f;
// A team mate with no opponent this near, and none this near the line to him, is open.
constexpr float OpenSpace = 2.5f;
constexpr float LaneWidth = 1.0f;
// A pass forward goes to a team mate at least this far ahead; none goes to one this close.
constexpr float ClearlyAhead = 2.0f;
constexpr float TooClose = 3.0f;
// A pass is aimed where the receiver will be after this many seconds of his run, at a speed
// of PassSpeedPerMetre for every metre plus PassArrival: the grass takes about as much for
// every metre, so the ball arrives at about PassArrival.
constexpr float PassLead = 0.3f;
constexpr float PassSpeedPerMetre = 0.6f;
constexpr float PassArrival = 5.0f;
// The weakest side shoots at the first speed, the strongest at the sum; and the weakest misses
// its spot by up to the first distance for every SpreadDistance metres, the strongest by the
// difference.
constexpr float ShotSpeed = 21.0f;
constexpr float ShotSpeedBySkill = 5.0f;
constexpr float ShotSpread = 1.1f;
constexpr float ShotSpreadBySkill = 0.7f;
constexpr float SpreadDistance = 17.0f;
// A beginners' side (see MatchPhysics::Beginner) of skill 0 misses by this share more, and
// shoots this much slower.
constexpr float BeginnerSpread = 1.0f;
constexpr float BeginnerShotSpeed = 4.0f;
// A shot aims between this far from the middle of the goal and this far inside the post.
constexpr float ShotLeastOff = 0.8f;
constexpr float ShotInsidePost = 0.5f;
// Under the closest pressure a shot scatters by this share more.
constexpr float PressureSpread = 1.0f;
// A direction of the stick longer than this aims a pass; one within about 20 degrees of a team
// mate points at him.
constexpr float AimedPass = 0.3f;
constexpr float PointedAt = 0.94f;
// A stick pointing further than about 45 degrees from every team mate points at nobody: the
// pass goes to the best placed man, as with no direction at all. So does one pointed back
// towards his own goal at a man who is not open: a hand that is late or off must not give the
// ball away in front of the goal.
constexpr float LooselyPointed = 0.7f;
// What counts for an aimed pass beside the angle: the man pointed at, a clear way to him, no
// opponent at his side, and not standing on top of the passer.
constexpr float PointedBonus = 1.0f;
constexpr float ClearBonus = 0.75f;
constexpr float FreeBonus = 0.5f;
constexpr float TooCloseCost = 1.0f;
// A keeper takes this long to read a shot, less by his side's skill, before he goes for it.
constexpr float KeeperReaction = 0.3f;
constexpr float KeeperReactionBySkill = 0.15f;
// A ball coming at his goal faster than this is a shot to a keeper; he dives for one that will
// pass within this of the posts, at this speed.
constexpr float ShotAtGoal = 8.0f;
constexpr float DiveWide = 1.0f;
constexpr float DiveSpeed = 2 * PlayerSpeed;
// A loose ball slower than the speed, this near his goal along and across the pitch, the
// keeper comes out for.
constexpr float ComesOutFor = 8.0f;
constexpr float SlowBall = 10.0f;
// The keeper stands off his line by this share of the ball's distance from the goal, within
// the bounds, and this far inside the posts.
constexpr float KeeperOutShare = 0.12f;
constexpr float KeeperLeastOut = 0.8f;
constexpr float KeeperMostOut = 3.0f;
constexpr float KeeperInsidePost = 0.3f;
// The player who goes for a loose ball runs to where it will be after this many seconds.
constexpr float Anticipation = 0.3f;
// A dribbler bends away from opponents ahead of him within this distance, turning by this
// share of his way; near the touchline (inside the band) he turns back infield by the second
// share. He dribbles at this share of his top speed.
constexpr float DodgeDistance = 4.0f;
constexpr float DodgeTurn = 0.8f;
constexpr float TouchlineBand = 4.0f;
constexpr float TouchlineTurn = 0.7f;
constexpr float DribblePace = 0.95f;
// In support, attackers run this far ahead of the ball, no nearer the end lines than the
// margin, and twice as wide as they line up.
constexpr float AttackerAhead = 9.0f;
constexpr float AttackerEndMargin = 6.0f;
constexpr float AttackerWidening = 2.0f;
// In support, defenders follow this far behind the ball, within the bounds of the pitch's
// length, and never past this line in the other half.
constexpr float DefenderBehind = 10.0f;
constexpr float DefenderOwnMargin = 5.0f;
constexpr float DefenderFarMargin = 12.0f;
constexpr float DefenderHighest = 4.0f;
// A defender stepping up to a carrier stands this far goal side of him; one marking an
// attacker stands this far goal side of him. A marked attacker who has gone past the defenders'
// line is waited for on it, the marker this share of the way across towards him.
constexpr float StepUpGoalSide = 0.8f;
constexpr float MarkGoalSide = 1.8f;
constexpr float HoldLine = 4.0f;
constexpr float HoldLineAcross = 0.7f;
// The attacker who does not go for the ball waits this far on from it, half way across
// between the ball and his place.
constexpr float PressAhead = 5.0f;
constexpr float PressAcross = 0.5f;
// A team mate within this of the ball leaves it to the first one there.
constexpr float Crowding = 1.0f;
// The chance per step that a player under pressure with nobody open kicks it on anyway.
constexpr float HemmedInKick = 0.01f;
// A steered man goes for the ball within this cosine of the way to it, about 37 degrees, and
// runs to where it will be after ChaseLead seconds; a dribbler's, after the time it takes him
// to get there, at most ChaseMostLead. A push shorter than the first figure is no chase.
constexpr float ChaseCone = 0.8f;
constexpr float ChaseLead = 0.3f;
constexpr float ChaseMostLead = 0.6f;
constexpr float ChasePush = 0.3f;
// A run slows to a stop within this share of a metre a second for every metre left, and one
// shorter than the distance is no run.
constexpr float Braking = 2.5f;
constexpr float Arrived = 0.05f;
// Directions of vectors shorter than this are not to be trusted.
constexpr float Tiny = 0.01f;

// Runs to a spot, slowing as it gets there so that it stops on it rather than beyond it.
Vec2 RunTo(Vec2 from, Vec2 to, float most = PlayerSpeed) {
    const Vec2 d = to - from;
    const float length = Length(d);
    if (length < Arrived) return {};
    const float speed = std::min(most, length * Braking);
    return d / length * speed;
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float l2 = Dot(ab, ab);
    const float t = l2 > 0 ? std::clamp(Dot(p - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
    return Distance(p, a + ab * t);
}

float NearestOpponent(const MatchPhysics& match, int team, Vec2 at) {
    float nearest = 1e9f;
    for (int i = 0; i < PlayerCount; ++i)
        if (TeamOf(i) != team) nearest = std::min(nearest, Distance(match.Position(i), at));
    return nearest;
}

// The middle of the goal a team attacks, and of the one it defends.
Vec2 GoalOf(int team) {
    return {Attacks(team) * HalfLength, 0};
}
Vec2 OwnGoal(int team) {
    return {-Attacks(team) * HalfLength, 0};
}

// How near the line of a pass from `from` to `to` the nearest opponent stands.
float LaneClearance(const MatchPhysics& match, int team, Vec2 from, Vec2 to) {
    float nearest = 1e9f;
    for (int k = 0; k < PlayerCount; ++k)
        if (TeamOf(k) != team)
            nearest = std::min(nearest, DistanceToSegment(match.Position(k), from, to));
    return nearest;
}

// No opponent stands near the line of a pass from `from` to `to`.
bool ClearLane(const MatchPhysics& match, int team, Vec2 from, Vec2 to) {
    return LaneClearance(match, team, from, to) >= LaneWidth;
}

// A team mate is open to a pass from `player` when he is not too close, no opponent stands near
// him and none stands near the line to him.
bool Open(const MatchPhysics& match, int player, int mate) {
    const int team = TeamOf(player);
    const Vec2 from = match.Position(player), to = match.Position(mate);
    return Distance(from, to) >= TooClose && NearestOpponent(match, team, to) >= OpenSpace &&
           ClearLane(match, team, from, to);
}

// The open team mate furthest up the pitch, or -1. When `onlyAhead` only those clearly ahead
// of the player count.
int OpenTeamMate(const MatchPhysics& match, int player, bool onlyAhead) {
    const int team = TeamOf(player);
    const float dir = Attacks(team);
    const Vec2 from = match.Position(player);
    int best = -1;
    float bestX = -1e9f;
    for (int j = FirstOf(team); j < FirstOf(team) + PlayersPerSide; ++j) {
        if (j == player || RoleOf(j) == Role::Keeper) continue;
        const Vec2 to = match.Position(j);
        const float ahead = (to.x - from.x) * dir;
        if (onlyAhead && ahead < ClearlyAhead) continue;
        if (!Open(match, player, j) || to.x * dir <= bestX) continue;
        best = j;
        bestX = to.x * dir;
    }
    return best;
}

// No outfield opponent stands between the player and the goal mouth.
bool ClearShot(const MatchPhysics& match, int player) {
    const int team = TeamOf(player);
    const Vec2 from = match.Position(player);
    for (int k = 0; k < PlayerCount; ++k) {
        if (TeamOf(k) == team || RoleOf(k) == Role::Keeper) continue;
        if (DistanceToSegment(match.Position(k), from, GoalOf(team)) < ShotLane) return false;
    }
    return true;
}

Decision PassTo(const MatchPhysics& match, int player, int mate) {
    const Vec2 from = match.Position(player);
    // Passed a little ahead of him, since he is running on.
    const Vec2 target = match.Position(mate) + match.Velocity(mate) * PassLead;
    const float distance = Distance(from, target);
    return {.run = {},
            .kick = true,
            .aim = target - from,
            .speed = distance * PassSpeedPerMetre + PassArrival};
}

// Where the keeper stands: on the line between the ball and the middle of his goal, a little
// off the line, never wider than the posts.
Vec2 KeeperSpot(const MatchPhysics& match, int team) {
    const Vec2 goal = OwnGoal(team);
    const Vec2 ball = match.Ball();
    const float out =
        std::clamp(Distance(ball, goal) * KeeperOutShare, KeeperLeastOut, KeeperMostOut);
    Vec2 spot = goal + Normalised(ball - goal) * out;
    spot.y =
        std::clamp(spot.y, -GoalHalfWidth + KeeperInsidePost, GoalHalfWidth - KeeperInsidePost);
    return spot;
}

// The player with the ball: a keeper passes it out; an outfield player shoots in range, passes
// under pressure and otherwise dribbles at the goal.
Decision OnTheBall(const MatchPhysics& match, int player, engine::Random& random) {
    if (RoleOf(player) == Role::Keeper) return PassFor(match, player);
    const int team = TeamOf(player);
    const Vec2 me = match.Position(player);
    const float out = Distance(me, GoalOf(team));
    if (out < PointBlank || (out < ShootingRange && ClearShot(match, player)))
        return ShotFor(match, player, random);
    if (NearestOpponent(match, team, me) < Pressure) {
        if (const int mate = OpenTeamMate(match, player, true); mate >= 0)
            return PassTo(match, player, mate);
        // Nobody open further up: back or square to whoever is free.
        if (const int mate = OpenTeamMate(match, player, false); mate >= 0)
            return PassTo(match, player, mate);
        // Hemmed in with nobody free, he sooner or later gets rid of it all the same, rather
        // than fight over it with his marker for ever.
        if (random.Range(0.0f, 1.0f) < HemmedInKick) return PassFor(match, player);
    }
    // Dribbles at the goal, bending away from the opponents in the way.
    Vec2 towards = AroundOpponents(match, player, Normalised(GoalOf(team) - me));
    // Away from the touchline, where a marker pins him against the wall.
    if (std::abs(me.y) > HalfWidth - TouchlineBand)
        towards.y -= (me.y > 0 ? 1.0f : -1.0f) * TouchlineTurn;
    return {.run = Normalised(towards) * PlayerSpeed * DribblePace};
}

// The keeper without the ball: dives for a shot once he has read it, comes out for a slow ball
// near his goal, and otherwise keeps his spot between the ball and the goal.
Decision KeepGoal(const MatchPhysics& match, int player) {
    const int team = TeamOf(player);
    const float dir = Attacks(team);
    const Vec2 me = match.Position(player);
    const Vec2 ball = match.Ball();
    const Vec2 ballVelocity = match.BallVelocity();
    const bool loose = match.Holder() < 0;
    const float reaction =
        (KeeperReaction - KeeperReactionBySkill * match.Skill(team)) / StepSeconds;
    if (loose && ballVelocity.x * dir < -ShotAtGoal &&
        static_cast<float>(match.SinceKick()) >= reaction) {
        const float t = (me.x - ball.x) / ballVelocity.x;
        const float y = ball.y + ballVelocity.y * t;
        if (t > 0 && std::abs(y) < GoalHalfWidth + DiveWide)
            return {.run = RunTo(me, {me.x, y}, DiveSpeed)};
    }
    const bool near =
        std::abs(ball.x - OwnGoal(team).x) < ComesOutFor && std::abs(ball.y) < ComesOutFor;
    if (loose && near && Length(ballVelocity) < SlowBall) return {.run = RunTo(me, ball)};
    return {.run = RunTo(me, KeeperSpot(match, team))};
}

// A defender: behind the ball in support while his side has it; otherwise he steps up to a
// carrier through on goal when he is the nearer of the two, or marks the attacker facing him.
Decision Defend(const MatchPhysics& match, int player, bool ours) {
    const int team = TeamOf(player);
    const float dir = Attacks(team);
    const Vec2 me = match.Position(player);
    const Vec2 home = MatchPhysics::HomeSpot(player);
    if (ours) {
        const float x = std::clamp(match.Ball().x - dir * DefenderBehind,
                                   -HalfLength + DefenderOwnMargin, HalfLength - DefenderFarMargin);
        return {.run = RunTo(
                    me, {dir > 0 ? std::min(x, DefenderHighest) : std::max(x, -DefenderHighest),
                         home.y})};
    }
    const int holder = match.Holder();
    const Vec2 goal = OwnGoal(team);
    if (holder >= 0 && Distance(match.Position(holder), goal) < CloseDown) {
        const int other = FirstOf(team) + (player % PlayersPerSide == 1 ? 2 : 1);
        const Vec2 carrier = match.Position(holder);
        if (Distance(me, carrier) <= Distance(match.Position(other), carrier))
            return {.run = RunTo(me, carrier + Normalised(goal - carrier) * StepUpGoalSide)};
    }
    // Marks the attacker on his side of the pitch, goal side of him.
    const int marked = FirstOf(1 - team) + (player % PlayersPerSide == 1 ? 4 : 3);
    const Vec2 them = match.Position(marked);
    if (them.x * dir > HoldLine)
        return {.run = RunTo(me, {-dir * HoldLine, them.y * HoldLineAcross})};
    return {.run = RunTo(me, them + Normalised(goal - them) * MarkGoalSide)};
}

// An attacker: ahead of the ball and wide in support while his side has it; otherwise he
// presses the ball from a little way off, ready to break.
Decision Attack(const MatchPhysics& match, int player, bool ours) {
    const float dir = Attacks(TeamOf(player));
    const Vec2 me = match.Position(player);
    const Vec2 ball = match.Ball();
    const Vec2 home = MatchPhysics::HomeSpot(player);
    if (ours) {
        const float x = std::clamp(ball.x + dir * AttackerAhead, -HalfLength + AttackerEndMargin,
                                   HalfLength - AttackerEndMargin);
        return {.run = RunTo(me, {x, home.y * AttackerWidening})};
    }
    // Two team mates on one ball get in each other's way.
    if (Distance(me, ball) < Crowding) return {.run = RunTo(me, home)};
    return {.run = RunTo(me, {ball.x + dir * PressAhead, (ball.y + home.y) * PressAcross})};
}

}  // namespace

Vec2 AroundOpponents(const MatchPhysics& match, int player, Vec2 towards) {
    const int team = TeamOf(player);
    const Vec2 me = match.Position(player);
    for (int k = 0; k < PlayerCount; ++k) {
        if (TeamOf(k) == team) continue;
        const Vec2 them = match.Position(k) - me;
        const float d = Length(them);
        if (d > DodgeDistance || d < Tiny || Dot(them, towards) <= 0) continue;
        const float away = Cross(them, towards) > 0 ? 1.0f : -1.0f;
        towards += Vec2{towards.y, -towards.x} * (away * DodgeTurn);
    }
    return towards;
}

int NearestToBall(const MatchPhysics& match, int team, int besides) {
    int best = -1;
    float bestDistance = 1e9f;
    const Vec2 ball = match.Ball();
    for (int i = FirstOf(team); i < FirstOf(team) + PlayersPerSide; ++i) {
        if (RoleOf(i) == Role::Keeper || i == besides) continue;
        const float d = Distance(match.Position(i), ball);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

std::optional<Vec2> ChaseFor(const MatchPhysics& match, int player, Vec2 want) {
    const int holder = match.Holder();
    if (holder >= 0 && TeamOf(holder) == TeamOf(player)) return std::nullopt;
    const float push = Length(want);
    const Vec2 toBall = match.Ball() - match.Position(player);
    const float distance = Length(toBall);
    if (push < ChasePush || distance < Tiny || Dot(want / push, toBall / distance) < ChaseCone)
        return std::nullopt;
    const float lead = holder >= 0 ? std::min(ChaseMostLead, distance / PlayerSpeed) : ChaseLead;
    const Vec2 to = toBall + match.BallVelocity() * lead;
    if (Length(to) < Tiny) return std::nullopt;
    return Normalised(to) * push;
}

Decision PassFor(const MatchPhysics& match, int player, Vec2 towards) {
    const int team = TeamOf(player);
    if (Length(towards) > AimedPass) {
        // Aimed: to the man the player points at when the way to him is clear; otherwise to
        // the team mate who lies nearest the way he points, the way to him clear and, better
        // still, with no opponent at his side.
        const Vec2 from = match.Position(player), way = Normalised(towards);
        int mate = -1;
        float best = -1e9f, bestCosine = -1;
        for (int j = FirstOf(team); j < FirstOf(team) + PlayersPerSide; ++j) {
            if (j == player || RoleOf(j) == Role::Keeper) continue;
            const Vec2 to = match.Position(j);
            const float cosine = Dot(Normalised(to - from), way);
            // The clearer the way, the better, up to twice a lane's width.
            const float clear =
                std::min(LaneClearance(match, team, from, to), 2 * LaneWidth) / LaneWidth;
            const float score = cosine + (cosine >= PointedAt && clear >= 1 ? PointedBonus : 0) +
                                clear * ClearBonus +
                                (NearestOpponent(match, team, to) >= OpenSpace ? FreeBonus : 0) -
                                (Distance(from, to) < TooClose ? TooCloseCost : 0);
            if (score > best) {
                best = score;
                mate = j;
                bestCosine = cosine;
            }
        }
        if (mate >= 0 && bestCosine >= LooselyPointed &&
            ((match.Position(mate).x - from.x) * Attacks(team) > 0 || Open(match, player, mate)))
            return PassTo(match, player, mate);
    }
    int mate = OpenTeamMate(match, player, false);
    if (mate < 0) {
        // Nobody open: the team mate furthest up the pitch gets it anyway.
        float bestX = -1e9f;
        for (int j = FirstOf(team); j < FirstOf(team) + PlayersPerSide; ++j) {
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
    const Vec2 from = match.Position(player);
    const Vec2 goal = GoalOf(team);
    // Aimed away from the keeper, at a spot inside the post.
    const Vec2 keeper = match.Position(FirstOf(1 - team));
    const float side = keeper.y > 0 ? -1.0f : 1.0f;
    const float skill = match.Skill(team);
    // An opponent at his side makes him snatch at it.
    const float pressed = std::max(0.0f, Pressure - NearestOpponent(match, team, from)) / Pressure;
    const float spread = (ShotSpread - ShotSpreadBySkill * skill) * Distance(from, goal) /
                         SpreadDistance * (1 + PressureSpread * pressed) *
                         (1 + BeginnerSpread * match.Beginner(team));
    const float y = side * random.Range(ShotLeastOff, GoalHalfWidth - ShotInsidePost) +
                    random.Range(-spread, spread);
    return {
        .run = {},
        .kick = true,
        .aim = Vec2{goal.x + Attacks(team), y} - from,
        .speed = ShotSpeed + ShotSpeedBySkill * skill - BeginnerShotSpeed * match.Beginner(team)};
}

Decision Decide(const MatchPhysics& match, int player, engine::Random& random, int besides) {
    if (match.Holder() == player) return OnTheBall(match, player, random);
    const Role role = RoleOf(player);
    if (role == Role::Keeper) return KeepGoal(match, player);
    // The team mate nearest the ball goes for it when it is loose or the other side has it.
    const int team = TeamOf(player);
    const bool ours = match.Holder() >= 0 && TeamOf(match.Holder()) == team;
    if (!ours && NearestToBall(match, team, besides) == player)
        return {.run = RunTo(match.Position(player),
                             match.Ball() + match.BallVelocity() * Anticipation)};
    return role == Role::Defender ? Defend(match, player, ours) : Attack(match, player, ours);
}

}  // namespace play::match
