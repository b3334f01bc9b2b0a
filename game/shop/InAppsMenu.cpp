#include "game/shop/InAppsMenu.h"

#include <algorithm>
#include <cstddef>

#include "engine/Store.h"
#include "game/data/Keys.h"
#include "game/shop/BallShop.h"
#include "game/state/Progress.h"

namespace {
// The value every level panel of this menu records under "GameMode".
constexpr const char* LevelPanelMode = "Map01";

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

int LastOpenLevel(std::int32_t key, int buttonCount) {
    return std::clamp(static_cast<int>(key), -1, std::max(buttonCount, 0) - 1);
}

BallShop::Browser InAppsMenu::Browse() {
    return {GunNumber,
            Coins,
            {Gun, InfoPanel, GunPrices, RemainingCoins, GunPriceTxt, BuyButton, SelectButton}};
}

void InAppsMenu::OnCreate() {
    if (BallShop::GrantFirstRunCoins(Prefs(), BallShop::GarageFirstRunCoins))
        SetShown(GrantNotice, true);
    Browse().Open();
}

void InAppsMenu::OnUpdate() {
    Browse().Show(Prefs());
}

void InAppsMenu::NextBtn() {
    Browse().Next();
}

void InAppsMenu::PrevBtn() {
    Browse().Previous();
}

void InAppsMenu::Buy() {
    switch (Browse().Buy(Prefs())) {
        case BallShop::Purchase::Bought:
            SetShown(PurchasedPanel, true);
            break;
        case BallShop::Purchase::AlreadyOwned:
            break;  // the ball-bought panel of the first press is all there is to say
        case BallShop::Purchase::Refused:
            SetShown(InsuffCoinsPanel, true);
            break;
    }
}

void InAppsMenu::PurchasedOk() {
    SetShown(PurchasedPanel, false);
}

void InAppsMenu::Skip() {
    SetShown(InsuffCoinsPanel, false);
}

void InAppsMenu::SelectGun() {
    Progress(Prefs()).PutBallInPlay(GunNumber);
    SetShown(GaragePanel, false);
    SetShown(MainPanel, false);
    SetShown(ModeSelection, true);
}

void InAppsMenu::FreeCoins() {
    Progress(Prefs()).SetText(Keys::RewardType, BallShop::CoinReward);
}

void InAppsMenu::RewardCoins() {
    Progress(Prefs()).Pay(BallShop::GarageRewardCoins);
    SetShown(InsuffCoinsPanel, false);
}

void InAppsMenu::FirstMod() {
    OpenLevelPanel(ProgressView(Prefs()).Get(Keys::FMlevels));
}

void InAppsMenu::SelectLevel() {
    OpenLevelPanel(ProgressView(Prefs()).Get(Keys::FPlevels));
}

void InAppsMenu::OpenLevelPanel(std::int32_t lastOpenLevel) {
    SetShown(LevelSelectPanel, true);
    Progress(Prefs()).SetText(Keys::GameMode, LevelPanelMode);
    // A clear raises the level key no further than the last button, but a stored value outside
    // the buttons (an edited or damaged save) must not reach past them either.
    const int last = LastOpenLevel(lastOpenLevel, static_cast<int>(Level.size()));
    for (std::size_t i = 0; i < Level.size(); ++i) {
        if (Level[i]) Level[i]->interactable = static_cast<int>(i) <= last;
    }
    SetShown(GaragePanel, false);
    SetShown(MainPanel, false);
    SetShown(ModeSelection, false);
    SetShown(MapSelection, false);
}
