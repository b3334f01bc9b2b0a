#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The keys whose value only ever grows: how far the player has come, the modes opened and the
// balls owned. When the save could not be read at the start of a run, the store keeps the larger
// of the saved value and the run's own for each of these once it can read the save again, so a
// run that started from nothing never takes the player's progress back.
std::vector<std::string> RisingKeys();

}  // namespace Keys
