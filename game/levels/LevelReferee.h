#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "game/data/Levels.h"
#include "game/levels/LevelJudge.h"
#include "game/levels/StarRow.h"

class CustomController;
class LevelResult;
namespace play {
class MatchPlay;
class MissionPlay;
}  // namespace play

// The level being played in a level scene: it finds the level the player picked, sets the play up
// for it (the opponent, the clock, the starting score; the wall, the keeper and the kicks), holds
// time on the start panel that shows the target until the player starts, and watches the play.
// As soon as the target is met or can no longer be met it stops the play, records the progress
// and shows the result dialog, so that every level ends with a way on.
class LevelReferee : public engine::Behaviour {
public:
    // The play of the scene: a match, or the free kicks. The scene sets one of the two.
    engine::Ref<play::MatchPlay> match;
    engine::Ref<play::MissionPlay> shooting;
    // The match screen: its clock runs for the level's time, and its victory and defeat dialogs
    // are the result dialog.
    engine::Ref<CustomController> controller;
    engine::Ref<LevelResult> result;
    // The set whose first level is played when the picked level is not one this scene plays
    // (nothing picked, or a record of another kind of level).
    Levels::Set fallback = Levels::Set::SundayLeague;

    // The kits of a match's two sides, dressed in the player's team and the level's opponent.
    std::shared_ptr<engine::Material> playerKit, opponentKit;
    // The free kicks' wall and keeper pictures; those the level does not use are hidden.
    std::vector<engine::Ref<engine::GameObject>> defenders;
    engine::Ref<engine::GameObject> keeper;

    // The start panel, and what it says: the level, its target, the opponent or what stands in
    // the way, the time and the reward, how to earn more stars, and the best stars so far.
    engine::Ref<engine::GameObject> StartPanel;
    engine::Ref<engine::Text> startTitle, startTarget, startDetails, startStarsHint;
    engine::Ref<engine::Image> opponentFlag;
    StarRow bestStars;
    // On the play's screen: the level and its target, and for free kicks the goals and kicks.
    engine::Ref<engine::Text> title, task, tally;

    // Finds and sets up the level, and holds time until the start.
    void OnCreate() override;
    // Judges the play as it stands, and ends the level once it is decided.
    void OnUpdate() override;

    // The start button: lets time run and hides the start panel.
    void StartLevel();

    const Levels::Level& Playing() const { return level_; }
    bool Over() const { return over_; }

private:
    void SetUpMatch();
    void SetUpKicks();
    void ShowBrief();
    LevelJudge::Verdict Judge() const;
    void ShowTally();
    void End(const LevelJudge::Verdict& verdict);
    std::string Summary(const LevelJudge::Verdict& verdict) const;
    bool FullTime() const;

    Levels::Level level_{};
    bool over_ = false;
};
