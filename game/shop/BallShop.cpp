/*
 * Holds the rules for granting, paging and buying balls as functions over a store, and ties them
 * to a screen through Browser. Each frame Show reads the balance and Refresh draws it with the
 * ball on display. A press goes through Buy to TryBuy, and its result appears at the next Show,
 * because buying does not redraw the shelf.
 */
#include "game/shop/BallShop.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/Store.h"
#include "game/data/Keys.h"
#include "game/state/Progress.h"

namespace BallShop {

namespace {
bool IsBall(int ball) {
    return ball >= 0 && ball <= LastBall;
}

template <class T>
const T* At(const std::vector<T>& list, int index) {
    // Null means no such entry: with five prices, ball 5 gets null, which TryBuy refuses and
    // Refresh shows as blank text.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Shows entry `ball` of the list and hides the others, in index order.
void ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& list, int ball) {
    // Entries past BallCount are left as they are, neither shown nor hidden.
    for (std::size_t i = 0; i < list.size() && i < static_cast<std::size_t>(BallCount); ++i)
        SetShown(list[i], static_cast<int>(i) == ball);
}
}  // namespace

bool GrantFirstRunCoins(engine::Store& store, std::int32_t coins) {
    // Until the save is read, a missing marker does not make a new player: the grant waits.
    Progress progress(store);
    if (!store.KnowsSave() || progress.Get(Keys::Onetime) != 0) return false;
    // The coins are written before the marker, so a run cut short between the two writes grants
    // again next time rather than never.
    progress.Pay(coins);
    progress.Raise(Keys::Onetime, Keys::OnetimeGranted);
    return true;
}

int NextBall(int ball) {
    return ball >= LastBall ? 0 : ball + 1;
}

int PreviousBall(int ball) {
    return ball > 0 ? ball - 1 : LastBall;
}

bool Owned(const engine::Store& store, int ball) {
    return ProgressView(store).OwnsBall(ball);
}

engine::Sprite SelectedBall(const engine::Store& store) {
    return {"Ball" + std::to_string(ProgressView(store).BallInPlay()), "ball"};
}

Purchase TryBuy(engine::Store& store, int ball, std::int32_t coins,
                const std::vector<std::int32_t>& prices) {
    // This comes before the ownership test, so ball 0 is refused rather than reported as already
    // owned.
    if (ball < 1 || ball > LastBall) return Purchase::Refused;
    if (Owned(store, ball)) return Purchase::AlreadyOwned;
    const std::int32_t* price = At(prices, ball);
    // A balance equal to the price is enough: 300 coins buy a ball priced 300, 299 do not.
    if (price == nullptr || *price < 0 || coins < *price) return Purchase::Refused;
    Progress progress(store);
    // The ball is recorded before the charge, so a run cut short between the two leaves an
    // uncharged ball rather than a charge with no ball.
    progress.OwnBall(ball);
    progress.Pay(-*price);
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

void Browser::Show(const engine::Store& store) {
    // This reference writes to the screen's own field, so the balance outlasts the browser.
    coins_ = ProgressView(store).Coins();
    Refresh(shelf_, store, ball_, coins_);
}

Purchase Browser::Buy(engine::Store& store) {
    coins_ = ProgressView(store).Coins();
    return TryBuy(store, ball_, coins_, shelf_.prices);
}

}  // namespace BallShop
