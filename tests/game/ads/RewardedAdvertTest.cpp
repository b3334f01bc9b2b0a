#include <gtest/gtest.h>

#include <string>

#include "engine/EngineFixture.h"
#include "engine/Ui.h"
#include "game/SharedState.h"
#include "game/ads/RewardedAdvert.h"

namespace {

using State = engine::AdvertState;

// A panel with the advert point on it, hidden until the test opens it, and a count of the
// rewards paid.
class RewardedAdvertTest : public ::testing::Test {
protected:
    RewardedAdvertTest() {
        ResetSharedState();
        h.AddScene("Menus", [this](engine::Scene& scene) {
            auto& panel = scene.Root("Panel").Hidden();
            label = &panel.AddChild("FreeCoins").Add<engine::Text>("Free coins");
            point = &panel.AddChild("RewardedAdvert").Add<RewardedAdvert>();
            point->Label = *label;
            point->Offer = "Watch for 250";
            point->Rewarded = [this] { ++rewards; };
        });
        h.Start();
        h.Step();
    }
    // Reset on the way out as well, so that nothing left by these tests reaches later ones in the
    // same process.
    ~RewardedAdvertTest() override { ResetSharedState(); }

    // Activating the parent panel stands for the player opening it; the step gives the point a
    // frame to react before a test looks at it.
    void Open() {
        point->Object().Parent()->SetActive(true);
        h.Step();
    }

    enginetest::Harness h;
    engine::Text* label = nullptr;
    RewardedAdvert* point = nullptr;
    int rewards = 0;
};

TEST_F(RewardedAdvertTest, PaysOnceAndOnlyForAnAdvertWatchedToItsEnd) {
    Open();
    ASSERT_EQ(h.adverts.rewarded, State::Ready) << "opening asked for an advert";
    EXPECT_EQ(label->text, "Watch for 250");

    point->Watch();
    point->Watch();  // a second press while it plays shows nothing more
    EXPECT_EQ(h.adverts.rewarded, State::Showing);
    // Frames alone do not end the advert, only Finish does, so ten of them must leave the count at
    // 0.
    h.Step(10);
    EXPECT_EQ(rewards, 0) << "nothing while the advert plays";
    h.adverts.Finish(true);
    h.Step();
    EXPECT_EQ(rewards, 1);
    h.Step(10);
    EXPECT_EQ(rewards, 1);

    // One closed before its end pays nothing, now or later.
    h.adverts.LoadRewarded();
    point->Watch();
    h.Step();
    h.adverts.Finish(false);
    h.Step(10);
    EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedAdvertTest, WithNoAdvertThePressSaysSoPaysNothingAndAsksAgain) {
    h.adverts.fills = false;
    Open();
    EXPECT_EQ(h.adverts.rewarded, State::NoFill);
    EXPECT_EQ(label->text, RewardedAdvert::NoAdvert);
    // Read after opening, which has already asked once, so the press must account for exactly one
    // more load.
    const int loads = h.adverts.rewardedLoads;
    point->Watch();
    h.Step(10);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(h.adverts.rewardedLoads, loads + 1);
    EXPECT_EQ(label->text, RewardedAdvert::NoAdvert);

    // An advert on its way says so; once it is there, the offer is back.
    h.adverts.rewarded = State::Loading;
    h.Step();
    EXPECT_EQ(label->text, RewardedAdvert::Finding);
    h.adverts.rewarded = State::Ready;
    h.Step();
    EXPECT_EQ(label->text, "Watch for 250");
}

TEST_F(RewardedAdvertTest, OpeningAsksOnlyWhenNoAdvertIsHeldOrOnItsWay) {
    struct Case {
        State before;
        int loads;
    };
    for (const Case& c : {Case{State::None, 1}, Case{State::NoFill, 1}, Case{State::Loading, 0},
                          Case{State::Ready, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.before));
        // Hiding the panel first makes each Open a fresh activation, and the state is set while
        // hidden so that the point meets it on opening.
        point->Object().Parent()->SetActive(false);
        h.adverts.rewarded = c.before;
        h.adverts.rewardedLoads = 0;
        Open();
        EXPECT_EQ(h.adverts.rewardedLoads, c.loads);
    }
}

}  // namespace
