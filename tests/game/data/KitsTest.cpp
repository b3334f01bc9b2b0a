// Which kits two sides wear: never two that look alike, never one that looks like skin or grass.

#include "game/data/Kits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/art/Art.h"

namespace {

using Kits::Choice;

const Team& Called(const char* name) {
    return *FindTeam(name);
}

TEST(Kits, EveryPairingOfTeamsWearsKitsThatStandApart) {
    for (const Team& home : Teams()) {
        for (const Team& away : Teams()) {
            SCOPED_TRACE(std::string(home.name) + " v " + std::string(away.name));
            const auto kits = Kits::Choose(home, away);
            const Kit mine = Kits::Colours(home, kits[0]), theirs = Kits::Colours(away, kits[1]);
            EXPECT_FALSE(Kits::Clash(mine, theirs));
            EXPECT_FALSE(Kits::LooksBare(mine));
            EXPECT_FALSE(Kits::LooksBare(theirs));
            // The home side changes only a kit that looks bare.
            EXPECT_EQ(kits[0] == Choice::First,
                      !Kits::LooksBare(Kits::Colours(home, Choice::First)));
            // The away side keeps its own kit whenever it fits.
            const Kit own = Kits::Colours(away, Choice::First);
            if (home.number != away.number && !Kits::Clash(mine, own) && !Kits::LooksBare(own)) {
                EXPECT_EQ(kits[1], Choice::First);
            }
        }
    }
}

TEST(Kits, TheKitsSeenToClashAreToldApart) {
    struct Case {
        const char *home, *away;
        Choice mine, theirs;
    };
    const Case cases[] = {
        // Brown shirts and beige shorts look like bare skin, green shirts like the grass.
        {"Peakdale", "Emberfield", Choice::Second, Choice::First},
        {"Oakhollow", "Emberfield", Choice::Second, Choice::First},
        {"Emberfield", "Peakdale", Choice::First, Choice::Second},
        // Light blue against white, navy against royal blue, two yellows, one team twice.
        {"Maple Cross", "Frostvale", Choice::First, Choice::Second},
        {"Harbor City", "Blue Castle", Choice::First, Choice::Second},
        {"Goldhaven", "Sunmeadow", Choice::First, Choice::Second},
        {"Ravenmoor", "Ravenmoor", Choice::First, Choice::Second},
        // Red against blue: both in their own.
        {"Emberfield", "Blue Castle", Choice::First, Choice::First},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.home) + " v " + c.away);
        const auto kits = Kits::Choose(Called(c.home), Called(c.away));
        EXPECT_EQ(kits[0], c.mine);
        EXPECT_EQ(kits[1], c.theirs);
    }
    EXPECT_TRUE(Kits::Clash(Kits::Colours(Called("Frostvale"), Choice::First),
                            Kits::Colours(Called("Maple Cross"), Choice::First)));
    EXPECT_TRUE(Kits::LooksBare(Kits::Colours(Called("Peakdale"), Choice::First)));
}

TEST(Kits, AKitsPictureNameSaysItsTeamAndKit) {
    struct Case {
        const char* name;
        const char* team;  // nullptr: no team's kit
        Choice kit;
    };
    const Case cases[] = {
        {"Peakdale", "Peakdale", Choice::First},
        {"Peakdale/2", "Peakdale", Choice::Second},
        {"Blue Castle/white", "Blue Castle", Choice::White},
        {"Blue Castle/black", "Blue Castle", Choice::Black},
        {"Peakdale/3", nullptr, Choice::First},
        {"/2", nullptr, Choice::First},
        {"", nullptr, Choice::First},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Kits::Named named = Kits::Parse(c.name);
        ASSERT_EQ(named.team, c.team ? FindTeam(c.team) : nullptr);
        if (!named.team) continue;
        EXPECT_EQ(named.choice, c.kit);
        EXPECT_EQ(Kits::SpriteName(*named.team, named.choice), c.name);
    }
    EXPECT_EQ(Kits::Worn(FindTeam("Peakdale")->number, -1),
              (std::array<std::string, 2>{"Peakdale/2", ""}));
    EXPECT_EQ(Kits::Worn(FindTeam("Oakhollow")->number, FindTeam("Oakhollow")->number),
              (std::array<std::string, 2>{"Oakhollow/2", "Oakhollow/white"}));
}

// The second kit's shirt is painted in the second kit's colours: where the first kit's shirt
// shows the team's own colour, the second's shows its second shirt's.
TEST(Kits, TheSecondKitIsPaintedInItsOwnColours) {
    const auto near = [](const art::Pixels& p, std::size_t i, engine::Color c) {
        return std::abs(p.rgba[i] - c.r) + std::abs(p.rgba[i + 1] - c.g) +
                   std::abs(p.rgba[i + 2] - c.b) <
               60;
    };
    for (const Team& team : Teams()) {
        SCOPED_TRACE(std::string(team.name));
        const art::Pixels first = art::DrawSprite({std::string(team.name), "kit"}, 32, 32);
        const art::Pixels second =
            art::DrawSprite({Kits::SpriteName(team, Choice::Second), "kit"}, 32, 32);
        ASSERT_FALSE(first.Empty());
        ASSERT_FALSE(second.Empty());
        int field = 0, changed = 0;
        for (std::size_t i = 0; i < first.rgba.size(); i += 4) {
            if (!near(first, i, team.primary)) continue;
            ++field;
            changed += near(second, i, team.second.shirt);
        }
        ASSERT_GT(field, 32 * 32 / 5);
        EXPECT_GT(changed, field * 6 / 10);
    }
}

}  // namespace
