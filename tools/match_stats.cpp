// Plays many five-minute matches between two computer sides and prints how they went: goals a
// match, wins, draws and how often each side scores. For tuning the match play; not shipped.
//   match_stats [MATCHES [SKILL_A SKILL_B]]
#include <cstdio>
#include <cstdlib>

#include "engine/Random.h"
#include "game/play/MatchAi.h"
#include "game/play/MatchPhysics.h"

// Each match is stepped to its end by the computer sides alone, and its result is added to totals
// that are turned into averages only after the last match.
int main(int argc, char** argv) {
    using namespace play::match;
    const int matches = argc > 1 ? std::atoi(argv[1]) : 40;
    // Each skill falls back to 0.5 on its own, so giving only SKILL_A leaves the second side at
    // 0.5.
    const float skills[2] = {argc > 2 ? std::strtof(argv[2], nullptr) : 0.5f,
                             argc > 3 ? std::strtof(argv[3], nullptr) : 0.5f};
    int goals[2] = {0, 0}, wins[2] = {0, 0}, draws = 0, most = 0, goalless = 0;
    int shots[2] = {0, 0}, passes[2] = {0, 0}, fromShots = 0, carried = 0;
    for (int seed = 1; seed <= matches; ++seed) {
        MatchPhysics match(static_cast<std::uint64_t>(seed));
        for (int team = 0; team < 2; ++team) match.SetSkill(team, skills[team]);
        // The decisions draw from a generator of their own, seeded from the match number like the
        // match itself, so no seed depends on the clock.
        engine::Random random(static_cast<std::uint64_t>(seed) * 7919);
        float lastKick = 0;
        // 300 seconds at 60 steps a second, 18000 steps a match.
        for (int step = 0; step < 300 * 60; ++step) {
            for (int i = 0; i < PlayerCount; ++i) {
                const Decision decision = Decide(match, i, random);
                match.SetIntent(i, decision.run);
                // A decision to kick counts only if Kick accepts it; otherwise neither the tallies
                // nor lastKick change. Players act in index order, so later ones decide after
                // earlier kicks of the same step.
                if (decision.kick && match.Kick(i, decision.aim, decision.speed)) {
                    ++(decision.speed >= 20 ? shots : passes)[TeamOf(i)];
                    lastKick = decision.speed;
                }
            }
            // Read before Step, because the step that brings a goal may also change who holds the
            // ball.
            const bool held = match.Holder() >= 0;
            // A goal with the ball held counts as carried. With it loose, the last kick decides:
            // 24 counts as a shot, 12 falls under carried, as does a goal before any kick, since
            // lastKick starts at 0.
            if (match.Step() >= 0) ++(held ? carried : lastKick >= 20 ? fromShots : carried);
        }
        const int a = match.Goals(0), b = match.Goals(1);
        goals[0] += a;
        goals[1] += b;
        if (a > b) ++wins[0];
        if (b > a) ++wins[1];
        if (a == b) ++draws;
        if (a + b == 0) ++goalless;
        if (a + b > most) most = a + b;
    }
    std::printf("%d matches, skill %.2f v %.2f\n", matches, skills[0], skills[1]);
    std::printf("goals a match %.2f (%.2f v %.2f), most %d, goalless %d\n",
                static_cast<double>(goals[0] + goals[1]) / matches,
                static_cast<double>(goals[0]) / matches, static_cast<double>(goals[1]) / matches,
                most, goalless);
    std::printf("wins %d v %d, draws %d\n", wins[0], wins[1], draws);
    std::printf("shots a match %.1f v %.1f, passes %.1f v %.1f\n",
                static_cast<double>(shots[0]) / matches, static_cast<double>(shots[1]) / matches,
                static_cast<double>(passes[0]) / matches, static_cast<double>(passes[1]) / matches);
    // These two are totals over all the matches, unlike the averages above.
    std::printf("goals from shots %d, walked in or other %d\n", fromShots, carried);
}
