#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ui.h"
#include "game/shop/BallShop.h"

namespace engine {
class Engine;
}

// The ball shop: the player pages through the balls, buys them with coins, marks an owned one as
// the chosen ball and collects free coins. Everything it changes lives in the store ("coins",
// each ball's "Gun" key, "SelectedGun", "Onetime", "RewardType"), shared with the garage of
// InAppsMenu.
class BallSelection : public engine::Behaviour {
public:
    // The not-enough-coins panel; hidden until a buy fails.
    engine::Ref<engine::GameObject> InsuffCoinsPanel;
    // The select and buy controls; one of them shows, by ownership of the ball on display.
    engine::Ref<engine::GameObject> SelectButton;
    engine::Ref<engine::GameObject> BuyButton;
    // Shows the coin balance.
    engine::Ref<engine::Text> RemainingCoins;
    // Shows the price of the ball on display.
    engine::Ref<engine::Text> GunPriceTxt;
    // The price of each ball, index = ball number; entry 0 is shown for the default ball and
    // never charged.
    std::vector<std::int32_t> GunPrices;
    // The balance as last read from "coins"; refreshed every frame.
    std::int32_t Coins = 0;
    // The ball models and their info cards, index = ball number.
    std::vector<engine::Ref<engine::GameObject>> Gun;
    std::vector<engine::Ref<engine::GameObject>> InfoBall;
    // The ball on display, 0 to BallShop::LastBall.
    std::int32_t BallNumber = 0;

    // The shop last found by Instance; a dead handle once its scene is gone.
    static engine::Ref<BallSelection> instance;
    // Looks the live shop up among the objects of `game` on every call, stores it in instance
    // and returns it; null when no shop is live.
    static BallSelection* Instance(const engine::Engine& game);

    // Adds the first-run grant of BallShop::ShopFirstRunCoins (only while "Onetime" reads 0), then
    // ball 0 on display.
    void OnCreate() override;
    // Balance, ball model and card, price and the buy or select control, from the store.
    void OnUpdate() override;

    // Page forward and back through the balls, wrapping round at both ends.
    void NextBtn();
    void PrevBtn();
    // Buys the ball on display when the balance reaches its price; a ball already owned is left
    // alone and not charged again; otherwise shows InsuffCoinsPanel and writes nothing.
    void Buy();
    // Records the ball on display under "SelectedGun".
    void SelectGun();
    // Records "RewardType" = "CoinReward" for the rewarded advert that pays the coins.
    void FreeCoins();
    // Adds BallShop::ShopRewardCoins to "coins" and hides InsuffCoinsPanel.
    void RewardCoins();

private:
    // The browser over this screen's ball on display, balance and shelf.
    BallShop::Browser Browse();
};
