/*
 * Builds the scene, wires the public fields of both screens to its objects and keeps plain
 * pointers to the same objects for the checks. The constructor registers the scenes, starts the
 * harness and runs a frame, so a test begins with everything built and both screens hidden. The
 * test then seeds the store and opens a screen; seeding later would miss the first-run grant.
 * BuildBrowser makes the part that both screens have in common.
 */
#pragma once

// A menu scene with both ball screens on it, each on a panel that starts hidden, so a test
// decides which screen the player opens first. The prices are the tests' own.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/Store.h"
#include "engine/Ui.h"
#include "game/SharedState.h"
#include "game/shop/BallSelection.h"
#include "game/shop/InAppsMenu.h"

namespace shoptest {

// The index is the ball number, so the list needs one price for each of the eight balls that
// BuildBrowser makes. Ball 0 has a price to display although it cannot be bought.
inline const std::vector<std::int32_t> kPrices{15, 100, 250, 400, 600, 800, 1200, 2000};

// The objects a ball browser shows, for the checks of either screen.
struct Browser {
    // Models and cards run in parallel, entry i of each belonging to ball i. Shown walks the
    // models and reads the card at the same index, so the lists must be equally long.
    std::vector<engine::GameObject*> models;
    std::vector<engine::GameObject*> cards;
    engine::GameObject* buy = nullptr;
    engine::GameObject* select = nullptr;
    engine::GameObject* shortOfCoins = nullptr;
    engine::Text* balance = nullptr;
    engine::Text* price = nullptr;

    // The index of the one model shown, or -1 when not exactly one model and its card show.
    int Shown() const {
        int shown = -1;
        for (std::size_t i = 0; i < models.size(); ++i) {
            // A model without its card, or a card without its model, spoils the whole answer, even
            // when another ball is shown properly.
            if (models[i]->ActiveSelf() != cards[i]->ActiveSelf()) return -1;
            if (!models[i]->ActiveSelf()) continue;
            // A second visible pair is an error too: with balls 0 and 3 both shown, the loop
            // reaches 3 with 0 already found and returns -1.
            if (shown != -1) return -1;
            shown = static_cast<int>(i);
        }
        return shown;
    }
};

class ShopTest : public ::testing::Test {
protected:
    // The shared state is cleared before the engine starts, so nothing from an earlier test
    // reaches the screens. The scene builder captures this and fills the members below, which C++
    // has already initialised when the constructor's body runs.
    ShopTest() {
        ResetSharedState();
        h.AddScene("Menus", [this](engine::Scene& scene) {
            auto& canvas = scene.Root("Canvas");
            BuildShop(canvas.AddChild("BallShop").Hidden());
            BuildStore(canvas.AddChild("Store").Hidden());
        });
        // This scene holds neither screen, which gives a test somewhere to go when it needs the
        // shop gone.
        h.AddScene("Other", [](engine::Scene& scene) { scene.Root("Empty"); });
        h.Start();
        h.Step();
    }
    // Cleared again on the way out, so tests that do not use this fixture start from a fresh state
    // as well.
    ~ShopTest() override { ResetSharedState(); }

    // Opens a screen's panel and runs one frame, so that its first refresh has been made.
    void OpenShop() {
        shop->Object().SetActive(true);
        h.Step();
    }
    void OpenStore() {
        // This activates the root of the whole menu. The panels beneath it keep their own
        // settings, so the main and garage panels show and the others stay hidden.
        store->Object().SetActive(true);
        h.Step();
    }
    // An absent key reads as 0. A test that must tell absent from zero asks the store's Has
    // instead.
    std::int32_t Int(std::string_view key) const { return h.store.GetInt(key); }

public:
    // For helpers shared by several tests of the store menu.
    engine::Store& Store() { return h.store; }
    void Open() { OpenStore(); }
    InAppsMenu* Menu() const { return store; }
    engine::GameObject* Main() const { return mainPanel; }
    engine::GameObject* Mode() const { return modePanel; }
    engine::GameObject* Map() const { return mapPanel; }
    engine::GameObject* Garage() const { return garagePanel; }
    engine::GameObject* LevelPanel() const { return levelPanel; }
    const std::vector<engine::Button*>& Levels() const { return levels; }

protected:
    enginetest::Harness h;
    BallSelection* shop = nullptr;
    InAppsMenu* store = nullptr;
    Browser shopView;
    Browser storeView;
    // The store menu's own panels.
    engine::GameObject* mainPanel = nullptr;
    engine::GameObject* modePanel = nullptr;
    engine::GameObject* mapPanel = nullptr;
    engine::GameObject* garagePanel = nullptr;
    engine::GameObject* levelPanel = nullptr;
    engine::GameObject* purchasedPanel = nullptr;
    std::vector<engine::Button*> levels;

private:
    // Each object is recorded twice: as a pointer in the view for the checks, and as an engine
    // reference in the screen's own lists, which it uses to show and hide the balls.
    static void BuildBrowser(engine::GameObject& panel, Browser& view,
                             std::vector<engine::Ref<engine::GameObject>>& models,
                             std::vector<engine::Ref<engine::GameObject>>& cards) {
        for (int i = 0; i < 8; ++i) {
            view.models.push_back(&panel.AddChild("Ball" + std::to_string(i)));
            view.cards.push_back(&panel.AddChild("Info" + std::to_string(i)));
            models.emplace_back(view.models.back());
            cards.emplace_back(view.cards.back());
        }
        // Buy and select both start visible, so a check that one of them is hidden passes only
        // after the screen has refreshed.
        view.buy = &panel.AddChild("Buy");
        view.select = &panel.AddChild("Select");
        view.shortOfCoins = &panel.AddChild("InsuffCoins").Hidden();
        view.balance = &panel.AddChild("Coins").Add<engine::Text>();
        view.price = &panel.AddChild("Price").Add<engine::Text>();
    }

    void BuildShop(engine::GameObject& panel) {
        // The component is added while its panel is hidden and gets its fields afterwards. They
        // must all be set before OpenShop activates the panel, since the first refresh uses them.
        shop = &panel.Add<BallSelection>();
        BuildBrowser(panel, shopView, shop->Gun, shop->InfoBall);
        shop->GunPrices = kPrices;
        shop->BuyButton = shopView.buy;
        shop->SelectButton = shopView.select;
        shop->InsuffCoinsPanel = shopView.shortOfCoins;
        shop->RemainingCoins = shopView.balance;
        shop->GunPriceTxt = shopView.price;
    }

    void BuildStore(engine::GameObject& root) {
        store = &root.Add<InAppsMenu>();
        mainPanel = &root.AddChild("MainPanel");
        modePanel = &root.AddChild("ModeSelection").Hidden();
        mapPanel = &root.AddChild("MapSelection").Hidden();
        garagePanel = &root.AddChild("Garage");
        levelPanel = &root.AddChild("LevelSelect").Hidden();
        purchasedPanel = &root.AddChild("Purchased").Hidden();
        // The browser hangs under the garage panel, while the purchased and level panels are its
        // siblings, so hiding the garage does not touch them.
        BuildBrowser(*garagePanel, storeView, store->Gun, store->InfoPanel);
        // The names count from 1 and the list from 0, so index 9 is the button Level10. The level
        // tests expect these ten buttons as their upper limit.
        for (int i = 0; i < 10; ++i) {
            levels.push_back(
                &levelPanel->AddChild("Level" + std::to_string(i + 1)).Add<engine::Button>());
            store->Level.emplace_back(levels.back());
        }
        store->MainPanel = mainPanel;
        store->ModeSelection = modePanel;
        store->MapSelection = mapPanel;
        store->GaragePanel = garagePanel;
        store->LevelSelectPanel = levelPanel;
        store->PurchasedPanel = purchasedPanel;
        store->GunPrices = kPrices;
        store->BuyButton = storeView.buy;
        store->SelectButton = storeView.select;
        store->InsuffCoinsPanel = storeView.shortOfCoins;
        store->RemainingCoins = storeView.balance;
        store->GunPriceTxt = storeView.price;
    }
};

}  // namespace shoptest
