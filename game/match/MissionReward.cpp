/*
 * Turns the kicks of a cleared mission into stars each time the object is enabled, and rereads the
 * coin balance from the store every frame.
 */
#include "game/match/MissionReward.h"

#include <algorithm>
#include <string>

#include "game/data/Keys.h"
#include "game/play/MissionPlay.h"
#include "game/state/Progress.h"

int MissionReward::Award(engine::Store& store, const Missions::Mission& mission, int kicksTaken) {
    const int earned = Missions::StarsFor(mission, kicksTaken);
    Progress(store).RaiseMissionStars(mission.number, earned);
    return earned;
}

void MissionReward::OnEnable() {
    // Without a play there is no mission row or kick count, so nothing is awarded or drawn.
    if (!play) return;
    ShowStars(stars, Award(Prefs(), play->Row(), play->Kicks()));
    if (kicks)
        kicks->text = play->Kicks() == 1 ? std::string("in 1 kick")
                                         : "in " + std::to_string(play->Kicks()) + " kicks";
}

void MissionReward::OnUpdate() {
    if (balance) balance->text = "Coins: " + std::to_string(ProgressView(Prefs()).Coins());
}

void ShowStars(const std::vector<engine::Ref<engine::Image>>& stars, int earned) {
    // With earned at 2, entries 0 and 1 turn gold and entry 2 dark; an empty entry still uses up
    // its position.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i])
            stars[i]->color = static_cast<int>(i) < earned ? engine::Color{250, 196, 40, 255}
                                                           : engine::Color{70, 76, 90, 255};
}
