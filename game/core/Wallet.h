#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Store;
}

// The coin balance under "coins", shared by everything that pays the player: a cleared mission,
// the cup prize, the shops' first-run grant and their rewards.
namespace Wallet {

// Adds `amount` to the stored "coins" (read from the store, not from a screen's copy of it). The
// sum stops at the largest and the smallest balance the store can hold instead of wrapping round,
// so a rich player who earns more keeps the most there is rather than a negative balance.
void Pay(engine::Store& store, std::int32_t amount);

// What a result says of the coins: "+50 coins, 350 in all" after a payment, "350 coins in all"
// when nothing was paid.
std::string RewardLine(std::int32_t paid, std::int32_t balance);

}  // namespace Wallet
