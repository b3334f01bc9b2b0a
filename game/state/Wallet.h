#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Store;
}

// How the coin balance is told to the player. The balance itself is paid and read through
// Progress (game/state/Progress.h).
namespace Wallet {

// What a result says of the coins: "+50 coins, 350 in all" after a payment, "350 coins in all"
// when nothing was paid.
std::string RewardLine(std::int32_t paid, std::int32_t balance);

}  // namespace Wallet
