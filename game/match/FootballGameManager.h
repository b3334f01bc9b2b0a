#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ui.h"

namespace engine {
class Engine;
}
namespace play {
class MissionPlay;
}

// The manager of a shooting mission, on the scene's object tagged "Manager". It holds the goal
// count, clears the level (coins, mission progress and the quick-match and multi-match unlocks)
// and serves the pause panel and the buttons of the level-clear panel.
class FootballGameManager : public engine::Behaviour {
public:
    // Shown by LevelClear.
    engine::Ref<engine::GameObject> LevelClearPanel;
    engine::Ref<engine::GameObject> LevelPausePanel;
    // The overlay shown for the few seconds before the mission map loads.
    engine::Ref<engine::GameObject> LoadingPanel;
    // Shows CollisionCount.
    engine::Ref<engine::Text> CollistionCountText;
    // Goals counted in this scene.
    std::int32_t CollisionCount = 0;
    // The mission's play, which kicks the ball the player picked in the shop.
    engine::Ref<play::MissionPlay> play;
    // The cache behind Instance.
    static engine::Ref<FootballGameManager> instance;

    // The scene's manager. The cache outlives its scene as a dead handle; once it is dead (or
    // before the first call) the manager is looked up again among the live objects of `game`.
    // Null when the loaded scene has none.
    static FootballGameManager* Instance(const engine::Engine& game);

    // Hands the play the ball the player picked in the shop.
    void OnCreate() override;

    // Shows the pause panel, mutes the listener and stops time. The listener volume in force
    // before the pause is remembered (a second Pause while paused keeps the first one), so that
    // Resume can give the player back the sound level they had.
    void Pause();
    // Starts time again, hides the pause panel and restores the listener volume remembered by
    // Pause. Without a Pause before it the volume is left as it is.
    void Resume();
    // The level result: shows the clear panel, moves MainGameInfo::currentMission on (at most
    // to the last mission), raises "MaxLevel" to it, pays ClearReward (the balance stops at the
    // largest there is),
    // opens the quick match and then the multi match as the first missions are cleared, and
    // stops time. Once the player is on his way to the map (the loading overlay shows), nothing
    // is cleared any more.
    void LevelClear();
    // Loads this scene again and starts time. From the pause, the sound comes back as Resume
    // would give it back.
    void Restart();
    // The menu and next buttons of the clear panel (the menu button is also on the pause panel,
    // and gives back the sound as Resume would): show the loading overlay, start time, record
    // the button under "nextlevelplay" (0 menu, 1 next) and load the mission map MenuDelay
    // seconds later.
    void Menu();
    void Next();
    // Loads the mission map "NewMenu" and starts time.
    void LaunchMenu();

private:
    // Ends a Pause in force: the listener volume it found comes back.
    void EndPause();
    // Whether a Pause is in force, and the listener volume it found when it began.
    bool paused_ = false;
    float volumeBeforePause_ = 1;
};
