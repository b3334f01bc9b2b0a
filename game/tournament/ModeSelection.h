#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ui.h"

// The mode panel: quick match or tournament. It shows the coin balance and opens the team
// choice or, for a tournament whose team has already been chosen, the bracket.
class ModeSelection : public engine::Behaviour {
public:
    // The team choice panel (TeamSelection).
    engine::Ref<engine::GameObject> QuickMatch;
    // The tournament bracket panel (Matches).
    engine::Ref<engine::GameObject> TournmentMatches;
    // Shows Coins.
    engine::Ref<engine::Text> RemainingCoins;
    // The balance last read from "coins".
    std::int32_t Coins = 0;

    // Reads "coins" every frame, so a balance changed elsewhere shows within a frame.
    void OnUpdate() override;

    // A mode button: 0 for a quick match, any other value for the tournament. Plays the click
    // and records the mode in the shared LevelManager. A quick match, and a tournament without
    // a chosen team ("IsTeamSlectedForTournament" 0), open the team choice; a tournament whose
    // team has been picked opens the bracket. Nothing is stored here: the cup starts when the
    // team choice records its team.
    void LoadTeams(int mode);
    // The back button: only the click; the scene hides and shows the panels.
    void Back();
};
