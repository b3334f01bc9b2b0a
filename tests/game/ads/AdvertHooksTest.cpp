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
#include "game/core/Keys.h"

namespace {

// An advert service that counts every request and, while `fills`, has an interstitial ready
// from the moment one is asked for.
class CountingAdverts final : public engine::AdvertService {
public:
    void LoadBanner() override { ++bannerLoads; }
    void LoadInterstitial() override {
        ++interstitialLoads;
        if (fills) held = true;
    }
    bool ShowInterstitial() override {
        ++showRequests;
        if (!held) return false;
        held = false;
        ++shown;
        return true;
    }

    bool fills = true;
    bool held = false;
    int bannerLoads = 0;
    int interstitialLoads = 0;
    int showRequests = 0;
    int shown = 0;
};

// The boot scene carries the manager, a child of the scene's "Adverts" root as the scenes place
// it; the menu scene carries a button that asks for an interstitial.
class AdvertHooksTest : public ::testing::Test {
protected:
    AdvertHooksTest() : engine(store, platform, adverts) {
        ResetSharedState();
        engine.Scenes().Add("Boot", [](engine::Scene& scene) {
            scene.Root("Adverts").AddChild("AdManager").Add<addmanager>();
        });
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
    CountingAdverts adverts;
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
    // Coming up again is not part of a scene change: no further loads.
    EXPECT_EQ(adverts.interstitialLoads, 2);
    EXPECT_EQ(adverts.bannerLoads, 1);
}

TEST_F(AdvertHooksTest, ARequestIsUsedUpWhetherOrNotAnAdvertIsReady) {
    StartInMenus();
    Press();
    Step();
    ASSERT_EQ(adverts.shown, 1);
    // The one loaded interstitial is gone; the next request shows nothing and is not retried.
    Press();
    Step();
    EXPECT_EQ(adverts.showRequests, 2);
    EXPECT_EQ(adverts.shown, 1);
    EXPECT_EQ(Menu(), 0);
    Step(3);
    EXPECT_EQ(adverts.showRequests, 2);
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
        CountingAdverts launchAdverts;
        launchAdverts.fills = c.fills;
        if (c.stored) launchStore.SetInt(Keys::Menu, *c.stored);
        engine::Engine launch(launchStore, platform, launchAdverts);
        launch.Scenes().Add("Boot",
                            [](engine::Scene& scene) { scene.Root("Adverts").Add<addmanager>(); });
        launch.Start();
        launch.Step(enginetest::kFrame);
        EXPECT_EQ(launchAdverts.showRequests, c.showRequests);
        EXPECT_EQ(launchAdverts.shown, c.shown);
        EXPECT_EQ(launchStore.GetInt(Keys::Menu), c.after);
    }
}

TEST_F(AdvertHooksTest, ServiceNamedByTheSceneIsTheOneAsked) {
    CountingAdverts named;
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
