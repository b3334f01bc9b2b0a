#include "game/scenes/BackKey.h"

#include "engine/Engine.h"
#include "game/data/SceneCatalogue.h"

namespace {

constexpr std::string_view Any;  // every scene that has the panel
constexpr std::string_view Boot = SceneCatalogue::Boot.name;
constexpr std::string_view Menus = SceneCatalogue::Menus.name;
constexpr std::string_view NewMenu = SceneCatalogue::NewMenu.name;
constexpr std::string_view Levels = SceneCatalogue::Levels.name;
constexpr std::string_view Match = SceneCatalogue::Match.name;
constexpr std::string_view Garage = SceneCatalogue::Garage.name;
constexpr std::string_view LevelPlay = SceneCatalogue::LevelPlay.name;
constexpr std::string_view FreeKickPlay = SceneCatalogue::FreeKickPlay.name;

// One row per screen and panel: a panel or dialog closes, back to the screen under it; play opens
// its pause and a pause resumes; a result goes home (the mission map after a mission, the main
// menu after a match); a screen returns to the one it came from; the main menu asks whether to
// leave the game. Where two rows show at once, the one drawn on top decides.
// clang-format off
constexpr BackStep Table[] = {
    // scene   panel                  press                         load   lands                  landsIn
    {Boot,    "loadmenu",            "",                           "",    "loadmenu",            ""},

    {Menus,   "MainMenu",            "Open.Exit",                  "",    "Exit",                ""},
    {Menus,   "Exit",                "Exit.No",                    "",    "MainMenu",            ""},
    {Menus,   "Settings",            "Settings.ExitButtonPressed", "",    "MainMenu",            ""},
    {Menus,   "NamePanal",           "Close.NamePanal",            "",    "MainMenu",            ""},
    {Menus,   "BallSelection",       "Close.BallSelection",        "",    "MainMenu",            ""},
    {Menus,   "InsuffCoinsPanel",    "Close.InsuffCoinsPanel",     "",    "BallSelection",       ""},
    {Menus,   "ModeSelection",       "ModeSelection.Back",         "",    "MainMenu",            ""},
    {Menus,   "TeamSelection",       "TeamSelection.Back",         "",    "ModeSelection",       ""},
    {Menus,   "Matches",             "Matches.Back",               "",    "ModeSelection",       ""},
    {Menus,   "EndCup",              "Close.EndCup",               "",    "Matches",             ""},
    {Menus,   "Loading",             "",                           "",    "Loading",             ""},

    {NewMenu, "MainMenuAR",          "MainMenuAR.Menu",            "",    "MainMenu",            Menus},
    {NewMenu, "TeamSelection",       "TeamSelection.Back",         "",    "MainMenuAR",          ""},
    {NewMenu, "Matches",             "Matches.Back",               "",    "MainMenuAR",          ""},
    {NewMenu, "EndCup",              "Close.EndCup",               "",    "Matches",             ""},
    {NewMenu, "Loading",             "",                           "",    "Loading",             ""},

    // Every mission.
    {Any,     "FootballGameManager", "FootballGameManager.Pause",  "",    "LevelPausePanel",     ""},
    {Any,     "LevelPausePanel",     "FootballGameManager.Resume", "",    "FootballGameManager", ""},
    {Any,     "LevelClearPanel",     "FootballGameManager.Menu",   "",    "MainMenuAR",          NewMenu},
    {Any,     "LoadingPanel",        "",                           "",    "LoadingPanel",        ""},

    // The match, and the level play that shares its screen.
    {Any,     "CustomController",    "CustomController.Pause",     "",    "PauseDialogue",       ""},
    {Any,     "PauseDialogue",       "CustomController.Resume",    "",    "CustomController",    ""},
    {Any,     "WinDialogue",         "CustomController.Home",      "",    "MainMenu",            Menus},
    {Any,     "DefeatDialogue",      "CustomController.Home",      "",    "MainMenu",            Menus},
    {Match,   "ChampionScreen",      "CustomController.Home",      "",    "MainMenu",            Menus},
    // Before kick-off the player has not started anything yet: back is the way home.
    {Match,   "StartPanel",          "",                           Menus, "MainMenu",            Menus},
    // A level not started yet goes home as a match does; a level's result goes home too.
    {LevelPlay, "StartPanel",        "CustomController.Home",      "",    "MainMenu",            Menus},
    {FreeKickPlay, "StartPanel",     "CustomController.Home",      "",    "MainMenu",            Menus},
    {Any,     "LevelResult",         "CustomController.Home",      "",    "MainMenu",            Menus},

    {Levels,  "MissionsController",  "MissionsController.Back",    "",    "MainMenu",            Menus},
    {Levels,  "LevelPanels0",        "LevelController.Back",       "",    "MissionsController",  ""},
    {Levels,  "LevelPanels1",        "LevelController.Back",       "",    "MissionsController",  ""},
    {Levels,  "LevelPanels2",        "LevelController.Back",       "",    "MissionsController",  ""},

    {Garage,  "MainPanel",           "Load.Menus",                 "",    "MainMenu",            Menus},
    {Garage,  "GaragePanel",         "Close.GaragePanel",          "",    "MainPanel",           ""},
    {Garage,  "PurchasedPanel",      "InAppsMenu.PurchasedOk",     "",    "GaragePanel",         ""},
    {Garage,  "InsuffCoinsPanel",    "InAppsMenu.Skip",            "",    "GaragePanel",         ""},
    {Garage,  "ModeSelection",       "Close.ModeSelection",        "",    "MainPanel",           ""},
    {Garage,  "MapSelection",        "Close.MapSelection",         "",    "ModeSelection",       ""},
    {Garage,  "LevelSelectPanel",    "Close.LevelSelectPanel",     "",    "MainPanel",           ""},
};
// clang-format on

// The live object named `name` at or under `root`, or null.
engine::GameObject* LiveUnder(engine::GameObject& root, std::string_view name) {
    if (!root.ActiveSelf()) return nullptr;
    if (root.Name() == name) return &root;
    for (const auto& child : root.Children())
        if (engine::GameObject* found = LiveUnder(*child, name)) return found;
    return nullptr;
}

}  // namespace

const std::span<const BackStep> BackKey::Steps = Table;

void BackKey::OnStart() {
    engine::GameObject* root = &Object();
    while (root->Parent() != nullptr) root = root->Parent();
    Game().KeepAcrossLoads(*root);
}

BackKey::Found BackKey::Topmost() const {
    Found found;
    const std::string& scene = Scenes().ActiveName();
    // Drawing order: whatever is visited later is drawn over what came before.
    Game().ForEachLive([&](engine::GameObject& object) {
        for (const BackStep& step : steps) {
            if (step.panel == object.Name() && (step.scene.empty() || step.scene == scene)) {
                found = {&step, &object};
                break;
            }
        }
        return true;
    });
    return found;
}

void BackKey::OnUpdate() {
    if (!Controls().BackKeyDown()) return;
    const Found found = Topmost();
    if (!found.step) return;
    if (!found.step->load.empty()) {
        Scenes().LoadScene(found.step->load);
        return;
    }
    if (found.step->press.empty()) return;
    // Pressed as the player would press it: a control that the player could not press now (one
    // switched off, or under something) is not pressed by the back key either.
    engine::GameObject* control = LiveUnder(*found.panel, found.step->press);
    if (!control || Game().CanPress(*control) != engine::PressCheck::Ok) return;
    if (auto* button = control->Get<engine::Button>()) button->Press();
}
