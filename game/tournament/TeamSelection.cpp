#include "game/tournament/TeamSelection.h"

#include "engine/Engine.h"
#include "game/data/Keys.h"
#include "game/missions/LevelController.h"
#include "game/state/LevelManager.h"
#include "game/state/Progress.h"
#include "game/tournament/MatchScene.h"

void TeamSelection::LoadTeams(int TeamNumber) {
    LevelController::PlayButtonClick();
    LevelManager& shared = LevelManager::Instance();
    shared.Team = TeamNumber;
    // "MyTeam" is the cup's team, and the bracket is built around it: a quick match played while
    // a cup runs must not change it. The quick match takes its team from the shared record.
    if (shared.Mode != 0 || ProgressView(Prefs()).Get(Keys::IsTeamSlectedForTournament) == 0)
        Progress(Prefs()).Set(Keys::MyTeam, TeamNumber);
    if (shared.Mode != 0) {
        Progress(Prefs()).Set(Keys::IsTeamSlectedForTournament, 1);
        Object().SetActive(false);
        if (Matches) Matches->SetActive(true);
        return;
    }
    if (Loading) Loading->SetActive(true);
    // A delayed call of this object, so that it dies with the menu scene if something else
    // replaces the scene first.
    Invoke(&TeamSelection::LaunchGame, MatchScene::LoadDelay);
}

void TeamSelection::LaunchGame() {
    Scenes().LoadScene(MatchScene::Name);
}

void TeamSelection::Back() {
    LevelController::PlayButtonClick();
}
