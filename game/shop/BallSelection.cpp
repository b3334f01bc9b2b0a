/*
 * Runs the ball shop screen by passing its paging, buying and display to a browser made over the
 * screen's own fields, so those rules stay in BallShop. Paging changes only the ball number, and
 * the next OnUpdate brings the model, price and controls into line with it.
 */
#include "game/shop/BallSelection.h"

#include "engine/Engine.h"
#include "engine/Store.h"
#include "game/data/Keys.h"
#include "game/shop/BallShop.h"
#include "game/state/FreshProcess.h"
#include "game/state/Progress.h"

engine::Ref<BallSelection> BallSelection::instance;
namespace {
[[maybe_unused]] const bool resetInstance =
    FreshProcess::OnReset([] { BallSelection::instance.Reset(); });
}  // namespace

BallSelection* BallSelection::Instance(const engine::Engine& game) {
    // The cache may name a shop of a scene that has been replaced, so every call looks again.
    instance = game.FindFirst<BallSelection>();
    return instance.Get();
}

BallShop::Browser BallSelection::Browse() {
    // The inner braces fill Shelf by position: models before cards and the buy control before the
    // select control. Each pair shares a type, so a swap would still compile.
    return {BallNumber,
            Coins,
            {Gun, InfoBall, GunPrices, RemainingCoins, GunPriceTxt, BuyButton, SelectButton}};
}

void BallSelection::OnCreate() {
    BallShop::GrantFirstRunCoins(Prefs(), BallShop::ShopFirstRunCoins);
    Browse().Open();
}

void BallSelection::OnUpdate() {
    Browse().Show(Prefs());
}

void BallSelection::NextBtn() {
    Browse().Next();
}

void BallSelection::PrevBtn() {
    Browse().Previous();
}

void BallSelection::Buy() {
    // A ball already owned is not a refusal, so a repeated press leaves the panel alone.
    if (Browse().Buy(Prefs()) == BallShop::Purchase::Refused && InsuffCoinsPanel)
        InsuffCoinsPanel->SetActive(true);
}

void BallSelection::SelectGun() {
    Progress(Prefs()).PutBallInPlay(BallNumber);
}

void BallSelection::FreeCoins() {
    Progress(Prefs()).SetText(Keys::RewardType, BallShop::CoinReward);
}

void BallSelection::RewardCoins() {
    Progress(Prefs()).Pay(BallShop::ShopRewardCoins);
    if (InsuffCoinsPanel) InsuffCoinsPanel->SetActive(false);
}
