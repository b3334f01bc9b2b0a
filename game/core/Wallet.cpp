/*
 * Adds the coins in 64 bits, then clamps the sum to 32 before storing it.
 */
#include "game/core/Wallet.h"

#include <algorithm>
#include <limits>

#include "engine/Store.h"
#include "game/core/Keys.h"

namespace Wallet {

void Pay(engine::Store& store, std::int32_t amount) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Widened first: 2147483647 + 1 would overflow in 32 bits.
    const std::int64_t sum = std::int64_t{store.GetInt(Keys::Coins)} + amount;
    store.SetInt(Keys::Coins, static_cast<std::int32_t>(
                                  std::clamp<std::int64_t>(sum, Limits::min(), Limits::max())));
}

}  // namespace Wallet
