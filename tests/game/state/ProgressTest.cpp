/*
 * Drives Progress over an in-memory store and checks what each kind of write leaves behind. Odd
 * values go into the store directly, past the rules of Progress, and most results are read from
 * the store again, so reading and writing do not vouch for each other. The tables of kinds, stars
 * and coins build a new store for each row, which keeps one row's value from affecting the next.
 */
#include "game/state/Progress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/Store.h"
#include "game/data/Keys.h"

namespace {

// Each write goes only by its key's own kind, so no screen can overwrite the coins, lower a best
// value or treat a text as a number.
TEST(ProgressKinds, AWriteByAnotherKindThanTheKeysIsRefused) {
    struct Case {
        const char* name;
        std::function<void(Progress&)> write;
        // True when the write must throw std::logic_error; the other rows must not throw at all.
        bool refused;
    };
    const Case cases[] = {
        {"coins added", [](Progress& p) { p.Add(Keys::Coins, 5); }, false},
        {"coins set", [](Progress& p) { p.Set(Keys::Coins, 5); }, true},
        {"coins raised", [](Progress& p) { p.Raise(Keys::Coins, 5); }, true},
        {"stars raised", [](Progress& p) { p.Raise(Keys::MissionStars(2), 2); }, false},
        {"stars set", [](Progress& p) { p.Set(Keys::MissionStars(2), 2); }, true},
        {"a ball owned added to", [](Progress& p) { p.Add(Keys::Gun(3), 1); }, true},
        {"a position set", [](Progress& p) { p.Set(Keys::OpenLevels, 4); }, false},
        {"a position raised", [](Progress& p) { p.Raise(Keys::OpenMissions, 2); }, true},
        {"a cup draw set", [](Progress& p) { p.Set(Keys::Team(5), 9); }, false},
        {"a text set as a text", [](Progress& p) { p.SetText(Keys::Name, "Ann"); }, false},
        {"a number set as a text", [](Progress& p) { p.SetText(Keys::Gender, "1"); }, true},
        {"a text set as a number", [](Progress& p) { p.Set(Keys::GameMode, 1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryStore store;
        Progress progress(store);
        if (c.refused) {
            EXPECT_THROW(c.write(progress), std::logic_error);
        } else {
            EXPECT_NO_THROW(c.write(progress));
        }
    }
}

TEST(ProgressKinds, ABestValueIsRaisedNeverLowered) {
    struct Case {
        const char* name;
        std::int32_t stored, value, after;
    };
    // "MissionStars1" holds 0 to 3.
    const Case cases[] = {
        {"beaten", 1, 3, 3},
        {"equalled", 2, 2, 2},
        {"not beaten", 3, 1, 3},
        {"over the range, read as its end", 7, 2, 7},
        {"over the range, met at its end", 7, 3, 3},
        {"under the range", -4, 0, 0},
    };
    // A value is written when it is at least the stored one as read within the range. Stored 7
    // reads as 3, so raising to 2 leaves the 7 in place, while raising to 3 writes 3 over it.
    // Stored -4 reads as 0, so raising to 0 replaces it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryStore store;
        store.SetInt(Keys::MissionStars(1), c.stored);
        Progress(store).RaiseMissionStars(1, c.value);
        EXPECT_EQ(store.GetInt(Keys::MissionStars(1)), c.after);
    }
}

TEST(ProgressKinds, AKeyTheTableDoesNotKnowIsWrittenAsAsked) {
    engine::MemoryStore store;
    Progress progress(store);
    progress.RaiseMissionStars(8, 2);
    // Without a known range the raising rule still holds: the 1 does not lower the 2.
    progress.RaiseMissionStars(8, 1);
    EXPECT_EQ(store.GetInt(Keys::MissionStars(8)), 2);
}

TEST(ProgressCoins, PaymentsStopAtTheEndsOfTheRange) {
    using Limits = std::numeric_limits<std::int32_t>;
    struct Case {
        std::int32_t stored, amount, after;
    };
    // Sums past the ends stop there: max - 100 plus 250 would pass the top by 150, min + 5 minus
    // 10 the bottom by 5. A plain signed sum would overflow, which is undefined behaviour.
    for (const Case& c :
         {Case{140, 70, 210}, Case{Limits::max() - 100, 250, Limits::max()},
          Case{Limits::max(), 1000, Limits::max()}, Case{Limits::min() + 5, -10, Limits::min()}}) {
        SCOPED_TRACE(c.stored);
        engine::MemoryStore store;
        store.SetInt(Keys::Coins, c.stored);
        Progress(store).Pay(c.amount);
        EXPECT_EQ(store.GetInt(Keys::Coins), c.after);
    }
}

TEST(ProgressCup, EndingACupClearsItsMarksAndKeepsItsDraws) {
    engine::MemoryStore store;
    Progress progress(store);
    // Set throws for a key of the wrong kind, so this loop also shows that it accepts each cup
    // mark.
    for (std::string_view key : Keys::CupProgress) progress.Set(key, 1);
    progress.Set(Keys::Team(4), 11);
    progress.Set(Keys::MyTeam, 6);
    progress.EndCup();
    for (std::string_view key : Keys::CupProgress) EXPECT_EQ(store.GetInt(key), 0) << key;
    EXPECT_EQ(store.GetInt(Keys::Team(4)), 11);
    EXPECT_EQ(store.GetInt(Keys::MyTeam), 6);
}

TEST(ProgressBalls, TheBallInPlayAndTheBallsOwnedReadWithinTheShelf) {
    engine::MemoryStore store;
    Progress progress(store);
    // Ball 0 is owned on an empty store, with no OwnBall call before.
    EXPECT_TRUE(progress.OwnsBall(0));
    EXPECT_FALSE(progress.OwnsBall(4));
    progress.OwnBall(4);
    EXPECT_TRUE(progress.OwnsBall(4));
    EXPECT_FALSE(progress.OwnsBall(Keys::LastGun + 1));

    struct Case {
        std::int32_t stored;
        int read;
    };
    // These rows share one store, as each replaces the ball in play. -2 reads as 0 and LastGun + 5
    // as LastGun.
    for (const Case& c : {Case{3, 3}, Case{-2, 0}, Case{Keys::LastGun + 5, Keys::LastGun}}) {
        progress.PutBallInPlay(c.stored);
        EXPECT_EQ(progress.BallInPlay(), c.read) << c.stored;
    }
}

}  // namespace
