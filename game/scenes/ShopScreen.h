#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Object.h"

// What both ball screens show: the balls, their names and what makes each special, and their prices
// (ball 0 is everyone's and costs nothing; the first paid ball is in reach after the first-run
// coins and two cleared missions).
namespace ShopScreen {

struct Ball {
    const char* name;
    const char* about;
    std::int32_t price;
};
extern const std::array<Ball, 8> Balls;

// The price list in ball order, as the shop screens take it.
std::vector<std::int32_t> Prices();

// The pieces of a ball browser on a card: the balls and their info cards (one shown at a time by
// the screen), the price and the balance.
struct Browser {
    std::vector<engine::Ref<engine::GameObject>> balls, cards;
    engine::GameObject* price = nullptr;
    engine::GameObject* balance = nullptr;
};
Browser BuildBrowser(engine::GameObject& card);

}  // namespace ShopScreen
