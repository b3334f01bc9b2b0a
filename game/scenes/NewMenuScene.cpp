#include <iterator>

#include "game/data/Keys.h"
#include "game/data/SceneCatalogue.h"
#include "game/menus/MainMenuAR.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/Common.h"
#include "game/scenes/HidesWhileShown.h"
#include "game/scenes/StarsShown.h"
#include "game/scenes/Style.h"
#include "game/scenes/TournamentPanels.h"
#include "game/tournament/ModeSelection.h"

namespace ui = engine::ui;

namespace {

// The size of a mission's stop on the map's winding path; where each stands is in its row, on a
// map kept to the right of the screen.
constexpr float StopWidth = 190, StopHeight = 170;

// A match mode's entry on the map: it opens that mode's team choice, under its lock until the
// missions open it. The lock lies over the entry, not in it, so that while it shows it covers
// the entry for every way of pressing it: the pointer, the keyboard and the console. What the
// entry and its lock hold is numbered by the mode.
engine::GameObject& ModeEntry(engine::GameObject& map, ModeSelection& modes, int mode,
                              engine::Rect rect, const char* label, const char* lockName,
                              std::string why) {
    auto& entry = ui::PushButton(map, "ModeSelection.LoadTeams(" + std::to_string(mode) + ")",
                                 ui::Left(rect), "", Style::Card);
    entry.OnClick(ui::Hide(map)).Then(modes, &ModeSelection::LoadTeams, mode);
    const std::string number = std::to_string(mode);
    auto& trophy = ui::Picture(entry.Object(), "Trophy" + number, {20, 15, 70, 70}, "trophy");
    ui::Label(entry.Object(), "Label" + number, {95, 10, rect.w - 105, 80}, label, 26, Style::Ink);
    // The entry's own shape, darkened, so that no corner of a plainer shape shows round it.
    auto& lock = ui::Picture(map, lockName, ui::Left(rect), "button", {0, 0, 0, 170}).Object();
    lock.Get<engine::Image>()->blocksPointer = true;
    // In the trophy's place, so that the entry's name stays readable through the lock; the
    // trophy goes while the lock shows, or its handles would ring the padlock.
    ui::Picture(lock, "Padlock" + number, {20, 8, 70, 80}, "lock");
    lock.Add<HidesWhileShown>().target = trophy.Object();
    common::SaysWhyLocked(lock, std::move(why));
    return lock;
}

}  // namespace

// The mission map: the path of the missions, the two match modes under their locks, the way
// back and the cross-promotion links.
void BuildNewMenu(engine::Scene& scene, Missions::Table table) {
    auto& screen = ui::Screen(scene, std::string(SceneCatalogue::NewMenu.name), Style::Pitch);
    common::ClickSound(screen);
    auto& map = ui::Panel(screen, "MainMenuAR", ui::FullScreen);
    auto& missions = map.Add<MainMenuAR>();
    missions.missions = table;
    ui::Label(map, "Title", ui::Top({340, 16, 600, 80}), "Mission map", 56, Style::Accent);
    common::Coins(map, ui::TopLeft({20, 16, 220, 80}));
    ui::Label(map, "Hint", ui::Top({290, 96, 700, 40}), "Score four goals to clear a mission", 24,
              Style::Muted);

    for (const Missions::Mission& mission : table) {
        const std::string number = std::to_string(mission.number);
        const engine::Place stop = ui::Right({mission.mapX, mission.mapY, StopWidth, StopHeight});
        auto& button =
            ui::PushButton(map, "MainMenuAR.OnMission_" + number, stop, number, Style::Action);
        button.Object().Get<engine::Text>()->size = 40;
        // Numbered from 0, as the map's list of mission buttons is.
        ui::Label(button.Object(), "Title" + std::to_string(mission.number - 1),
                  {0, StopHeight - 62, StopWidth, 58}, std::string(mission.title), 24, Style::Ink);
        // The game's own missions press their own operations; a mission beyond them (one
        // tried in a test) starts by its number.
        static constexpr void (MainMenuAR::*Presses[])() = {
            &MainMenuAR::OnMission_1, &MainMenuAR::OnMission_2, &MainMenuAR::OnMission_3,
            &MainMenuAR::OnMission_4, &MainMenuAR::OnMission_5, &MainMenuAR::OnMission_6,
            &MainMenuAR::OnMission_7};
        if (mission.number >= 1 && mission.number <= static_cast<int>(std::size(Presses)))
            button.OnClick(missions, Presses[mission.number - 1]);
        else
            button.OnClick(missions, &MainMenuAR::OnMission, mission.number);
        // The stars it has earned, numbered along the map: Stars0..2 for the first mission.
        auto& shown = button.Object().Add<StarsShown>();
        shown.key = Keys::MissionStars(mission.number);
        for (int i = 0; i < 3; ++i)
            shown.stars.emplace_back(
                ui::Picture(button.Object(), "Stars" + std::to_string(3 * (mission.number - 1) + i),
                            {StopWidth / 2 - 50 + 34 * static_cast<float>(i), 8, 30, 30}, "star"));
        if (mission.number > 1)
            common::SaysWhyLocked(button, "Clear mission " + std::to_string(mission.number - 1) +
                                              " to open mission " + number);
        missions.mission_But.emplace_back(button);
    }
    // The missions past the sixth open with the progress like the others, but the map's frame
    // step never locks them again, so they start locked here.
    for (std::size_t i = 6; i < missions.mission_But.size(); ++i)
        missions.mission_But[i]->interactable = false;

    // The map opens the team choice and the bracket from its own entries, and they return to it.
    auto& modes = *TournamentPanels(screen, map, &map).Get<ModeSelection>();
    missions.QuickMatchLock =
        ModeEntry(map, modes, 0, {20, 150, 280, 96}, "Quick match", "QuickMatchLock",
                  "Clear mission 2 to open the quick match");
    missions.MultiMatchLock = ModeEntry(map, modes, 1, {20, 262, 280, 96}, "The cup",
                                        "MultiMatchLock", "Clear mission 3 to open the cup");

    ui::PushButton(map, "MainMenuAR.Menu", ui::TopRight({1068, 16, 192, 96}), "Back", Style::Quiet)
        .OnClick(missions, &MainMenuAR::Menu);
    const struct {
        const char* name;
        const char* label;
        void (MainMenuAR::*open)();
    } links[] = {
        {"MainMenuAR.AdAnimal", "Animals", &MainMenuAR::AdAnimal},
        {"MainMenuAR.AdFreeFire", "Free Fire", &MainMenuAR::AdFreeFire},
        {"MainMenuAR.AdMonster", "Castle", &MainMenuAR::AdMonster},
    };
    float y = 374;
    for (const auto& link : links) {
        ui::PushButton(map, link.name, ui::Left({20, y, 280, 96}), link.label, Style::Quiet)
            .OnClick(missions, link.open);
        y += 112;
    }

    missions.Loading =
        common::Loading(screen, "Loading", static_cast<float>(MainMenuAR::MissionDelay),
                        "Walking out to the pitch...")
            .Object();
    common::Note(screen);
}
