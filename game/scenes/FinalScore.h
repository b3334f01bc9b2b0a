#pragma once

#include "engine/Behaviour.h"
#include "engine/Store.h"
#include "engine/Ui.h"
#include "game/data/Keys.h"
#include "game/play/MatchPlay.h"
#include "game/state/Progress.h"
#include "game/state/Wallet.h"
#include "game/tournament/SetupTeams.h"

// The lines of a match's result that say how the match ended, who scored when, and what it paid
// with the balance it left, written as the result opens from the match it closes.
class FinalScore : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text, scorers, coins;

    void OnEnable() override {
        const auto* match = Game().FindFirst<play::MatchPlay>();
        if (!match) return;
        if (text) text->text = match->Ending();
        if (scorers) scorers->text = match->Scorers();
        const auto* setup = Game().FindFirst<SetupTeams>();
        const std::int32_t paid = setup ? setup->Paid() : 0;
        if (coins) coins->text = Wallet::RewardLine(paid, ProgressView(Prefs()).Coins());
    }
};
