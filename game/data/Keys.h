#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Store.h"

// Every key the game writes to the persistent store. The texts are exactly the ones saved games
// already hold, odd spellings included ("Quater", "Slected", "Choosed", "nextlevelplay"):
// correcting one would make every existing player lose that value, so they stay as they are.
namespace Keys {

// Integers.
inline constexpr std::string_view Coins = "coins";
inline constexpr std::string_view Onetime = "Onetime";
inline constexpr std::string_view SelectedGun = "SelectedGun";
inline constexpr std::string_view MaxLevel = "MaxLevel";
inline constexpr std::string_view QuickLock = "QuickLock";
inline constexpr std::string_view MultiLock = "MultiLock";
inline constexpr std::string_view OpenMissions = "OpenMissions";
inline constexpr std::string_view OpenLevels = "OpenLevels";
inline constexpr std::string_view NextLevelPlay = "nextlevelplay";
inline constexpr std::string_view PlayerNameSave = "PlayerNameSave";
inline constexpr std::string_view Gender = "Gender";
inline constexpr std::string_view IsSoundsOn = "isSoundsOn";
inline constexpr std::string_view IsMusicOn = "isMusicOn";
inline constexpr std::string_view MyTeam = "MyTeam";
inline constexpr std::string_view IsTeamSlectedForTournament = "IsTeamSlectedForTournament";
inline constexpr std::string_view CurrentRound = "CurrentRound";
inline constexpr std::string_view IsAtStartOfTheTournament = "IsAtStartOfTheTournament";
inline constexpr std::string_view IsRound2Choosed = "IsRound2Choosed";
inline constexpr std::string_view IsRound3Choosed = "IsRound3Choosed";
inline constexpr std::string_view IsRound4Choosed = "IsRound4Choosed";
inline constexpr std::string_view Final2 = "Final2";
inline constexpr std::string_view Menu = "Menu";
inline constexpr std::string_view FPlevels = "FPlevels";
inline constexpr std::string_view FMlevels = "FMlevels";

// What ending a cup writes 0 under: the mark of its chosen team, the stage reached and the marks
// of the draws made. The slot keys keep their values until the next cup's draws overwrite them.
inline constexpr std::array<std::string_view, 6> CupProgress{CurrentRound,
                                                             IsTeamSlectedForTournament,
                                                             IsAtStartOfTheTournament,
                                                             IsRound2Choosed,
                                                             IsRound3Choosed,
                                                             IsRound4Choosed};

// Texts.
inline constexpr std::string_view RewardType = "RewardType";
inline constexpr std::string_view Name = "Name";
inline constexpr std::string_view CurrentOpponent = "CurrentOpponent";
inline constexpr std::string_view GameMode = "GameMode";

// The words that numbered keys are built from: "Gun1".."Gun7" for the guns, and the tournament
// bracket "Team2".."Team16", "Quater2".."Quater8", "Semi2".."Semi4".
inline constexpr std::string_view GunWord = "Gun";
inline constexpr std::string_view TeamWord = "Team";
inline constexpr std::string_view QuaterWord = "Quater";
inline constexpr std::string_view SemiWord = "Semi";
// "MissionStars1".."MissionStars7": the most stars (1 to 3) a clear of that mission has earned.
inline constexpr std::string_view MissionStarsWord = "MissionStars";
// The best stars won on each level: "LevelStars1".."LevelStars30" for the levels picker's three
// missions one after the other, "FMstars1".."FMstars10" for the garage's free kicks and
// "FPstars1".."FPstars10" for its stadium levels. 0 or missing: never cleared.
inline constexpr std::string_view LevelStarsWord = "LevelStars";
inline constexpr std::string_view FMstarsWord = "FMstars";
inline constexpr std::string_view FPstarsWord = "FPstars";

inline constexpr int FirstGun = 1;
inline constexpr int LastGun = 7;
inline constexpr int FirstTeam = 2;
inline constexpr int LastTeam = 16;
inline constexpr int FirstQuater = 2;
inline constexpr int LastQuater = 8;
inline constexpr int FirstSemi = 2;
inline constexpr int LastSemi = 4;

// Stored values with a meaning of their own.
// A bracket slot whose match has been drawn holds this marker instead of a team.
inline constexpr std::int32_t Drawn = 99;
// "Onetime" holds this once the one-time gift has been granted.
inline constexpr std::int32_t OnetimeGranted = 10;

// A numbered key: the word followed by the number in decimal, with no separator and no leading
// zeros, e.g. Stage("Team", 2) == "Team2". The number is expected to be non-negative.
std::string Stage(std::string_view word, int n);

inline std::string Gun(int n) {
    return Stage(GunWord, n);
}
inline std::string Team(int n) {
    return Stage(TeamWord, n);
}
inline std::string Quater(int n) {
    return Stage(QuaterWord, n);
}
inline std::string Semi(int n) {
    return Stage(SemiWord, n);
}
inline std::string MissionStars(int n) {
    return Stage(MissionStarsWord, n);
}

// What a stored value is to the player, which says how a run's value and a saved one meet when the
// save could only be read after the run had written to it (the file could not be reached at the
// start).
// It also says how the game may write it: Progress (game/state/Progress.h) writes every key by its
// kind here.
enum class Kind {
    Counter,   // an amount: what the run earned and spent is applied to the saved amount
    Best,      // how far the player has come, what they own: the larger value
    Position,  // "OpenMissions" with "OpenLevels": one place on the map, taken whole from one side
    Choice,    // a switch, a name, a ball chosen: the run's own
};

// One key the game stores, what kind of value it is and, for an integer, the range it can hold;
// a number read from the save outside the range is moved to the nearer end before it is used.
struct KeyInfo {
    std::string key;
    Kind kind;
    bool text = false;
    std::int32_t min = 0;
    std::int32_t max = 0;
};

// Every key the game stores, each once, numbered keys included. Position keys come in the order
// they are compared: missions before the levels within the last one.
const std::vector<KeyInfo>& Table();

// The table as the store's rules (engine::Store::SetKeyRules).
std::vector<engine::Store::KeyRule> StoreRules();

}  // namespace Keys
