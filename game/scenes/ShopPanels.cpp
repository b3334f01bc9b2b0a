#include "engine/Engine.h"
#include "game/ads/RewardedAdvert.h"
#include "game/data/Levels.h"
#include "game/data/SceneCatalogue.h"
#include "game/levels/LevelButtons.h"
#include "game/missions/LevelController.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/Common.h"
#include "game/scenes/InPlay.h"
#include "game/scenes/ShopScreen.h"
#include "game/scenes/Style.h"
#include "game/shop/BallSelection.h"
#include "game/shop/BallShop.h"
#include "game/shop/InAppsMenu.h"
#include "game/state/LevelManager.h"

namespace ui = engine::ui;

namespace {

// The panel that says the balance is short, with the free coins that a rewarded advert pays: the
// free-coins control records the reward kind (the shop's FreeCoins) and shows the advert, and the
// shop's RewardCoins pays only once the player has watched it to its end. Returns the card, for
// the screen's own way out of it.
template <class Shop>
engine::GameObject& ShortOfCoins(engine::GameObject& parent, const std::string& owner, Shop& shop,
                                 std::int32_t coins) {
    auto& card =
        common::Dialog(parent, "InsuffCoinsPanel", {340, 160, 600, 400}, "Not enough coins");
    ui::Label(card, "Hint", {40, 78, 520, 70},
              "Watch an advert to its end for " + std::to_string(coins) + " free coins.", 26,
              Style::Ink);
    auto& button =
        ui::PushButton(card, owner + ".FreeCoins", {90, 156, 420, 96}, "Free coins", Style::Go);
    auto& advert = card.AddChild("RewardedAdvert").Add<RewardedAdvert>();
    advert.Label = *button.Object().Get<engine::Text>();
    advert.Rewarded = [&shop] { shop.RewardCoins(); };
    button.OnClick(shop, &Shop::FreeCoins).Then(advert, &RewardedAdvert::Watch);
    card.Parent()->Hidden();
    return card;
}

// The ball browser of a shop screen on its card: the balls, their cards, the price and the
// balance, and the controls that page, buy and choose. Both ball screens share it; `cards` is the
// screen's own field for the info cards.
template <class Shop>
void Browser(engine::GameObject& card, const std::string& owner, Shop& shop,
             std::vector<engine::Ref<engine::GameObject>>& cards) {
    const auto browser = ShopScreen::BuildBrowser(card);
    shop.Gun = browser.balls;
    cards = browser.cards;
    shop.GunPrices = ShopScreen::Prices();
    shop.GunPriceTxt = *browser.price->Get<engine::Text>();
    shop.RemainingCoins = *browser.balance->Get<engine::Text>();
    // Drawn arrows that page back and on.
    auto& prev = ui::PushButton(card, owner + ".PrevBtn", {170, 160, 110, 110}, "")
                     .OnClick(shop, &Shop::PrevBtn);
    ui::Picture(prev.Object(), "PrevArrow", {20, 20, 70, 70}, "back").blocksPointer = false;
    auto& next = ui::PushButton(card, owner + ".NextBtn", {660, 160, 110, 110}, "")
                     .OnClick(shop, &Shop::NextBtn);
    ui::Picture(next.Object(), "NextArrow", {20, 20, 70, 70}, "forward").blocksPointer = false;
    shop.BuyButton = ui::PushButton(card, owner + ".Buy", {350, 478, 240, 96}, "Buy", Style::Go)
                         .OnClick(shop, &Shop::Buy)
                         .Object();
    shop.SelectButton =
        ui::PushButton(card, owner + ".SelectGun", {350, 478, 240, 96}, "Play with it")
            .OnClick(shop, &Shop::SelectGun)
            .Object();
}

}  // namespace

engine::GameObject& BallShopPanel(engine::GameObject& screen, engine::GameObject& menu) {
    auto& card = common::Dialog(screen, "BallSelection", {170, 20, 940, 680}, "Ball shop");
    auto& panel = card.Parent()->Hidden();
    auto& shop = panel.Add<BallSelection>();
    Browser(card, "BallSelection", shop, shop.InfoBall);
    shop.SelectButton->Add<InPlay>().shop = shop;
    common::PanelButton(card, "Close.BallSelection", {40, 520, 180, 96}, "Back", panel, menu,
                        Style::Quiet);
    // The free coins come with the advert the player watches for them.
    auto& shortOfCoins = ShortOfCoins(screen, "BallSelection", shop, BallShop::ShopRewardCoins);
    shop.InsuffCoinsPanel = *shortOfCoins.Parent();
    ui::PushButton(shortOfCoins, "Close.InsuffCoinsPanel", {200, 268, 200, 96}, "Not now",
                   Style::Quiet)
        .OnClick(ui::Hide(*shortOfCoins.Parent()));
    return panel;
}

namespace {

// The garage's first panel: its title and the notice of the coins a first visit gives.
engine::GameObject& GarageMain(engine::GameObject& screen, InAppsMenu& menu) {
    auto& main = ui::Panel(screen, "MainPanel", ui::FullScreen);
    ui::Label(main, "Title", ui::Top({340, 60, 600, 100}), "Garage", 80, Style::Accent);
    menu.MainPanel = main;
    // A new player's first visit gives him coins to start with, and says so.
    auto& gift =
        ui::Picture(main, "GrantNotice", ui::Top({290, 166, 700, 60}), "panel", Style::Card);
    gift.blocksPointer = false;
    ui::Label(
        gift.Object(), "GrantText", {10, 0, 680, 56},
        "Welcome! " + std::to_string(BallShop::GarageFirstRunCoins) + " coins to start you off", 28,
        Style::Accent);
    menu.GrantNotice = gift.Object().Hidden();
    return main;
}

// The garage's ball browser, and the two cards a purchase ends on: the ball is the player's, or
// the coins are short. Returns the browser's panel.
engine::GameObject& GarageBalls(engine::GameObject& screen, InAppsMenu& menu,
                                engine::GameObject& main) {
    auto& garageCard = common::Dialog(screen, "GaragePanel", {170, 20, 940, 680}, "Your balls");
    auto& garage = garageCard.Parent()->Hidden();
    menu.GaragePanel = garage;
    Browser(garageCard, "InAppsMenu", menu, menu.InfoPanel);
    common::PanelButton(garageCard, "Close.GaragePanel", {40, 520, 180, 96}, "Back", garage, main,
                        Style::Quiet);

    auto& bought = common::Dialog(screen, "PurchasedPanel", {390, 200, 500, 320}, "It's yours!");
    ui::PushButton(bought, "InAppsMenu.PurchasedOk", {150, 184, 200, 96}, "Great", Style::Go)
        .OnClick(menu, &InAppsMenu::PurchasedOk);
    menu.PurchasedPanel = bought.Parent()->Hidden();
    auto& shortOfCoins = ShortOfCoins(screen, "InAppsMenu", menu, BallShop::GarageRewardCoins);
    menu.InsuffCoinsPanel = *shortOfCoins.Parent();
    ui::PushButton(shortOfCoins, "InAppsMenu.Skip", {200, 268, 200, 96}, "Not now", Style::Quiet)
        .OnClick(menu, &InAppsMenu::Skip);
    return garage;
}

// What follows the choice of a ball: how to play, and where. The choice of mode, the choice of
// map, and the one level panel that both open. Returns the mode's panel.
engine::GameObject& GarageLevels(engine::GameObject& screen, InAppsMenu& menu,
                                 engine::GameObject& main) {
    auto& modeCard = common::Dialog(screen, "ModeSelection", {290, 130, 700, 460}, "Choose a mode");
    auto& mode = modeCard.Parent()->Hidden();
    menu.ModeSelection = mode;
    // The one level panel shows the levels of whichever mode or map opened it.
    auto& levelsCard =
        common::Dialog(screen, "LevelSelectPanel", {190, 90, 900, 540}, "Choose a level");
    auto& levels = levelsCard.Parent()->Hidden();
    auto& buttons = levels.Add<LevelButtons>();
    auto& levelsTitle = *levelsCard.FindChild("Title")->Get<engine::Text>();
    const auto showSet = [&buttons, &levelsTitle](Levels::Set set) {
        buttons.set = set;
        levelsTitle.text = Levels::Title(set);
    };
    ui::PushButton(modeCard, "InAppsMenu.FirstMod", {60, 120, 270, 140}, "Free kicks", Style::Go)
        .OnClick([showSet] { showSet(Levels::Set::FreeKicks); })
        .Then(menu, &InAppsMenu::FirstMod);
    auto& maps = common::Dialog(screen, "MapSelection", {290, 130, 700, 460}, "Choose a stadium");
    auto& map = maps.Parent()->Hidden();
    menu.MapSelection = map;
    common::PanelButton(modeCard, "Open.MapSelection", {370, 120, 270, 140}, "Stadium levels", mode,
                        map);
    ui::PushButton(maps, "InAppsMenu.SelectLevel", {200, 110, 300, 140}, "Harbor Park",
                   Style::Action)
        .OnClick([showSet] { showSet(Levels::Set::StadiumLevels); })
        .Then(menu, &InAppsMenu::SelectLevel);
    common::PanelButton(maps, "Close.MapSelection", {250, 300, 200, 96}, "Back", map, mode,
                        Style::Quiet);
    common::PanelButton(modeCard, "Close.ModeSelection", {250, 300, 200, 96}, "Back", mode, main,
                        Style::Quiet);

    menu.LevelSelectPanel = levels;
    for (int level = 1; level <= Levels::PerSet; ++level) {
        // A level of the garage plays like a level of the levels picker: its record travels to
        // the level scene, the free kicks' own or the match levels'.
        auto& button = common::LevelButton(
            levelsCard, "LevelButtons.Play(" + std::to_string(level) + ")", level, buttons);
        button.OnClick(buttons, &LevelButtons::Play, level);
        menu.Level.emplace_back(button);
    }
    common::PanelButton(levelsCard, "Close.LevelSelectPanel", {350, 396, 200, 96}, "Back", levels,
                        main, Style::Quiet);
    return mode;
}

}  // namespace

// The garage and level store: a main panel, the garage with the ball browser, the choice of mode
// and map, and the levels of a set that play in the level scene.
void BuildGarage(engine::Scene& scene) {
    auto& screen = ui::Screen(scene, std::string(SceneCatalogue::Garage.name), Style::Night);
    common::ClickSound(screen);
    auto& store = screen.AddChild("InAppsMenu");
    auto& menu = store.Add<InAppsMenu>();
    auto& main = GarageMain(screen, menu);
    auto& garage = GarageBalls(screen, menu, main);
    auto& mode = GarageLevels(screen, menu, main);

    common::PanelButton(main, "Open.GaragePanel", ui::Top({460, 240, 360, 96}), "Balls", main,
                        garage);
    common::PanelButton(main, "Open.ModeSelection", ui::Top({460, 352, 360, 96}), "Levels", main,
                        mode);
    ui::PushButton(main, "Load.Menus", ui::Top({460, 464, 360, 96}), "Main menu", Style::Quiet)
        .OnClick([&main] {
            LevelController::PlayButtonClick();
            main.Game().Scenes().LoadScene(SceneCatalogue::Menus.index);
        });
    common::Note(screen);
}
