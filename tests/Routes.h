#pragma once

// Ways from a fresh start to every screen and panel of the game, for the suites that visit them
// all: the back key's, and the check that every text fits.

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "game/match/CustomController.h"
#include "game/play/MatchPlay.h"
#include "game/tournament/SetupTeams.h"

namespace routes {

using Row = std::pair<std::string, std::string>;  // scene (empty: any), panel

// A way from a fresh start to a screen or panel of the table: the console lines, and where the
// result of a match decides what shows, the result given by hand (the play itself is not what
// is tested here).
struct Route {
    std::string script;
    std::function<void(engine::Engine&)> then;
    std::string scene;  // the scene the route reaches, for the rows that any scene may have
};

inline const std::string Menu = "wait 12\n";
inline const std::string Map = Menu + "click MainMenu.LoadNewMenu\nframes 1\n";
inline const std::string Mission = Map + "click MainMenuAR.OnMission_1\nwait 8.2\nframes 2\n";
inline const std::string Goals =
    "contact Goal Ball\nwait 1.1\ncontact Goal Ball\nwait 1.1\ncontact Goal Ball\nwait "
    "1.1\ncontact Goal Ball\nframes 1\n";
inline const std::string KickOff = Menu +
                                   "click MainMenu.Play\nclick ModeSelection.LoadTeams(0)\nclick "
                                   "TeamSelection.LoadTeams(2)\nwait 8.1\nframes 2\n";
inline const std::string Match = KickOff + "click SetupTeams.StartMatch\nwait 1\n";
inline const std::string Cup = Menu +
                               "click MainMenu.Play\nclick ModeSelection.LoadTeams(1)\nclick "
                               "TeamSelection.LoadTeams(2)\nframes 1\n";
inline const std::string Levels = Menu + "click Load.Levels\nframes 1\n";
inline const std::string Garage = Menu + "click Load.Garage\nframes 1\n";
inline const std::string MatchLevel = Levels +
                                      "click "
                                      "MissionsController.LoadLevels(1)\nclick "
                                      "LevelController.GamePlay(1)\nframes 1\n";
inline const std::string FreeKickLevel =
    Garage +
    "click Open.ModeSelection\nclick InAppsMenu.FirstMod\nclick LevelButtons.Play(1)\nframes 1\n";
// Three kicks wide of the first free kick level's goal: two goals cannot be made from one kick.
inline const std::string FreeKicksMissed =
    FreeKickLevel +
    "click LevelReferee.StartLevel\nshoot 25 0.9 0.1\nwait 2.5\nshoot 25 0.9 0.1\nwait "
    "2.5\nshoot 25 0.9 0.1\nwait 2.5\n";

// Mission `number` (from 1) played from the mission map, with the missions before it cleared.
inline std::string PlayMission(int number) {
    return "set MaxLevel " + std::to_string(number - 1) + "\n" + Map +
           "click MainMenuAR.OnMission_" + std::to_string(number) + "\nwait 8.2\nframes 2\n";
}

inline void Result(engine::Engine& game, void (CustomController::*show)()) {
    (game.FindFirst<CustomController>()->*show)();
}

// A way to every row of the back key's table, by its scene and panel.
inline const std::map<Row, Route>& Routes() {
    static const std::map<Row, Route> routes{
        {{"Boot", "loadmenu"}, {"frames 1\n"}},
        {{"Menus", "MainMenu"}, {Menu}},
        {{"Menus", "Exit"}, {Menu + "click Open.Exit\n"}},
        {{"Menus", "Settings"}, {Menu + "click MainMenu.ShowSettings\n"}},
        {{"Menus", "NamePanal"}, {Menu + "click Open.NamePanal\n"}},
        {{"Menus", "BallSelection"}, {Menu + "click Open.BallSelection\nframes 1\n"}},
        {{"Menus", "InsuffCoinsPanel"},
         {Menu + "click Open.BallSelection\nframes 1\nclick BallSelection.NextBtn\nclick "
                 "BallSelection.Buy\n"}},
        {{"Menus", "ModeSelection"}, {Menu + "click MainMenu.Play\n"}},
        {{"Menus", "TeamSelection"},
         {Menu + "click MainMenu.Play\nclick ModeSelection.LoadTeams(0)\n"}},
        {{"Menus", "Matches"}, {Cup}},
        {{"Menus", "EndCup"}, {Cup + "click Open.EndCup\n"}},
        {{"Menus", "Loading"}, {Cup + "click Matches.Play\nwait 1\n"}},
        {{"NewMenu", "MainMenuAR"}, {Map}},
        {{"NewMenu", "TeamSelection"},
         {"set QuickLock 1\n" + Map + "click ModeSelection.LoadTeams(0)\n"}},
        {{"NewMenu", "Matches"},
         {"set MultiLock 1\n" + Map +
          "click ModeSelection.LoadTeams(1)\nclick TeamSelection.LoadTeams(2)\nframes 1\n"}},
        {{"NewMenu", "EndCup"},
         {"set MultiLock 1\n" + Map +
          "click ModeSelection.LoadTeams(1)\nclick TeamSelection.LoadTeams(2)\nframes 1\nclick "
          "Open.EndCup\n"}},
        {{"NewMenu", "Loading"}, {Map + "click MainMenuAR.OnMission_1\nwait 1\n"}},
        {{"", "FootballGameManager"}, {Mission, {}, "1.Shoot"}},
        {{"", "LevelPausePanel"}, {Mission + "click FootballGameManager.Pause\n", {}, "1.Shoot"}},
        {{"", "LevelClearPanel"}, {Mission + Goals, {}, "1.Shoot"}},
        {{"", "LoadingPanel"},
         {Mission + Goals + "click FootballGameManager.Menu\nwait 1\n", {}, "1.Shoot"}},
        {{"", "CustomController"}, {Match, {}, "Football_Match"}},
        {{"", "PauseDialogue"}, {Match + "click CustomController.Pause\n", {}, "Football_Match"}},
        {{"", "WinDialogue"},
         {Match, [](engine::Engine& game) { Result(game, &CustomController::Victory); },
          "Football_Match"}},
        {{"", "DefeatDialogue"},
         {Match, [](engine::Engine& game) { Result(game, &CustomController::Defeat); },
          "Football_Match"}},
        {{"Football_Match", "ChampionScreen"},
         {Match,
          [](engine::Engine& game) { game.FindFirst<SetupTeams>()->champion->SetActive(true); }}},
        {{"Football_Match", "StartPanel"}, {KickOff}},
        {{"LevelPlay", "StartPanel"}, {MatchLevel}},
        {{"FreeKickPlay", "StartPanel"}, {FreeKickLevel}},
        {{"", "LevelResult"}, {FreeKicksMissed, {}, "FreeKickPlay"}},
        {{"Levels", "MissionsController"}, {Levels + ""}},
        {{"Levels", "LevelPanels0"}, {Levels + "click MissionsController.LoadLevels(1)\n"}},
        {{"Levels", "LevelPanels1"},
         {"set OpenMissions 2\n" + Levels + "click MissionsController.LoadLevels(2)\n"}},
        {{"Levels", "LevelPanels2"},
         {"set OpenMissions 3\n" + Levels + "click MissionsController.LoadLevels(3)\n"}},
        {{"Garage", "MainPanel"}, {Garage}},
        {{"Garage", "GaragePanel"}, {Garage + "click Open.GaragePanel\n"}},
        {{"Garage", "PurchasedPanel"},
         {Garage + "click Open.GaragePanel\nclick InAppsMenu.NextBtn\nclick InAppsMenu.Buy\n"}},
        {{"Garage", "InsuffCoinsPanel"},
         {Garage +
          "click Open.GaragePanel\nclick InAppsMenu.NextBtn\nclick InAppsMenu.NextBtn\nclick "
          "InAppsMenu.Buy\n"}},
        {{"Garage", "ModeSelection"}, {Garage + "click Open.ModeSelection\n"}},
        {{"Garage", "MapSelection"},
         {Garage + "click Open.ModeSelection\nclick Open.MapSelection\n"}},
        {{"Garage", "LevelSelectPanel"},
         {Garage + "click Open.ModeSelection\nclick InAppsMenu.FirstMod\n"}},
    };
    return routes;
}

}  // namespace routes
