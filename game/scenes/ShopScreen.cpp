/*
 * Holds the table of balls and builds from it the parts that a shop screen pages through. Prices
 * and BuildBrowser both walk Balls in order, so one index means the same ball in the price list,
 * the pictures and the info cards. Price and balance start as "0" and are left for the screen to
 * fill in.
 */
#include "game/scenes/ShopScreen.h"

#include "engine/UiBuilder.h"
#include "game/scenes/Style.h"

namespace ui = engine::ui;

namespace ShopScreen {

// A ball's position is its number: Gold, at 1, gives Gun1, InfoBall1 and Ball1. Reordering the
// rows therefore changes which picture name goes with which text and price.
const std::array<Ball, 8> Balls{{
    {"Classic", "The ball every player starts with.", 0},
    {"Gold", "Shines like the cup itself.", 400},
    {"Stripes", "Red, white and blue hoops.", 550},
    {"Neon", "Glows green in any light.", 700},
    {"Night glow", "Made for matches under the lights.", 900},
    {"Flame", "Hot from the first touch.", 1200},
    {"Stars", "Stars on white, for the stars of the game.", 1600},
    {"World", "The whole world at your feet.", 2000},
}};

std::vector<std::int32_t> Prices() {
    std::vector<std::int32_t> prices;
    for (const Ball& ball : Balls) prices.push_back(ball.price);
    return prices;
}

Browser BuildBrowser(engine::GameObject& card) {
    Browser browser;
    for (std::size_t n = 0; n < Balls.size(); ++n) {
        const std::string number = std::to_string(n);
        // The balls share one rectangle and none is hidden here, so they overlap until the screen
        // shows just one.
        browser.balls.emplace_back(
            ui::Picture(card, "Gun" + number, {360, 90, 220, 220}, {"Ball" + number, "ball"})
                .Object());
        auto& info = ui::Panel(card, "InfoBall" + number, {110, 320, 720, 90});
        ui::Label(info, "Name" + number, {0, 0, 720, 44}, Balls[n].name, 36, Style::Accent);
        ui::Label(info, "About" + number, {0, 46, 720, 40}, Balls[n].about, 24, Style::Ink);
        browser.cards.emplace_back(info);
    }
    auto& price = ui::Panel(card, "Price", {370, 412, 200, 50});
    ui::Picture(price, "PriceCoin", {20, 4, 42, 42}, "coin");
    // The label's own object, not the panel round it, because callers fetch the Text from it.
    browser.price =
        &ui::Label(price, "GunPriceTxt", {70, 0, 130, 50}, "0", 34, Style::Accent).Object();
    browser.price->Get<engine::Text>()->align = engine::Text::Align::Left;
    // Room for the largest balance there is.
    auto& balance = ui::Panel(card, "Balance", {630, 30, 280, 50});
    ui::Picture(balance, "BalanceCoin", {0, 4, 42, 42}, "coin");
    browser.balance =
        &ui::Label(balance, "RemainingCoins", {50, 0, 230, 50}, "0", 32, Style::Ink).Object();
    browser.balance->Get<engine::Text>()->align = engine::Text::Align::Left;
    return browser;
}

}  // namespace ShopScreen
