#include "game/tournament/ModeSelection.h"

#include <string>

#include "engine/Engine.h"
#include "game/data/Keys.h"
#include "game/missions/LevelController.h"
#include "game/state/LevelManager.h"
#include "game/state/Progress.h"

void ModeSelection::OnUpdate() {
    Coins = ProgressView(Prefs()).Coins();
    if (RemainingCoins) RemainingCoins->text = std::to_string(Coins);
}

void ModeSelection::LoadTeams(int mode) {
    LevelController::PlayButtonClick();
    LevelManager::Instance().Mode = mode;
    if (mode == 0) {
        if (QuickMatch) QuickMatch->SetActive(true);
        return;
    }
    if (ProgressView(Prefs()).Get(Keys::IsTeamSlectedForTournament) != 0) {
        if (TournmentMatches) TournmentMatches->SetActive(true);
        return;
    }
    // The cup begins only when its team is picked (TeamSelection marks it then): a player who
    // backs out of the team choice leaves no cup behind, and the next entry asks again.
    if (QuickMatch) QuickMatch->SetActive(true);
}

void ModeSelection::Back() {
    LevelController::PlayButtonClick();
}
