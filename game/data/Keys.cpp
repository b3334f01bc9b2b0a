/*
 * Builds the names of numbered save keys and the one table that gives each stored key its kind and
 * range. Table() makes that list on first use and hands out the same one afterwards; StoreRules()
 * turns each entry into a merge rule with limits for engine::Store. A new key therefore needs an
 * entry in MakeTable, and its store rule follows from that.
 */
#include "game/data/Keys.h"

#include <limits>
#include <utility>

namespace Keys {

std::string Stage(std::string_view word, int n) {
    std::string key(word);
    key += std::to_string(n);
    return key;
}

namespace {

constexpr std::int32_t MostStars = 3;
constexpr std::int32_t LastDrawIndex = 14;  // draw indices into the other teams
constexpr std::int32_t LastTeamIndex = 15;  // indices into the full list of teams

std::vector<KeyInfo> MakeTable() {
    std::vector<KeyInfo> table;
    const auto number = [&table](std::string key, Kind kind, std::int32_t min, std::int32_t max) {
        table.push_back({std::move(key), kind, false, min, max});
    };
    // A text entry leaves min and max at 0; StoreRules skips the range when text is set, so those
    // zeros are not applied as limits.
    const auto text = [&table](std::string_view key) {
        table.push_back({std::string(key), Kind::Choice, true});
    };
    // Both ends are included: TeamWord with 2 and 16 adds Team2 to Team16, fifteen keys that share
    // one kind and the range 0 to max.
    const auto numbered = [&number](std::string_view word, int first, int last, Kind kind,
                                    std::int32_t max) {
        for (int n = first; n <= last; ++n) number(Stage(word, n), kind, 0, max);
    };
    constexpr std::int32_t Most = std::numeric_limits<std::int32_t>::max();

    number(std::string(Coins), Kind::Counter, 0, Most);
    number(std::string(Onetime), Kind::Best, 0, OnetimeGranted);
    // As Best with a maximum of 1, a gun owned on either side of a merge stays owned.
    numbered(GunWord, FirstGun, LastGun, Kind::Best, 1);
    number(std::string(SelectedGun), Kind::Choice, 0, LastGun);
    text(RewardType);

    number(std::string(MaxLevel), Kind::Best, 0, 10);
    number(std::string(QuickLock), Kind::Best, 0, 1);
    number(std::string(MultiLock), Kind::Best, 0, 1);
    // Must stay ahead of OpenLevels, because the pair is compared in table order, missions first.
    number(std::string(OpenMissions), Kind::Position, 0, 3);
    number(std::string(OpenLevels), Kind::Position, 0, 10);
    number(std::string(NextLevelPlay), Kind::Choice, 0, 1);
    numbered(MissionStarsWord, 1, 7, Kind::Best, MostStars);
    numbered(LevelStarsWord, 1, 30, Kind::Best, MostStars);
    numbered(FMstarsWord, 1, 10, Kind::Best, MostStars);
    numbered(FPstarsWord, 1, 10, Kind::Best, MostStars);
    number(std::string(FPlevels), Kind::Best, 0, 9);
    number(std::string(FMlevels), Kind::Best, 0, 9);

    text(Name);
    number(std::string(PlayerNameSave), Kind::Best, 0, 1);
    number(std::string(Gender), Kind::Choice, 0, 1);
    number(std::string(IsSoundsOn), Kind::Choice, 0, 1);
    number(std::string(IsMusicOn), Kind::Choice, 0, 1);

    number(std::string(MyTeam), Kind::Choice, 0, LastTeamIndex);
    number(std::string(IsTeamSlectedForTournament), Kind::Choice, 0, 1);
    // The bracket treats every stage below the first alike and every one past the final alike,
    // so one of each is all the range needs to keep.
    number(std::string(CurrentRound), Kind::Choice, -1, 5);
    // The upper end is Drawn (99) rather than 1, so a mark holding that value is not clamped.
    for (std::string_view mark :
         {IsAtStartOfTheTournament, IsRound2Choosed, IsRound3Choosed, IsRound4Choosed})
        number(std::string(mark), Kind::Choice, 0, Drawn);
    numbered(TeamWord, FirstTeam, LastTeam, Kind::Choice, LastDrawIndex);
    numbered(QuaterWord, FirstQuater, LastQuater, Kind::Choice, LastDrawIndex);
    numbered(SemiWord, FirstSemi, LastSemi, Kind::Choice, LastDrawIndex);
    number(std::string(Final2), Kind::Choice, 0, LastDrawIndex);
    text(CurrentOpponent);

    number(std::string(Menu), Kind::Choice, 0, 1);
    text(GameMode);
    return table;
}

}  // namespace

const std::vector<KeyInfo>& Table() {
    // A function-local static is built once, even if several threads arrive together, and lives
    // until the program exits, so callers may keep the reference.
    static const std::vector<KeyInfo> table = MakeTable();
    return table;
}

std::vector<engine::Store::KeyRule> StoreRules() {
    using Rule = engine::Store::KeyRule;
    constexpr int PositionGroup = 1;
    std::vector<Rule> rules;
    for (const KeyInfo& info : Table()) {
        Rule rule{.key = info.key};
        switch (info.kind) {
            case Kind::Counter:
                rule.merge = Rule::Merge::kCounter;
                break;
            case Kind::Best:
                rule.merge = Rule::Merge::kLarger;
                break;
            case Kind::Position:
                rule.merge = Rule::Merge::kLarger;
                // The shared group number makes OpenMissions and OpenLevels one place on the map.
                // Merged separately by the larger value, mission 2 level 1 and mission 1 level 9
                // would become mission 2 level 9, which neither side had reached.
                rule.group = PositionGroup;
                break;
            case Kind::Choice:
                break;
        }
        if (!info.text) {
            rule.min = info.min;
            rule.max = info.max;
        }
        rules.push_back(std::move(rule));
    }
    return rules;
}

}  // namespace Keys
