/*
 * Checks the rules and the screen of the ball shop. The BallShop functions are tried directly on a
 * bare in-memory store, with the balance and the price list passed in by the test. The
 * BallSelection tests open the shop in the shared fixture, press its methods, and then read both
 * the store and the widgets. A press changes the store and the coin shortage panel at once, while
 * the ball shown, the price, the balance and the buy and select controls are read after a further
 * engine step. A test that needs an exact balance writes the Onetime marker before opening, so
 * that no first-run coins are added.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/Store.h"
#include "game/data/Keys.h"
#include "game/shop/BallSelection.h"
#include "game/shop/BallShop.h"
#include "game/shop/ShopFixture.h"

namespace {

using shoptest::kPrices;

// Balls are numbered 0 to 7, so the one after 7 is 0 and the one before 0 is 7.
TEST(BallShopRules, PagingWrapsAtBothEnds) {
    struct Case {
        int ball, next, previous;
    };
    for (const Case& c : {Case{0, 1, 7}, Case{3, 4, 2}, Case{6, 7, 5}, Case{7, 0, 6}}) {
        SCOPED_TRACE(c.ball);
        EXPECT_EQ(BallShop::NextBall(c.ball), c.next);
        EXPECT_EQ(BallShop::PreviousBall(c.ball), c.previous);
    }
}

// Ball 0 is owned with no key written. Any other ball needs exactly 1 under its key, so 2 and -1
// count as not owned, just like 0.
TEST(BallShopRules, OnlyAStoredOneOwnsABall) {
    engine::MemoryStore store;
    struct Case {
        int ball;
        std::int32_t stored;
        bool owned;
    };
    for (const Case& c : {Case{0, 0, true}, Case{1, 1, true}, Case{7, 1, true}, Case{3, 0, false},
                          Case{3, 2, false}, Case{5, -1, false}}) {
        SCOPED_TRACE(c.ball);
        // Ball 0 is left without a key, so its case can't pass on a stored value.
        if (c.ball > 0) store.SetInt(Keys::Gun(c.ball), c.stored);
        EXPECT_EQ(BallShop::Owned(store, c.ball), c.owned);
    }
    // Numbers just outside 0 to 7 are never owned, and asking about them is allowed.
    EXPECT_FALSE(BallShop::Owned(store, 8));
    EXPECT_FALSE(BallShop::Owned(store, -1));
}

// A purchase must change the ball's key and the balance together, and any other result must change
// neither.
TEST(BallShopRules, BuyChargesOnlyAReachablePriceAndNeverForAnOwnedBall) {
    using BallShop::Purchase;
    struct Case {
        const char* name;
        int ball;
        std::int32_t coins;
        std::vector<std::int32_t> prices;
        Purchase result;
        std::int32_t stored = 0;  // what the ball's key holds before the buy
    };
    // With 250 coins ball 2 is bought and 0 remain; with 249 it is refused. Ball 5 lies past the
    // end of a three-entry list, so the list's length has to be checked before the price is read.
    // Charging a price of -100 would raise a balance of 10 to 110, hence the refusal.
    const std::vector<Case> cases{
        {"exactly the price", 2, 250, kPrices, Purchase::Bought},
        {"one coin short", 2, 249, kPrices, Purchase::Refused},
        {"the default ball", 0, 5000, kPrices, Purchase::Refused},
        {"no such ball", 8, 5000, kPrices, Purchase::Refused},
        {"no price in the list", 5, 5000, {15, 100, 250}, Purchase::Refused},
        {"a negative price", 1, 10, {15, -100, 250, 400, 600, 800, 1200, 2000}, Purchase::Refused},
        {"owned already", 3, 5000, kPrices, Purchase::AlreadyOwned, 1},
        {"a key of 2 is not owned", 3, 5000, kPrices, Purchase::Bought, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryStore store;
        store.SetInt(Keys::Coins, c.coins);
        // A zero leaves the key unwritten, and the checks below rely on an absent key reading as
        // 0.
        if (c.stored != 0) store.SetInt(Keys::Gun(c.ball), c.stored);
        EXPECT_EQ(BallShop::TryBuy(store, c.ball, c.coins, c.prices), c.result);
        if (c.result == Purchase::Bought) {
            // In the last case this also shows the old 2 replaced by 1.
            EXPECT_EQ(store.GetInt(Keys::Gun(c.ball)), 1);
            EXPECT_EQ(store.GetInt(Keys::Coins), c.coins - c.prices[c.ball]);
        } else {
            // Looks at the keys of all seven balls that can be sold, so a write to the wrong ball
            // shows too. For balls 0 and 8 no key here matches, and each must read 0.
            for (int ball = 1; ball <= 7; ++ball)
                EXPECT_EQ(store.GetInt(Keys::Gun(ball)), ball == c.ball ? c.stored : 0);
            EXPECT_EQ(store.GetInt(Keys::Coins), c.coins);
        }
    }
}

using BallSelectionTest = shoptest::ShopTest;

// With no marker stored, opening the shop pays 300 coins and sets Onetime to 10.
TEST_F(BallSelectionTest, FirstOpeningGrantsOnceAndShowsTheDefaultBall) {
    OpenShop();
    EXPECT_EQ(Int(Keys::Coins), 300);
    EXPECT_EQ(Int(Keys::Onetime), 10);
    EXPECT_EQ(shopView.Shown(), 0);
    EXPECT_TRUE(shopView.select->ActiveSelf());
    EXPECT_FALSE(shopView.buy->ActiveSelf());
    EXPECT_EQ(shopView.price->text, "15");
    EXPECT_EQ(shopView.balance->text, "300");

    // The garage menu opened later finds the grant made.
    OpenStore();
    // The garage menu has a first-run grant of its own, and the shared marker holds it back here.
    EXPECT_EQ(Int(Keys::Coins), 300);
    EXPECT_EQ(storeView.balance->text, "300");
}

// The marker is compared with zero, not with the 10 that a grant writes: a 3 keeps the balance at
// 42 and is itself left alone.
TEST_F(BallSelectionTest, AnyMarkerButZeroMeansGranted) {
    h.store.SetInt(Keys::Onetime, 3);
    h.store.SetInt(Keys::Coins, 42);
    OpenShop();
    EXPECT_EQ(Int(Keys::Coins), 42);
    EXPECT_EQ(Int(Keys::Onetime), 3);
}

TEST_F(BallSelectionTest, PagingWrapsAndTheDisplayFollows) {
    OpenShop();
    shop->PrevBtn();
    h.Step();
    EXPECT_EQ(shopView.Shown(), 7);
    EXPECT_EQ(shopView.price->text, "2000");
    // The buy control goes by ownership alone: it shows for ball 7 although 300 coins can't pay
    // 2000.
    EXPECT_TRUE(shopView.buy->ActiveSelf());
    EXPECT_FALSE(shopView.select->ActiveSelf());
    shop->NextBtn();
    h.Step();
    EXPECT_EQ(shopView.Shown(), 0);
    EXPECT_EQ(shopView.price->text, "15");
}

TEST_F(BallSelectionTest, BuyingWithExactlyThePriceLeavesNothingAndTurnsBuyIntoSelect) {
    h.store.SetInt(Keys::Onetime, 10);
    h.store.SetInt(Keys::Coins, 400);
    OpenShop();
    for (int i = 0; i < 3; ++i) shop->NextBtn();
    h.Step();
    ASSERT_TRUE(shopView.buy->ActiveSelf());
    shop->Buy();
    EXPECT_EQ(Int(Keys::Gun(3)), 1);
    EXPECT_EQ(Int(Keys::Coins), 0);
    EXPECT_FALSE(shopView.shortOfCoins->ActiveSelf());
    // The purchase is already stored, but the controls and the balance text change only with this
    // step.
    h.Step();
    EXPECT_TRUE(shopView.select->ActiveSelf());
    EXPECT_FALSE(shopView.buy->ActiveSelf());
    EXPECT_EQ(shopView.balance->text, "0");
}

TEST_F(BallSelectionTest, OneCoinShortShowsThePanelAndWritesNothing) {
    h.store.SetInt(Keys::Onetime, 10);
    h.store.SetInt(Keys::Coins, 99);
    OpenShop();
    shop->NextBtn();
    h.Step();
    // Counted after opening and paging, so that only writes made by the refused purchase could
    // change the number.
    const std::size_t pending = h.store.PendingWrites();
    shop->Buy();
    EXPECT_TRUE(shopView.shortOfCoins->ActiveSelf());
    EXPECT_EQ(h.store.PendingWrites(), pending);
    // The key must not even be created with a 0 in it.
    EXPECT_FALSE(h.store.Has(Keys::Gun(1)));
    EXPECT_EQ(Int(Keys::Coins), 99);
}

// Ball 0 can't be bought, and the screen answers that refusal with the same panel as a lack of
// coins, even though 300 would cover its price of 15.
TEST_F(BallSelectionTest, BuyingTheDefaultBallShowsThePanel) {
    OpenShop();
    shop->Buy();
    EXPECT_TRUE(shopView.shortOfCoins->ActiveSelf());
    EXPECT_EQ(Int(Keys::Coins), 300);
}

TEST_F(BallSelectionTest, AKeyHoldingTwoIsNotOwnedAndCanBeBought) {
    h.store.SetInt(Keys::Gun(1), 2);
    OpenShop();
    shop->NextBtn();
    h.Step();
    EXPECT_TRUE(shopView.buy->ActiveSelf());
    EXPECT_FALSE(shopView.select->ActiveSelf());
    shop->Buy();
    EXPECT_EQ(Int(Keys::Gun(1)), 1);
    // The first opening paid 300, and ball 1 costs 100.
    EXPECT_EQ(Int(Keys::Coins), 200);
}

TEST_F(BallSelectionTest, TwoBuysInOneFrameChargeBothPrices) {
    // The balance copy is a frame old when the second press arrives; charging from it would
    // hand over the first ball for free.
    h.store.SetInt(Keys::Onetime, 10);
    h.store.SetInt(Keys::Coins, 1000);
    OpenShop();
    // No step runs between the presses. Charging the second from the old 1000 would end at 750
    // instead of 650.
    shop->NextBtn();
    shop->Buy();
    shop->NextBtn();
    shop->Buy();
    EXPECT_EQ(Int(Keys::Gun(1)), 1);
    EXPECT_EQ(Int(Keys::Gun(2)), 1);
    EXPECT_EQ(Int(Keys::Coins), 1000 - 100 - 250);
}

TEST_F(BallSelectionTest, TwoBuysOfOneBallInOneFrameChargeOnce) {
    // The buy control is only swapped for the select control at the next refresh, so a double
    // tap reaches Buy twice for the same ball.
    h.store.SetInt(Keys::Onetime, 10);
    h.store.SetInt(Keys::Coins, 1000);
    OpenShop();
    shop->NextBtn();
    // Lets the display reach ball 1 first, so both presses fall between two refreshes.
    h.Step();
    shop->Buy();
    shop->Buy();
    EXPECT_EQ(Int(Keys::Gun(1)), 1);
    EXPECT_EQ(Int(Keys::Coins), 900);
    EXPECT_FALSE(shopView.shortOfCoins->ActiveSelf()) << "owning the ball is no shortage of coins";
    h.Step();
    EXPECT_TRUE(shopView.select->ActiveSelf());
}

// FreeCoins only notes which reward is due; the 250 coins come from RewardCoins, on each call:
// 300, then 550, then 800.
TEST_F(BallSelectionTest, FreeCoinsRecordTheRewardAndRewardCoinsPayIt) {
    OpenShop();
    shop->FreeCoins();
    EXPECT_EQ(h.store.GetString(Keys::RewardType), "CoinReward");
    EXPECT_EQ(Int(Keys::Coins), 300);

    // Paid also while the panel is hidden, and the panel is hidden afterwards either way.
    shop->RewardCoins();
    EXPECT_EQ(Int(Keys::Coins), 550);
    shopView.shortOfCoins->SetActive(true);
    shop->RewardCoins();
    EXPECT_EQ(Int(Keys::Coins), 800);
    EXPECT_FALSE(shopView.shortOfCoins->ActiveSelf());
    h.Step();
    EXPECT_EQ(shopView.balance->text, "800");
}

TEST_F(BallSelectionTest, SelectRecordsTheBallOnDisplay) {
    OpenShop();
    shop->SelectGun();
    EXPECT_EQ(Int(Keys::SelectedGun), 0);
    // Makes ball 7 an owned ball before it is selected.
    h.store.SetInt(Keys::Gun(7), 1);
    shop->PrevBtn();
    // Selected without a step after paging, so the choice follows the current ball and not the
    // last refreshed display.
    shop->SelectGun();
    EXPECT_EQ(Int(Keys::SelectedGun), 7);
}

TEST_F(BallSelectionTest, InstanceFindsOnlyALiveShop) {
    EXPECT_EQ(BallSelection::Instance(h.engine), nullptr);  // its panel is still hidden
    OpenShop();
    EXPECT_EQ(BallSelection::Instance(h.engine), shop);
    EXPECT_EQ(BallSelection::instance.Get(), shop);
    h.engine.Scenes().LoadScene("Other");
    // The scene change needs a frame to happen. After it the old shop must no longer be found, and
    // the test doesn't use its pointer again.
    h.Step();
    EXPECT_EQ(BallSelection::Instance(h.engine), nullptr);
}

}  // namespace
