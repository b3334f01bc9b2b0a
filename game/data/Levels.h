#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/data/Missions.h"

// Every level of the game, as one table: the levels picker's missions of match levels, and the
// garage's two panels, the free kicks and the stadium matches. Everything that needs a level (the
// panels, the level scene, the progress it records) reads it from here, so a level is changed or
// added by editing its row.
namespace Levels {

// The sets of PerSet levels each. The first PickerMissions are the missions of the levels picker,
// in mission order; the last two are the garage's panels, the free kicks opened by its first mode
// and the stadium levels opened by its map. A level record carries its set as its Mode.
enum class Set : std::int32_t { SundayLeague, CupNights, StadiumLights, FreeKicks, StadiumLevels };
inline constexpr int SetCount = 5;
inline constexpr int PerSet = 10;
// The sets the levels picker shows as its missions: the first this many of them.
inline constexpr int PickerMissions = 3;

// The set of a picker mission numbered from 1 to PickerMissions, and back: the mission number of
// a set, 0 for a set that is not a mission.
Set MissionSet(int mission);
int MissionNumber(Set set);
// Whether a stored number (a level record's Mode) names a set.
bool IsSet(std::int32_t number);

enum class Kind { Match, FreeKick };

// What a level asks of the player.
enum class Target {
    Win,         // be ahead at full time
    WinByTwo,    // be two goals or more ahead at full time
    ScoreThree,  // score three goals before full time
    CleanSheet,  // concede nothing until full time
    ComeBack,    // start a goal down, and be ahead at full time
    Goals,       // a free kick level: score its goals from its kicks
};

// A free kick level: how many kicks the player has and how many must go in, and what stands in
// the way, laid out as a shooting mission's set piece is.
struct FreeKick {
    int kicks = 0;
    int goals = 0;
    Missions::Layout layout;
};

struct Level {
    Set set;
    int number;  // 1 to PerSet within its set
    Kind kind;
    Target target;
    // A match level's opponent, a team number, and how well it plays (0 the weakest, 1 the
    // strongest side of the game).
    int opponent = 0;
    float skill = 0;
    // A free kick level's kicks and what stands in the way.
    FreeKick kick;
    // Seconds on the clock: the level record's Time.
    int time = 0;
    // Coins that the first clear of the level pays.
    int reward = 0;
};

// How well the player's side plays in every match level: the levels grow harder by their
// opponents alone, whichever team the player has picked for the cup.
inline constexpr float PlayerSkill = 0.7f;
// The score a come-back level starts from: the player's side a goal down.
inline constexpr int ComeBackDeficit = 1;

// Every level, set by set in set order, each set's levels in number order.
std::span<const Level> All();
// The level of a set with this number, or nullptr for a number outside 1..PerSet.
const Level* Find(Set set, int number);

// The title a set shows on its panel and on its levels.
std::string_view Title(Set set);
// The target in words, for the start panel: "Win by two goals", "Score 3 goals from 5 kicks".
std::string TargetText(const Level& level);
// How a cleared level earns more stars, in words: "More stars for winning by more".
std::string StarsText(const Level& level);

}  // namespace Levels
