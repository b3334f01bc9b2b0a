#include "game/play/MissionPlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Audio.h"
#include "engine/Engine.h"

namespace play {

namespace {

// Time to watch a missed shot end before the ball comes back.
constexpr float AfterMiss = 1.2f;
// After a goal: the ball in the net for a moment, then its last ReplaySteps again, slowed to
// ReplaySpeed.
constexpr float LiveAfterGoal = 0.8f;
constexpr std::size_t ReplaySteps = 30;
constexpr float ReplaySpeed = 1.0f / 3;
// The crowd murmurs while the ball lies still and swells as a shot flies at goal.
constexpr float CrowdAtRest = 0.35f, CrowdSwell = 0.5f;

engine::AudioSource* SourceOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->Get<engine::AudioSource>() : nullptr;
}

std::string StreakText(int streak) {
    return streak >= 2 ? std::to_string(streak) + " in a row!" : std::string();
}

}  // namespace

MissionPlay::MissionPlay(const Missions::Mission& mission)
    : row_(mission), kick_(std::make_unique<FreeKick>(mission.layout)) {}

MissionPlay::~MissionPlay() = default;

void MissionPlay::SetUp(const Missions::Mission& mission) {
    row_ = mission;
    kick_ = std::make_unique<FreeKick>(mission.layout);
}

void MissionPlay::OnStart() {
    for (const auto& picture : {view.ball, view.ballBehindKeeper, view.ballBehindWall, view.shadow})
        if (picture)
            if (auto* image = picture->Get<engine::Image>()) image->sprite = ballInPlay;
    if (auto* source = SourceOf(crowd)) {
        source->volume = CrowdAtRest;
        source->Play();
    }
    NewSpot();
}

void MissionPlay::NewSpot() {
    const FreeKick::Spot spot = FreeKick::DrawSpot(row_.layout, Rand());
    const float x = spot.x, y = spot.y;
    kick_->Place(spot);
    camera_.Behind(x, y);
    spotDistance_ = std::hypot(x, y);
    kicker_.Stand(camera_, x, y);
    reported_ = false;
    resetIn_ = -1;
    queued_.reset();
    moment_ = {};
    history_.clear();
    replay_.clear();
    replayAt_ = -1;
    if (result) result->text.clear();
    if (streak) streak->text.clear();
}

bool MissionPlay::KicksLeft() const {
    return kicksAllowed <= 0 || kicks_ < kicksAllowed;
}

void MissionPlay::NextKick() {
    if (KicksLeft()) {
        NewSpot();
        return;
    }
    // With the last kick taken the ball stays where it ended, and a goal's replay is not shown
    // again and again: its moment is over.
    replay_.clear();
    replayAt_ = -1;
    moment_ = {};
}

bool MissionPlay::Ready() const {
    return KicksLeft() && !kick_->Physics().Kicked() && !queued_;
}

bool MissionPlay::Shoot(const Shot& shot) {
    if (!Ready()) return false;
    queued_ = shot;
    kicker_.RunUp();
    // The shot as the game read it, for anyone tuning the missions against real swipes.
    char line[120];
    const BallState& at = kick_->Physics().Ball();
    std::snprintf(line, sizeof line, "shot %.2f %.3f %.3f %.3f from %.2f %.2f", shot.angle,
                  shot.power, shot.lift, shot.curve, at.x, at.y);
    Diagnostics().Write(line);
    return true;
}

void MissionPlay::Strike() {
    kick_->Kick(*queued_);
    queued_.reset();
    ++kicks_;
    if (auto* source = SourceOf(kickSound)) source->Play();
}

void MissionPlay::Report(Outcome outcome) {
    reported_ = true;
    ++kicksEnded_;
    if (outcome == Outcome::Goal) ++goalsScored_;
    if (result) result->text = OutcomeText(outcome);
    streak_ = outcome == Outcome::Goal ? streak_ + 1 : 0;
    if (outcome != Outcome::Goal) {
        resetIn_ = AfterMiss;
        return;
    }
    if (streak) streak->text = StreakText(streak_);
    moment_.sinceGoal = 0;
    if (const auto crossed = kick_->Physics().CrossedAt()) moment_.goalAt = *crossed;
    replay_.assign(history_.begin(), history_.end());
    if (auto* source = SourceOf(cheer)) source->Play();
    if (view.goal && view.ball) Game().QueueContact(*view.goal, *view.ball);
}

void MissionPlay::OnFixedUpdate() {
    if (kicker_.Step()) Strike();
    kick_->Step();
    const ShotPhysics& physics = kick_->Physics();
    if (physics.Kicked() && !reported_) {
        history_.push_back(Now());
        if (history_.size() > ReplaySteps) history_.pop_front();
        if (physics.Result() != Outcome::None) Report(physics.Result());
    }
    if (moment_.sinceGoal >= 0) {
        moment_.sinceGoal += StepSeconds;
        // The goal's last moments again, slowly, then the next kick.
        if (moment_.sinceGoal >= LiveAfterGoal && replayAt_ < 0 && !replay_.empty()) replayAt_ = 0;
        if (replayAt_ >= 0) {
            replayAt_ += ReplaySpeed;
            if (replayAt_ >= static_cast<float>(replay_.size())) NextKick();
        }
    }
    if (resetIn_ >= 0) {
        resetIn_ -= StepSeconds;
        if (resetIn_ < 0) NextKick();
    }
}

Snapshot MissionPlay::Now() const {
    Snapshot now = kick_->Now();
    kicker_.Pose(now);
    return now;
}

void MissionPlay::OnUpdate() {
    Moment moment = moment_;
    // Held (paused, or the mission cleared), the celebration steps aside for the panel.
    if (Clock().timeScale <= 0) moment.sinceGoal = -1;
    if (replayAt_ >= 0 && !replay_.empty()) {
        moment.replay = true;
        const auto step = std::min(static_cast<std::size_t>(replayAt_), replay_.size() - 1);
        view.Layout(camera_, replay_[step], moment);
    } else {
        view.Layout(camera_, Now(), moment);
    }
    Sound();
}

void MissionPlay::Sound() {
    auto* source = SourceOf(crowd);
    if (!source) return;
    // The crowd rises as the ball gets nearer the goal, and settles again once the shot is over.
    float target = CrowdAtRest;
    const ShotPhysics& physics = kick_->Physics();
    if (physics.Kicked() && !reported_) {
        const BallState& ball = physics.Ball();
        const float start = std::max(spotDistance_, 1.0f);
        target += CrowdSwell * std::clamp(1 - std::hypot(ball.x, ball.y) / start, 0.0f, 1.0f);
    }
    const float ease = std::min(1.0f, Clock().deltaTime * 3);
    source->volume += (target - source->volume) * ease;
}

}  // namespace play
