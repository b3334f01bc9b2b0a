/*
 * Adds payments to the stored coin balance and words the result line.
 */
#include "game/core/Wallet.h"

#include <algorithm>
#include <limits>

#include "engine/Store.h"
#include "game/core/Keys.h"

namespace Wallet {

void Pay(engine::Store& store, std::int32_t amount) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Summed in 64 bits, since 2147483647 + 50 would overflow 32 before the clamp could act.
    const std::int64_t sum = std::int64_t{store.GetInt(Keys::Coins)} + amount;
    store.SetInt(Keys::Coins, static_cast<std::int32_t>(
                                  std::clamp<std::int64_t>(sum, Limits::min(), Limits::max())));
}

std::string RewardLine(std::int32_t paid, std::int32_t balance) {
    const std::string all = std::to_string(balance);
    // A negative payment also lands here, so no line ever reads "+-50 coins".
    if (paid <= 0) return all + " coins in all";
    // Built piecewise: g++ 12 at -O3 warns falsely about "+" + std::to_string(...).
    return std::string(1, '+')
        .append(std::to_string(paid))
        .append(" coins, ")
        .append(all)
        .append(" in all");
}

}  // namespace Wallet
