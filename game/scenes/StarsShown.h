#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ui.h"
#include "game/match/MissionReward.h"
#include "game/state/Progress.h"

// Shows the stars a mission has earned, read from its key whenever its button shows.
class StarsShown : public engine::Behaviour {
public:
    std::string key;
    std::vector<engine::Ref<engine::Image>> stars;

    void OnEnable() override { ShowStars(stars, ProgressView(Prefs()).Get(key)); }
};
