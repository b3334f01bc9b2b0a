// The level table, the judging of a level's target and the progress a clear records, as plain
// rules without a scene.

#include <gtest/gtest.h>

#include <string>

#include "engine/Store.h"
#include "game/data/Keys.h"
#include "game/data/Levels.h"
#include "game/data/Teams.h"
#include "game/levels/LevelJudge.h"
#include "game/levels/LevelProgress.h"
#include "game/state/LevelManager.h"
#include "game/state/LevelRecords.h"

namespace {

using Levels::Set;
using State = LevelJudge::Verdict::State;

// The sets are walked by casting 0 to SetCount - 1 to the enum, so its values must run on without
// a gap. A set added within SetCount is then held to the same rules.
TEST(LevelTable, EverySetHasTenLevelsThatGrowHarder) {
    for (int s = 0; s < Levels::SetCount; ++s) {
        const auto set = static_cast<Set>(s);
        SCOPED_TRACE(std::string(Levels::Title(set)));
        const Levels::Kind kind =
            set == Set::FreeKicks ? Levels::Kind::FreeKick : Levels::Kind::Match;
        const Levels::Level* previous = nullptr;
        for (int number = 1; number <= Levels::PerSet; ++number) {
            const Levels::Level* level = Levels::Find(set, number);
            ASSERT_NE(level, nullptr) << number;
            EXPECT_EQ(level->kind, kind) << number;
            EXPECT_GT(level->reward, 0) << number;
            if (kind == Levels::Kind::Match) {
                // A match needs an opponent that the team table knows, and its target is judged on
                // the score; the Goals target belongs to free kicks alone.
                EXPECT_NE(TeamNumbered(level->opponent), nullptr) << number;
                EXPECT_NE(level->target, Levels::Target::Goals) << number;
            } else {
                EXPECT_EQ(level->target, Levels::Target::Goals) << number;
                // With fewer kicks than goals the level could not be cleared, and with no goals to
                // score it would be cleared before the first kick.
                EXPECT_GE(level->kick.kicks, level->kick.goals) << number;
                EXPECT_GT(level->kick.goals, 0) << number;
            }
            // There is nothing to compare level 1 with. `previous` starts as null for each set, so
            // a set's first level is not measured against the last one of the set before.
            if (previous) {
                // The clock may stay the same from one level to the next, while the opponent's
                // skill below must rise every time.
                EXPECT_GE(level->time, previous->time) << "never a shorter clock, " << number;
                if (kind == Levels::Kind::Match) {
                    EXPECT_NE(level->target, previous->target)
                        << "no two targets in a row alike, " << number;
                    EXPECT_GT(level->skill, previous->skill) << "a stronger opponent, " << number;
                }
            }
            previous = level;
        }
        // Numbers count from 1, so 0 and PerSet + 1 are the nearest ones outside on either side
        // and must give null, not a neighbouring set's level.
        EXPECT_EQ(Levels::Find(set, 0), nullptr);
        EXPECT_EQ(Levels::Find(set, Levels::PerSet + 1), nullptr);
    }
    // The loops above only see what Find returns; the total also catches a surplus or doubled
    // entry in the table.
    EXPECT_EQ(Levels::All().size(), static_cast<std::size_t>(Levels::SetCount * Levels::PerSet));
    EXPECT_EQ(Levels::Find(Set::SundayLeague, 1)->time, 90) << "a short first match";
}

TEST(LevelTable, ARecordNamesItsLevelAndNothingElse) {
    const Levels::Level& level = *Levels::Find(Set::StadiumLevels, 4);
    const auto record = Levels::Record(level);
    EXPECT_EQ(record->LevelNumber, 4);
    EXPECT_EQ(record->Time, level.time);
    // Compares addresses: Of must lead back to the table's own entry and not to an equal copy.
    EXPECT_EQ(Levels::Of(*record), &level);

    LevelManager stray;
    // Each pair has one value just out of range: the mode below and above the sets, then the
    // number below and above the levels. The first pair is spelled out because the list's element
    // type is deduced from it.
    for (const auto& [mode, number] : {std::pair{-1, 1}, {Levels::SetCount, 1}, {0, 0}, {0, 11}}) {
        stray.Mode = mode;
        stray.LevelNumber = number;
        EXPECT_EQ(Levels::Of(stray), nullptr) << mode << " " << number;
    }
}

TEST(LevelJudge, EachMatchTargetEndsWhenItIsMetOrBroken) {
    struct Case {
        Levels::Target target;
        int mine, theirs;
        bool fullTime;
        LevelJudge::Verdict expected;
    };
    using enum Levels::Target;
    // Stars for a Win follow the margin: 1-0 gives one and 4-1 three. WinByTwo starts counting at
    // two, so the same 4-1 gives two. ScoreThree is decided by the third goal, and goals conceded
    // lower its stars: 0, 1 and 4 against give 3, 2 and 1. A clean sheet fails at the first goal
    // conceded, without waiting for full time.
    const Case cases[] = {
        {Win, 3, 0, false, {State::Playing, 0}},
        {Win, 1, 0, true, {State::Cleared, 1}},
        {Win, 4, 1, true, {State::Cleared, 3}},
        {Win, 1, 1, true, {State::Failed, 0}},
        {WinByTwo, 2, 1, true, {State::Failed, 0}},
        {WinByTwo, 2, 0, true, {State::Cleared, 1}},
        {WinByTwo, 4, 1, true, {State::Cleared, 2}},
        {ScoreThree, 2, 0, false, {State::Playing, 0}},
        {ScoreThree, 3, 0, false, {State::Cleared, 3}},
        {ScoreThree, 3, 1, false, {State::Cleared, 2}},
        {ScoreThree, 3, 4, false, {State::Cleared, 1}},
        {ScoreThree, 2, 0, true, {State::Failed, 0}},
        {CleanSheet, 0, 0, false, {State::Playing, 0}},
        {CleanSheet, 2, 1, false, {State::Failed, 0}},
        {CleanSheet, 0, 0, true, {State::Cleared, 1}},
        {CleanSheet, 2, 0, true, {State::Cleared, 3}},
        {ComeBack, 0, 1, false, {State::Playing, 0}},
        {ComeBack, 1, 1, true, {State::Failed, 0}},
        {ComeBack, 2, 1, true, {State::Cleared, 1}},
    };
    for (const Case& c : cases) {
        // The level is zeroed and only its target set, so the verdict can depend on nothing but
        // the target, the score and the time.
        Levels::Level level{};
        level.target = c.target;
        const auto verdict = LevelJudge::Match(level, c.mine, c.theirs, c.fullTime);
        EXPECT_EQ(verdict, c.expected) << static_cast<int>(c.target) << ": " << c.mine << "-"
                                       << c.theirs << (c.fullTime ? " at full time" : "");
    }
}

TEST(LevelJudge, FreeKicksEndWithTheLastGoalNeededOrOnceTheKicksLeftCannotMakeItUp) {
    Levels::Level level{};
    level.target = Levels::Target::Goals;
    level.kick = {.kicks = 5, .goals = 3};
    struct Case {
        // `taken` counts the kicks struck and `ended` those that are over. They differ by one
        // while a ball is in flight, and such a kick must still count as a chance.
        int goals, taken, ended;
        bool timeUp;
        LevelJudge::Verdict expected;
    };
    // The level fails once the goals plus the kicks not yet ended fall short of three. With one
    // goal and 3 of 5 ended, 1 + 2 = 3 plays on; with 4 ended, 1 + 1 = 2 fails. Stars reward
    // unused kicks: a clear with 3, 4 or 5 taken gives 3, 2 or 1. Time running out fails a level
    // that still had kicks enough.
    const Case cases[] = {
        {0, 0, 0, false, {State::Playing, 0}},
        {3, 3, 3, false, {State::Cleared, 3}},
        {3, 4, 4, false, {State::Cleared, 2}},
        {3, 5, 5, false, {State::Cleared, 1}},
        {1, 3, 3, false, {State::Playing, 0}},  // two kicks for two goals
        {1, 4, 3, false, {State::Playing, 0}},  // the kick in flight may still go in
        {1, 4, 4, false, {State::Failed, 0}},
        {0, 3, 3, false, {State::Failed, 0}},
        {2, 5, 4, false, {State::Playing, 0}},
        {2, 5, 5, false, {State::Failed, 0}},  // every kick used
        {2, 2, 2, true, {State::Failed, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelJudge::FreeKicks(level, c.goals, c.taken, c.ended, c.timeUp), c.expected)
            << c.goals << " goals, " << c.taken << " taken, " << c.ended << " ended"
            << (c.timeUp ? ", time up" : "");
}

TEST(LevelProgress, TheStoredCountsOpenTheLevelsOfEachSet) {
    struct Case {
        // The first four values are stored as they stand, out of range ones included; the other
        // five are the open levels expected for each set.
        int openMissions, openLevels, fm, fp;
        int sunday, cup, lights, freeKicks, stadium;
    };
    // Missions before the newest open one show 10 levels, the newest shows openLevels held between
    // 1 and 10, and later ones 0. A stored 0 missions counts as one open, while -1 opens none. The
    // garage keys hold the last open button counted from 0, so 3 opens 4 levels, 12 is capped at
    // 10 and -1 opens none.
    const Case cases[] = {
        {0, 0, 0, 0, 1, 0, 0, 1, 1},      // a new player
        {1, 4, 3, 9, 4, 0, 0, 4, 10},     //
        {2, 1, 12, -1, 10, 1, 0, 10, 0},  // the garage keys kept within the buttons
        {3, 25, 0, 0, 10, 10, 10, 1, 1},  // counts over the top are capped
        {3, -2, 0, 0, 10, 10, 1, 1, 1},   // an open mission always has its first level
        {7, 5, 0, 0, 10, 10, 5, 1, 1},    //
        {-1, 5, 0, 0, 0, 0, 0, 1, 1},     // no mission open, as the panel shows it
    };
    for (const Case& c : cases) {
        // A new store for each row, so that no count is left over from the row before.
        engine::MemoryStore store;
        store.SetInt(Keys::OpenMissions, c.openMissions);
        store.SetInt(Keys::OpenLevels, c.openLevels);
        store.SetInt(Keys::FMlevels, c.fm);
        store.SetInt(Keys::FPlevels, c.fp);
        SCOPED_TRACE(std::to_string(c.openMissions) + " missions, " + std::to_string(c.openLevels) +
                     " levels");
        EXPECT_EQ(LevelProgress::OpenCount(store, Set::SundayLeague), c.sunday);
        EXPECT_EQ(LevelProgress::OpenCount(store, Set::CupNights), c.cup);
        EXPECT_EQ(LevelProgress::OpenCount(store, Set::StadiumLights), c.lights);
        EXPECT_EQ(LevelProgress::OpenCount(store, Set::FreeKicks), c.freeKicks);
        EXPECT_EQ(LevelProgress::OpenCount(store, Set::StadiumLevels), c.stadium);
    }
}

TEST(LevelProgress, AClearOpensTheNextLevelOnceAndKeepsTheBestStars) {
    engine::MemoryStore store;
    store.SetInt(Keys::OpenMissions, 1);
    store.SetInt(Keys::OpenLevels, 1);
    const Levels::Level& first = *Levels::Find(Set::SundayLeague, 1);

    auto done = LevelProgress::Clear(store, first, 2);
    // The result tells the dialog what this clear brought, and the store must agree with it: the
    // coins paid, and the level opened or 0 for none.
    EXPECT_EQ(done.coins, first.reward);
    EXPECT_EQ(done.openedLevel, 2);
    EXPECT_EQ(store.GetInt(Keys::OpenLevels), 2);
    EXPECT_EQ(store.GetInt(Keys::Coins), first.reward);
    EXPECT_EQ(store.GetInt("LevelStars1"), 2);

    // Again, worse: the smaller repeat reward, nothing opened, the best stars stay.
    done = LevelProgress::Clear(store, first, 1);
    EXPECT_EQ(done.coins, LevelProgress::RepeatReward(first.reward));
    // These two bounds hold for any sensible table entry, so the repeat must pay something, yet
    // less than the first clear, even if the reward changes.
    EXPECT_GT(done.coins, 0);
    EXPECT_LT(done.coins, first.reward);
    EXPECT_EQ(done.openedLevel, 0);
    EXPECT_EQ(store.GetInt(Keys::Coins), first.reward + done.coins);
    EXPECT_EQ(LevelProgress::Stars(store, Set::SundayLeague, 1), 2);
    // Better: the stars rise.
    LevelProgress::Clear(store, first, 3);
    EXPECT_EQ(LevelProgress::Stars(store, Set::SundayLeague, 1), 3);
}

TEST(LevelProgress, ARepeatedClearPaysAFifthOfTheRewardAndNeverUnderTen) {
    // The reward is divided by 5 and raised to 10 if it falls below: 30 gives 6 and so 10, 50
    // gives exactly 10, and 55 is the first row above the floor with 11.
    const struct {
        std::int32_t reward, repeat;
    } cases[] = {{0, 10}, {30, 10}, {50, 10}, {55, 11}, {100, 20}, {250, 50}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelProgress::RepeatReward(c.reward), c.repeat) << c.reward;
}

TEST(LevelProgress, AMissionsTenthLevelOpensTheNextMissionAndAnOlderMissionOpensNothing) {
    engine::MemoryStore store;
    store.SetInt(Keys::OpenMissions, 1);
    store.SetInt(Keys::OpenLevels, 10);
    auto done = LevelProgress::Clear(store, *Levels::Find(Set::SundayLeague, 10), 1);
    EXPECT_EQ(done.openedMission, 2);
    EXPECT_EQ(store.GetInt(Keys::OpenMissions), 2);
    EXPECT_EQ(store.GetInt(Keys::OpenLevels), 1) << "the new mission starts at its first level";
    // OpenLevels has just dropped to 1, yet the first mission keeps all ten levels, because the
    // count now belongs to the second one.
    EXPECT_EQ(LevelProgress::OpenCount(store, Set::SundayLeague), 10);
    EXPECT_EQ(store.GetInt("LevelStars10"), 1);

    // Replaying the first mission leaves the second one's count alone.
    done = LevelProgress::Clear(store, *Levels::Find(Set::SundayLeague, 4), 3);
    // Level 4 is beyond the stored count of 1, but that count is the second mission's. Comparing
    // the numbers without the mission would wrongly open its levels up to 5.
    EXPECT_EQ(done.openedLevel, 0);
    EXPECT_EQ(store.GetInt(Keys::OpenLevels), 1);

    LevelProgress::Clear(store, *Levels::Find(Set::CupNights, 1), 1);
    EXPECT_EQ(store.GetInt(Keys::OpenLevels), 2);
    // The star keys run through all missions: ten levels of the first, plus level 1 of the second,
    // make LevelStars11.
    EXPECT_EQ(store.GetInt("LevelStars11"), 1) << "the second mission's stars count on";

    // The last mission's tenth level opens nothing more.
    store.SetInt(Keys::OpenMissions, 3);
    store.SetInt(Keys::OpenLevels, 10);
    done = LevelProgress::Clear(store, *Levels::Find(Set::StadiumLights, 10), 1);
    // No mission follows the third, so openedMission stays 0 and both stored counts keep their
    // values instead of starting over.
    EXPECT_EQ(done.openedMission, 0);
    EXPECT_EQ(store.GetInt(Keys::OpenMissions), 3);
    EXPECT_EQ(store.GetInt(Keys::OpenLevels), 10);
}

TEST(LevelProgress, TheGaragesKeysRiseToTheNextButton) {
    engine::MemoryStore store;
    auto done = LevelProgress::Clear(store, *Levels::Find(Set::FreeKicks, 1), 3);
    EXPECT_EQ(done.openedLevel, 2);
    EXPECT_EQ(store.GetInt(Keys::FMlevels), 1) << "button 1 is level 2";
    // Each garage set has its own key; clearing a free kick must not even create the stadium's.
    EXPECT_FALSE(store.Has(Keys::FPlevels));
    EXPECT_EQ(store.GetInt("FMstars1"), 3);

    // A stored 6 means that levels up to 7 are open. Clearing level 3 would only call for a 3, so
    // writing it without a comparison would lock levels again.
    store.SetInt(Keys::FPlevels, 6);
    done = LevelProgress::Clear(store, *Levels::Find(Set::StadiumLevels, 3), 2);
    EXPECT_EQ(done.openedLevel, 0);
    EXPECT_EQ(store.GetInt(Keys::FPlevels), 6) << "never lowered";
    LevelProgress::Clear(store, *Levels::Find(Set::StadiumLevels, 10), 2);
    EXPECT_EQ(store.GetInt(Keys::FPlevels), 6) << "the last level opens nothing";
    // The stars are recorded even where there is no next level to open.
    EXPECT_EQ(store.GetInt("FPstars10"), 2);
}

}  // namespace
