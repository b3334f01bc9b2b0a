#include "game/data/Levels.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "game/data/Teams.h"

namespace Levels {

namespace {

int TeamCalled(std::string_view name) {
    const Team* team = FindTeam(name);
    // The table names its opponents; a name that is no team is a mistake in the table itself.
    if (!team) throw std::logic_error("the level table names an unknown team");
    return team->number;
}

// A row of the table: a level, and for a match level the name of the team it plays, which
// stands in the row so that the table reads as the levels do and becomes a team number when the
// table is first read.
struct Row {
    Level level;
    std::string_view opponent;
};

constexpr Row Match(Set set, int number, Target target, std::string_view opponent, float skill,
                    int time, int reward) {
    return {.level = {.set = set,
                      .number = number,
                      .kind = Kind::Match,
                      .target = target,
                      .skill = skill,
                      .time = time,
                      .reward = reward},
            .opponent = opponent};
}

constexpr Row Kicks(int number, FreeKick kick, int time, int reward) {
    return {.level = {.set = Set::FreeKicks,
                      .number = number,
                      .kind = Kind::FreeKick,
                      .target = Target::Goals,
                      .kick = kick,
                      .time = time,
                      .reward = reward}};
}

using enum Target;
constexpr Set Sunday = Set::SundayLeague, Cup = Set::CupNights, Lights = Set::StadiumLights,
              Stadium = Set::StadiumLevels;

// The levels, set by set. Within a set the opponents play better from level to level and the
// clock grows longer, and the targets take turns, so that no two levels in a row ask the same.
// The skills were set with tools/match_novice (see bench/README.md): every set begins against
// sides below the weakest team of the game, beginners' sides (see MatchPhysics::Beginner), and its
// first levels are won by nearly every new player who runs at goal and shoots from the area, its
// last by a quarter to two thirds of those who chase the ball.
constexpr Row Table[] = {
    Match(Sunday, 1, Win, "Peakdale", 0.0f, 90, 30),
    Match(Sunday, 2, CleanSheet, "Duskport", 0.01f, 90, 30),
    Match(Sunday, 3, Win, "Peakdale", 0.03f, 120, 40),
    Match(Sunday, 4, WinByTwo, "Oakhollow", 0.05f, 150, 40),
    Match(Sunday, 5, CleanSheet, "Duskport", 0.06f, 150, 50),
    Match(Sunday, 6, Win, "Thornwell", 0.12f, 150, 50),
    Match(Sunday, 7, ComeBack, "Sunmeadow", 0.14f, 180, 60),
    Match(Sunday, 8, ScoreThree, "Oakhollow", 0.16f, 210, 60),
    Match(Sunday, 9, WinByTwo, "Thornwell", 0.20f, 210, 70),
    Match(Sunday, 10, ComeBack, "Sunmeadow", 0.25f, 210, 100),

    Match(Cup, 1, Win, "Frostvale", 0.02f, 90, 60),
    Match(Cup, 2, CleanSheet, "Storm Bay", 0.03f, 90, 60),
    Match(Cup, 3, Win, "Copperton", 0.07f, 150, 70),
    Match(Cup, 4, WinByTwo, "Westmere", 0.08f, 180, 70),
    Match(Cup, 5, ComeBack, "Maple Cross", 0.12f, 180, 80),
    Match(Cup, 6, Win, "Storm Bay", 0.20f, 180, 80),
    Match(Cup, 7, CleanSheet, "Frostvale", 0.26f, 180, 90),
    Match(Cup, 8, ScoreThree, "Westmere", 0.30f, 210, 90),
    Match(Cup, 9, WinByTwo, "Copperton", 0.36f, 210, 100),
    Match(Cup, 10, ComeBack, "Maple Cross", 0.45f, 240, 150),

    Match(Lights, 1, Win, "Ironwick", 0.01f, 90, 100),
    Match(Lights, 2, CleanSheet, "Ravenmoor", 0.02f, 90, 100),
    Match(Lights, 3, Win, "Blue Castle", 0.05f, 150, 110),
    Match(Lights, 4, WinByTwo, "Harbor City", 0.07f, 180, 110),
    Match(Lights, 5, ComeBack, "Ironwick", 0.15f, 210, 120),
    Match(Lights, 6, Win, "Ravenmoor", 0.22f, 210, 120),
    Match(Lights, 7, ScoreThree, "Blue Castle", 0.28f, 240, 130),
    Match(Lights, 8, CleanSheet, "Goldhaven", 0.32f, 240, 140),
    Match(Lights, 9, WinByTwo, "Emberfield", 0.45f, 240, 150),
    Match(Lights, 10, ComeBack, "Goldhaven", 0.52f, 240, 250),

    // The free kicks: a wall, then a keeper, then both, then a wall that jumps and kicks from
    // wider angles. Of a spread of shots from many spots, about half go in at the first level
    // and fewer at every level after, down to one in fifteen at the last; from every spot of
    // every level some go in. Their keepers are tuned with these levels and are not the shooting
    // missions' keepers: none of them guesses a corner and dives for it whatever the ball does.
    // clang-format off
    Kicks(1, {.kicks = 4, .goals = 2, .layout = {.minY = -20, .maxY = -18, .defenders = 2}},
          60, 40),
    Kicks(2, {.kicks = 4, .goals = 2, .layout = {.keeper = true, .keeperStyle = {
              .reaction = 0.48f, .speed = 2.2f, .readsBend = 1, .diveBoost = 1.25f}}},
          75, 50),
    Kicks(3, {.kicks = 5, .goals = 3, .layout = {.minX = -4, .maxX = 4, .minY = -22,
              .maxY = -19, .defenders = 3, .wallShift = 0.5f}}, 75, 60),
    Kicks(4, {.kicks = 5, .goals = 3, .layout = {.minX = -5, .maxX = 5, .minY = -22,
              .maxY = -13, .keeper = true, .keeperStyle = {.reaction = 0.42f, .speed = 2.95f,
              .readsBend = 1, .diveBoost = 1.44f, .cheat = 1.5f}}}, 90, 70),
    Kicks(5, {.kicks = 5, .goals = 3, .layout = {.minY = -20, .maxY = -18, .defenders = 2,
              .wallShift = 0.6f, .keeper = true, .keeperStyle = {.reaction = 0.45f,
              .speed = 2.6f, .readsBend = 1, .diveBoost = 1.35f, .cheat = 1.5f}}}, 90, 80),
    Kicks(6, {.kicks = 5, .goals = 3, .layout = {.minX = 5, .maxX = 9, .minY = -21,
              .maxY = -13, .bothSides = true, .keeper = true, .keeperStyle = {
              .reaction = 0.39f, .speed = 3.15f, .readsBend = 1, .diveBoost = 1.47f,
              .cheat = 1.3f}}}, 100, 90),
    Kicks(7, {.kicks = 6, .goals = 3, .layout = {.minX = -4, .maxX = 4, .minY = -22,
              .maxY = -19, .defenders = 3, .wallJumps = true, .wallShift = 0.7f,
              .keeper = true, .keeperStyle = {.reaction = 0.45f, .speed = 2.6f,
              .readsBend = 1, .diveBoost = 1.35f, .cheat = 1.5f}}}, 100, 100),
    Kicks(8, {.kicks = 6, .goals = 3, .layout = {.minX = -5, .maxX = 5, .minY = -22,
              .maxY = -17, .defenders = 4, .wallJumps = true, .wallShift = 0.9f,
              .keeper = true, .keeperStyle = {.reaction = 0.42f, .speed = 2.9f,
              .readsBend = 1, .diveBoost = 1.45f, .cheat = 1.5f}}}, 110, 120),
    Kicks(9, {.kicks = 6, .goals = 3, .layout = {.minX = 3, .maxX = 7, .minY = -22,
              .maxY = -19, .bothSides = true, .defenders = 3, .wallShift = 0.7f,
              .keeper = true, .keeperStyle = {.reaction = 0.4f, .speed = 3.1f,
              .readsBend = 1, .diveBoost = 1.47f, .cheat = 1.3f}}}, 120, 150),
    Kicks(10, {.kicks = 7, .goals = 4, .layout = {.minX = -5, .maxX = 5, .minY = -22,
               .maxY = -17, .defenders = 5, .wallJumps = true, .wallShift = 0.9f,
               .keeper = true, .keeperStyle = {.reaction = 0.36f, .speed = 3.4f,
               .readsBend = 1, .diveBoost = 1.5f, .cheat = 1.2f}}}, 120, 250),
    // clang-format on

    Match(Stadium, 1, Win, "Thornwell", 0.02f, 90, 50),
    Match(Stadium, 2, CleanSheet, "Sunmeadow", 0.03f, 90, 50),
    Match(Stadium, 3, Win, "Copperton", 0.08f, 150, 60),
    Match(Stadium, 4, WinByTwo, "Westmere", 0.09f, 180, 70),
    Match(Stadium, 5, ComeBack, "Frostvale", 0.13f, 180, 80),
    Match(Stadium, 6, Win, "Blue Castle", 0.24f, 180, 90),
    Match(Stadium, 7, ScoreThree, "Ravenmoor", 0.30f, 210, 100),
    Match(Stadium, 8, CleanSheet, "Ironwick", 0.32f, 210, 120),
    Match(Stadium, 9, WinByTwo, "Emberfield", 0.48f, 210, 140),
    Match(Stadium, 10, ComeBack, "Goldhaven", 0.58f, 240, 250),
};

// The table with each match level's opponent made a team number.
std::vector<Level> Resolved() {
    std::vector<Level> levels;
    for (const Row& row : Table) {
        Level level = row.level;
        if (level.kind == Kind::Match) level.opponent = TeamCalled(row.opponent);
        levels.push_back(level);
    }
    return levels;
}

const std::vector<Level>& Rows() {
    static const std::vector<Level> rows = Resolved();
    return rows;
}

}  // namespace

Set MissionSet(int mission) {
    return static_cast<Set>(mission - 1);
}

int MissionNumber(Set set) {
    const int index = static_cast<int>(set);
    return index < PickerMissions ? index + 1 : 0;
}

bool IsSet(std::int32_t number) {
    return number >= 0 && number < SetCount;
}

std::span<const Level> All() {
    return Rows();
}

const Level* Find(Set set, int number) {
    for (const Level& level : Rows())
        if (level.set == set && level.number == number) return &level;
    return nullptr;
}

std::string_view Title(Set set) {
    switch (set) {
        case Set::SundayLeague:
            return "Sunday league";
        case Set::CupNights:
            return "Cup nights";
        case Set::StadiumLights:
            return "Stadium lights";
        case Set::FreeKicks:
            return "Free kicks";
        case Set::StadiumLevels:
            return "Harbor Park";
    }
    return "Levels";
}

std::string TargetText(const Level& level) {
    switch (level.target) {
        case Target::Win:
            return "Win the match";
        case Target::WinByTwo:
            return "Win by two goals or more";
        case Target::ScoreThree:
            return "Score three goals";
        case Target::CleanSheet:
            return "Keep a clean sheet";
        case Target::ComeBack:
            return "Come back from 0-1 and win";
        case Target::Goals:
            return "Score " + std::to_string(level.kick.goals) + " goals from " +
                   std::to_string(level.kick.kicks) + " kicks";
    }
    return {};
}

std::string StarsText(const Level& level) {
    switch (level.target) {
        case Target::Win:
        case Target::WinByTwo:
        case Target::ComeBack:
            return "More stars for a wider win";
        case Target::ScoreThree:
            return "More stars for fewer goals let in";
        case Target::CleanSheet:
            return "Let nothing in, and score for more stars";
        case Target::Goals:
            return "More stars for fewer misses";
    }
    return {};
}

}  // namespace Levels
