#include "engine/Engine.h"
#include "game/core/GameConstants.h"
#include "game/core/SceneCatalogue.h"
#include "game/missions/LevelController.h"
#include "game/missions/MissionsController.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/Common.h"
#include "game/scenes/HoldsBackKey.h"
#include "game/scenes/Style.h"

namespace ui = engine::ui;

namespace {

constexpr int LevelMissions = 3;
constexpr int LevelsPerPanel = 10;
constexpr const char* MissionNames[LevelMissions] = {"Sunday league", "Cup nights",
                                                     "Stadium lights"};

// The level panel of one mission: ten level buttons in two rows and the way back.
engine::GameObject& LevelPanel(engine::GameObject& screen, int mission,
                               LevelController& controller) {
    auto& card = common::Dialog(screen, "LevelPanels" + std::to_string(mission - 1),
                                {190, 110, 900, 500}, MissionNames[mission - 1]);
    auto& panel = card.Parent()->Hidden();
    panel.SetTag("Level");
    for (int level = 1; level <= LevelsPerPanel; ++level) {
        const float column = static_cast<float>((level - 1) % 5),
                    row = static_cast<float>((level - 1) / 5);
        ui::PushButton(card, "LevelController.GamePlay(" + std::to_string(level) + ")",
                       {60 + column * 160, 110 + row * 150, 140, 120}, std::to_string(level),
                       Style::Action)
            .OnClick(controller, &LevelController::GamePlay, level);
    }
    ui::PushButton(card, "LevelController.Back", {350, 392, 200, 70}, "Back", Style::Quiet)
        .OnClick(controller, &LevelController::Back);
    return panel;
}

}  // namespace

// The levels picker: a hub, the missions panel with three missions behind their locks, and one
// level panel per mission. A level button loads the scene after this one, where the level plays.
void BuildLevels(engine::Scene& scene) {
    auto& screen = ui::Screen(scene, std::string(SceneCatalogue::Levels.name), Style::Night);
    // The level panels' controller below registers this scene's click sound.
    ui::Sound(screen, "ClickSound", "click");

    auto& hub = ui::Panel(screen, "MainMenu", ui::FullScreen);
    ui::Label(hub, "Title", {340, 60, 600, 100}, "Levels", 80, Style::Accent);
    ui::Label(hub, "Hint", {240, 170, 800, 50}, "Three missions, ten levels each.", 30,
              Style::Muted);

    auto& missionsCard =
        common::Dialog(screen, "MissionsController", {190, 110, 900, 500}, "Choose a mission");
    auto& missionsPanel = missionsCard.Parent()->Hidden();
    auto& missions = missionsPanel.Add<MissionsController>();
    missions.MainMenu = hub;
    common::PanelButton(hub, "Open.MissionsController", {460, 300, 360, 90}, "Choose a mission",
                        hub, missionsPanel);
    ui::PushButton(hub, "Load.Menus", {460, 420, 360, 80}, "Main menu", Style::Quiet)
        .OnClick([&hub] {
            LevelController::PlayButtonClick();
            hub.Game().Scenes().LoadScene(SceneCatalogue::Menus.index);
        });

    // One controller serves the three level panels: their back step closes whichever is open.
    auto& levels = screen.AddChild("LevelController").Add<LevelController>();
    levels.Missions = missionsPanel;
    for (int level = 1; level <= LevelsPerPanel; ++level) {
        auto record = std::make_shared<LevelManager>();
        record->LevelNumber = level;
        record->Time = 60 + 10 * level;
        levels.levels.push_back(std::move(record));
    }

    for (int mission = 1; mission <= LevelMissions; ++mission) {
        const float x = 60 + static_cast<float>(mission - 1) * 270;
        auto& entry = ui::PushButton(
            missionsCard, "MissionsController.LoadLevels(" + std::to_string(mission) + ")",
            {x, 110, 240, 240}, MissionNames[mission - 1], Style::Action);
        entry.OnClick(missions, &MissionsController::LoadLevels, mission);
        // The lock covers its mission and takes its presses until the mission opens.
        auto& lock = ui::Panel(missionsCard, "Locks" + std::to_string(mission - 1),
                               {x, 110, 240, 240}, {0, 0, 0, 170}, true);
        // Above the mission's name, which stays readable through the lock.
        ui::Picture(lock, "Padlock" + std::to_string(mission - 1), {88, 12, 64, 64}, "lock");
        missions.Locks.emplace_back(lock);
        missions.LevelPanels.emplace_back(LevelPanel(screen, mission, levels));
    }
    ui::PushButton(missionsCard, "MissionsController.Back", {350, 392, 200, 70}, "Back",
                   Style::Quiet)
        .OnClick(missions, &MissionsController::Back);

    levels.Loading = ui::Panel(screen, "Loading", ui::FullScreen, Style::Shade, true).Hidden();
    levels.Loading->Add<HoldsBackKey>();
    ui::Label(*levels.Loading, "Caption", {240, 330, 800, 60}, "Loading the level...", 40,
              Style::Ink);
}
