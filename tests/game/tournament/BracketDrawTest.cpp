/*
 * Checks the cup's drawing rules as plain functions, without a scene or a store. The random ones
 * take a seeded generator, so each run repeats the same draws.
 */
#include "game/tournament/BracketDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

namespace {

// Stages 1 to 4 are shown as stored; 0 and anything past 4 go back to 1. A negative value passes
// through unchanged.
TEST(BracketDrawTest, StageToShowStartsMissingAndPastFinalStagesAtTheFirstRound) {
    const struct {
        int stored, shown;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 1}, {7, 1}, {-1, -1}};
    for (const auto& c : cases) EXPECT_EQ(BracketDraw::StageToShow(c.stored), c.shown) << c.stored;
}

// An index at or above the player's team moves up by one: with team 3, index 2 stays 2 and index 3
// becomes 4. Fifteen indices thus cover the other teams of sixteen.
TEST(BracketDrawTest, DrawIndicesSkipThePlayersTeam) {
    const struct {
        int index, myTeam, team;
    } cases[] = {{2, 3, 2}, {3, 3, 4}, {0, 0, 1}, {14, 0, 15}, {14, 15, 14}, {0, 15, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(BracketDraw::TeamForDrawIndex(c.index, c.myTeam), c.team)
            << c.index << " with my team " << c.myTeam;
}

// Slot k is fed by slots 2k - 1 and 2k, so slot 8 takes its teams from 15 and 16.
TEST(BracketDrawTest, FeederKeysAreTheTwoSlotsOfThePreviousRow) {
    EXPECT_EQ(BracketDraw::FeederKeys(2), std::make_pair(3, 4));
    EXPECT_EQ(BracketDraw::FeederKeys(4), std::make_pair(7, 8));
    EXPECT_EQ(BracketDraw::FeederKeys(8), std::make_pair(15, 16));
}

TEST(BracketDrawTest, UniqueDrawsGiveAPermutationAndStopWhenTheRangeIsUsedUp) {
    engine::Random random(7);
    std::vector<std::int32_t> used;
    std::vector<int> drawn;
    // The upper end is exclusive: fifteen draws use up 0 to 14, and each is added to the used
    // list.
    for (int i = 0; i < 15; ++i) drawn.push_back(BracketDraw::UniqueRandomInt(random, used, 0, 15));
    std::vector<int> sorted = drawn;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(15);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(sorted, all);
    EXPECT_NE(drawn, all) << "the draw should not come out in order";
    EXPECT_EQ(used.size(), 15u);

    // A sixteenth draw finds nothing left; it must come back, inside the range, and add nothing.
    const int extra = BracketDraw::UniqueRandomInt(random, used, 0, 15);
    EXPECT_GE(extra, 0);
    EXPECT_LT(extra, 15);
    EXPECT_EQ(used.size(), 15u);
    // So must a draw from an empty range.
    EXPECT_EQ(BracketDraw::UniqueRandomInt(random, used, 4, 4), 4);
    // Values outside the range do not count as used for it.
    std::vector<std::int32_t> outside{20, 21};
    EXPECT_EQ(BracketDraw::UniqueRandomInt(random, outside, 5, 6), 5);
}

TEST(BracketDrawTest, CoinFlipPicksBothCandidates) {
    engine::Random random(3);
    std::set<int> seen;
    // With a fair coin, 64 flips would all but surely show both candidates.
    for (int i = 0; i < 64; ++i) {
        const int picked = BracketDraw::RandomFromTwo(random, {6, 11});
        ASSERT_TRUE(picked == 6 || picked == 11) << picked;
        seen.insert(picked);
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST(BracketDrawTest, ListEntriesOutsideTheListAreNothing) {
    std::vector<engine::Sprite> list{"A", "B", "C"};
    EXPECT_EQ(BracketDraw::SpriteAt(list, 1).name, "B");
    EXPECT_TRUE(BracketDraw::SpriteAt(list, 3).empty());
    EXPECT_TRUE(BracketDraw::SpriteAt(list, -1).empty());
    // Removing an entry past the end must leave the list as it was.
    BracketDraw::RemoveEntry(list, 7);
    EXPECT_EQ(list.size(), 3u);
    BracketDraw::RemoveEntry(list, 0);
    EXPECT_EQ(list, (std::vector<engine::Sprite>{"B", "C"}));
}

}  // namespace
