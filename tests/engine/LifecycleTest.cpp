// How the engine drives a behaviour through its life, the order of the phases of one frame, and
// how long a key press lasts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/EngineFixture.h"
#include "engine/UiBuilder.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Scene;
namespace ui = engine::ui;

TEST(LifecycleTest, CallsArriveInOrderAcrossFrames) {
    Harness h;
    h.AddScene("Pitch", [&](Scene& scene) {
        scene.Root("Player").SetTag("player").Add<Recorder>(h.journal, "p");
        scene.Root("Wall").SetTag("wall").Add<Recorder>(h.journal, "w");
    });
    h.Start();
    EXPECT_EQ(h.Take(), (Journal{"p:create", "p:enable", "w:create", "w:enable"}));

    h.Step();
    EXPECT_EQ(h.Take(), (Journal{"p:start", "w:start", "p:update", "w:update"}));

    GameObject& player = *h.engine.Find("Player");
    GameObject& wall = *h.engine.Find("Wall");
    h.engine.QueueContact(player, wall);
    h.Step();
    EXPECT_EQ(h.Take(), (Journal{"p:contact wall", "w:contact player", "p:update", "w:update"}));

    player.SetActive(false);
    EXPECT_EQ(h.Take(), (Journal{"p:disable"}));
    h.Step();
    EXPECT_EQ(h.Take(), (Journal{"w:update"}));

    // A second activation enables again, but neither creates nor starts a second time.
    player.SetActive(true);
    EXPECT_EQ(h.Take(), (Journal{"p:enable"}));
    h.Step();
    EXPECT_EQ(h.Take(), (Journal{"p:update", "w:update"}));

    const Ref<GameObject> gone(player);
    player.Destroy();
    EXPECT_TRUE(h.Take().empty()) << "a destroy waits for the end of the frame";
    h.Step();
    EXPECT_EQ(h.Take(), (Journal{"p:update", "w:update", "p:disable", "p:destroy"}));
    EXPECT_FALSE(gone.Alive());
    h.Step();
    EXPECT_EQ(h.Take(), (Journal{"w:update"}));
}

TEST(LifecycleTest, InactiveObjectIsNotCreatedUntilActivated) {
    Harness h;
    h.AddScene("Menu", [&](Scene& scene) {
        scene.Root("Hidden").Hidden().Add<Recorder>(h.journal, "h");
        scene.Root("Parent").Hidden().AddChild("Child").Add<Recorder>(h.journal, "c");
    });
    h.Start();
    h.Step(3);
    EXPECT_TRUE(h.Take().empty());
    EXPECT_EQ(h.engine.FindFirst<Recorder>(), nullptr);

    // The child was active all along; its parent coming on is what brings it to life.
    GameObject& parent = *h.engine.CurrentScene()->Roots().at(1);
    parent.SetActive(true);
    EXPECT_EQ(h.Take(), (Journal{"c:create", "c:enable"}));
    h.Step();
    EXPECT_EQ(h.Take(), (Journal{"c:start", "c:update"}));

    // A behaviour that never came alive is not told of its end either.
    h.engine.CurrentScene()->Roots().at(0)->Destroy();
    h.Step();
    EXPECT_EQ(h.Take(), (Journal{"c:update"}));
}

// A menu that opens its panel on the back key, and a panel that closes itself on the back key:
// the usual pair of screens that must take one step per press.
class OpensPanelOnBack : public engine::Behaviour {
public:
    OpensPanelOnBack(Journal& journal, GameObject& panel) : journal_(&journal), panel_(&panel) {}
    void OnUpdate() override {
        if (Controls().BackKeyDown() && !panel_->ActiveSelf()) {
            panel_->SetActive(true);
            journal_->push_back("open");
        }
    }

private:
    Journal* journal_;
    GameObject* panel_;
};

class ClosesOnBack : public engine::Behaviour {
public:
    explicit ClosesOnBack(Journal& journal) : journal_(&journal) {}
    void OnUpdate() override {
        if (Controls().BackKeyDown()) {
            Object().SetActive(false);
            journal_->push_back("close");
        }
    }

private:
    Journal* journal_;
};

TEST(LifecycleTest, ObjectActivatedDuringUpdateWaitsForTheNextFrame) {
    Harness h;
    h.AddScene("Menu", [&](Scene& scene) {
        GameObject& menu = scene.Root("Menu");
        GameObject& panel = scene.Root("Panel").Hidden();
        panel.Add<ClosesOnBack>(h.journal);
        menu.Add<OpensPanelOnBack>(h.journal, panel);
    });
    h.Start();
    h.Step();
    const GameObject& panel = *h.engine.CurrentScene()->Roots().at(1);

    // The second opening matters most: by then the panel's behaviour has run before and sits
    // in the frame's list of updates, yet it must still wait for the next frame.
    for (int press = 1; press <= 4; ++press) {
        h.engine.Controls().PressBack();
        h.Step();
        const bool opens = press % 2 == 1;
        EXPECT_EQ(h.Take(), (Journal{opens ? "open" : "close"})) << "press " << press;
        EXPECT_EQ(panel.ActiveSelf(), opens) << "press " << press;
        h.Step();
        EXPECT_TRUE(h.Take().empty()) << "a frame without a press after press " << press;
    }
}

TEST(LifecycleTest, BackKeyIsDownInExactlyOneFramePerPress) {
    class BackWatcher : public engine::Behaviour {
    public:
        explicit BackWatcher(Journal& journal) : journal_(&journal) {}
        void OnUpdate() override { journal_->push_back(Controls().BackKeyDown() ? "down" : "-"); }

    private:
        Journal* journal_;
    };
    Harness h;
    h.AddScene("Menu", [&](Scene& scene) { scene.Root("Watcher").Add<BackWatcher>(h.journal); });
    h.Start();

    h.Step();
    h.engine.Controls().PressBack();
    h.Step(2);
    // Two presses between the same two frames still make one frame with the key down.
    h.engine.Controls().PressBack();
    h.engine.Controls().PressBack();
    h.Step(2);
    EXPECT_EQ(h.Take(), (Journal{"-", "down", "-", "down", "-"}));
}

// Writes one line per phase it takes part in, so one frame shows the engine's order of work.
class PhaseProbe : public engine::Behaviour {
public:
    explicit PhaseProbe(Journal& journal) : journal_(&journal) {}

    void OnEnable() override {
        StartRoutine(WaitsSeconds());
        StartRoutine(WaitsFrames());
    }
    void OnStart() override {
        Note("starts: frame " + std::to_string(Clock().frameCount) +
             (Clock().deltaTime == kFrame ? ", scaled delta" : ", unscaled delta") +
             (Controls().BackKeyDown() ? ", back key down" : ", no back key"));
    }
    void OnFixedUpdate() override { Note("physics: fixed step"); }
    void OnContactBegin(const engine::Contact& contact) override {
        Note("physics: contact " + contact.otherTag);
    }
    void OnUpdate() override {
        Note("update");
        load = Scenes().LoadSceneAsync("New");
        Game().Find("Doomed")->Destroy();
        Prefs().SetInt("probe", 1);
    }
    void Delayed() { Note("delayed call"); }
    void OnDestroy() override { Note("scene change: old scene ends"); }

    std::shared_ptr<engine::AsyncLoad> load;

private:
    engine::Routine WaitsSeconds() {
        co_await engine::WaitSeconds(0.01);
        Note("routines: seconds");
    }
    engine::Routine WaitsFrames() {
        co_await engine::NextFrame();
        Note(std::string("routines: next frame, load ") + (load->IsDone() ? "done" : "pending"));
        co_await engine::EndOfFrame();
        Note(std::string("end of frame, load ") + (load->IsDone() ? "done" : "pending"));
    }
    void Note(std::string line) { journal_->push_back(std::move(line)); }

    Journal* journal_;
};

class DestroyProbe : public engine::Behaviour {
public:
    explicit DestroyProbe(Journal& journal) : journal_(&journal) {}
    void OnDestroy() override { journal_->push_back("destroys: " + Object().Name()); }

private:
    Journal* journal_;
};

class ArrivalProbe : public engine::Behaviour {
public:
    explicit ArrivalProbe(Journal& journal) : journal_(&journal) {}
    void OnCreate() override {
        journal_->push_back("scene change: new scene begins, " +
                            std::to_string(Prefs().PendingWrites()) + " write pending");
    }

private:
    Journal* journal_;
};

TEST(LifecycleTest, StepRunsThePhasesOfAFrameInOrder) {
    Harness h;
    PhaseProbe* probe = nullptr;
    h.AddScene("Old", [&](Scene& scene) {
        GameObject& stage = scene.Root("Stage");
        probe = &stage.Add<PhaseProbe>(h.journal);
        scene.Root("Wall").SetTag("wall");
        scene.Root("Doomed").Add<DestroyProbe>(h.journal);
        GameObject& canvas = scene.Root("Canvas");
        ui::PushButton(canvas, "Pointer", {0, 0, 100, 100}, "Pointer").OnClick([&] {
            h.journal.push_back("ui: pointer press");
        });
        ui::PushButton(canvas, "Queued", {200, 0, 100, 100}, "Queued").OnClick([&] {
            h.journal.push_back("ui: queued press");
        });
    });
    h.AddScene("New", [&](Scene& scene) { scene.Root("Fresh").Add<ArrivalProbe>(h.journal); });
    h.Start();
    ASSERT_TRUE(h.Take().empty());

    // Everything a frame can be given, handed over before the frame.
    auto& input = h.engine.Controls();
    input.PressBack();
    input.Pointer({engine::Input::PointerEvent::Kind::Down, 50, 50});
    input.Pointer({engine::Input::PointerEvent::Kind::Up, 50, 50});
    h.engine.QueuePress(*h.engine.Find("Canvas/Queued")->Get<engine::Button>());
    h.engine.QueueContact(*h.engine.Find("Stage"), *h.engine.Find("Wall"));
    probe->Invoke(&PhaseProbe::Delayed, 0);
    // Half speed over a frame of two sixtieths: one sixtieth of game time, one fixed step.
    h.engine.SetTimeScale(0.5f);

    h.Step(1, 2 * kFrame);
    h.journal.push_back("after the frame: " + std::to_string(h.store.PendingWrites()) +
                        " writes pending");

    EXPECT_EQ(h.Take(), (Journal{
                            "starts: frame 1, scaled delta, back key down",
                            "physics: fixed step",
                            "physics: contact wall",
                            "ui: pointer press",
                            "ui: queued press",
                            "update",
                            "delayed call",
                            "routines: seconds",
                            "routines: next frame, load pending",
                            "end of frame, load done",
                            "destroys: Doomed",
                            "scene change: old scene ends",
                            "scene change: new scene begins, 1 write pending",
                            "after the frame: 0 writes pending",
                        }));
    EXPECT_EQ(h.engine.Scenes().ActiveName(), "New");
}

}  // namespace
}  // namespace enginetest
