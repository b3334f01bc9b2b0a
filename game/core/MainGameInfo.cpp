/*
 * Gives the two shared progress numbers their storage, starting at zero.
 */
#include "game/core/MainGameInfo.h"

namespace GlobalInfo {

std::int32_t MainGameInfo::maxLevelIndex = 0;
std::int32_t MainGameInfo::currentMission = 0;

}  // namespace GlobalInfo
