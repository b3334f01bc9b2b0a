// The match play on its own, with no screen round it: a set-up goes in, the clock is told from
// outside, and what happens comes out as events. Nothing here has the kick-off panel, the match
// clock's screen, the dialogs or the cup's bracket.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "MatchPositions.h"
#include "engine/EngineFixture.h"
#include "game/SharedState.h"
#include "game/data/Keys.h"
#include "game/play/MatchPlay.h"
#include "game/play/Shootout.h"
#include "game/state/LevelManager.h"
#include "game/state/Progress.h"

namespace {

using Kind = play::MatchEvent::Kind;

class MatchAlone : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSharedState();
        h.AddScene("Match", [this](engine::Scene& scene) {
            auto& root = scene.Root("Match");
            play = &root.Add<play::MatchPlay>();
            play->setup = setup;
            play->autoplay = true;
            play->shootout = root.AddChild("Shootout").Hidden().Add<play::Shootout>();
            play->Listen([this](const play::MatchEvent& event) { heard.push_back(event); });
        });
    }
    void TearDown() override { ResetSharedState(); }

    // Loads the match (again), lets it come alive and kicks off.
    void KickOff() {
        if (started_)
            h.engine.Scenes().LoadScene(0);
        else
            h.Start();
        started_ = true;
        h.Step(2);
        play->KickOff();
    }
    // The clock runs out, as its owner would tell it.
    void FullTime() {
        play->ClockMoved(-enginetest::kFrame, true);
        h.Step();
    }
    std::vector<Kind> Kinds() const {
        std::vector<Kind> kinds;
        for (const auto& event : heard) kinds.push_back(event.kind);
        return kinds;
    }

    enginetest::Harness h;
    play::MatchSetup setup;
    play::MatchPlay* play = nullptr;
    std::vector<play::MatchEvent> heard;

private:
    bool started_ = false;
};

TEST_F(MatchAlone, FullTimeEndsByTheScoreOrGoesOnByTheSetUp) {
    const struct {
        int mine, theirs;
        bool decider;
        std::vector<Kind> told;
        int winner;  // of the Result told, when one is
        const char* phase;
    } cases[] = {
        {2, 0, true, {Kind::KickOff, Kind::TimeUp, Kind::Result}, 0, "over"},
        {0, 1, true, {Kind::KickOff, Kind::TimeUp, Kind::Result}, 1, "over"},
        {1, 1, true, {Kind::KickOff, Kind::TimeUp, Kind::GoldenGoal}, -1, "golden"},
        // A scene that judges the match itself: level or not, the play only stops.
        {1, 1, false, {Kind::KickOff, Kind::TimeUp, Kind::Result}, -1, "over"},
        {3, 1, false, {Kind::KickOff, Kind::TimeUp, Kind::Result}, 0, "over"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mine) + "-" + std::to_string(c.theirs) +
                     (c.decider ? " with a decider" : " without"));
        ResetSharedState();
        heard.clear();
        setup = {.fixture = {.playerGoals = c.mine, .opponentGoals = c.theirs},
                 .decider = c.decider};
        KickOff();
        EXPECT_STREQ(play->Phase(), "play");
        // Nothing is told twice, however many steps see the clock run out.
        FullTime();
        h.Step(5);
        EXPECT_EQ(Kinds(), c.told);
        EXPECT_STREQ(play->Phase(), c.phase);
        if (heard.back().kind == Kind::Result) {
            EXPECT_EQ(heard.back().side, c.winner);
            EXPECT_EQ(play->Winner(), c.winner);
        }
        EXPECT_EQ(play->PlayerGoals(), c.mine);
        EXPECT_EQ(play->OpponentGoals(), c.theirs);
    }
}

TEST_F(MatchAlone, UntilKickOffTheMatchWaitsAndItsClockIsToldFromOutside) {
    h.Start();
    h.Step(3);
    ASSERT_STREQ(play->Phase(), "kickoff");
    EXPECT_TRUE(heard.empty());
    // The clock's text comes from its owner.
    play->ClockMoved(83.4f, false);
    h.Step();
    EXPECT_EQ(play->Report().substr(0, 20), "match: clock 1:23 sc");
    play->KickOff();
    play->KickOff();
    EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::KickOff}) << "one kick-off starts the match";
}

TEST_F(MatchAlone, ACupFinalWonAloneWritesNothing) {
    // What a result pays, and where it takes the cup, is for whoever listens: the play on its own
    // leaves the coins and the cup as they were, even for a won final.
    LevelManager::Instance().Mode = 1;
    Progress(h.store).Set(Keys::CurrentRound, 4);
    setup = {.fixture = {.playerGoals = 1}};
    KickOff();
    FullTime();
    ASSERT_EQ(Kinds().back(), Kind::Result);
    EXPECT_EQ(heard.back().side, 0);
    EXPECT_EQ(ProgressView(h.store).Coins(), 0);
    EXPECT_EQ(ProgressView(h.store).Get(Keys::CurrentRound), 4);
}

TEST_F(MatchAlone, AGoalIsToldAsItGoesInAndPlayKicksOffAgainAfterIt) {
    KickOff();
    play->Place(support::ThroughOnGoal(1));
    for (int frame = 0; frame < 120 && play->Goals().empty(); ++frame) h.Step();
    ASSERT_EQ(play->Goals().size(), 1u) << "a shot from five metres at an open goal went in";
    ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::KickOff, Kind::Goal}));
    EXPECT_EQ(heard.back().side, 1);
    EXPECT_EQ(heard.back().goal, play->Goals().back());

    // Through the celebration and the replay: the kick-off, and nothing before it.
    for (int frame = 0; frame < 1200 && std::string(play->Phase()) != "play"; ++frame) h.Step();
    ASSERT_STREQ(play->Phase(), "play");
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::KickOff, Kind::Goal, Kind::KickOff}));
    EXPECT_FALSE(play->Over()) << "without its clock's owner the match has no end";
}

TEST_F(MatchAlone, AGoldenGoalEndsTheMatchAtOnce) {
    setup = {.fixture = {.playerGoals = 1, .opponentGoals = 1}};
    KickOff();
    FullTime();
    play->Place(support::ThroughOnGoal(0));
    for (int frame = 0; frame < 120 && !play->Over(); ++frame) h.Step();
    ASSERT_TRUE(play->Over());
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::KickOff, Kind::TimeUp, Kind::GoldenGoal, Kind::Goal,
                                          Kind::Result}));
    EXPECT_EQ(heard.back().side, 0);
    EXPECT_EQ(play->Ending(), "2-1 with the golden goal");
}

TEST_F(MatchAlone, AShootoutIsToldKickByKickThroughToTheResult) {
    setup = {.fixture = {.playerTeam = 3, .opponentTeam = 7}};
    KickOff();
    FullTime();
    // The golden goal kept goalless: everyone back on his place every second.
    for (int second = 0; second < 180 && !play->shootout->Running(); ++second) {
        play->Place(support::Formation());
        h.Step(60);
    }
    ASSERT_TRUE(play->shootout->Running());
    for (int frame = 0; frame < 36000 && !play->Over(); ++frame) h.Step();
    ASSERT_TRUE(play->Over());
    ASSERT_EQ(Kinds().back(), Kind::Result);
    EXPECT_EQ(heard.back().side, play->shootout->Tally().Winner());
    EXPECT_NE(heard.back().side, -1);

    // Between the golden goal and the result, every kick told once, the sides in turn, adding
    // up to the tally.
    const std::vector<Kind> kinds = Kinds();
    ASSERT_EQ(std::vector<Kind>(kinds.begin(), kinds.begin() + 3),
              (std::vector<Kind>{Kind::KickOff, Kind::TimeUp, Kind::GoldenGoal}));
    std::array<int, 2> taken{}, scored{};
    int next = 0;
    for (auto event = heard.begin() + 3; event + 1 != heard.end(); ++event) {
        ASSERT_EQ(event->kind, Kind::ShootoutKick);
        EXPECT_EQ(event->side, next);
        next = 1 - next;
        ++taken[event->side];
        scored[event->side] += event->scored ? 1 : 0;
    }
    EXPECT_EQ(taken, play->shootout->Tally().taken);
    EXPECT_EQ(scored, play->shootout->Tally().scored);
}

}  // namespace
