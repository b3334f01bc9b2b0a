/*
 * Runs the boot screen, the level screen and the in-match overlay through an engine stepped frame
 * by frame, and checks when the bar fills, when the background load starts and what ends the
 * screen. Game time moves only through Step, so the waits are exact to about a frame, while the
 * load itself runs in real time. A shared gate blocks the target scene's builder, which lets a
 * test look at a screen in mid-load; the test then opens the gate and steps until the new scene
 * takes over. The first scene added is the one that starts, and the load target comes second, at
 * index 1.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "Support.h"
#include "engine/Engine.h"
#include "engine/UiBuilder.h"
#include "game/boot/LoadLevel.h"
#include "game/boot/LoadingAd.h"
#include "game/boot/loadmenu.h"

namespace {

namespace ui = engine::ui;

// Holds the preparation of a background load until the test lets it finish, so the test sees
// the loading screen while the load is under way, as on a slow phone.
class Gate {
public:
    void Wait() {
        // The flag is tested before sleeping and after each wake-up, so a gate opened earlier lets
        // the caller straight through and a spurious wake-up does not.
        std::unique_lock lock(mutex_);
        open_.wait(lock, [&] { return isOpen_; });
    }
    // There is no way to close the gate again, so opening it twice, once in a test and once in the
    // fixture's destructor, does no harm.
    void Open() {
        {
            std::lock_guard lock(mutex_);
            isOpen_ = true;
        }
        open_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable open_;
    bool isOpen_ = false;
};

// The boot screen with its two durations chosen by the test instead of drawn.
class FixedBoot : public loadmenu {
public:
    FixedBoot(float t1, float t2) : t1_(t1), t2_(t2) {}
    // Replaces the base version without calling it, so no durations are drawn. The progress
    // routine is started second, and the long bar test relies on it having the last word in frames
    // where both routines write the bar.
    void OnCreate() override {
        StartRoutine(LoadScene(t1_));
        StartRoutine(LoadingProgress(t2_));
    }

private:
    float t1_, t2_;
};

// Serves any screen type with these two fields, and hands the screen back so that the call can be
// assigned straight to a Ref.
template <class Screen>
Screen& WithBar(engine::GameObject& object, Screen& screen) {
    screen.loadingBar = ui::Bar(object, "loadingBar", {0, 0, 100, 10}, {});
    screen.Loadingpercent = ui::Label(object, "Loadingpercent", {0, 20, 100, 10}, "");
    return screen;
}

class LoadingScreens : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    LoadingScreens() {
        game.Diagnostics().SetSink([this](const std::string& line) { log.push_back(line); });
    }
    // Runs before any member is destroyed. Some tests end with the load still held, and without
    // this the thread waiting in the gate would never be let go.
    ~LoadingScreens() override { gate.Open(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) game.Step(Frame);
    }
    // Rounds to the nearest whole frame, so Seconds(9.0 - 2 * Frame) is 538 frames and
    // Seconds(7.1) is 426.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    // The scene at index 1 of every build list here: the load target, gated.
    void AddTarget(const char* name = "Menus") {
        game.Scenes().Add(name, [this](engine::Scene& scene) {
            gate.Wait();
            scene.Root("Target");
        });
    }
    void StartBoot(float t1, float t2) {
        game.Scenes().Add("Boot", [this, t1, t2](engine::Scene& scene) {
            auto& root = ui::Screen(scene, "loadmenu", {});
            boot = WithBar(root, root.Add<FixedBoot>(t1, t2));
        });
        // Has to follow the boot scene: the order of adding sets the build index, and the load
        // goes to index 1.
        AddTarget();
        game.Start();
    }
    // Steps frames until the scene at `index` has taken over; the background preparation takes
    // real time, so this yields to it between frames. Gives up after ten seconds.
    bool StepUntilScene(int index) {
        // Ten thousand passes with at least a millisecond of sleep in each make up the ten
        // seconds. Each pass also moves game time on by a frame.
        for (int i = 0; i < 10000 && game.Scenes().ActiveIndex() != index; ++i) {
            game.Step(Frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return game.Scenes().ActiveIndex() == index;
    }
    // Bar and Percent read through the boot screen, so they may be called only until the target
    // scene replaces it.
    float Bar() const { return boot->loadingBar->Fill(); }
    std::string Percent() const { return boot->Loadingpercent->text; }

    engine::MemoryStore store;
    support::NullPlatform platform;
    support::FakeAdverts adverts;
    // Loads are left to take the time they take, as for a player, so the gate can hold them.
    engine::Engine game{store, platform, adverts, {.seed = 1, .deterministicLoads = false}};
    Gate gate;
    engine::Ref<FixedBoot> boot;
    std::vector<std::string> log;
};

TEST(PercentText, DropsTheFractionOfAPercent) {
    // The text is cut, not rounded: 0.9999 is 99.99 percent and reads "99%", so "100%" appears
    // only once the bar is really full.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0%"},    {0.009f, "0%"},   {0.5f, "50%"},
        {0.999f, "99%"}, {0.9999f, "99%"}, {1.0f, "100%"},
    };
    for (const auto& [fill, text] : cases) EXPECT_EQ(PercentText(fill), text) << fill;
}

TEST_F(LoadingScreens, BootWithALongBarWritesItFromBothRoutinesUntilTheTextIsFull) {
    StartBoot(6, 10);
    // Stops at frame 538, two short of the 540 that make 9 seconds; the three frames after the
    // check go to 541, just past the start of the load.
    Seconds(9.0 - 2 * Frame);
    EXPECT_EQ(boot->async, nullptr) << "the load starts 3 + T1 seconds in";
    Seconds(3 * Frame);
    ASSERT_NE(boot->async, nullptr);

    // Between 9 and 10 seconds the progress routine has the last word in every frame.
    Seconds(0.5);
    EXPECT_NEAR(Bar(), 9.5f / 10, 0.01f);
    EXPECT_EQ(Percent(), "95%");

    Seconds(0.5);
    EXPECT_EQ(Percent(), "100%");
    // After 10 seconds only the load routine writes the bar: it shows the load's progress.
    Frames(2);
    EXPECT_FLOAT_EQ(Bar(), boot->async->Progress());
    EXPECT_LT(Bar(), 1.0f);
    EXPECT_EQ(Percent(), "100%");

    gate.Open();
    EXPECT_TRUE(StepUntilScene(1));
    EXPECT_EQ(game.Scenes().ActiveName(), "Menus");
    EXPECT_FALSE(boot) << "the boot screen ends with its scene";
}

TEST_F(LoadingScreens, BootWithAShortBarStaysFullUntilTheLoadStarts) {
    StartBoot(8, 8);
    Seconds(8);
    EXPECT_EQ(Percent(), "100%");
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    // Frame 480 plus 178 is 658, two short of the 660 that make 11 seconds, and the next three
    // frames cross that point.
    Seconds(3 - 2 * Frame);
    EXPECT_FLOAT_EQ(Bar(), 1.0f) << "full until the load starts at 11 seconds";
    EXPECT_EQ(boot->async, nullptr);
    Seconds(3 * Frame);
    ASSERT_NE(boot->async, nullptr);
    EXPECT_LT(Bar(), 1.0f) << "then it drops to the load's progress";
    EXPECT_EQ(Percent(), "100%");
}

TEST_F(LoadingScreens, AStepPastTheDurationIsTheLastAndShowsAFullBar) {
    StartBoot(6, 8);
    // One step of 2 seconds out of 8 gives 25%. The step of 30 then overshoots by far, and the
    // fill must stop at 1 and not run past it.
    game.Step(2.0f);
    EXPECT_EQ(Percent(), "25%");
    game.Step(30.0f);
    EXPECT_EQ(Percent(), "100%");
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    const auto written = log.size();
    Frames(3);
    EXPECT_EQ(log.size(), written) << "the progress routine has ended and logs no more";
}

TEST_F(LoadingScreens, NothingMovesWhileTimeIsHeld) {
    StartBoot(6, 8);
    Seconds(2);
    const float bar = Bar();
    const std::string percent = Percent();
    game.SetTimeScale(0);
    Seconds(20);
    EXPECT_FLOAT_EQ(Bar(), bar);
    EXPECT_EQ(Percent(), percent);
    EXPECT_EQ(boot->async, nullptr) << "the waits before the load do not end either";
    game.SetTimeScale(1);
    // Two seconds were played before the hold, so 7.1 more come to 9.1, past the 3 + 6 at which
    // the load starts.
    Seconds(7.1);
    EXPECT_NE(boot->async, nullptr);
}

TEST_F(LoadingScreens, TheRealBootDrawsItsDurationsAndReachesTheMenu) {
    game.Scenes().Add("Boot", [this](engine::Scene& scene) {
        auto& root = ui::Screen(scene, "loadmenu", {});
        WithBar(root, root.Add<loadmenu>());
    });
    AddTarget();
    // Opened before the start, so the load is not held and may replace the boot screen within a
    // single frame.
    gate.Open();
    game.Start();
    int fullAt = 0, loadAt = 0;
    // If no load starts within 12 seconds, loadAt stays 0 and the lower bound below fails.
    for (int frame = 1; frame <= 12 * 60 && !loadAt; ++frame) {
        game.Step(Frame);
        auto* screen = game.FindFirst<loadmenu>();
        // A load that starts and finishes within one frame has already replaced the boot.
        if (!screen) {
            loadAt = frame;
            break;
        }
        if (screen->Loadingpercent->text == "100%" && !fullAt) fullAt = frame;
        if (screen->async) loadAt = frame;
    }
    EXPECT_GE(loadAt, 9 * 60 - 1);
    EXPECT_LE(loadAt, 11 * 60 + 1);
    EXPECT_TRUE(StepUntilScene(1));
    // The loop stops when the load starts, which may be before the text is full: a load at 9
    // seconds beats a bar of 10. The text then never reads 100% here, and fullAt stays 0.
    if (fullAt) {
        EXPECT_GE(fullAt, 8 * 60 - 1);
        EXPECT_LE(fullAt, 10 * 60 + 1);
    } else {
        EXPECT_LT(loadAt, 10 * 60 + 1)
            << "only a load that starts before the text fills may end it";
    }
}

TEST_F(LoadingScreens, ALevelScreenLoadsItsSceneSevenSecondsIn) {
    engine::Ref<LoadLevel> screen;
    game.Scenes().Add("Level select", [&](engine::Scene& scene) {
        auto& root = ui::Screen(scene, "LoadLevel", {});
        auto& level = WithBar(root, root.Add<LoadLevel>());
        level.LevelName = {"Pitch"};
        screen = level;
    });
    AddTarget("Pitch");
    game.Start();
    Seconds(4);
    Frames(1);  // sums of 32-bit frame times reach 4 seconds within a frame
    EXPECT_EQ(screen->Loadingpercent->text, "100%");
    // Frame 241 plus 177 is 418, still short of the 420 that make 7 seconds; three more frames
    // pass it.
    Seconds(3 - 3 * Frame);
    EXPECT_EQ(screen->async, nullptr);
    EXPECT_FLOAT_EQ(screen->loadingBar->Fill(), 1.0f);
    Seconds(3 * Frame);
    ASSERT_NE(screen->async, nullptr);
    EXPECT_EQ(screen->async->BuildIndex(), 1);
    gate.Open();
    EXPECT_TRUE(StepUntilScene(1));
    EXPECT_EQ(game.Scenes().ActiveName(), "Pitch");
}

TEST_F(LoadingScreens, ALevelScreenWithoutASceneNameStaysAndSaysWhy) {
    engine::Ref<LoadLevel> screen;
    game.Scenes().Add("Level select", [&](engine::Scene& scene) {
        auto& root = ui::Screen(scene, "LoadLevel", {});
        screen = WithBar(root, root.Add<LoadLevel>());
    });
    // An ungated second scene that could take over at once, so staying at index 0 shows that no
    // load was begun in place of the unnamed one.
    game.Scenes().Add("Elsewhere", [](engine::Scene& scene) { scene.Root("Target"); });
    game.Start();
    Seconds(8);
    EXPECT_EQ(game.Scenes().ActiveIndex(), 0);
    EXPECT_TRUE(screen);
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& l) {
                               return l.find("names no scene") != std::string::npos;
                           }),
              log.end());
}

TEST_F(LoadingScreens, AnOverlayFillsHidesItselfAndStartsOverWhenShownAgain) {
    engine::Ref<LoadingAd> overlay;
    game.Scenes().Add("Match", [&](engine::Scene& scene) {
        auto& root = ui::Screen(scene, "Match", {});
        // Hidden from the start, so the overlay's count must wait until the object is first made
        // active.
        auto& panel = ui::Panel(root, "Loading", ui::FullScreen).Hidden();
        overlay = WithBar(panel, panel.Add<LoadingAd>());
    });
    game.Start();
    Seconds(1);
    EXPECT_EQ(overlay->Loadingpercent->text, "") << "an overlay that was never shown does nothing";

    overlay->Object().SetActive(true);
    Seconds(2);
    EXPECT_EQ(overlay->Loadingpercent->text, "50%");
    Seconds(2 + Frame);
    EXPECT_FALSE(overlay->Object().ActiveSelf()) << "it hides itself after four seconds";
    // Kept so that the check after showing it again can tell a fresh "0%" from text left over from
    // the first run.
    const std::string left = overlay->Loadingpercent->text;

    overlay->Object().SetActive(true);
    Frames(1);
    EXPECT_EQ(overlay->Loadingpercent->text, "0%") << "shown again, it starts from the beginning";
    EXPECT_NE(left, "0%");
    // With the single frame before it this makes 61 frames, or 1.017 of 4 seconds: 25.4 percent,
    // cut to 25.
    Seconds(1);
    EXPECT_EQ(overlay->Loadingpercent->text, "25%");
}

}  // namespace
