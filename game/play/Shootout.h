#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Ui.h"
#include "game/play/FreeKick.h"
#include "game/play/Kicker.h"
#include "game/play/MissionView.h"
#include "game/play/Penalties.h"
#include "game/play/ShotPlay.h"

namespace play {

// The penalty shoot-out that settles a match still level after the golden goal, played with the
// shooting play of the missions: the ball on the spot, the goal and its keeper seen from behind
// the kicker as a mission shows them. The player swipes his side's kicks (the Shooter reads them)
// at the opponents' keeper; the computer takes the opponents' kicks at the player's keeper, who
// dives for them by himself, and takes the player's too under autoplay. Each keeper is as good
// as his side. The panel this behaviour sits on is hidden until the shoot-out begins.
class Shootout : public ShotPlay {
public:
    // The scene's objects, set by the scene builder: the view of the kick, its sounds, and the
    // count (each side's name, its marks for its first PenaltiesEach kicks, the penalty score,
    // whose kick it is and how the last one ended).
    MissionView view;
    engine::Ref<engine::GameObject> cheer, kickSound;
    std::array<engine::Ref<engine::Text>, 2> names;
    std::array<std::array<engine::Ref<engine::Image>, PenaltiesEach>, 2> marks;
    engine::Ref<engine::Text> tallyText, kickerText, resultText;

    // The computer takes the player's kicks too.
    bool autoplay = false;
    // The picture of the ball on the spot: the match's ball in play.
    engine::Sprite ballInPlay{"Ball0", "ball"};

    // What a penalty puts in the way: a keeper, of the skill given.
    static Missions::Layout Layout(float keeperSkill = 0.5f);

    Shootout();
    ~Shootout() override;

    // Shows the shoot-out and readies the first kick, the player's side first. The skills are
    // the sides' (as MatchPhysics::SetSkill takes them); the names are their teams'; the kits
    // are the pictures' names of the kits they wear (see Kits::Worn), each its team's name when
    // left empty.
    void Begin(float mySkill, float theirSkill, const std::string& myTeam,
               const std::string& theirTeam, const std::array<std::string, 2>& kits = {});
    bool Running() const { return running_; }
    // The last kick has been taken and its end shown: the match can end.
    bool Finished() const { return finished_; }
    const PenaltyTally& Tally() const { return tally_; }

    bool Ready() const override;
    bool Shoot(const Shot& shot) override;
    // The goal of the kick being taken.
    const ShotPhysics& Physics() const override { return goals_[kicker_]->Physics(); }
    const Camera& View() const override { return camera_; }
    const MissionView& Pictures() const override { return view; }

    void OnFixedUpdate() override;
    void OnUpdate() override;

private:
    void NextKick();
    void Judge();
    void ShowTally();
    Snapshot Now() const;

    // Each side's shots go at the other's goal and keeper: goal 0 is the opponents', kept by
    // their keeper, and the player's side shoots at it.
    std::array<std::unique_ptr<FreeKick>, 2> goals_;
    std::array<float, 2> skill_{0.5f, 0.5f};
    std::array<std::string, 2> teams_, kits_;
    PenaltyTally tally_;
    // Each side's kicks in order, true for a goal, for the marks.
    std::array<std::vector<bool>, 2> kicks_;
    Camera camera_;
    Kicker taker_;
    Moment moment_;
    engine::Random random_;
    int kicker_ = 0;
    std::optional<Shot> queued_;
    // Seconds until the computer runs up to its kick, and until the next kick after one has
    // ended; below 0 when not waiting.
    float computerIn_ = -1, nextIn_ = -1;
    bool reported_ = false, running_ = false, finished_ = false;
};

}  // namespace play
