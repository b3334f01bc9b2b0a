#include "game/state/Wallet.h"

namespace Wallet {

std::string RewardLine(std::int32_t paid, std::int32_t balance) {
    const std::string all = std::to_string(balance);
    if (paid <= 0) return all + " coins in all";
    // Built piecewise: g++ 12 at -O3 warns falsely about "+" + std::to_string(...).
    return std::string(1, '+')
        .append(std::to_string(paid))
        .append(" coins, ")
        .append(all)
        .append(" in all");
}

}  // namespace Wallet
