// A seeded match repeats exactly: the states it goes through are pinned here, so that any change
// to what the physics or the computer's football does shows, and is made on purpose.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/Random.h"
#include "game/play/MatchAi.h"
#include "game/play/MatchPhysics.h"

namespace {

using play::match::MatchPhysics;

constexpr int Minutes = 5;
constexpr int StepsAMinute = 60 * 60;

// A running FNV-1a hash of the values fed to it.
class StateHash {
public:
    void Add(std::uint32_t value) {
        for (int byte = 0; byte < 4; ++byte) {
            hash_ ^= (value >> (8 * byte)) & 0xff;
            hash_ *= 0x100000001b3ull;
        }
    }
    void Add(float value) { Add(std::bit_cast<std::uint32_t>(value)); }
    void Add(play::match::Vec2 at) {
        Add(at.x);
        Add(at.y);
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

struct Played {
    // The hash of every step's states up to the end of each minute.
    std::array<std::uint64_t, Minutes> byMinute{};
    int goals[2] = {0, 0};
};

// Five minutes between a side of three stars and one of two, both played by the computer from
// the seed: after every step the ball, its holder, every man and the score go into the hash.
Played Play(std::uint64_t seed) {
    MatchPhysics match(seed);
    match.SetSkill(0, 0.5f);
    match.SetSkill(1, 0.3f);
    engine::Random random(seed + 1000);
    StateHash hash;
    Played played;
    for (int minute = 0; minute < Minutes; ++minute) {
        for (int step = 0; step < StepsAMinute; ++step) {
            for (int i = 0; i < play::match::PlayerCount; ++i) {
                const auto decision = play::match::Decide(match, i, random);
                match.SetIntent(i, decision.run);
                if (decision.kick) match.Kick(i, decision.aim, decision.speed);
            }
            match.Step();
            hash.Add(match.Ball());
            hash.Add(static_cast<std::uint32_t>(match.Holder()));
            for (int i = 0; i < play::match::PlayerCount; ++i) hash.Add(match.Position(i));
            hash.Add(static_cast<std::uint32_t>(match.Goals(0)));
            hash.Add(static_cast<std::uint32_t>(match.Goals(1)));
        }
        played.byMinute[static_cast<std::size_t>(minute)] = hash.Value();
    }
    played.goals[0] = match.Goals(0);
    played.goals[1] = match.Goals(1);
    return played;
}

std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The figures below change only on purpose: a change to the physics or to the computer's
// football plays another match, and whoever makes it puts in the new figures that this test
// prints, knowing that the match now goes another way. A failure that nobody meant is a match
// that no longer repeats under its seed, or a change that reached the play unnoticed.
TEST(MatchDeterminism, ASeededMatchGoesThroughTheSameStatesEveryStep) {
    constexpr std::array<std::uint64_t, Minutes> Pinned = {
        0x98c1d20f139bd562ull, 0x68e18326482c8dd1ull, 0xab2b889f18cb4ba3ull, 0xd76a7aeab0a12240ull,
        0x1f44b28465113900ull};
    constexpr int PinnedGoals[2] = {3, 1};
    const Played played = Play(1);
    std::string figures;
    for (const std::uint64_t hash : played.byMinute) figures += Hex(hash) + "ull, ";
    for (int minute = 0; minute < Minutes; ++minute) {
        const auto at = static_cast<std::size_t>(minute);
        if (played.byMinute[at] == Pinned[at]) continue;
        ADD_FAILURE() << "the match goes another way from its minute " << minute + 1
                      << " on; its figures now: " << figures << "goals " << played.goals[0] << "-"
                      << played.goals[1];
        break;
    }
    EXPECT_EQ(played.goals[0], PinnedGoals[0]);
    EXPECT_EQ(played.goals[1], PinnedGoals[1]);

    // And it repeats within a run: nothing of one match is left over for the next.
    EXPECT_EQ(Play(1).byMinute, played.byMinute);
}

}  // namespace
