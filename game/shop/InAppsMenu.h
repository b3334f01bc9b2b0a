#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ui.h"
#include "game/shop/BallShop.h"

// The garage and level store menu: five panels (main, garage, mode selection, map selection and
// level selection), the garage's ball browser that sells and chooses the same balls as the ball
// shop under the same keys, and a level panel with a button for each level of a set.
class InAppsMenu : public engine::Behaviour {
public:
    // The panels the menu moves between.
    engine::Ref<engine::GameObject> MainPanel;
    // The mode-selection panel object (not the behaviour of the tournament menus).
    engine::Ref<engine::GameObject> ModeSelection;
    engine::Ref<engine::GameObject> MapSelection;
    // The ball browser.
    engine::Ref<engine::GameObject> GaragePanel;
    engine::Ref<engine::GameObject> LevelSelectPanel;
    // Shown when a buy fails for want of coins; Skip or RewardCoins hides it.
    engine::Ref<engine::GameObject> InsuffCoinsPanel;
    // Shown after a successful buy; PurchasedOk hides it.
    engine::Ref<engine::GameObject> PurchasedPanel;
    // Shown when the first-run grant is made, so the player knows where his coins came from.
    engine::Ref<engine::GameObject> GrantNotice;
    // The select and buy controls of the garage.
    engine::Ref<engine::GameObject> SelectButton;
    engine::Ref<engine::GameObject> BuyButton;
    // The level buttons of the level panel, index = level number - 1.
    std::vector<engine::Ref<engine::Button>> Level;
    // Shows the coin balance.
    engine::Ref<engine::Text> RemainingCoins;
    // Shows the price of the ball on display.
    engine::Ref<engine::Text> GunPriceTxt;
    // The price of each ball, index = ball number; entry 0 is only shown.
    std::vector<std::int32_t> GunPrices;
    // The balance as last read from "coins"; refreshed every frame.
    std::int32_t Coins = 0;
    // The ball models and their info cards, index = ball number.
    std::vector<engine::Ref<engine::GameObject>> Gun;
    std::vector<engine::Ref<engine::GameObject>> InfoPanel;
    // The ball on display, 0 to BallShop::LastBall.
    std::int32_t GunNumber = 0;

    // Adds the first-run grant of BallShop::GarageFirstRunCoins (only while "Onetime" reads 0)
    // and then shows GrantNotice, then ball 0 on display.
    void OnCreate() override;
    // The garage display, as in the ball shop.
    void OnUpdate() override;

    // Page forward and back through the balls, wrapping round at both ends.
    void NextBtn();
    void PrevBtn();
    // As the ball shop's buy (an owned ball is never charged again), and on success also shows
    // PurchasedPanel.
    void Buy();
    // Hides PurchasedPanel.
    void PurchasedOk();
    // Hides InsuffCoinsPanel without a reward.
    void Skip();
    // Records the ball on display under "SelectedGun", then hides GaragePanel and MainPanel and
    // shows ModeSelection.
    void SelectGun();
    // Records "RewardType" = "CoinReward".
    void FreeCoins();
    // Adds BallShop::GarageRewardCoins to "coins" and hides InsuffCoinsPanel.
    void RewardCoins();
    // Open the level panel with its buttons available up to "FMlevels" / "FPlevels".
    void FirstMod();
    void SelectLevel();

private:
    // The browser over this screen's ball on display, balance and shelf.
    BallShop::Browser Browse();
    void OpenLevelPanel(std::int32_t lastOpenLevel);
};

// The level buttons a level key opens: buttons 0 to the returned index can be pressed, the rest
// cannot; -1 opens none. The key is meant to hold a button's index, but it is kept within the
// `buttonCount` buttons there are, so a key of 12 opens every button and one of -5 none.
int LastOpenLevel(std::int32_t key, int buttonCount);
