#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ui.h"
#include "game/data/Levels.h"
#include "game/levels/LevelJudge.h"
#include "game/levels/LevelProgress.h"
#include "game/levels/StarRow.h"

class CustomController;

// The dialog that ends every level, cleared or not: the stars won, how it went, the coins paid and
// what the clear opened, with the ways on: the next level, the same one again, or home. It is the
// victory and the defeat dialog of the level scene's match screen.
class LevelResult : public engine::Behaviour {
public:
    engine::Ref<engine::Text> Title;
    StarRow Stars;
    // How it went ("Won 3-1", "2 goals from 4 kicks"), who scored when in a match, the coins with
    // the balance, and what opened.
    engine::Ref<engine::Text> Summary;
    engine::Ref<engine::Text> Scorers;
    engine::Ref<engine::Text> Reward;
    engine::Ref<engine::Text> Opened;
    // Can be pressed when there is a next level to go to: one the player has opened, or home
    // after the last level of a set once it is cleared. Otherwise it shows, locked, that the way
    // on is to meet the target.
    engine::Ref<engine::Button> NextButton;
    // The match screen, whose Next plays the next level and whose Home goes home.
    engine::Ref<CustomController> controller;

    // Fills the dialog for the end of `level`. `scorers` is the match's line of scorers, empty for
    // free kicks; `nextOpen` says whether the level after it may be played.
    void Show(const Levels::Level& level, const LevelJudge::Verdict& verdict,
              const std::string& summary, const std::string& scorers,
              const LevelProgress::Clearing& clearing, bool nextOpen);

    // The next level of the set, or home after its last.
    void Next();
    // The same level again, from its start.
    void Replay();

private:
    bool lastLevel_ = false;
};
