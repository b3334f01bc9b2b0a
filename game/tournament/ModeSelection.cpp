#include "game/tournament/ModeSelection.h"

#include <string>

#include "engine/Engine.h"
#include "game/core/Keys.h"
#include "game/core/LevelManager.h"
#include "game/missions/LevelController.h"

void ModeSelection::OnUpdate() {
    Coins = Prefs().GetInt(Keys::Coins);
    if (RemainingCoins) RemainingCoins->text = std::to_string(Coins);
}

void ModeSelection::LoadTeams(int mode) {
    LevelController::PlayButtonClick();
    LevelManager::Instance().Mode = mode;
    if (mode == 0) {
        if (QuickMatch) QuickMatch->SetActive(true);
        return;
    }
    if (Prefs().GetInt(Keys::IsTeamSlectedForTournament) != 0) {
        if (TournmentMatches) TournmentMatches->SetActive(true);
        return;
    }
    if (QuickMatch) QuickMatch->SetActive(true);
    Prefs().SetInt(Keys::IsTeamSlectedForTournament, 1);
}

void ModeSelection::Back() {
    LevelController::PlayButtonClick();
}
