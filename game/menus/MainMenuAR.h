#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ui.h"
#include "game/data/Missions.h"

namespace engine {
class Engine;
}

// The mission map: the mission buttons that open with the player's progress and start their
// mission scene after the loading pause, the locks over the quick-match and multi-match entries,
// the way back to the menu scene and three cross-promotion links.
class MainMenuAR : public engine::Behaviour {
public:
    // Game seconds between a mission press and the load of its scene, while Loading shows.
    static constexpr double MissionDelay = 8.1;
    // The highest mission index the map can open, whatever the store holds.
    static constexpr std::int32_t LastMissionIndex = 10;
    // The buttons the frame step may switch off: the ones after them keep their scene state
    // until they open.
    static constexpr std::size_t LockableButtons = 6;

    // Shown by every mission press, also on a locked mission.
    engine::Ref<engine::GameObject> Loading;
    // Hidden when "QuickLock" / "MultiLock" holds exactly 1, shown otherwise.
    engine::Ref<engine::GameObject> QuickMatchLock;
    engine::Ref<engine::GameObject> MultiMatchLock;
    // The mission buttons, index = mission number - 1.
    std::vector<engine::Ref<engine::Button>> mission_But;
    // The missions the map starts, by number: the game's own unless the scene brings others.
    Missions::Table missions = Missions::All;

    // The map last found by Instance; a dead handle once its scene is gone.
    static engine::Ref<MainMenuAR> instance;
    // Looks the live map up among the objects of `game` on every call (never trusting the cache,
    // which may name a map of a scene already replaced), stores it in instance and returns it;
    // null when the loaded scene has none.
    static MainMenuAR* Instance(const engine::Engine& game);

    // Reads the progress and sets the buttons as the start and the first frame step will, so
    // that the map comes up in the state it shows: no press of its first frame finds a mission
    // open, or an entry without its lock, that the progress keeps closed. When the player left a
    // cleared mission by its next button ("nextlevelplay" 1), the map starts the mission after
    // it at once, as that mission's button would, and writes 0; after the last mission it only
    // shows the map.
    void OnCreate() override;
    // Copies "MaxLevel", clamped to 0..LastMissionIndex, into MainGameInfo::maxLevelIndex and shows
    // or hides the two locks. The stored key is left as it is.
    void OnStart() override;
    // Makes buttons 0..maxLevelIndex interactable and the rest of the first LockableButtons not;
    // a button after those is only ever switched on, and otherwise keeps its scene state.
    void OnUpdate() override;

    // Show Loading, set MainGameInfo::currentMission to N - 1 and, when mission N is open
    // (N = 1, or N - 1 <= maxLevelIndex), load its scene MissionDelay game seconds later.
    // OnMission_1 .. OnMission_7 are OnMission of their number.
    void OnMission(int number);
    void OnMission_1();
    void OnMission_2();
    void OnMission_3();
    void OnMission_4();
    void OnMission_5();
    void OnMission_6();
    void OnMission_7();

    // Load the scene of mission N, scheduled by the mission presses; a number that names no
    // mission loads nothing. PlayScene1 .. PlayScene7 are PlayScene of their number.
    void PlayScene(int number);
    void PlayScene1();
    void PlayScene2();
    void PlayScene3();
    void PlayScene4();
    void PlayScene5();
    void PlayScene6();
    void PlayScene7();

    // Back to the menu scene (SceneCatalogue::Menus). The pending mission load dies with this
    // scene.
    void Menu();

    // Play the click sound, then open a cross-promotion link. AdAnimal and AdFreeFire share the
    // main menu's links; AdMonster opens the map's own game (links.mapAdMonster).
    void AdAnimal();
    void AdFreeFire();
    void AdMonster();

private:
    // Starts the mission after the cleared one when the player asked for it ("nextlevelplay").
    void PlayNextMission();
};
