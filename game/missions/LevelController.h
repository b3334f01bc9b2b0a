#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "game/state/LevelManager.h"

// The level panels of the missions picker: a level button starts its level by loading the scene
// that follows this one in build order, and the back button or the device back key closes every
// open level panel and shows the missions panel again. It also publishes the scene's click
// sound, which the other menu screens play on their button presses.
class LevelController : public engine::Behaviour {
public:
    // The object named "ClickSound" of the scene, looked up when a level panel controller is
    // created; empty when there is none. It outlives its scene as a dead handle.
    static engine::Ref<engine::GameObject> ButtonClickSound;

    // Plays the click sound of ButtonClickSound. When it names no live object (no level panel
    // controller has been created since the scene changed) there is nothing to play, and the
    // press stays silent.
    static void PlayButtonClick();

    // The lock markers of the levels. Nothing shows or hides them: the open level count is kept
    // in range but not shown yet.
    std::vector<engine::Ref<engine::GameObject>> Locks;
    // One record per level, index = level number - 1. The chosen one becomes the shared
    // LevelManager's currentLevel, which keeps it alive after this scene is gone.
    std::vector<std::shared_ptr<LevelManager>> levels;
    // Shown while the level scene loads.
    engine::Ref<engine::GameObject> Loading;
    // The missions panel, shown again by Back.
    engine::Ref<engine::GameObject> Missions;

    // Registers the scene's click sound and keeps "OpenLevels" within 1..Levels::PerSet (0 becomes
    // 1, more becomes Levels::PerSet; a negative value is left alone).
    void OnCreate() override;

    // A level button, with the level number counted from 1: shows the loading object, hands the
    // level's record to the shared LevelManager with its LevelNumber set, and loads the next
    // scene in build order. A level number without a record changes nothing.
    void GamePlay(int levelNum);
    // Hides every open level panel (the objects tagged "Level") and shows the missions panel: the
    // back button of a level panel, and the back key on one (see BackKey). However many panels
    // are open, that is one step back.
    void Back();
};
