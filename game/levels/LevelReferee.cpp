#include "game/levels/LevelReferee.h"

#include "engine/Engine.h"
#include "game/data/Keys.h"
#include "game/data/Kits.h"
#include "game/data/SceneCatalogue.h"
#include "game/data/Teams.h"
#include "game/levels/LevelProgress.h"
#include "game/levels/LevelResult.h"
#include "game/match/CustomController.h"
#include "game/missions/LevelController.h"
#include "game/play/ClockText.h"
#include "game/play/MatchPlay.h"
#include "game/play/MissionPlay.h"
#include "game/shop/BallShop.h"
#include "game/state/LevelManager.h"
#include "game/state/LevelRecords.h"
#include "game/state/Progress.h"

namespace {

using State = LevelJudge::Verdict::State;

std::string ClockShowing(float seconds) {
    const ClockParts parts = SplitClock(seconds);
    return ClockText(parts.minutes, parts.seconds);
}

std::string Score(int mine, int theirs) {
    return std::to_string(mine) + "-" + std::to_string(theirs);
}

// Only a count of 1 drops the "s": "1 kick", but "0 kicks" and "2 kicks".
std::string Plural(int count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// What stands between the ball and the goal, in words.
std::string InTheWay(const Missions::Layout& kick) {
    // Built wall first, so a still empty `way` means no wall: three jumping defenders and a keeper
    // give "A jumping wall of 3 and a keeper", the keeper alone "A keeper".
    std::string way;
    if (kick.defenders > 0)
        way =
            (kick.wallJumps ? "A jumping wall of " : "A wall of ") + std::to_string(kick.defenders);
    if (kick.keeper) way += way.empty() ? "A keeper" : " and a keeper";
    return way.empty() ? "An open goal" : way;
}

}  // namespace

void LevelReferee::OnCreate() {
    const Levels::Kind kind = match ? Levels::Kind::Match : Levels::Kind::FreeKick;
    // A reference, so that a record made below is stored in the LevelManager itself.
    std::shared_ptr<LevelManager>& record = LevelManager::Instance().currentLevel;
    const Levels::Level* picked = record ? Levels::Of(*record) : nullptr;
    if (!picked || picked->kind != kind) {
        // A record past the last level of its set, or of no set this scene plays, plays the first
        // level of its set, or of the scene's own.
        const Levels::Level* first = record && Levels::IsSet(record->Mode)
                                         ? Levels::Find(static_cast<Levels::Set>(record->Mode), 1)
                                         : nullptr;
        // A record of the other kind, such as a free kick level in a match scene, ends up here too
        // and plays level 1 of `fallback`.
        picked = first && first->kind == kind ? first : Levels::Find(fallback, 1);
    }
    if (picked) level_ = *picked;
    // The record names the level played now, with its time: Next raises only its number.
    if (!record) record = Levels::Record(level_);
    Levels::Describe(*record, level_);

    // The level is held on its start panel until the player has read what it asks.
    Game().SetTimeScale(0);
    if (controller) controller->timeLeft = static_cast<float>(level_.time);
    if (match) SetUpMatch();
    if (shooting) SetUpKicks();
    ShowBrief();
    ShowTally();
}

void LevelReferee::SetUpMatch() {
    const Team* mine = TeamNumbered(ProgressView(Prefs()).Get(Keys::MyTeam));
    const Team* theirs = TeamNumbered(level_.opponent);
    const int playerTeam = mine ? mine->number : 0, opponentTeam = theirs ? theirs->number : 0;
    // The level judges the match itself: at full time it only stops.
    match->setup = {
        .fixture = {.playerTeam = playerTeam,
                    .opponentTeam = opponentTeam,
                    .playerSkill = Levels::PlayerSkill,
                    .opponentSkill = level_.skill,
                    .opponentGoals =
                        level_.target == Levels::Target::ComeBack ? Levels::ComeBackDeficit : 0},
        .ball = BallShop::SelectedBall(Prefs()),
        .decider = false};
    // The level's opponents are away: in their second kit when their own would clash.
    const auto worn = Kits::Worn(playerTeam, opponentTeam);
    const auto dress = [](const std::shared_ptr<engine::Material>& kit, const std::string& name) {
        if (kit && !name.empty()) kit->SetTexture(engine::MainTexture, {name, "kit"});
    };
    dress(playerKit, worn[0]);
    dress(opponentKit, worn[1]);
    if (opponentFlag && theirs) opponentFlag->sprite = {std::string(theirs->name), "flag"};
}

void LevelReferee::SetUpKicks() {
    const Levels::FreeKick& kick = level_.kick;
    // The level plays as a mission row of its own, with no number on the mission map.
    shooting->SetUp({.number = 0,
                     .scene = SceneCatalogue::FreeKickPlay.name,
                     .title = Levels::Title(level_.set),
                     .task = {},
                     .layout = kick.layout,
                     .stars = {},
                     .mapX = 0,
                     .mapY = 0});
    shooting->kicksAllowed = kick.kicks;
    shooting->ballInPlay = BallShop::SelectedBall(Prefs());
    // The scene has pictures for the biggest wall; the ones this level leaves out stay away.
    for (std::size_t i = 0; i < defenders.size(); ++i)
        if (defenders[i]) defenders[i]->SetActive(static_cast<int>(i) < kick.layout.defenders);
    if (keeper) keeper->SetActive(kick.layout.keeper);
}

void LevelReferee::ShowBrief() {
    const std::string name =
        std::string(Levels::Title(level_.set)) + " - Level " + std::to_string(level_.number);
    if (startTitle) startTitle->text = name;
    if (title) title->text = name;
    const std::string target = Levels::TargetText(level_);
    if (startTarget) startTarget->text = target;
    if (task) task->text = target;
    if (startStarsHint) startStarsHint->text = Levels::StarsText(level_);
    std::string details;
    if (level_.kind == Levels::Kind::Match) {
        const Team* theirs = TeamNumbered(level_.opponent);
        details = "Against " + (theirs ? std::string(theirs->name) + " " + StarsOf(*theirs) : "");
        if (level_.target == Levels::Target::ComeBack)
            details += "\nYou start " + Score(0, Levels::ComeBackDeficit) + " down";
    } else {
        details = InTheWay(level_.kick.layout);
    }
    details += "\nTime " + ClockShowing(static_cast<float>(level_.time)) + "   Reward " +
               std::to_string(level_.reward) + " coins";
    if (startDetails) startDetails->text = details;
    // The best stars from earlier plays, read before this one can change them; 0 for a level not
    // cleared yet.
    bestStars.Show(LevelProgress::Stars(Prefs(), level_.set, level_.number));
}

void LevelReferee::StartLevel() {
    LevelController::PlayButtonClick();
    Game().SetTimeScale(1);
    if (StartPanel) StartPanel->SetActive(false);
    if (match) match->KickOff();
}

// True once either the controller's timer or the match says so. Free kicks have no match, so there
// it means only that the clock ran out.
bool LevelReferee::FullTime() const {
    return (controller && controller->stopTimer) || (match && match->Over());
}

// With neither a match nor a shooting play the default verdict is Playing, so such a scene does
// not end by itself.
LevelJudge::Verdict LevelReferee::Judge() const {
    if (match)
        return LevelJudge::Match(level_, match->PlayerGoals(), match->OpponentGoals(), FullTime());
    // Kicks taken and kicks ended are passed apart because their difference is still in flight.
    // With 3 goals needed from 5 kicks, 1 goal, 4 taken and 3 ended, one in flight and one left
    // can still make 3; if the fourth misses, the level is lost.
    if (shooting)
        return LevelJudge::FreeKicks(level_, shooting->GoalsScored(), shooting->Kicks(),
                                     shooting->KicksEnded(), FullTime());
    return {};
}

void LevelReferee::ShowTally() {
    if (!tally || !shooting) return;
    // A kick counts as used once it is taken, even while the ball is in the air.
    const int left = level_.kick.kicks - shooting->Kicks();
    tally->text = "Goals " + std::to_string(shooting->GoalsScored()) + " of " +
                  std::to_string(level_.kick.goals) + "\n" + Plural(left, "kick") + " left";
}

void LevelReferee::OnUpdate() {
    if (over_) return;
    ShowTally();
    // The clock stands still while a goal is replayed, and a goal that decides the level is
    // shown in full, banner and replay, before the result.
    if (controller && shooting) controller->clockHeld = shooting->Replaying();
    const LevelJudge::Verdict verdict = Judge();
    if (verdict.Over() && !(shooting && shooting->ShowingGoal())) End(verdict);
}

void LevelReferee::End(const LevelJudge::Verdict& verdict) {
    over_ = true;
    // Said before the play stops, which would make any end look like full time.
    const std::string summary = Summary(verdict);
    // Nothing moves behind the dialog: a match stops where it stands, and the free kicks with
    // time.
    if (match)
        match->Stop();
    else
        Game().SetTimeScale(0);
    const bool cleared = verdict.state == State::Cleared;
    LevelProgress::Clearing clearing;
    if (cleared) clearing = LevelProgress::Clear(Prefs(), level_, verdict.stars);
    const bool nextOpen = LevelProgress::IsOpen(Prefs(), level_.set, level_.number + 1);
    if (result)
        result->Show(level_, verdict, summary, match ? match->Scorers() : std::string(), clearing,
                     nextOpen);
    if (!controller) return;
    if (cleared)
        controller->Victory();
    else
        controller->Defeat();
}

// Gives the reason for the end where the clock decided it, otherwise just the score. End calls it
// before Match is stopped, because the wording depends on FullTime.
std::string LevelReferee::Summary(const LevelJudge::Verdict& verdict) const {
    if (shooting) {
        const std::string scored = Plural(shooting->GoalsScored(), "goal") + " from " +
                                   Plural(shooting->KicksEnded(), "kick");
        // A level lost because too few kicks were left gets the plain count, without "Time is up".
        if (verdict.state == State::Failed && controller && controller->stopTimer)
            return "Time is up: " + scored;
        return scored;
    }
    if (!match) return {};
    const std::string score = Score(match->PlayerGoals(), match->OpponentGoals());
    if (FullTime()) return "Full time: " + score;
    // Reached when a target is met or broken early, such as a third goal or a lost clean sheet;
    // without a controller the time shown is that of 0 seconds.
    return score + " with " + ClockShowing(controller ? controller->timeLeft : 0) + " to go";
}
