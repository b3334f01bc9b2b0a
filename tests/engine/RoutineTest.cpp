// Routines, delayed calls and the time scale they all run on.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineFixture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Phase;
using engine::Routine;
using engine::Scene;

std::string PhaseName(Phase phase) {
    switch (phase) {
        case Phase::Starts:
            return "starts";
        case Phase::Routines:
            return "routines";
        case Phase::EndOfFrame:
            return "end of frame";
        default:
            return "phase " + std::to_string(static_cast<int>(phase));
    }
}

// Counts the coroutine frames that have been freed: a local of this type lives in the frame.
struct FrameGuard {
    int* freed;
    ~FrameGuard() { ++*freed; }
};

class Scripted : public engine::Behaviour {
public:
    Scripted(Journal& journal, int& freed) : journal_(&journal), freed_(&freed) {}

    void OnStart() override {
        StartRoutine(Script());
        Note("after StartRoutine");
    }

private:
    Routine Script() {
        FrameGuard guard{freed_};
        Note("begin");
        co_await engine::WaitSeconds(0);
        Note("zero seconds");
        co_await engine::NextFrame();
        Note("next frame");
        co_await engine::WaitSeconds(0.5);
        Note("half a second");
        co_await engine::EndOfFrame();
        Note("end of this frame");
        co_await engine::EndOfFrame();
        Note("end of the next frame");
    }
    void Note(const std::string& what) {
        journal_->push_back(what + " @" + std::to_string(Clock().frameCount) + " " +
                            PhaseName(Game().CurrentPhase()));
    }

    Journal* journal_;
    int* freed_;
};

TEST(RoutineTest, RunsAtOnceThenResumesWhenEachWaitIsOver) {
    Harness h;
    int freed = 0;
    h.AddScene("Pitch", [&](Scene& scene) { scene.Root("Coach").Add<Scripted>(h.journal, freed); });
    h.Start();
    h.Step(40);
    // Started at frame 1; even a wait of zero lasts until the next frame. The half second from
    // frame 3 (time 3/60) ends at frame 33.
    EXPECT_EQ(h.Take(), (Journal{
                            "begin @1 starts",
                            "after StartRoutine @1 starts",
                            "zero seconds @2 routines",
                            "next frame @3 routines",
                            "half a second @33 routines",
                            "end of this frame @33 end of frame",
                            "end of the next frame @34 end of frame",
                        }));
    EXPECT_EQ(freed, 1) << "a finished routine frees its frame";
}

// Ticks once a frame until it is stopped; it can be told to switch its own object off.
class Ticker : public engine::Behaviour {
public:
    Ticker(int& ticks, int& freed, int selfStopAt)
        : ticks_(&ticks), freed_(&freed), selfStopAt_(selfStopAt) {}
    void OnEnable() override {
        if (!begun_) StartRoutine(Tick());
        begun_ = true;
    }

private:
    Routine Tick() {
        FrameGuard guard{freed_};
        for (;;) {
            co_await engine::NextFrame();
            ++*ticks_;
            if (*ticks_ == selfStopAt_) Object().SetActive(false);
        }
    }

    int* ticks_;
    int* freed_;
    int selfStopAt_;
    bool begun_ = false;
};

TEST(RoutineTest, EndsWhenItsObjectIsDeactivatedOrDestroyed) {
    struct Case {
        const char* name;
        int selfStopAt;  // 0: the routine never stops itself
        std::function<void(Harness&, GameObject&)> stop;
        std::function<void(GameObject&)> revive;  // brings the object back, where it can come back
        int ticks;
    };
    const Case cases[] = {
        {"object deactivated", 0, [](Harness&, GameObject& o) { o.SetActive(false); },
         [](GameObject& o) { o.SetActive(true); }, 3},
        {"behaviour disabled", 0,
         [](Harness&, GameObject& o) { o.Get<Ticker>()->SetEnabled(false); },
         [](GameObject& o) { o.Get<Ticker>()->SetEnabled(true); }, 3},
        {"routine deactivates its own object", 3, [](Harness&, GameObject&) {},
         [](GameObject& o) { o.SetActive(true); }, 3},
        // A destroy and a scene change wait for the end of the frame, after its routines.
        {"object destroyed", 0, [](Harness&, GameObject& o) { o.Destroy(); }, nullptr, 4},
        {"scene unloaded", 0, [](Harness& h, GameObject&) { h.engine.Scenes().LoadScene("Other"); },
         nullptr, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int ticks = 0;
        int freed = 0;
        Harness h;
        h.AddScene("Pitch", [&](Scene& scene) {
            scene.Root("Clock").Add<Ticker>(ticks, freed, c.selfStopAt);
        });
        h.AddScene("Other", [](Scene& scene) { scene.Root("Empty"); });
        h.Start();
        GameObject& clock = *h.engine.CurrentScene()->Roots().at(0);
        h.Step(3);
        ASSERT_EQ(ticks, 3);
        const engine::Ref<GameObject> alive(clock);
        c.stop(h, clock);
        h.Step(3);
        if (c.revive) {
            ASSERT_TRUE(alive.Alive());
            c.revive(clock);
            h.Step(3);
        }
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(freed, 1) << "the ended routine's frame is freed";
    }
}

// Reports, under one time scale, when a half-second wait and a half-second delayed call end,
// and how many fixed steps and how much game time go by.
class Timed : public engine::Behaviour {
public:
    void OnFixedUpdate() override { ++fixedSteps; }
    void OnUpdate() override { deltas.push_back(Clock().deltaTime); }
    void Fire() { calledAt = Clock().frameCount; }
    Routine Wait() {
        co_await engine::WaitSeconds(0.5);
        resumedAt = Clock().frameCount;
    }

    int fixedSteps = 0;
    std::vector<float> deltas;
    std::optional<std::uint64_t> calledAt, resumedAt;
};

TEST(RoutineTest, TimeScaleScalesEveryWaitAndZeroHoldsThem) {
    struct Case {
        float scale;
        std::optional<std::uint64_t> endsAt;  // the frame in which half a second is over
        int fixedSteps;                       // over 70 frames of 1/60 s
    };
    const Case cases[] = {
        {1.0f, 30, 70},
        {0.5f, 60, 35},
        {2.0f, 15, 140},
        {0.0f, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("time scale " + std::to_string(c.scale));
        Harness h;
        h.AddScene("Pitch", [](Scene& scene) { scene.Root("Timed").Add<Timed>(); });
        h.Start();
        Timed& timed = *h.engine.FindFirst<Timed>();
        h.engine.SetTimeScale(c.scale);
        timed.Invoke(&Timed::Fire, 0.5);
        timed.StartRoutine(timed.Wait());
        h.Step(70);

        EXPECT_EQ(timed.calledAt, c.endsAt);
        EXPECT_EQ(timed.resumedAt, c.endsAt);
        EXPECT_EQ(timed.fixedSteps, c.fixedSteps);
        EXPECT_EQ(h.engine.Clock().timeScale, c.scale);
        EXPECT_FLOAT_EQ(h.engine.Clock().deltaTime, kFrame * c.scale);
        EXPECT_FLOAT_EQ(h.engine.Clock().unscaledDeltaTime, kFrame);
        EXPECT_NEAR(h.engine.Clock().time, 70 * kFrame * c.scale, 1e-5);
        ASSERT_FALSE(timed.deltas.empty());
        for (float delta : timed.deltas) EXPECT_FLOAT_EQ(delta, kFrame * c.scale);
    }
}

class Caller : public engine::Behaviour {
public:
    explicit Caller(std::vector<std::uint64_t>& calls) : calls_(&calls) {}
    // Reads the behaviour's own member, so a call on a freed behaviour shows under ASan.
    void Call() { calls_->push_back(Clock().frameCount); }
    // Records the frame and the argument the call kept: frame * 100 + argument.
    void CallWith(int argument) {
        calls_->push_back(Clock().frameCount * 100 + static_cast<std::uint64_t>(argument));
    }

private:
    std::vector<std::uint64_t>* calls_;
};

TEST(RoutineTest, DelayedCallsRunOnScaledTimeAndDieOnlyWithTheirObject) {
    std::vector<std::uint64_t> repeating, once, destroyed, neverAlive;
    Harness h;
    h.AddScene("Pitch", [&](Scene& scene) {
        scene.Root("Repeating").Add<Caller>(repeating);
        scene.Root("Once").Add<Caller>(once);
        scene.Root("Destroyed").Add<Caller>(destroyed);
        scene.Root("NeverAlive").Hidden().Add<Caller>(neverAlive);
    });
    h.Start();
    const auto& roots = h.engine.CurrentScene()->Roots();
    GameObject& onceObject = *roots.at(1);
    GameObject& destroyedObject = *roots.at(2);
    GameObject& neverAliveObject = *roots.at(3);

    // Scheduled at time 0: after half a second (frame 30), then every quarter second.
    roots.at(0)->Get<Caller>()->Invoke(&Caller::Call, 0.5, 0.25);
    onceObject.Get<Caller>()->Invoke(&Caller::Call, 0.5);
    destroyedObject.Get<Caller>()->Invoke(&Caller::Call, 0.5);
    neverAliveObject.Get<Caller>()->Invoke(&Caller::Call, 0.5);

    h.Step(10);
    // Switched off for a while, the call is kept; destroyed, it is dropped.
    onceObject.SetActive(false);
    EXPECT_TRUE(onceObject.Get<Caller>()->IsInvoking());
    destroyedObject.Destroy();
    neverAliveObject.Destroy();
    h.Step(10);
    onceObject.SetActive(true);
    h.Step(60);

    EXPECT_EQ(repeating, (std::vector<std::uint64_t>{30, 45, 60, 75}));
    EXPECT_EQ(once, (std::vector<std::uint64_t>{30}));
    EXPECT_FALSE(onceObject.Get<Caller>()->IsInvoking());
    EXPECT_TRUE(destroyed.empty());
    EXPECT_TRUE(neverAlive.empty());
}

TEST(RoutineTest, ADelayedCallKeepsTheArgumentItWasGiven) {
    std::vector<std::uint64_t> calls;
    Harness h;
    h.AddScene("Pitch", [&](Scene& scene) { scene.Root("Caller").Add<Caller>(calls); });
    h.Start();
    auto& caller = *h.engine.CurrentScene()->Roots().at(0)->Get<Caller>();
    int argument = 3;
    caller.Invoke(&Caller::CallWith, argument, 0.5);
    argument = 7;
    caller.Invoke(&Caller::CallWith, argument, 0.25);
    h.Step(40);
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{1507, 3003}));
}

}  // namespace
}  // namespace enginetest
