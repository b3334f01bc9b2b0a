// The match play without drawing. MatchFrame: one frame of a quick match with all ten players
// played by the computer and the ball in play: the fixed steps of the physics, every player's
// decision and the layout of the figures. Target: under 100 microseconds. WholeMatch: five
// minutes of such a match, from the kick-off to the final whistle (and any golden goal), as
// fast as the machine goes, for each of 40 seeds: the mean and the worst. Target: under 80 ms
// on average. Beside it, in the same run, Box2D alone steps the match's eleven circles on the
// same pitch through the runs they made in the match of seed 1 (the floor the match's physics
// cannot go under), and the match reports its cost a match second against it
// (times_bare_box2d). Target: at most 2.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <sstream>
#include <vector>

#include "app/Console.h"
#include "app/Session.h"
#include "game/data/GameSettings.h"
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

// Where the ten men and the ball were after each step of a whole match (seed 1).
using Track = std::vector<std::array<b2Vec2, play::match::PlayerCount + 1>>;

// Box2D alone: the ten men and the ball as the match makes them, inside the same walls, stepped
// with the same solver passes, each body steered every step to where it was after that step of
// `track`: the same circles making the same runs, with nothing of the game around them. Returns
// the seconds the steps took.
double BareBox2d(const Track& track) {
    b2World world(b2Vec2(0, 0));
    using namespace play::match;
    AddPitchWalls(world);
    std::array<b2Body*, PlayerCount + 1> bodies{};
    for (int i = 0; i <= PlayerCount; ++i) {
        const bool ball = i == PlayerCount;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.position = track.front()[static_cast<std::size_t>(i)];
        if (ball) def.linearDamping = 0.6f;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = ball ? BallRadius : PlayerRadius;
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = ball ? 1 : 70;
        fixture.restitution = ball ? 0.6f : 0;
        fixture.friction = ball ? 0.2f : 0;
        fixture.filter.categoryBits = ball ? 4 : 2;
        fixture.filter.maskBits = ball ? 1 : 3;
        body->CreateFixture(&fixture);
        bodies[static_cast<std::size_t>(i)] = body;
    }
    const auto start = std::chrono::steady_clock::now();
    for (const auto& next : track) {
        for (std::size_t i = 0; i < bodies.size(); ++i)
            bodies[i]->SetLinearVelocity(60 * (next[i] - bodies[i]->GetPosition()));
        world.Step(StepSeconds, 4, 2);
    }
    benchmark::DoNotOptimize(bodies[0]->GetPosition());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Box2D alone's cost of a second of the match of seed 1, the least of a few tries.
double BareBox2dSecond(const GameSettings& settings) {
    AtKickOff match(settings, 1);
    if (!match.play) return 0;
    match.Start();
    Track track;
    for (int frame = 0; frame < 60 * 60 * 20 && !match.play->Over(); ++frame) {
        match.session.Game().Step(1.0f / 60);
        const play::match::MatchPhysics& physics = match.play->Physics();
        auto& at = track.emplace_back();
        for (int i = 0; i < play::match::PlayerCount; ++i)
            at[static_cast<std::size_t>(i)] = {physics.Position(i).x, physics.Position(i).y};
        at.back() = {physics.Ball().x, physics.Ball().y};
    }
    double best = 1e9;
    for (int i = 0; i < 5; ++i)
        best = std::min(best, BareBox2d(track) / static_cast<double>(track.size()) * 60);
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
    const double bare = BareBox2dSecond(Settings());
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
