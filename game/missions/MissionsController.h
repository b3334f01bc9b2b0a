#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"

// The missions panel: the picker's missions behind lock markers. A mission button opens that
// mission's level panel; the back button and the device back key return to the main menu panel.
class MissionsController : public engine::Behaviour {
public:
    // The number (from 1) of the mission whose level panel was opened last. It outlives the
    // scene; nothing in the game reads it yet.
    static std::int32_t CurrentMissionNumber;

    // The main menu panel, shown again by Back.
    engine::Ref<engine::GameObject> MainMenu;
    // The lock markers of the missions, index = mission number - 1.
    std::vector<engine::Ref<engine::GameObject>> Locks;
    // One level panel per mission, index = mission number - 1.
    std::vector<engine::Ref<engine::GameObject>> LevelPanels;

    // Keeps "OpenMissions" within 1..Levels::PickerMissions (0 becomes 1, more becomes
    // Levels::PickerMissions; a negative value is left alone) and hides the locks of the first that
    // many missions.
    void OnCreate() override;

    // A mission button: remembers the mission, shows its level panel and hides this panel. A
    // mission number without a level panel changes nothing.
    void LoadLevels(int MissionNum);
    // Hides this panel and shows the main menu panel: the back button, and the back key (see
    // BackKey).
    void Back();
};
