#include "game/shop/BallSelection.h"

#include "engine/Engine.h"
#include "engine/Store.h"
#include "game/core/FreshProcess.h"
#include "game/core/Keys.h"
#include "game/core/Progress.h"
#include "game/shop/BallShop.h"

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

void BallSelection::OnCreate() {
    BallShop::GrantFirstRunCoins(Prefs(), BallShop::ShopFirstRunCoins);
    BallNumber = 0;
}

void BallSelection::OnUpdate() {
    Coins = ProgressView(Prefs()).Coins();
    BallShop::Refresh(
        {Gun, InfoBall, GunPrices, RemainingCoins, GunPriceTxt, BuyButton, SelectButton}, Prefs(),
        BallNumber, Coins);
}

void BallSelection::NextBtn() {
    BallNumber = BallShop::NextBall(BallNumber);
}

void BallSelection::PrevBtn() {
    BallNumber = BallShop::PreviousBall(BallNumber);
}

void BallSelection::Buy() {
    // The balance is read again rather than trusted from the last frame: two buys pressed in one
    // frame, or a buy in the frame of a reward, would otherwise charge from a stale balance and
    // lose the first charge or the reward.
    Coins = ProgressView(Prefs()).Coins();
    if (BallShop::TryBuy(Prefs(), BallNumber, Coins, GunPrices) == BallShop::Purchase::Refused &&
        InsuffCoinsPanel)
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
