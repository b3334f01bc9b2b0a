#include "game/play/Shootout.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Engine.h"

namespace play {

namespace {

// The computer takes a moment before its run-up; every kick's end is shown a while before the
// next (a goal's a little longer, for its moment), and the last one's longer still, before the
// match's dialog.
constexpr float ComputerWaits = 0.7f;
constexpr float AfterKick = 1.6f;
constexpr float AfterGoal = 2.0f;
constexpr float AfterLast = 2.5f;
constexpr engine::Color Scored{60, 200, 90, 255};
constexpr engine::Color Missed{220, 60, 60, 255};
constexpr engine::Color ToCome{120, 130, 145, 160};

void Play(const engine::Ref<engine::GameObject>& sound) {
    if (sound)
        if (auto* source = sound->Get<engine::AudioSource>()) source->Play();
}

}  // namespace

Missions::Layout Shootout::Layout(float keeperSkill) {
    Missions::Layout layout;
    layout.minX = layout.maxX = 0;
    layout.minY = layout.maxY = -PenaltySpotDistance;
    layout.keeper = true;
    layout.keeperStyle = PenaltyKeeper(keeperSkill);
    return layout;
}

// Until it begins, a shoot-out between equals.
Shootout::Shootout() {
    for (auto& goal : goals_) goal = std::make_unique<FreeKick>(Layout());
}

Shootout::~Shootout() = default;

void Shootout::Begin(float mySkill, float theirSkill, const std::string& myTeam,
                     const std::string& theirTeam, const std::array<std::string, 2>& kits) {
    skill_ = {mySkill, theirSkill};
    teams_ = {myTeam, theirTeam};
    for (int side = 0; side < 2; ++side)
        kits_[side] = kits[side].empty() ? teams_[side] : kits[side];
    // Goal 0 is the opponents', kept by their keeper; goal 1 the player's, kept by his.
    for (int side = 0; side < 2; ++side)
        goals_[side] = std::make_unique<FreeKick>(Layout(skill_[1 - side]));
    random_.Seed(Rand().Next());
    tally_ = {};
    kicks_ = {};
    running_ = true;
    finished_ = false;
    Object().SetActive(true);
    for (int side = 0; side < 2; ++side)
        if (names[side]) names[side]->text = teams_[side];
    for (const auto& picture : {view.ball, view.ballBehindKeeper, view.ballBehindWall, view.shadow})
        if (picture)
            if (auto* image = picture->Get<engine::Image>()) image->sprite = ballInPlay;
    camera_.Behind(0, -PenaltySpotDistance);
    NextKick();
}

void Shootout::NextKick() {
    kicker_ = tally_.Kicker();
    goals_[kicker_]->Place({0, -PenaltySpotDistance});
    taker_.Stand(camera_, 0, -PenaltySpotDistance);
    // The kicker in his team's kit, and in the goal the other side's keeper in theirs.
    view.kickerTeam = kits_[kicker_];
    view.keeperTeam = kits_[1 - kicker_];
    moment_ = {};
    queued_.reset();
    reported_ = false;
    nextIn_ = -1;
    computerIn_ = kicker_ == 1 || autoplay ? ComputerWaits : -1;
    if (kickerText) {
        const std::string whose = kicker_ == 0 ? "your kick" : teams_[1] + " to kick";
        kickerText->text = tally_.taken[kicker_] >= PenaltiesEach ? "Sudden death: " + whose
                           : kicker_ == 0                         ? "Your kick"
                                                                  : whose;
    }
    if (resultText) resultText->text.clear();
    ShowTally();
}

bool Shootout::Ready() const {
    return running_ && kicker_ == 0 && !autoplay && !Physics().Kicked() && !queued_ &&
           nextIn_ < 0 && !tally_.Decided();
}

bool Shootout::Shoot(const Shot& shot) {
    if (!Ready()) return false;
    queued_ = shot;
    taker_.RunUp();
    return true;
}

void Shootout::OnFixedUpdate() {
    if (!running_ || finished_) return;
    FreeKick& kick = *goals_[kicker_];
    // Autoplay switched on while the player's kick waits: the computer takes it; switched off
    // before the computer has begun its run-up, the player does.
    const bool waiting = !kick.Physics().Kicked() && !queued_ && nextIn_ < 0;
    if (autoplay && computerIn_ < 0 && waiting) computerIn_ = ComputerWaits;
    if (!autoplay && kicker_ == 0) computerIn_ = -1;
    if (computerIn_ >= 0) {
        computerIn_ -= StepSeconds;
        if (computerIn_ < 0) {
            queued_ = PenaltyFor(skill_[kicker_], random_);
            taker_.RunUp();
        }
    }
    if (taker_.Step() && queued_) {
        kick.Kick(*queued_);
        queued_.reset();
        Play(kickSound);
    }
    kick.Step();
    Judge();
    if (moment_.sinceGoal >= 0) moment_.sinceGoal += StepSeconds;
    if (nextIn_ >= 0) {
        nextIn_ -= StepSeconds;
        if (nextIn_ >= 0) return;
        if (tally_.Decided())
            finished_ = true;
        else
            NextKick();
    }
}

void Shootout::Judge() {
    const ShotPhysics& physics = Physics();
    const Outcome outcome = physics.Result();
    if (!physics.Kicked() || outcome == Outcome::None || reported_) return;
    reported_ = true;
    const bool goal = outcome == Outcome::Goal;
    tally_.Record(kicker_, goal);
    kicks_[kicker_].push_back(goal);
    ShowTally();
    if (resultText) resultText->text = OutcomeText(outcome);
    if (goal) {
        moment_.sinceGoal = 0;
        if (const auto crossed = physics.CrossedAt()) moment_.goalAt = *crossed;
        Play(cheer);
    }
    if (tally_.Decided()) {
        const int winner = tally_.Winner();
        const std::string score =
            std::to_string(tally_.scored[winner]) + "-" + std::to_string(tally_.scored[1 - winner]);
        if (kickerText)
            kickerText->text = winner == 0 ? "You win " + score + " on penalties"
                                           : teams_[1] + " win " + score + " on penalties";
    }
    nextIn_ = tally_.Decided() ? AfterLast : goal ? AfterGoal : AfterKick;
}

void Shootout::ShowTally() {
    for (int side = 0; side < 2; ++side) {
        // Beyond PenaltiesEach kicks each, the marks show the kicks of sudden death, as many at a
        // time.
        const std::vector<bool>& kicks = kicks_[side];
        const std::size_t first =
            kicks.empty() ? 0 : (kicks.size() - 1) / PenaltiesEach * PenaltiesEach;
        for (std::size_t k = 0; k < PenaltiesEach; ++k) {
            if (const auto& mark = marks[side][k]) {
                const std::size_t kick = first + k;
                mark->color = kick >= kicks.size() ? ToCome : kicks[kick] ? Scored : Missed;
            }
        }
    }
    if (tallyText)
        tallyText->text =
            std::to_string(tally_.scored[0]) + " - " + std::to_string(tally_.scored[1]);
}

Snapshot Shootout::Now() const {
    Snapshot now = goals_[kicker_]->Now();
    taker_.Pose(now);
    return now;
}

void Shootout::OnUpdate() {
    if (!running_) return;
    Moment moment = moment_;
    // Held (paused, or over behind the dialog), the celebration steps aside for the panel.
    if (Clock().timeScale <= 0) moment.sinceGoal = -1;
    view.Layout(camera_, Now(), moment);
}

}  // namespace play
