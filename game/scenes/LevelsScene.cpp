#include "engine/Engine.h"
#include "game/data/Levels.h"
#include "game/data/SceneCatalogue.h"
#include "game/levels/LevelButtons.h"
#include "game/missions/LevelController.h"
#include "game/missions/MissionsController.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/Common.h"
#include "game/scenes/HoldsBackKey.h"
#include "game/scenes/Style.h"
#include "game/state/GameConstants.h"
#include "game/state/LevelRecords.h"

namespace ui = engine::ui;

namespace {

// The level panel of one mission: its level buttons in two rows, each with its padlock and its
// stars, and the way back.
engine::GameObject& LevelPanel(engine::GameObject& screen, int mission,
                               LevelController& controller) {
    const Levels::Set set = Levels::MissionSet(mission);
    auto& card = common::Dialog(screen, "LevelPanels" + std::to_string(mission - 1),
                                {190, 90, 900, 540}, std::string(Levels::Title(set)));
    auto& panel = card.Parent()->Hidden();
    panel.SetTag("Level");
    auto& buttons = panel.Add<LevelButtons>();
    buttons.set = set;
    buttons.records = controller;
    for (int level = 1; level <= Levels::PerSet; ++level) {
        auto& button = common::LevelButton(
            card, "LevelController.GamePlay(" + std::to_string(level) + ")", level, buttons);
        button.OnClick(controller, &LevelController::GamePlay, level);
        controller.Locks.push_back(buttons.locks.back());
    }
    ui::PushButton(card, "LevelController.Back", {350, 396, 200, 96}, "Back", Style::Quiet)
        .OnClick(controller, &LevelController::Back);
    return panel;
}

}  // namespace

// The levels picker: the missions panel with its missions behind their locks, open from the
// start over the screen's title, and one level panel per mission. A level button loads the scene
// after this one, where the level plays.
void BuildLevels(engine::Scene& scene) {
    auto& screen = ui::Screen(scene, std::string(SceneCatalogue::Levels.name), Style::Night);
    // The level panels' controller below registers this scene's click sound.
    ui::Sound(screen, "ClickSound", "click");

    // The screen behind the missions, which open at once: the picker is the missions.
    auto& hub = ui::Panel(screen, "MainMenu", ui::FullScreen);
    ui::Label(hub, "Heading", ui::Top({340, 10, 600, 90}), "Levels", 72, Style::Accent);
    ui::Label(hub, "Hint", ui::Bottom({240, 630, 800, 50}), "Three missions, ten levels each.", 30,
              Style::Muted);

    auto& missionsCard =
        common::Dialog(screen, "MissionsController", {190, 90, 900, 540}, "Choose a mission");
    auto& missionsPanel = *missionsCard.Parent();
    auto& missions = missionsPanel.Add<MissionsController>();
    missions.MainMenu = hub;

    // One controller serves every level panel: their back step closes whichever is open.
    // Its records describe the levels of the panel on show, the first mission's until another
    // shows.
    auto& levels = screen.AddChild("LevelController").Add<LevelController>();
    levels.Missions = missionsPanel;
    for (int level = 1; level <= Levels::PerSet; ++level)
        levels.levels.push_back(Levels::Record(*Levels::Find(Levels::Set::SundayLeague, level)));

    for (int mission = 1; mission <= Levels::PickerMissions; ++mission) {
        const float x = 60 + static_cast<float>(mission - 1) * 270;
        auto& entry = ui::PushButton(
            missionsCard, "MissionsController.LoadLevels(" + std::to_string(mission) + ")",
            {x, 110, 240, 240}, std::string(Levels::Title(Levels::MissionSet(mission))),
            Style::Action);
        entry.OnClick(missions, &MissionsController::LoadLevels, mission);
        // The lock covers its mission in the mission's own shape and takes its presses until
        // the mission opens, saying what opens it.
        auto& lock = ui::Picture(missionsCard, "Locks" + std::to_string(mission - 1),
                                 {x, 110, 240, 240}, "button", {0, 0, 0, 170})
                         .Object();
        // Above the mission's name, which stays readable through the lock.
        ui::Picture(lock, "Padlock" + std::to_string(mission - 1), {88, 12, 64, 64}, "lock");
        if (mission > 1) {
            const std::string before(Levels::Title(Levels::MissionSet(mission - 1)));
            common::SaysWhyLocked(
                lock, "Clear level " + std::to_string(Levels::PerSet) + " of " + before +
                          " to open " + std::string(Levels::Title(Levels::MissionSet(mission))));
        }
        missions.Locks.emplace_back(lock);
        missions.LevelPanels.emplace_back(LevelPanel(screen, mission, levels));
    }
    // Back from the missions is back to the main menu.
    ui::PushButton(missionsCard, "MissionsController.Back", {350, 396, 200, 96}, "Back",
                   Style::Quiet)
        .OnClick(missions, &MissionsController::Back)
        .Then([&hub] {
            LevelController::PlayButtonClick();
            hub.Game().Scenes().LoadScene(SceneCatalogue::Menus.index);
        });

    levels.Loading = ui::Panel(screen, "Loading", ui::FullScreen, Style::Shade, true).Hidden();
    levels.Loading->Add<HoldsBackKey>();
    ui::Label(*levels.Loading, "Caption", ui::Centre({240, 330, 800, 60}), "Loading the level...",
              40, Style::Ink);
    common::Note(screen);
}
