/*
 * Defines two shared numbers that start at 0 and registers a reset that puts both back to 0.
 */
#include "game/state/MainGameInfo.h"

#include "game/state/FreshProcess.h"

namespace GlobalInfo {

std::int32_t MainGameInfo::maxLevelIndex = 0;
std::int32_t MainGameInfo::currentMission = 0;
namespace {
[[maybe_unused]] const bool resetInfo = FreshProcess::OnReset([] {
    MainGameInfo::maxLevelIndex = 0;
    MainGameInfo::currentMission = 0;
});
}  // namespace

}  // namespace GlobalInfo
