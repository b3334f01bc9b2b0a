// The match play without drawing. MatchFrame: one frame of a quick match with all ten players
// played by the computer and the ball in play: the fixed steps of the physics, every player's
// decision and the layout of the figures. Target: under 100 microseconds. WholeMatch: five
// minutes of such a match, from the kick-off to the final whistle (and any golden goal), as
// fast as the machine goes, for each of 40 seeds: the mean and the worst. Target: under 80 ms
// on average. Beside it, in the same run, Box2D alone steps the match's eleven circles on the
// same pitch for as many steps (the floor the match's physics cannot go under), and the match
// reports its cost a match second against it (times_bare_box2d). Target: at most 2.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <vector>

#include "app/Console.h"
#include "app/Session.h"
#include "game/core/GameSettings.h"
#include "game/match/CustomController.h"
#include "game/play/MatchPlay.h"

namespace {

// A session held at the kick-off of a quick match, the player's side played by the computer.
struct AtKickOff {
    std::ostringstream out, err;
    Session session;
    Console console;
    play::MatchPlay* play = nullptr;

    explicit AtKickOff(const GameSettings& settings, std::uint64_t seed = 1)
        : session(std::make_unique<engine::MemoryStore>(), settings, {.seed = seed}, out),
          console(session, out, err) {
        std::istringstream road(
            "wait 12\nclick MainMenu.Play\nclick ModeSelection.LoadTeams(0)\n"
            "click TeamSelection.LoadTeams(5)\nwait 8.1\nframes 2\nautoplay on\n");
        console.Run(road);
        play = session.Game().FindFirst<play::MatchPlay>();
    }
    void Start() {
        std::istringstream start("click SetupTeams.StartMatch\n");
        console.Run(start);
    }
};

const GameSettings& Settings() {
    static const auto settings = LoadSettings(KICKOFF_SOURCE_DIR "/config/kickoff.toml");
    return *settings.settings;
}

// Box2D alone: the ten men and the ball as the match makes them, inside the same walls, stepped
// with the same solver passes. Each step every man is steered from his place towards the ball,
// as a match's men run, and a ball that has slowed is struck somewhere at a pass's pace. Returns
// the seconds `steps` steps took.
double BareBox2d(int steps) {
    b2World world(b2Vec2(0, 0));
    b2BodyDef wallDef;
    b2Body* walls = world.CreateBody(&wallDef);
    const auto edge = [&](float x1, float y1, float x2, float y2) {
        b2EdgeShape shape;
        shape.SetTwoSided(b2Vec2(x1, y1), b2Vec2(x2, y2));
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.restitution = 0.5f;
        fixture.friction = 0.1f;
        fixture.filter.categoryBits = 1;
        walls->CreateFixture(&fixture);
    };
    const float L = 32, W = 16, G = 3, D = 2;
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
    const auto circle = [&](float radius, float density, std::uint16_t bits, std::uint16_t mask) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = radius;
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = density;
        fixture.filter.categoryBits = bits;
        fixture.filter.maskBits = mask;
        body->CreateFixture(&fixture);
        return body;
    };
    b2Body* ball = circle(0.22f, 1, 4, 1);
    ball->SetLinearDamping(0.6f);
    std::vector<b2Body*> men;
    std::vector<b2Vec2> spots;
    for (int i = 0; i < 10; ++i) {
        men.push_back(circle(0.45f, 70, 2, 3));
        const float side = i < 5 ? -1.0f : 1.0f;
        spots.emplace_back(side * static_cast<float>(3 + 5 * (i % 5)),
                           static_cast<float>(i % 5 - 2) * 5);
        men.back()->SetTransform(spots.back(), 0);
    }
    std::uint32_t draw = 12345;
    const auto random = [&draw] {
        draw = draw * 1664525u + 1013904223u;
        return static_cast<float>(draw >> 8) / static_cast<float>(1u << 24);
    };
    const auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < steps; ++step) {
        const b2Vec2 at = ball->GetPosition();
        for (int i = 0; i < 10; ++i) {
            // From his own spot a third of the way to the ball, at up to 6 m/s.
            const b2Vec2 spot = spots[static_cast<std::size_t>(i)];
            b2Vec2 to = spot + 0.3f * (at - spot) - men[i]->GetPosition();
            const float length = to.Length();
            if (length > 6 / 60.0f)
                to *= 6 / length;
            else
                to *= 60;
            men[i]->SetLinearVelocity(to);
        }
        if (ball->GetLinearVelocity().Length() < 3) {
            const float angle = 6.2831853f * random();
            const float speed = 10 + 10 * random();
            ball->SetLinearVelocity(b2Vec2(speed * std::cos(angle), speed * std::sin(angle)));
        }
        world.Step(1.0f / 60, 4, 2);
    }
    benchmark::DoNotOptimize(ball->GetPosition());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Box2D alone's cost of a second of play, the least of a few tries.
double BareBox2dSecond() {
    constexpr int Seconds = 300;
    double best = 1e9;
    for (int i = 0; i < 5; ++i) best = std::min(best, BareBox2d(60 * Seconds) / Seconds);
    return best;
}

void MatchFrame(benchmark::State& state) {
    auto match = std::make_unique<AtKickOff>(Settings());
    if (!match->play) {
        state.SkipWithError("the match did not load");
        return;
    }
    match->Start();
    for (auto _ : state) {
        // A new match whenever one ends, so every frame measured is one of play.
        if (match->play->Over()) {
            state.PauseTiming();
            match = std::make_unique<AtKickOff>(Settings());
            match->Start();
            state.ResumeTiming();
        }
        match->session.Game().Step(1.0f / 60);
    }
}
BENCHMARK(MatchFrame)->Unit(benchmark::kMicrosecond);

void WholeMatch(benchmark::State& state) {
    constexpr int Seeds = 40;
    const double bare = BareBox2dSecond();
    double total = 0, worst = 0;
    long long frames = 0;
    int played = 0;
    for (auto _ : state) {
        for (int seed = 1; seed <= Seeds; ++seed) {
            state.PauseTiming();
            AtKickOff match(Settings(), static_cast<std::uint64_t>(seed));
            if (!match.play) {
                state.SkipWithError("the match did not load");
                return;
            }
            match.Start();
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            // Full time, then whatever golden goal it takes.
            int frame = 0;
            for (; frame < 60 * 60 * 20 && !match.play->Over(); ++frame)
                match.session.Game().Step(1.0f / 60);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!match.play->Over()) state.SkipWithError("the match did not end");
            total += seconds;
            frames += frame;
            worst = std::max(worst, seconds);
            ++played;
        }
    }
    state.counters["mean_ms"] = total / std::max(played, 1) * 1e3;
    state.counters["worst_ms"] = worst * 1e3;
    // A match second is sixty frames of play.
    const double second = total / static_cast<double>(std::max(frames, 1LL)) * 60;
    state.counters["match_second_us"] = second * 1e6;
    state.counters["bare_box2d_second_us"] = bare * 1e6;
    state.counters["times_bare_box2d"] = second / bare;
}
BENCHMARK(WholeMatch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
