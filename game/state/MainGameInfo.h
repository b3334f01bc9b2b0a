#pragma once

#include <cstdint>

namespace GlobalInfo {

// Progress that the menus and the mission map share while the game runs. It is not saved: the
// scenes read the saved values from the store and copy them here.
class MainGameInfo {
public:
    // The highest level index the player may open on the mission map.
    static std::int32_t maxLevelIndex;
    // The mission the player is playing or last chose.
    static std::int32_t currentMission;
};

}  // namespace GlobalInfo
