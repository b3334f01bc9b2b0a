#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ui.h"
#include "game/data/Missions.h"
#include "game/play/Camera.h"
#include "game/play/FreeKick.h"
#include "game/play/Kicker.h"
#include "game/play/MissionView.h"
#include "game/play/ShotPlay.h"

namespace play {

// The play of a shooting mission: owns the set piece, places the ball, the wall and the keeper,
// sends the kicker on his run-up when a shot is asked for, tells the goal's counter about goals,
// makes a moment of each goal (the net, the flash, the banner, the cheer and a slow replay of its
// last moments) and brings the ball back after each shot. It also lays out the view every
// frame from where things are.
class MissionPlay : public ShotPlay {
public:
    // Game seconds from the swipe to the strike: the kicker's run-up.
    static constexpr float RunUpSeconds = Kicker::RunUpSeconds;

    explicit MissionPlay(const Missions::Mission& mission);
    ~MissionPlay() override;

    // Sets the play up anew for another row, before it starts: for a scene that learns what
    // stands in the way only once it comes alive (a free kick level).
    void SetUp(const Missions::Mission& mission);

    // How many kicks the player has, 0 for as many as he likes. Once they are all taken the
    // ball stays where the last one ended.
    int kicksAllowed = 0;
    // The picture of the ball in play, set before the play starts: the one the player picked in
    // the shop.
    engine::Sprite ballInPlay{"Ball0", "ball"};

    // The scene's objects, set by the scene builder.
    MissionView view;
    engine::Ref<engine::Text> result, streak;
    engine::Ref<engine::GameObject> crowd, cheer, kickSound;

    void OnStart() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;

    // Whether the ball lies still, waiting for a kick.
    bool Ready() const override;
    // Sends the kicker up to take the shot; false when the ball is not ready for one.
    bool Shoot(const Shot& shot) override;

    const ShotPhysics& Physics() const override { return kick_->Physics(); }
    const Camera& View() const override { return camera_; }
    const MissionView& Pictures() const override { return view; }
    int Mission() const { return row_.number; }
    const Missions::Mission& Row() const { return row_; }
    // The shots struck in this visit to the mission, how many of them have ended (gone in, been
    // saved, missed) and how many went in.
    int Kicks() const { return kicks_; }
    int KicksEnded() const { return kicksEnded_; }
    int GoalsScored() const { return goalsScored_; }
    // The goals scored one after another without a miss between them, up to now.
    int Streak() const { return streak_; }
    // Whether a goal is being shown: from the ball hitting the net to the end of its replay.
    bool ShowingGoal() const { return moment_.sinceGoal >= 0; }
    // Whether the replay of a goal is running.
    bool Replaying() const { return replayAt_ >= 0; }

private:
    void NewSpot();
    void NextKick();
    bool KicksLeft() const;
    void Strike();
    void Report(Outcome outcome);
    Snapshot Now() const;
    void Sound();

    Missions::Mission row_;
    std::unique_ptr<FreeKick> kick_;
    Camera camera_;
    std::optional<Shot> queued_;
    Kicker kicker_;
    int kicks_ = 0, streak_ = 0, kicksEnded_ = 0, goalsScored_ = 0;
    bool reported_ = false;
    float resetIn_ = -1;  // seconds until the ball comes back, below 0 while a shot is live
    Moment moment_;
    // The last moments of a shot in flight, and the replay of them after a goal.
    std::deque<Snapshot> history_;
    std::vector<Snapshot> replay_;
    float replayAt_ = -1;  // the recorded step being shown, below 0 when no replay runs
    float spotDistance_ = 0;
};

}  // namespace play
