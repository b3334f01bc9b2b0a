#include "game/match/FootballGameManager.h"

#include "engine/Engine.h"
#include "game/data/Keys.h"
#include "game/data/SceneCatalogue.h"
#include "game/play/MissionPlay.h"
#include "game/shop/BallShop.h"
#include "game/state/FreshProcess.h"
#include "game/state/MainGameInfo.h"
#include "game/state/Progress.h"

engine::Ref<FootballGameManager> FootballGameManager::instance;
namespace {
[[maybe_unused]] const bool resetInstance =
    FreshProcess::OnReset([] { FootballGameManager::instance.Reset(); });
}  // namespace

namespace {
// What a cleared mission pays.
constexpr std::int32_t ClearReward = 70;
// The mission index that, reached by a clearing, opens the quick match, and the one that opens
// the multi match.
constexpr std::int32_t OpensQuickMatch = 2, OpensMultiMatch = 3;
// The last mission index; clearing it leaves the index there.
constexpr std::int32_t LastMission = 10;
// How long the loading overlay shows before the mission map loads.
constexpr double MenuDelay = 4;
}  // namespace

FootballGameManager* FootballGameManager::Instance(const engine::Engine& game) {
    if (!instance) instance = game.FindFirst<FootballGameManager>();
    return instance.Get();
}

void FootballGameManager::OnCreate() {
    if (play) play->ballInPlay = BallShop::SelectedBall(Prefs());
}

void FootballGameManager::Pause() {
    if (LevelPausePanel) LevelPausePanel->SetActive(true);
    // Only the first Pause remembers the volume: a second one would remember the mute.
    if (!paused_) volumeBeforePause_ = Audio().ListenerVolume();
    paused_ = true;
    Audio().SetListenerVolume(0);
    Game().SetTimeScale(0);
}

void FootballGameManager::Resume() {
    Game().SetTimeScale(1);
    if (LevelPausePanel) LevelPausePanel->SetActive(false);
    EndPause();
}

void FootballGameManager::EndPause() {
    if (paused_) Audio().SetListenerVolume(volumeBeforePause_);
    paused_ = false;
}

void FootballGameManager::LevelClear() {
    using GlobalInfo::MainGameInfo;
    // A ball still in flight when the player left for the map may go in under the loading
    // overlay. That goal clears nothing: the result would stop time, and with it the load that
    // is taking the player away, leaving him under the overlay for good.
    if (LoadingPanel && LoadingPanel->ActiveSelf()) return;
    if (LevelClearPanel) LevelClearPanel->SetActive(true);
    if (MainGameInfo::currentMission <= LastMission - 1) ++MainGameInfo::currentMission;
    Progress progress(Prefs());
    progress.Raise(Keys::MaxLevel, MainGameInfo::currentMission);
    progress.Pay(ClearReward);
    // The unlocks test the index after the increment, so each follows the clearing of one
    // particular mission, also when that mission is played again.
    if (MainGameInfo::currentMission == OpensQuickMatch) progress.Raise(Keys::QuickLock, 1);
    if (MainGameInfo::currentMission == OpensMultiMatch) progress.Raise(Keys::MultiLock, 1);
    Game().SetTimeScale(0);
}

void FootballGameManager::Restart() {
    // Left from the pause, the mission must not take the pause's silence with it into the scene
    // that comes next.
    EndPause();
    Scenes().LoadScene(Scenes().ActiveIndex());
    Game().SetTimeScale(1);
}

void FootballGameManager::Menu() {
    EndPause();
    if (LoadingPanel) LoadingPanel->SetActive(true);
    Game().SetTimeScale(1);
    Progress(Prefs()).Set(Keys::NextLevelPlay, 0);
    Invoke(&FootballGameManager::LaunchMenu, MenuDelay);
}

void FootballGameManager::Next() {
    if (LoadingPanel) LoadingPanel->SetActive(true);
    Game().SetTimeScale(1);
    Progress(Prefs()).Set(Keys::NextLevelPlay, 1);
    Invoke(&FootballGameManager::LaunchMenu, MenuDelay);
}

void FootballGameManager::LaunchMenu() {
    Scenes().LoadScene(SceneCatalogue::NewMenu.name);
    Game().SetTimeScale(1);
}
