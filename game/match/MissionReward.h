#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Store.h"
#include "engine/Ui.h"
#include "game/data/Missions.h"

namespace play {
class MissionPlay;
}

// The stars and the reward of a cleared mission, on the level-clear card: when the card shows it
// gives the clear its stars by the kicks it took, keeps the best under the mission's key, and
// shows the stars, the kicks and the coins the player now has.
class MissionReward : public engine::Behaviour {
public:
    engine::Ref<play::MissionPlay> play;
    // Three stars, lit for those earned.
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Ref<engine::Text> kicks, balance;

    // Stars for a clear of `mission` in `kicksTaken` kicks; the stored best is raised to them
    // and never lowered. Returns the stars of this clear.
    static int Award(engine::Store& store, const Missions::Mission& mission, int kicksTaken);

    void OnEnable() override;
    // The balance follows the store: the reward is paid just after the card shows.
    void OnUpdate() override;
};

// Lights the first `earned` of `stars` in gold and leaves the rest dark.
void ShowStars(const std::vector<engine::Ref<engine::Image>>& stars, int earned);
