#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Support.h"
#include "engine/Engine.h"
#include "engine/EngineFixture.h"
#include "engine/Ui.h"
#include "game/SharedState.h"
#include "game/ads/Addss.h"
#include "game/ads/addmanager.h"
#include "game/data/Keys.h"

namespace {

// The boot scene carries the manager, a child of the scene's "Adverts" root as the scenes place
// it; the menu scene carries a button that asks for an interstitial.
class AdvertHooksTest : public ::testing::Test {
protected:
    AdvertHooksTest() : engine(store, platform, adverts) {
        ResetSharedState();
        // Every frame in the menu scene counts as play here, and no wait is asked between two
        // adverts, so that each request meets an advert that may show; the waits have tests of
        // their own.
        engine.Scenes().Add("Boot", [](engine::Scene& scene) {
            auto& manager = scene.Root("Adverts").AddChild("AdManager").Add<addmanager>();
            manager.interstitialInterval = 0;
            manager.playScenes = {"Menus"};
        });
        engine.Scenes().Add("Pause", [](engine::Scene& scene) { scene.Root("Canvas"); });
        engine.Scenes().Add("Menus", [this](engine::Scene& scene) {
            auto& point = scene.Root("Canvas").AddChild("Continue");
            auto& asker = point.Add<Addss>();
            point.Add<engine::Button>().OnClick([&asker] { asker.adss(); });
            button = point.Get<engine::Button>();
        });
    }
    ~AdvertHooksTest() override { ResetSharedState(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(enginetest::kFrame);
    }
    // Starts on the boot scene, lets the manager come up and moves on to the menu scene.
    void StartInMenus() {
        engine.Start();
        Step();
        engine.Scenes().LoadScene("Menus");
        Step();
    }
    // A press of the scene's advert button, handled in the next frame's UI events.
    void Press() { engine.QueuePress(*button); }
    std::int32_t Menu() const { return store.GetInt(Keys::Menu); }

    engine::MemoryStore store;
    support::NullPlatform platform;
    support::FakeAdverts adverts;
    engine::Engine engine;
    engine::Button* button = nullptr;
};

TEST_F(AdvertHooksTest, ComingUpAsksForTwoInterstitialsAndABannerAndNothingLater) {
    engine.Start();
    EXPECT_EQ(adverts.interstitialLoads, 1);  // on creation
    EXPECT_EQ(adverts.bannerLoads, 0);
    Step();
    EXPECT_EQ(adverts.interstitialLoads, 2);  // and again on start
    EXPECT_EQ(adverts.bannerLoads, 1);
    Step(5);
    EXPECT_EQ(adverts.interstitialLoads, 2);
    EXPECT_EQ(adverts.bannerLoads, 1);
    EXPECT_EQ(adverts.showRequests, 0);
}

TEST_F(AdvertHooksTest, ManagerOutlivesItsSceneAndServesTheNextOne) {
    StartInMenus();
    EXPECT_EQ(engine.Scenes().ActiveName(), "Menus");
    ASSERT_NE(engine.FindFirst<addmanager>(), nullptr);
    EXPECT_NE(engine.Find("Adverts/AdManager"), nullptr);  // kept with its root

    Press();
    Step();
    EXPECT_EQ(adverts.shown, 1);
    EXPECT_EQ(Menu(), 0);
    // Coming up again is not part of a scene change: only the shown interstitial is replaced.
    EXPECT_EQ(adverts.interstitialLoads, 3);
    EXPECT_EQ(adverts.bannerLoads, 1);
}

TEST_F(AdvertHooksTest, EveryShownInterstitialIsFollowedByTheNext) {
    StartInMenus();
    for (int shown = 1; shown <= 3; ++shown) {
        SCOPED_TRACE(shown);
        Press();
        Step();
        EXPECT_EQ(adverts.shown, shown);
        EXPECT_EQ(adverts.interstitialLoads, 2 + shown);
        Step(3);
        EXPECT_EQ(adverts.interstitialLoads, 2 + shown) << "one load per shown advert";
    }
}

TEST_F(AdvertHooksTest, ARequestIsUsedUpWhetherOrNotAnAdvertIsReady) {
    adverts.fills = false;
    StartInMenus();
    const int loads = adverts.interstitialLoads;
    Press();
    Step();
    EXPECT_EQ(adverts.showRequests, 1);
    EXPECT_EQ(adverts.shown, 0);
    EXPECT_EQ(Menu(), 0);
    // Not retried: the request is gone, and only a new advert is asked for the next break.
    EXPECT_EQ(adverts.interstitialLoads, loads + 1);
    Step(3);
    EXPECT_EQ(adverts.showRequests, 1);
    EXPECT_EQ(adverts.interstitialLoads, loads + 1);

    // With the network back, the request that finds nothing asks for the advert that the next
    // request shows.
    adverts.fills = true;
    Press();
    Step();
    EXPECT_EQ(adverts.shown, 0);
    Press();
    Step();
    EXPECT_EQ(adverts.shown, 1);
}

TEST_F(AdvertHooksTest, TwoRequestsInOneFrameGiveOneShow) {
    StartInMenus();
    Press();
    Press();
    Step();
    EXPECT_EQ(adverts.showRequests, 1);
    EXPECT_EQ(Menu(), 0);
}

TEST_F(AdvertHooksTest, OnlyAOneAtLaunchIsARequestAndItIsServedOnTheFirstFrame) {
    struct Case {
        std::optional<std::int32_t> stored;
        bool fills;
        int showRequests;
        int shown;
        std::int32_t after;
    };
    const std::vector<Case> cases{
        {std::nullopt, true, 0, 0, 0},
        {0, true, 0, 0, 0},
        {1, true, 1, 1, 0},   // left pending by the last run; the interstitial has loaded
        {1, false, 1, 0, 0},  // no advert to be had: still consumed
        {2, true, 0, 0, 2},
        {-1, true, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : std::string("absent"));
        engine::MemoryStore launchStore;
        support::FakeAdverts launchAdverts;
        launchAdverts.fills = c.fills;
        if (c.stored) launchStore.SetInt(Keys::Menu, *c.stored);
        engine::Engine launch(launchStore, platform, launchAdverts);
        launch.Scenes().Add("Boot", [](engine::Scene& scene) {
            auto& manager = scene.Root("Adverts").Add<addmanager>();
            manager.interstitialInterval = 0;
            manager.playScenes = {"Boot"};
        });
        launch.Start();
        launch.Step(enginetest::kFrame);
        EXPECT_EQ(launchAdverts.showRequests, c.showRequests);
        EXPECT_EQ(launchAdverts.shown, c.shown);
        EXPECT_EQ(launchStore.GetInt(Keys::Menu), c.after);
    }
}

// A full-screen advert at most once every interval of play, never two without play between,
// and a request that comes too soon is used up as one that finds no advert is.
TEST_F(AdvertHooksTest, AnInterstitialShowsOnlyOnceTheIntervalOfPlayHasPassed) {
    struct Case {
        float interval;
        const char* steps;  // per character: 'p' a second of play, 'm' a second of menu, 'z' a
                            // second of play held at time scale 0, 'a' a request
        int shown;
        int showRequests;
    };
    const Case cases[] = {
        {2.5f, "a", 0, 0},         // no play yet: not even at the start of a run
        {2.5f, "ppa", 0, 0},       // too soon
        {2.5f, "pppa", 1, 1},      // the interval has passed
        {2.5f, "pppaa", 1, 1},     // never two in a row
        {2.5f, "pppappa", 1, 1},   // the interval counts from the advert shown
        {2.5f, "pppapppa", 2, 2},  // and then the next may show
        {2.5f, "pmmma", 0, 0},     // menus are no play
        {2.5f, "pzzza", 0, 0},     // nor is time held still
        {2.5f, "ppapa", 1, 1},     // a request too soon does not start the count again
        {0, "aa", 0, 0},           // no wait asked, but still no advert before any play
        {0, "paa", 1, 1},          // nor two without play between
        {0, "papa", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.interval) + " " + c.steps);
        engine::MemoryStore playStore;
        support::FakeAdverts playAdverts;
        engine::Engine play(playStore, platform, playAdverts);
        play.Scenes().Add("Boot", [&c](engine::Scene& scene) {
            auto& manager = scene.Root("Adverts").Add<addmanager>();
            manager.interstitialInterval = c.interval;
            manager.playScenes = {"Match"};
        });
        play.Scenes().Add("Match", [](engine::Scene& scene) { scene.Root("Pitch"); });
        play.Scenes().Add("Menus", [](engine::Scene& scene) { scene.Root("Canvas"); });
        play.Start();
        play.Step(enginetest::kFrame);
        const auto go = [&](const char* scene) {
            if (play.Scenes().ActiveName() != scene) {
                play.Scenes().LoadScene(scene);
                play.SetTimeScale(1);
                play.Step(enginetest::kFrame);
            }
        };
        go("Match");
        for (const char* step = c.steps; *step; ++step) {
            if (*step == 'a') {
                play.SetTimeScale(0);
                playStore.SetInt(Keys::Menu, 1);
                play.Step(enginetest::kFrame);
                EXPECT_EQ(playStore.GetInt(Keys::Menu), 0) << "used up";
                continue;
            }
            go(*step == 'm' ? "Menus" : "Match");
            play.SetTimeScale(*step == 'z' ? 0.0f : 1.0f);
            for (int frame = 0; frame < 60; ++frame) play.Step(1.0f / 60);
        }
        EXPECT_EQ(playAdverts.shown, c.shown);
        EXPECT_EQ(playAdverts.showRequests, c.showRequests);
    }
}

TEST_F(AdvertHooksTest, ServiceNamedByTheSceneIsTheOneAsked) {
    support::FakeAdverts named;
    engine::MemoryStore otherStore;
    engine::Engine other(otherStore, platform, adverts);
    other.Scenes().Add("Boot", [&named](engine::Scene& scene) {
        scene.Root("Adverts").Add<addmanager>().addmob = &named;
    });
    other.Start();
    other.Step(enginetest::kFrame);
    EXPECT_EQ(named.interstitialLoads, 2);
    EXPECT_EQ(named.bannerLoads, 1);
    EXPECT_EQ(adverts.interstitialLoads, 0);
}

}  // namespace
