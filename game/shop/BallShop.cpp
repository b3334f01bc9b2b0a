#include "game/shop/BallShop.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/Store.h"
#include "game/core/Keys.h"
#include "game/core/Wallet.h"

namespace BallShop {

namespace {
bool IsBall(int ball) {
    return ball >= 0 && ball <= LastBall;
}

template <class T>
const T* At(const std::vector<T>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Shows entry `ball` of the list and hides the others, in index order.
void ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& list, int ball) {
    for (std::size_t i = 0; i < list.size() && i < static_cast<std::size_t>(BallCount); ++i)
        SetShown(list[i], static_cast<int>(i) == ball);
}
}  // namespace

bool GrantFirstRunCoins(engine::Store& store, std::int32_t coins) {
    // Until the save is read, a missing marker does not make a new player: the grant waits.
    if (!store.KnowsSave() || store.GetInt(Keys::Onetime) != 0) return false;
    // The coins are written before the marker, so a run cut short between the two writes grants
    // again next time rather than never.
    Wallet::Pay(store, coins);
    store.SetInt(Keys::Onetime, Keys::OnetimeGranted);
    return true;
}

int NextBall(int ball) {
    return ball >= LastBall ? 0 : ball + 1;
}

int PreviousBall(int ball) {
    return ball > 0 ? ball - 1 : LastBall;
}

bool Owned(const engine::Store& store, int ball) {
    if (ball == 0) return true;
    return IsBall(ball) && store.GetInt(Keys::Gun(ball)) == 1;
}

engine::Sprite SelectedBall(const engine::Store& store) {
    const int chosen = std::clamp(store.GetInt(Keys::SelectedGun), 0, LastBall);
    return {"Ball" + std::to_string(chosen), "ball"};
}

Purchase TryBuy(engine::Store& store, int ball, std::int32_t coins,
                const std::vector<std::int32_t>& prices) {
    if (ball < 1 || ball > LastBall) return Purchase::Refused;
    if (Owned(store, ball)) return Purchase::AlreadyOwned;
    const std::int32_t* price = At(prices, ball);
    if (price == nullptr || *price < 0 || coins < *price) return Purchase::Refused;
    store.SetInt(Keys::Gun(ball), 1);
    store.SetInt(Keys::Coins, coins - *price);
    return Purchase::Bought;
}

void Refresh(const Shelf& shelf, const engine::Store& store, int ball, std::int32_t coins) {
    if (shelf.balance) shelf.balance->text = std::to_string(coins);
    if (!IsBall(ball)) return;
    ShowOnly(shelf.models, ball);
    ShowOnly(shelf.cards, ball);
    if (shelf.price) {
        const std::int32_t* price = At(shelf.prices, ball);
        shelf.price->text = price != nullptr ? std::to_string(*price) : std::string();
    }
    const bool owned = Owned(store, ball);
    SetShown(shelf.buyButton, !owned);
    SetShown(shelf.selectButton, owned);
}

}  // namespace BallShop
