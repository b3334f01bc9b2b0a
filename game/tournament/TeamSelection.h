#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ui.h"

// The team choice panel. A team button records the team; in a quick match the match scene loads
// after the loading pause, in a tournament the bracket opens.
class TeamSelection : public engine::Behaviour {
public:
    // The emblems of every team in team-number order. The bracket reads it as its master list;
    // nothing changes it at run time.
    std::vector<engine::Sprite> teamSprites0;
    // The tournament bracket panel.
    engine::Ref<engine::GameObject> Matches;
    // Shown while the match scene waits to load.
    engine::Ref<engine::GameObject> Loading;

    // A team button, with its team number. Plays the click and sets the shared LevelManager's
    // Team. In a tournament (Mode not 0) it stores the team under "MyTeam", marks it as chosen,
    // hides this panel and shows the bracket. In a quick match it shows Loading and calls
    // LaunchGame after MatchScene::LoadDelay game seconds; it stores "MyTeam" too, but only while
    // no cup runs, since a running cup's bracket is built around the team kept there.
    void LoadTeams(int TeamNumber);
    // Loads the match scene "Football_Match".
    void LaunchGame();
    // The back button: only the click; the scene hides and shows the panels.
    void Back();
};
