#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ui.h"
#include "game/data/Levels.h"
#include "game/levels/StarRow.h"

class LevelController;

// The level buttons of a level panel, one a level of its set, as the player's progress has them: an
// open level can be pressed and shows its best stars, a locked one shows its padlock and cannot be
// pressed by any input. Refreshed each time the panel shows.
class LevelButtons : public engine::Behaviour {
public:
    // The set whose levels the panel shows. The garage's one panel shows either of its two sets,
    // whichever its mode chose before showing it.
    Levels::Set set = Levels::Set::SundayLeague;
    // One entry per level, index = level number - 1.
    std::vector<engine::Ref<engine::Button>> buttons;
    std::vector<engine::Ref<engine::GameObject>> locks;
    std::vector<StarRow> stars;
    // The level panel controller of the levels picker, whose records then describe the levels
    // of this panel (their set, number and time); none on the garage's panel.
    engine::Ref<LevelController> records;

    void OnEnable() override;
    void Refresh();

    // A level button of a panel without a level panel controller (the garage's): hands a record
    // of the level, with the level number counted from 1, to the shared LevelManager and loads
    // the scene that its kind of level plays in. A level that is not open changes nothing.
    void Play(int levelNum);
};
