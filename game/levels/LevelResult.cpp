/*
 * Fills the end-of-level dialog from a verdict and from progress already recorded, then routes its
 * buttons. Show must run before Next, because it stores whether the level was the set's last,
 * which decides where Next leads.
 */
#include "game/levels/LevelResult.h"

#include "engine/Engine.h"
#include "engine/Store.h"
#include "game/data/Keys.h"
#include "game/match/CustomController.h"
#include "game/missions/LevelController.h"
#include "game/state/Progress.h"
#include "game/state/Wallet.h"

void LevelResult::Show(const Levels::Level& level, const LevelJudge::Verdict& verdict,
                       const std::string& summary, const std::string& scorers,
                       const LevelProgress::Clearing& clearing, bool nextOpen) {
    const bool cleared = verdict.state == LevelJudge::Verdict::State::Cleared;
    lastLevel_ = level.number >= Levels::PerSet;
    if (Title) Title->text = cleared ? "Level cleared!" : "Not this time";
    Stars.Show(verdict.stars);
    if (Summary) Summary->text = summary;
    if (Scorers) Scorers->text = scorers;
    if (Reward) {
        // The balance read here already includes clearing.coins, since LevelReferee::End calls
        // LevelProgress::Clear before Show.
        if (!cleared)
            Reward->text = "Clear it for " + std::to_string(level.reward) + " coins";
        else
            Reward->text = Wallet::RewardLine(clearing.coins, ProgressView(Prefs()).Coins());
    }
    if (Opened) {
        if (clearing.openedMission > 0)
            Opened->text = std::string(Levels::Title(Levels::MissionSet(clearing.openedMission))) +
                           " is open!";
        else if (clearing.openedLevel > 0)
            Opened->text = "Level " + std::to_string(clearing.openedLevel) + " is open!";
        else
            Opened->text.clear();
    }
    // With ten levels to a set, level 10 asks about level 11, which IsOpen refuses, so clearing
    // the level unlocks the button instead.
    if (NextButton) NextButton->interactable = lastLevel_ ? cleared : nextOpen;
}

void LevelResult::Next() {
    if (!controller) return;
    if (lastLevel_)
        controller->Home();
    else
        controller->Next();
}

void LevelResult::Replay() {
    LevelController::PlayButtonClick();
    // The current level record keeps its number, so the reloaded scene picks the same level.
    Scenes().LoadScene(Scenes().ActiveIndex());
}
