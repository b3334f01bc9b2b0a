#include "game/levels/LevelProgress.h"

#include <algorithm>

#include "engine/Store.h"
#include "game/data/Keys.h"
#include "game/shop/InAppsMenu.h"
#include "game/state/Progress.h"

namespace LevelProgress {

namespace {

constexpr int MostStars = 3;

// The garage panel's key of a set, or an empty key for a picker mission.
std::string_view GarageKey(Levels::Set set) {
    switch (set) {
        case Levels::Set::FreeKicks:
            return Keys::FMlevels;
        case Levels::Set::StadiumLevels:
            return Keys::FPlevels;
        default:
            return {};
    }
}

// The last open mission of the picker, 0 when none is: the missions panel writes 1 over a 0 and
// caps the count at Levels::PickerMissions when it starts, and a negative count opens nothing there
// either.
int LastOpenMission(const engine::Store& store) {
    const std::int32_t open = ProgressView(store).Get(Keys::OpenMissions);
    if (open == 0) return 1;
    return std::clamp<int>(open, 0, Levels::PickerMissions);
}

// The open levels of the last open mission. Its first level is open however the count was
// stored, so no saved value can leave an open mission with nothing to play.
int OpenInLastMission(const engine::Store& store) {
    return std::clamp<int>(ProgressView(store).Get(Keys::OpenLevels), 1, Levels::PerSet);
}

}  // namespace

int OpenCount(const engine::Store& store, Levels::Set set) {
    if (const std::string_view key = GarageKey(set); !key.empty())
        return LastOpenLevel(ProgressView(store).Get(key), Levels::PerSet) + 1;
    const int mission = Levels::MissionNumber(set), last = LastOpenMission(store);
    if (mission < last) return Levels::PerSet;
    if (mission == last) return OpenInLastMission(store);
    return 0;
}

bool IsOpen(const engine::Store& store, Levels::Set set, int number) {
    return number >= 1 && number <= OpenCount(store, set);
}

std::string StarsKey(Levels::Set set, int number) {
    switch (set) {
        case Levels::Set::FreeKicks:
            return Keys::Stage(Keys::FMstarsWord, number);
        case Levels::Set::StadiumLevels:
            return Keys::Stage(Keys::FPstarsWord, number);
        default:
            // The picker's missions count their levels on from one another: mission 2's first
            // level is "LevelStars11".
            return Keys::Stage(Keys::LevelStarsWord,
                               (Levels::MissionNumber(set) - 1) * Levels::PerSet + number);
    }
}

int Stars(const engine::Store& store, Levels::Set set, int number) {
    return std::clamp<int>(ProgressView(store).Get(StarsKey(set, number)), 0, MostStars);
}

std::int32_t RepeatReward(std::int32_t reward) {
    return std::max(LeastRepeatReward, reward / RepeatShare);
}

Clearing Clear(engine::Store& store, const Levels::Level& level, int stars) {
    Clearing done;
    stars = std::clamp(stars, 1, MostStars);
    Progress progress(store);
    const int before = Stars(store, level.set, level.number);
    progress.Raise(StarsKey(level.set, level.number), stars);
    done.coins = before == 0 ? level.reward : RepeatReward(level.reward);
    progress.Pay(done.coins);

    const int next = level.number + 1;
    if (const std::string_view key = GarageKey(level.set); !key.empty()) {
        // The key holds the index of the last button that can be pressed, and level n + 1 has
        // button n.
        if (next <= Levels::PerSet && !IsOpen(store, level.set, next)) {
            progress.Raise(key, level.number);
            done.openedLevel = next;
        }
        return done;
    }
    // Only the last open mission has levels left to open; an earlier one is open to its end.
    const int mission = Levels::MissionNumber(level.set);
    if (mission != LastOpenMission(store)) return done;
    if (next <= Levels::PerSet) {
        if (!IsOpen(store, level.set, next)) {
            progress.Set(Keys::OpenLevels, next);
            done.openedLevel = next;
        }
    } else if (mission < Levels::PickerMissions) {
        progress.Set(Keys::OpenMissions, mission + 1);
        progress.Set(Keys::OpenLevels, 1);
        done.openedMission = mission + 1;
    }
    return done;
}

}  // namespace LevelProgress
