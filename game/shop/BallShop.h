#pragma once

#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Ui.h"

namespace engine {
class Store;
}

// The rules the two ball screens share, the ball shop (BallSelection) and the garage of the store
// menu (InAppsMenu): both sell the same balls under the same keys, so a ball bought or
// chosen on one counts on the other. Kept out of the behaviours so a test can call them on a
// store alone.
namespace BallShop {

// Balls are numbered from 0 to LastBall; ball 0 is the default ball, always owned and never sold.
inline constexpr int BallCount = 8;
inline constexpr int LastBall = BallCount - 1;

// What the two screens grant on the first run and pay for a reward.
inline constexpr std::int32_t ShopFirstRunCoins = 300;
inline constexpr std::int32_t GarageFirstRunCoins = 500;
inline constexpr std::int32_t ShopRewardCoins = 250;
inline constexpr std::int32_t GarageRewardCoins = 1000;

// The only kind of reward the screens record under "RewardType".
inline constexpr const char* CoinReward = "CoinReward";

// The first-run grant: while "Onetime" reads 0, adds `coins` to "coins" and then writes
// Keys::OnetimeGranted under "Onetime". Any other value of "Onetime" means the grant was made (by
// either screen) and nothing is written. The grant comes on top of what the player has already
// earned, so a new player starts with at least this much and never loses coins to it, whether the
// missions or the shop came first. Nothing is granted while the save could not be read yet: the
// player may have had the grant long ago. Returns whether it granted.
bool GrantFirstRunCoins(engine::Store& store, std::int32_t coins);

// Paging through the balls, wrapping at both ends.
int NextBall(int ball);
int PreviousBall(int ball);

// Ball 0 is always owned; ball 1 to LastBall only while its key (Keys::Gun) holds exactly 1.
// Numbers outside 0 to LastBall are no ball and never owned.
bool Owned(const engine::Store& store, int ball);

// What a press of the buy control came to.
enum class Purchase {
    Bought,        // the ball is the player's now and its price was charged
    AlreadyOwned,  // the ball was the player's already: nothing was charged
    Refused,       // too few coins, or no ball for sale: nothing was written
};

// The buy rule. Ball 1 to LastBall is bought when `coins` reaches its price: its key becomes 1 and
// "coins" becomes `coins` - price, in that order. A ball the player owns already is never charged
// again, however many presses of the buy control arrive before the screen swaps it for the select
// control. Ball 0, a number outside 1 to LastBall, a ball with no price in `prices` or a negative
// price (which would pay the player instead of charging) is refused and nothing is written.
Purchase TryBuy(engine::Store& store, int ball, std::int32_t coins,
                const std::vector<std::int32_t>& prices);

// The picture of the ball the player plays with, the one stored under "SelectedGun" (kept within
// the balls there are), for the missions and the matches.
engine::Sprite SelectedBall(const engine::Store& store);

// The display of one screen, refreshed every frame from the store and the ball on display.
struct Shelf {
    const std::vector<engine::Ref<engine::GameObject>>& models;
    const std::vector<engine::Ref<engine::GameObject>>& cards;
    const std::vector<std::int32_t>& prices;
    const engine::Ref<engine::Text>& balance;
    const engine::Ref<engine::Text>& price;
    const engine::Ref<engine::GameObject>& buyButton;
    const engine::Ref<engine::GameObject>& selectButton;
};

// Shows `coins` on the balance text and then, for a ball 0 to LastBall, only that ball's model and
// card, its price, and the select control for an owned ball or the buy control for one not owned. A
// number outside 0 to LastBall refreshes the balance only. Missing entries of the scene's lists are
// skipped.
void Refresh(const Shelf& shelf, const engine::Store& store, int ball, std::int32_t coins);

// The browser both screens page through, over the screen's own fields: the ball on display and
// the balance last read. Made afresh for each call, it holds nothing of its own.
class Browser {
public:
    Browser(std::int32_t& ball, std::int32_t& coins, Shelf shelf)
        : ball_(ball), coins_(coins), shelf_(shelf) {}

    // The first ball on display, when the screen opens.
    void Open() { ball_ = 0; }
    void Next() { ball_ = NextBall(ball_); }
    void Previous() { ball_ = PreviousBall(ball_); }
    // Reads the balance and refreshes the shelf with it.
    void Show(const engine::Store& store);
    // Buys the ball on display at its price on the shelf. The balance is read again rather than
    // trusted from the last frame: two buys pressed in one frame, or a buy in the frame of a
    // reward, would otherwise charge from a stale balance and lose the first charge or the reward.
    Purchase Buy(engine::Store& store);

private:
    std::int32_t& ball_;
    std::int32_t& coins_;
    Shelf shelf_;
};

}  // namespace BallShop
