/*
 * Checks the garage's ball store and the level panels reached from it. The store tests work as
 * those of the ball shop do: they set the marker and the balance, open the screen, press its
 * methods, then read the stored values and the panels. The level panel tests share one helper,
 * which takes the key to vary, the key to ignore and the method that opens the panel.
 * LastOpenLevel is the rule beneath them, turning a stored number into the index of the last
 * button that can be pressed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "game/data/Keys.h"
#include "game/shop/InAppsMenu.h"
#include "game/shop/ShopFixture.h"

namespace {

// The result stays between -1, meaning no button is open, and the last index. With ten buttons a
// key of 12 gives 9, and a key of -5 gives -1.
TEST(LevelPanelRule, KeyIsKeptWithinTheButtons) {
    struct Case {
        std::int32_t key;
        int last;
    };
    for (const Case& c :
         {Case{0, 0}, Case{4, 4}, Case{9, 9}, Case{-1, -1}, Case{12, 9}, Case{-5, -1}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(LastOpenLevel(c.key, 10), c.last);
    }
    // A scene with fewer buttons than the key names still stays inside its list.
    EXPECT_EQ(LastOpenLevel(9, 4), 3);
    // With no buttons the last index is itself -1, so even a key of 0 opens nothing.
    EXPECT_EQ(LastOpenLevel(0, 0), -1);
}

using InAppsMenuTest = shoptest::ShopTest;

// This screen's grant is 500. It sets the same marker that the ball shop reads, so whichever
// screen opens first decides the amount and the other adds nothing.
TEST_F(InAppsMenuTest, FirstOpeningGrantsFiveHundredOnceAndTheShopThenGrantsNothing) {
    OpenStore();
    EXPECT_EQ(Int(Keys::Coins), 500);
    EXPECT_EQ(Int(Keys::Onetime), 10);
    EXPECT_EQ(storeView.Shown(), 0);
    EXPECT_TRUE(storeView.select->ActiveSelf());
    EXPECT_EQ(storeView.balance->text, "500");
    OpenShop();
    EXPECT_EQ(Int(Keys::Coins), 500);
}

// Each move is followed by a step, because the ball shown and its price are brought up to date by
// the frame and not by the press.
TEST_F(InAppsMenuTest, PagingWrapsAtBothEnds) {
    OpenStore();
    store->PrevBtn();
    h.Step();
    EXPECT_EQ(storeView.Shown(), 7);
    EXPECT_EQ(storeView.price->text, "2000");
    store->NextBtn();
    h.Step();
    EXPECT_EQ(storeView.Shown(), 0);
}

TEST_F(InAppsMenuTest, ExactPriceBuysAndShowsThePurchasedPanel) {
    h.store.SetInt(Keys::Onetime, 10);
    h.store.SetInt(Keys::Coins, 600);
    OpenStore();
    for (int i = 0; i < 4; ++i) store->NextBtn();  // ball 4 costs 600
    // Bought without a step since paging: the purchase goes by the ball paged to, not by what was
    // last drawn.
    store->Buy();
    EXPECT_EQ(Int(Keys::Gun(4)), 1);
    EXPECT_EQ(Int(Keys::Coins), 0);
    EXPECT_TRUE(purchasedPanel->ActiveSelf());
    EXPECT_FALSE(storeView.shortOfCoins->ActiveSelf());
    h.Step();
    EXPECT_TRUE(storeView.select->ActiveSelf());
    EXPECT_FALSE(storeView.buy->ActiveSelf());
    // The purchased panel stays up through frames until it is confirmed.
    store->PurchasedOk();
    EXPECT_FALSE(purchasedPanel->ActiveSelf());
}

// The second press finds the ball owned. It must neither charge another 100 nor put the shortage
// panel over the purchased one.
TEST_F(InAppsMenuTest, TwoBuysOfOneBallInOneFrameChargeOnce) {
    h.store.SetInt(Keys::Onetime, 10);
    h.store.SetInt(Keys::Coins, 1000);
    OpenStore();
    store->NextBtn();
    h.Step();
    store->Buy();
    store->Buy();
    EXPECT_EQ(Int(Keys::Gun(1)), 1);
    EXPECT_EQ(Int(Keys::Coins), 900);
    EXPECT_TRUE(purchasedPanel->ActiveSelf());
    EXPECT_FALSE(storeView.shortOfCoins->ActiveSelf());
}

// Ball 4 costs 600, so 599 is the largest balance that must be refused.
TEST_F(InAppsMenuTest, OneCoinShortShowsOnlyTheShortPanelUntilSkipped) {
    h.store.SetInt(Keys::Onetime, 10);
    h.store.SetInt(Keys::Coins, 599);
    OpenStore();
    for (int i = 0; i < 4; ++i) store->NextBtn();
    // Taken after opening, whose own writes would otherwise be counted against the purchase.
    const std::size_t pending = h.store.PendingWrites();
    store->Buy();
    EXPECT_TRUE(storeView.shortOfCoins->ActiveSelf());
    EXPECT_FALSE(purchasedPanel->ActiveSelf());
    EXPECT_EQ(h.store.PendingWrites(), pending);
    EXPECT_EQ(Int(Keys::Coins), 599);
    store->Skip();
    EXPECT_FALSE(storeView.shortOfCoins->ActiveSelf());
    EXPECT_EQ(Int(Keys::Coins), 599);
}

// Each RewardCoins call pays 1000 whether or not the panel shows, taking 500 to 1500 and then
// 2500. FreeCoins alone leaves the balance as it was.
TEST_F(InAppsMenuTest, FreeCoinsRecordTheRewardAndRewardCoinsPayAThousand) {
    OpenStore();
    store->FreeCoins();
    EXPECT_EQ(h.store.GetString(Keys::RewardType), "CoinReward");
    EXPECT_EQ(Int(Keys::Coins), 500);
    storeView.shortOfCoins->SetActive(true);
    store->RewardCoins();
    EXPECT_EQ(Int(Keys::Coins), 1500);
    EXPECT_FALSE(storeView.shortOfCoins->ActiveSelf());
    store->RewardCoins();  // also with the panel already hidden
    EXPECT_EQ(Int(Keys::Coins), 2500);
}

// Besides storing the choice, selecting swaps panels: the garage and main panels end hidden and
// mode selection shows, with the level panel still closed.
TEST_F(InAppsMenuTest, SelectRecordsTheBallAndMovesOnToModeSelection) {
    OpenStore();
    store->SelectGun();
    EXPECT_EQ(Int(Keys::SelectedGun), 0);
    EXPECT_FALSE(garagePanel->ActiveSelf());
    EXPECT_FALSE(mainPanel->ActiveSelf());
    EXPECT_TRUE(modePanel->ActiveSelf());
    EXPECT_FALSE(levelPanel->ActiveSelf());
}

// Opens a level panel for each stored value of its key in turn, with the other panel's key
// holding a value none of the cases expects, so reading the wrong key shows.
void CheckLevelPanel(shoptest::ShopTest& test, std::string_view key, std::string_view otherKey,
                     void (InAppsMenu::*open)()) {
    struct Case {
        // Empty means the key is left unwritten, which opens one button just as a stored 0 would.
        std::optional<std::int32_t> key;
        int open;  // buttons 0 .. open - 1 can be pressed
    };
    // The absent key comes first: nothing removes a key once written.
    const std::vector<Case> cases{{std::nullopt, 1}, {4, 5}, {9, 10}, {-1, 0}, {12, 10}, {-5, 0}};
    // If this key were read by mistake, 7 would open eight buttons, a count that no case has.
    test.Store().SetInt(otherKey, 7);
    test.Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key ? std::to_string(*c.key) : std::string("absent"));
        if (c.key) test.Store().SetInt(key, *c.key);
        // Cleared for each case, so that the mode found afterwards was written by this opening and
        // not by the one before.
        test.Store().SetString(Keys::GameMode, "");
        // Every panel the level panel replaces is showing, and every button starts wrong.
        for (engine::GameObject* panel : {test.Garage(), test.Main(), test.Mode(), test.Map()})
            panel->SetActive(true);
        test.LevelPanel()->SetActive(false);
        const auto& levels = test.Levels();
        // For a key of 4, buttons 0 to 4 start disabled and the later ones enabled, so opening the
        // panel has to set both kinds.
        for (std::size_t i = 0; i < levels.size(); ++i)
            levels[i]->interactable = static_cast<int>(i) >= c.open;

        (test.Menu()->*open)();
        EXPECT_EQ(test.Store().GetString(Keys::GameMode), "Map01");
        EXPECT_TRUE(test.LevelPanel()->ActiveSelf());
        // The count open is one more than the last open index: 4 opens five buttons, and -1 opens
        // none.
        for (std::size_t i = 0; i < levels.size(); ++i)
            EXPECT_EQ(levels[i]->interactable, static_cast<int>(i) < c.open) << "button " << i;
        for (engine::GameObject* panel : {test.Garage(), test.Main(), test.Mode(), test.Map()})
            EXPECT_FALSE(panel->ActiveSelf()) << panel->Name();
    }
}

// The two openers differ in the key they read. Passing the keys the other way round in the next
// test shows that neither opener reads the other's progress.
TEST_F(InAppsMenuTest, SelectLevelOpensTheButtonsFPlevelsAllows) {
    CheckLevelPanel(*this, Keys::FPlevels, Keys::FMlevels, &InAppsMenu::SelectLevel);
}

TEST_F(InAppsMenuTest, FirstModOpensTheButtonsFMlevelsAllows) {
    CheckLevelPanel(*this, Keys::FMlevels, Keys::FPlevels, &InAppsMenu::FirstMod);
}

}  // namespace
