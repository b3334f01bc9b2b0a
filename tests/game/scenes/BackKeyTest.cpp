// The back key on every screen and panel, as the game's own table says: every row is reached
// from the main menu as a player would reach it, one press of the back key is made there, and
// the player must land where the row says, one step away and no further.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "Playthrough.h"
#include "game/match/CustomController.h"
#include "game/play/MatchPlay.h"
#include "game/scenes/BackKey.h"

namespace {

using Row = std::pair<std::string, std::string>;  // scene (empty: any), panel

// A way from a fresh start to a screen or panel of the table: the console lines, and where the
// result of a match decides what shows, the result given by hand (the play itself is not what
// is tested here).
struct Route {
    std::string script;
    std::function<void(engine::Engine&)> then;
    std::string scene;  // the scene the route reaches, for the rows that any scene may have
};

const std::string Menu = "wait 12\n";
const std::string Map = Menu + "click MainMenu.LoadNewMenu\nframes 1\n";
const std::string Mission = Map + "click MainMenuAR.OnMission_1\nwait 8.2\nframes 2\n";
const std::string Goals =
    "contact Goal Ball\nwait 1.1\ncontact Goal Ball\nwait 1.1\ncontact Goal Ball\nwait "
    "1.1\ncontact Goal Ball\nframes 1\n";
const std::string KickOff = Menu +
                            "click MainMenu.Play\nclick ModeSelection.LoadTeams(0)\nclick "
                            "TeamSelection.LoadTeams(2)\nwait 8.1\nframes 2\n";
const std::string Match = KickOff + "click SetupTeams.StartMatch\nwait 1\n";
const std::string Cup = Menu +
                        "click MainMenu.Play\nclick ModeSelection.LoadTeams(1)\nclick "
                        "TeamSelection.LoadTeams(2)\nframes 1\n";
const std::string Levels = Menu + "click Load.Levels\nframes 1\n";
const std::string Garage = Menu + "click Load.Garage\nframes 1\n";

void Result(engine::Engine& game, void (CustomController::*show)()) {
    (game.FindFirst<CustomController>()->*show)();
}

const std::map<Row, Route>& Routes() {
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
        {{"Menus", "Loading"}, {Cup + "click Matches.Play\nwait 1\n"}},
        {{"NewMenu", "MainMenuAR"}, {Map}},
        {{"NewMenu", "TeamSelection"},
         {"set QuickLock 1\n" + Map + "click ModeSelection.LoadTeams(0)\n"}},
        {{"NewMenu", "Matches"},
         {"set MultiLock 1\n" + Map +
          "click ModeSelection.LoadTeams(1)\nclick TeamSelection.LoadTeams(2)\nframes 1\n"}},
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
          [](engine::Engine& game) {
              game.FindFirst<play::MatchPlay>()->champion->SetActive(true);
          }}},
        {{"Football_Match", "StartPanel"}, {KickOff}},
        {{"Levels", "MainMenu"}, {Levels}},
        {{"Levels", "MissionsController"}, {Levels + "click Open.MissionsController\n"}},
        {{"Levels", "LevelPanels0"},
         {Levels + "click Open.MissionsController\nclick MissionsController.LoadLevels(1)\n"}},
        {{"Levels", "LevelPanels1"},
         {"set OpenMissions 2\n" + Levels +
          "click Open.MissionsController\nclick MissionsController.LoadLevels(2)\n"}},
        {{"Levels", "LevelPanels2"},
         {"set OpenMissions 3\n" + Levels +
          "click Open.MissionsController\nclick MissionsController.LoadLevels(3)\n"}},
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

// The row a press of the back key would follow now, as "scene/panel" of the table's row.
std::string Topmost(GameConsole& game) {
    auto* key = game.session.Game().FindFirst<BackKey>();
    if (!key) return "(no back key)";
    const BackKey::Found found = key->Topmost();
    if (!found.step) return "(nothing)";
    return std::string(found.step->scene) + "/" + std::string(found.panel->Name());
}

TEST(BackKey, EveryRowOfTheTableHasAWayToItFromTheMainMenu) {
    std::set<Row> rows;
    for (const BackStep& step : BackKey::Steps) {
        const Row row{std::string(step.scene), std::string(step.panel)};
        EXPECT_TRUE(rows.insert(row).second) << row.first << "/" << row.second << " twice";
        EXPECT_EQ(Routes().count(row), 1u) << row.first << "/" << row.second;
        const bool stays = step.lands == step.panel && step.landsIn.empty();
        EXPECT_EQ(step.press.empty() && step.load.empty(), stays)
            << row.first << "/" << row.second << ": a row that does nothing stays where it is";
    }
    EXPECT_EQ(rows.size(), Routes().size()) << "a way to a screen the table does not know";
}

// Goes to the row's screen, presses the back key once and checks where the player lands.
void OneStep(const BackStep& step) {
    const std::string name = std::string(step.scene) + "/" + std::string(step.panel);
    SCOPED_TRACE(name);
    const auto route = Routes().find({std::string(step.scene), std::string(step.panel)});
    ASSERT_NE(route, Routes().end());
    GameConsole game(4);
    game.Run(route->second.script);
    if (route->second.then) {
        route->second.then(game.session.Game());
        game.Run("frames 1\n");
    }
    const std::string scene = step.scene.empty() ? route->second.scene : std::string(step.scene);
    ASSERT_EQ(game.session.Game().Scenes().ActiveName(), scene);
    ASSERT_EQ(Topmost(game), name) << "the route leads to the row's screen";

    game.Run("back\n");
    // A step that loads a scene may show its loading overlay first; it lands within the
    // overlay's pause, and then stays.
    const std::string landsIn = step.landsIn.empty() ? scene : std::string(step.landsIn);
    auto landed = [&] {
        const auto* key = game.session.Game().FindFirst<BackKey>();
        const BackKey::Found found = key->Topmost();
        return game.session.Game().Scenes().ActiveName() == landsIn && found.step &&
               found.panel->Name() == step.lands;
    };
    for (int frame = 0; frame < 6 * 60 && !landed(); ++frame) game.Run("frames 1\n");
    EXPECT_TRUE(landed()) << "now on " << game.session.Game().Scenes().ActiveName() << ", "
                          << Topmost(game);
    game.Run("frames 30\n");
    EXPECT_TRUE(landed()) << "one press, one step: now on " << Topmost(game);
}

TEST(BackKey, OnePressOnEveryScreenAndPanelIsOneStepToWhereTheTableSays) {
    for (const BackStep& step : BackKey::Steps) OneStep(step);
}

}  // namespace
