// Scene changes: immediate and background loads, objects kept across loads, and requests for
// scenes the build does not hold.

#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <memory>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/EngineFixture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Phase;
using engine::Ref;
using engine::Scene;
using engine::SceneManager;

// Asks for a scene change in its second frame and notes what it sees right after asking.
class Requester : public engine::Behaviour {
public:
    // The request is passed in as a call on the scene manager, so the same class serves a load by
    // name and a load by index.
    Requester(Journal& journal, std::function<void(SceneManager&)> request)
        : journal_(&journal), request_(std::move(request)) {}
    void OnUpdate() override {
        // Frame 1 holds the starts and a first update, which the test discards, so the request
        // falls in a frame whose journal shows nothing else. The equality also keeps the request
        // to a single frame.
        if (Clock().frameCount != 2) return;
        request_(Scenes());
        // A request only queues the change: the active name read straight after it is still that
        // of the old scene.
        journal_->push_back("requested, still in " + Scenes().ActiveName());
    }
    // Only the destroy is noted here, while a Recorder notes its disable too, so the expected
    // journal has one line for this object and two for the bystander.
    void OnDestroy() override { journal_->push_back("requester:destroy"); }

private:
    Journal* journal_;
    std::function<void(SceneManager&)> request_;
};

TEST(SceneLoadTest, ImmediateLoadTakesEffectAfterTheCodeOfTheFrame) {
    // Scenes are numbered in the order they are added, so Menu is 0 and Match is 1, and both rows
    // ask for the same scene.
    const std::pair<const char*, std::function<void(SceneManager&)>> cases[] = {
        {"by name", [](SceneManager& scenes) { scenes.LoadScene("Match"); }},
        {"by index", [](SceneManager& scenes) { scenes.LoadScene(1); }},
    };
    for (const auto& [name, request] : cases) {
        SCOPED_TRACE(name);
        Harness h;
        h.AddScene("Menu", [&](Scene& scene) {
            scene.Root("Caller").Add<Requester>(h.journal, request);
            scene.Root("Bystander").Add<Recorder>(h.journal, "b");
        });
        h.AddScene("Match",
                   [&](Scene& scene) { scene.Root("Arrival").Add<Recorder>(h.journal, "m"); });
        h.Start();
        h.Step();
        h.Take();

        h.Step();
        // The bystander still gets its update after the request, because the frame's code runs to
        // its end. Then the old scene goes, root by root, before the new one is created and
        // enabled. The arrival's start waits for the next frame.
        EXPECT_EQ(h.Take(), (Journal{"requested, still in Menu", "b:update", "requester:destroy",
                                     "b:disable", "b:destroy", "m:create", "m:enable"}));
        EXPECT_EQ(h.engine.Scenes().ActiveName(), "Match");
        EXPECT_EQ(h.engine.Scenes().ActiveIndex(), 1);
        h.Step();
        EXPECT_EQ(h.Take(), (Journal{"m:start", "m:update"}));
    }
}

// Notes on which thread and in which phase it comes alive.
class ArrivalProbe : public engine::Behaviour {
public:
    explicit ArrivalProbe(Journal& journal) : journal_(&journal) {}
    void OnCreate() override {
        thread = std::this_thread::get_id();
        journal_->push_back(
            "arrival created in frame " + std::to_string(Clock().frameCount) +
            (Game().CurrentPhase() == Phase::SceneChange ? " at the scene change" : " elsewhere"));
    }
    std::thread::id thread;

private:
    Journal* journal_;
};

// Starts a background load in its second frame and notes where it stands at that frame's end.
class AsyncRequester : public engine::Behaviour {
public:
    explicit AsyncRequester(Journal& journal) : journal_(&journal) {}
    void OnUpdate() override {
        if (Clock().frameCount != 2) return;
        // Held in a member because the routine reads the handle after this method has returned.
        load = Scenes().LoadSceneAsync(1);
        journal_->push_back(load && !load->IsDone() && load->Progress() < 1 ? "load started"
                                                                            : "load wrong");
        // A routine started during the update reaches the end-of-frame phase of the same frame,
        // which comes before the scene change. That lets it see a finished load while Menu is
        // still active.
        StartRoutine(AtEndOfFrame());
    }
    std::shared_ptr<engine::AsyncLoad> load;

private:
    engine::Routine AtEndOfFrame() {
        co_await engine::EndOfFrame();
        journal_->push_back(std::string("end of frame: load ") +
                            (load->IsDone() ? "done" : "pending") + ", progress " +
                            std::to_string(load->Progress()) + ", still in " +
                            Scenes().ActiveName());
    }

    Journal* journal_;
};

TEST(SceneLoadTest, AsyncLoadBuildsOffTheGameThreadAndSwapsAtTheEndOfItsFrame) {
    Harness h;  // deterministic loads, the default
    // Written by the builder on its worker; read after the load is done, which orders them.
    std::thread::id builderThread;
    // Starts as true, the value the test rejects, so a builder that never ran cannot pass for one
    // that saw a detached scene.
    bool builderSawAttached = true;
    ArrivalProbe* arrival = nullptr;
    h.AddScene("Menu", [&](Scene& scene) { scene.Root("Caller").Add<AsyncRequester>(h.journal); });
    h.AddScene("Match", [&](Scene& scene) {
        builderThread = std::this_thread::get_id();
        arrival = &scene.Root("Arrival").Add<ArrivalProbe>(h.journal);
        // Built but not alive: nothing of a scene runs before the engine attaches it.
        builderSawAttached = scene.Attached();
    });
    h.Start();
    h.Step();
    // The request, the build on the worker and the swap all fall within this one step, frame 2.
    h.Step();

    EXPECT_FALSE(builderSawAttached);
    EXPECT_EQ(h.Take(),
              (Journal{"load started", "end of frame: load done, progress 1.000000, still in Menu",
                       "arrival created in frame 2 at the scene change"}));
    EXPECT_EQ(h.engine.Scenes().ActiveName(), "Match");
    EXPECT_EQ(h.engine.Scenes().ActiveIndex(), 1);
    ASSERT_NE(arrival, nullptr);
    // A default thread id stands for no thread, so this proves that the builder ran at all. The
    // next two checks place the building on another thread and OnCreate on the thread that calls
    // Step().
    EXPECT_NE(builderThread, std::thread::id());
    EXPECT_NE(builderThread, std::this_thread::get_id());
    EXPECT_EQ(arrival->thread, std::this_thread::get_id());
}

// Holds a builder in the middle of its work until the test opens it. Opens itself when it goes,
// so a failing test cannot leave a worker waiting forever.
class Gate {
public:
    ~Gate() { Open(); }
    void Pass() {
        // Unarmed, the gate lets a build through untouched. Armed, it may be passed once only,
        // since a latch of one must not be counted down twice.
        if (!armed) return;
        // The arrival is announced before the wait; the other way round, the test and the builder
        // would wait for each other forever.
        reached_.count_down();
        open_.wait();
    }
    void WaitUntilReached() { reached_.wait(); }
    void Open() {
        // The test opens the gate and the destructor opens it again, so the flag keeps the second
        // call from counting the latch below zero.
        if (!std::exchange(opened_, true)) open_.count_down();
    }
    bool armed = false;

private:
    std::latch reached_{1};
    std::latch open_{1};
    bool opened_ = false;
};

TEST(SceneLoadTest, AsyncLoadReportsProgressWhileItsBuilderIsAtWork) {
    Harness h(engine::EngineOptions{.deterministicLoads = false});
    // Declared after the harness and so destroyed before it: on an early exit a held builder is
    // let go before the harness is torn down.
    Gate gate;
    h.AddScene("Menu", [&](Scene& scene) { scene.Root("Menu").Add<Recorder>(h.journal, "menu"); });
    // Ten objects, the builder held after the fifth.
    h.AddScene("Big", [&](Scene& scene) {
        GameObject& root = scene.Root("Big");
        for (int i = 1; i < 10; ++i) {
            // At this point the root and Part1 to Part4 exist, five objects of the ten.
            if (i == 5) gate.Pass();
            root.AddChild("Part" + std::to_string(i));
        }
    });
    h.Start();
    // A first build tells the engine how many objects the scene has.
    h.engine.Scenes().LoadScene("Big");
    h.Step();
    // Going back to Menu builds it anew. Its create and enable are dropped with the next Take(),
    // but its start is still to come and appears in the journal further down.
    h.engine.Scenes().LoadScene("Menu");
    h.Step();
    ASSERT_EQ(h.engine.Scenes().ActiveName(), "Menu");
    h.Take();

    // Armed only now, so that the first build of Big, the one that counts its objects, was not
    // held.
    gate.armed = true;
    const auto load = h.engine.Scenes().LoadSceneAsync("Big");
    ASSERT_NE(load, nullptr);
    // Without this wait the progress read below would depend on how far the worker had got.
    gate.WaitUntilReached();
    h.Step(2);
    EXPECT_FALSE(load->IsDone());
    // Five objects built out of the ten counted in the first build give 0.5.
    EXPECT_FLOAT_EQ(load->Progress(), 0.5f);
    EXPECT_EQ(h.engine.Scenes().ActiveName(), "Menu");
    EXPECT_EQ(h.Take(), (Journal{"menu:start", "menu:update", "menu:update"}))
        << "the current scene plays on while the next one is prepared";

    gate.Open();
    // How many frames the worker needs is not fixed, so the loop steps until the load is done. The
    // bound turns a load that never ends into a failed assertion instead of a hang.
    for (int frame = 0; frame < 1'000'000 && !load->IsDone(); ++frame) {
        std::this_thread::yield();
        h.Step();
    }
    ASSERT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    // The loop looks at the handle only after a whole step, so the step that finishes the load
    // must also have made the swap.
    EXPECT_EQ(h.engine.Scenes().ActiveName(), "Big");
    EXPECT_EQ(h.engine.Scenes().ActiveIndex(), 1);
    EXPECT_EQ(h.engine.CurrentScene()->ObjectCount(), 10u);
}

TEST(SceneLoadTest, KeptObjectsSurviveLoadsAndKeepRunning) {
    Harness h;
    h.AddScene("Menu", [&](Scene& scene) {
        GameObject& music = scene.Root("Music");
        music.Add<Recorder>(h.journal, "music");
        music.AddChild("Track");
        scene.Root("Title").Add<Recorder>(h.journal, "title");
    });
    h.AddScene("Match", [&](Scene& scene) { scene.Root("Arrival").Add<Recorder>(h.journal, "m"); });
    h.Start();
    // Only the root is marked; its child Track has to survive along with it.
    h.engine.KeepAcrossLoads(*h.engine.Find("Music"));
    const Ref<GameObject> track(h.engine.Find("Music/Track"));
    const Ref<GameObject> title(h.engine.Find("Title"));
    h.Step();
    h.Take();

    h.engine.Scenes().LoadScene("Match");
    h.Step();
    EXPECT_EQ(h.Take(), (Journal{"music:update", "title:update", "title:disable", "title:destroy",
                                 "m:create", "m:enable"}));
    h.Step();
    // The kept object is neither created, enabled nor started again, and its update comes before
    // those of the new scene.
    EXPECT_EQ(h.Take(), (Journal{"m:start", "music:update", "m:update"}));
    EXPECT_TRUE(track.Alive());
    EXPECT_FALSE(title.Alive());
    EXPECT_EQ(h.engine.Find("Music/Track"), track.Get()) << "finders see kept objects";

    // And again: a reload of the same scene is a load like any other.
    h.engine.Scenes().LoadScene("Match");
    // The first frame updates the old Match and replaces it at its end; the second starts and
    // updates the new one.
    h.Step(2);
    EXPECT_EQ(h.Take(), (Journal{"music:update", "m:update", "m:disable", "m:destroy", "m:create",
                                 "m:enable", "m:start", "music:update", "m:update"}));
    EXPECT_TRUE(track.Alive());
}

TEST(SceneLoadTest, UnknownScenesAreLoggedAndIgnored) {
    using Request = std::function<std::shared_ptr<engine::AsyncLoad>(SceneManager&)>;
    struct Case {
        const char* name;
        Request request;
        std::string logged;  // what the log line names
    };
    // An immediate load has no handle to return; its rows answer nullptr like a refused one.
    const auto Immediate = [](std::function<void(SceneManager&)> load) -> Request {
        // The load is captured by copy because the returned request outlives the parameter.
        return [load](SceneManager& s) -> std::shared_ptr<engine::AsyncLoad> {
            load(s);
            return nullptr;
        };
    };
    // Two scenes are added below, so 0 and 1 are the valid indices and 2 is the first one past the
    // end.
    const Case cases[] = {
        {"name", Immediate([](SceneManager& s) { s.LoadScene("Nowhere"); }), "Nowhere"},
        {"index past the end", Immediate([](SceneManager& s) { s.LoadScene(2); }), "2"},
        {"negative index", Immediate([](SceneManager& s) { s.LoadScene(-1); }), "-1"},
        {"async name", [](SceneManager& s) { return s.LoadSceneAsync("Nowhere"); }, "Nowhere"},
        {"async index", [](SceneManager& s) { return s.LoadSceneAsync(7); }, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.AddScene("Menu",
                   [&](Scene& scene) { scene.Root("Menu").Add<Recorder>(h.journal, "menu"); });
        h.AddScene("Match",
                   [&](Scene& scene) { scene.Root("Arrival").Add<Recorder>(h.journal, "m"); });
        h.Start();
        h.Step();
        h.Take();

        EXPECT_EQ(c.request(h.engine.Scenes()), nullptr);
        // Exactly one line per refused request; the assertion stops the test here, as the next
        // check reads the first element.
        ASSERT_EQ(h.diagnostics.size(), 1u);
        EXPECT_NE(h.diagnostics[0].find(c.logged), std::string::npos) << h.diagnostics[0];
        // Two more frames show that nothing was left queued: Menu just goes on updating, with no
        // disable, destroy or second create.
        h.Step(2);
        EXPECT_EQ(h.Take(), (Journal{"menu:update", "menu:update"}));
        EXPECT_EQ(h.engine.Scenes().ActiveName(), "Menu");
        EXPECT_EQ(h.engine.Scenes().ActiveIndex(), 0);
    }
}

}  // namespace
}  // namespace enginetest
