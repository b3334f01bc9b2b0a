#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "MatchPositions.h"
#include "Playthrough.h"
#include "Support.h"
#include "app/Console.h"
#include "engine/UiBuilder.h"
#include "game/data/Kits.h"
#include "game/data/Teams.h"
#include "game/match/CustomController.h"
#include "game/play/MatchAi.h"
#include "game/play/MatchControls.h"
#include "game/play/MatchPhysics.h"
#include "game/play/MatchPlay.h"
#include "game/play/Penalties.h"
#include "game/play/Shootout.h"
#include "game/tournament/SetupTeams.h"

namespace {

using engine::Distance;
using engine::Vec2;
using play::match::MatchPhysics;

// Runs `player` at the ball until he has it; the others stand.
void TakeBall(MatchPhysics& match, int player) {
    for (int step = 0; step < 120 && match.Holder() != player; ++step) {
        const Vec2 at = match.Position(player), ball = match.Ball();
        match.SetIntent(player, {(ball.x - at.x) * 10, (ball.y - at.y) * 10});
        match.Step();
    }
    match.SetIntent(player, {});
}

TEST(MatchPhysics, KickOffPutsEveryoneInHisOwnHalfAndTheKickersAttackerOnTheBall) {
    MatchPhysics match(3);
    match.KickOff(1);
    EXPECT_EQ(match.Ball().x, 0);
    EXPECT_EQ(match.Ball().y, 0);
    EXPECT_EQ(match.Holder(), -1);
    for (int i = 0; i < play::match::PlayerCount; ++i) {
        const float x = match.Position(i).x;
        if (play::match::TeamOf(i) == 0)
            EXPECT_LT(x, 0) << i;
        else
            EXPECT_GT(x, 0) << i;
    }
    EXPECT_LT(Distance(match.Position(8), match.Ball()), 1.0f) << "the opponents kick off";
    EXPECT_GT(Distance(match.Position(3), match.Ball()), 8.0f) << "the others keep their distance";
    EXPECT_NEAR(match.Position(5).x, play::match::HalfLength - 1.5f, 1e-4f) << "keeper on his line";

    // Wanting to run is not running: only a step moves anyone.
    match.SetIntent(3, {6, 0});
    EXPECT_NEAR(match.Position(3).x, -9.0f, 1e-4f);
    match.Step();
    EXPECT_GT(match.Position(3).x, -9.0f);
}

TEST(MatchPhysics, AShotIntoTheGoalMouthScoresAndTheOtherSideKicksOff) {
    MatchPhysics match(5);
    EXPECT_FALSE(match.Kick(3, {1, 0}, 20)) << "nobody has the ball yet";
    TakeBall(match, 3);
    ASSERT_EQ(match.Holder(), 3);
    ASSERT_EQ(match.LastTeam(), 0);
    // Inside the far post, wide of the keeper standing on his line.
    const Vec2 from = match.Ball();
    ASSERT_TRUE(match.Kick(3, {play::match::HalfLength - from.x, 2.4f - from.y}, 26));
    EXPECT_EQ(match.Holder(), -1);
    int scorer = -1;
    for (int step = 0; step < 600 && scorer < 0; ++step) scorer = match.Step();
    EXPECT_EQ(scorer, 0);
    EXPECT_EQ(match.Goals(0), 1);
    EXPECT_EQ(match.Goals(1), 0);

    // The ball lies in the net a while, nobody plays, and nothing more counts.
    EXPECT_EQ(match.Celebration(), play::match::CelebrationSteps);
    match.SetIntent(8, {-6, 0});
    for (int step = 1; step < play::match::CelebrationSteps; ++step) {
        ASSERT_EQ(match.Step(), -1);
        EXPECT_GT(match.Ball().x, play::match::HalfLength);
    }
    EXPECT_LT(std::hypot(match.Velocity(8).x, match.Velocity(8).y), 0.01f) << "he stands";
    EXPECT_EQ(match.Goals(0), 1);

    match.Step();
    EXPECT_EQ(match.Celebration(), 0);
    EXPECT_EQ(match.Ball().x, 0) << "back on the centre spot";
    EXPECT_LT(Distance(match.Position(8), match.Ball()), 1.0f)
        << "the side that conceded kicks off";
}

TEST(MatchPhysics, AShotWideOfTheGoalComesOffTheWallAndScoresNothing) {
    MatchPhysics match(5);
    TakeBall(match, 3);
    const Vec2 from = match.Ball();
    ASSERT_TRUE(match.Kick(3, {play::match::HalfLength - from.x, 9 - from.y}, 26));
    for (int step = 0; step < 240; ++step) ASSERT_EQ(match.Step(), -1) << step;
    EXPECT_EQ(match.Goals(0), 0);
    EXPECT_LE(match.Ball().x, play::match::HalfLength);
    EXPECT_LE(std::abs(match.Ball().y), play::match::HalfWidth);
}

// A position put on the pitch is where the play goes on from, even in the middle of a goal's
// celebration: every man stands still on his spot, the ball lies where it was put or at the feet
// of the man given it, and the score stands.
TEST(MatchPhysics, APlacedPositionIsWhereThePlayGoesOn) {
    std::array<Vec2, play::match::PlayerCount> spots;
    for (int i = 0; i < play::match::PlayerCount; ++i)
        spots[i] = {static_cast<float>(i) * 3 - 14, static_cast<float>(i % 3) * 4 - 4};
    const struct {
        int holder;
        Vec2 ball;
    } cases[] = {{-1, {5, 3}}, {8, {}}, {2, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder);
        MatchPhysics match(5);
        TakeBall(match, 3);
        const Vec2 from = match.Ball();
        ASSERT_TRUE(match.Kick(3, {play::match::HalfLength - from.x, 2.4f - from.y}, 26));
        for (int step = 0; step < 600 && match.Celebration() == 0; ++step) match.Step();
        ASSERT_GT(match.Celebration(), 0);

        match.Place(spots, c.ball, c.holder);
        EXPECT_EQ(match.Celebration(), 0);
        EXPECT_EQ(match.Goals(0), 1);
        EXPECT_EQ(match.Holder(), c.holder);
        for (int i = 0; i < play::match::PlayerCount; ++i) {
            EXPECT_EQ(match.Position(i).x, spots[i].x) << i;
            EXPECT_EQ(match.Position(i).y, spots[i].y) << i;
            EXPECT_EQ(Length(match.Velocity(i)), 0) << i;
            EXPECT_EQ(match.Facing(i).x, play::match::Attacks(play::match::TeamOf(i))) << i;
        }
        if (c.holder < 0) {
            EXPECT_EQ(match.Ball().x, c.ball.x);
            EXPECT_EQ(match.Ball().y, c.ball.y);
            EXPECT_EQ(Length(match.BallVelocity()), 0);
            EXPECT_EQ(match.LastTouch(), -1) << "nobody has touched it";
        } else {
            // At his feet, on the side of the goal he attacks, and his since a moment ago.
            const Vec2 ahead = match.Ball() - match.Position(c.holder);
            EXPECT_NEAR(ahead.x, 0.7f * play::match::Attacks(play::match::TeamOf(c.holder)), 1e-4f);
            EXPECT_NEAR(ahead.y, 0, 1e-4f);
            EXPECT_EQ(match.LastTeam(), play::match::TeamOf(c.holder));
            EXPECT_EQ(match.SinceTaken(), 0u);
        }
        // Nobody asked to run, a step leaves everything where it was.
        const Vec2 ball = match.Ball();
        EXPECT_EQ(match.Step(), -1);
        EXPECT_EQ(match.Position(4).x, spots[4].x);
        EXPECT_NEAR(Distance(match.Ball(), ball), 0, 1e-5f);
        EXPECT_EQ(match.Holder(), c.holder);
    }
}

TEST(MatchAi, TheComputerPlaysBothSidesKeepersStayHomeAndGoalsGetScored) {
    int goals = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        MatchPhysics match(seed);
        engine::Random random(seed);
        bool held[2] = {false, false};
        int kicks = 0;
        for (int step = 0; step < 300 * 60; ++step) {
            for (int i = 0; i < play::match::PlayerCount; ++i) {
                const auto decision = play::match::Decide(match, i, random);
                match.SetIntent(i, decision.run);
                if (decision.kick && match.Kick(i, decision.aim, decision.speed)) ++kicks;
            }
            match.Step();
            if (match.Holder() >= 0) held[play::match::TeamOf(match.Holder())] = true;
            // A keeper never wanders far from his goal.
            EXPECT_LT(match.Position(0).x, -play::match::HalfLength + 10) << seed << " " << step;
            EXPECT_GT(match.Position(5).x, play::match::HalfLength - 10) << seed << " " << step;
            if (HasFailure()) return;
        }
        EXPECT_TRUE(held[0] && held[1]) << "both sides have the ball, seed " << seed;
        EXPECT_GT(kicks, 5) << "passes and shots, not only dribbles, seed " << seed;
        goals += match.Goals(0) + match.Goals(1);
    }
    EXPECT_GE(goals, 4) << "four matches between equal sides see goals";
}

TEST(MatchAi, WhileThePlayerSteersHisManTheNextTeamMateAlsoGoesForTheBall) {
    MatchPhysics match(7);
    match.KickOff(1);
    TakeBall(match, 8);
    ASSERT_EQ(match.Holder(), 8);
    // The opponent carries it into the player's half; everyone else stands.
    for (int step = 0; step < 80; ++step) {
        match.SetIntent(8, {-5, 0});
        match.Step();
    }
    ASSERT_LT(match.Ball().x, -4);
    const int first = play::match::NearestToBall(match, 0);
    const int second = play::match::NearestToBall(match, 0, first);
    ASSERT_NE(second, first);
    const auto towardsBall = [&](Vec2 run) {
        const Vec2 at = match.Position(second), ball = match.Ball();
        const float dx = ball.x - at.x, dy = ball.y - at.y;
        return (run.x * dx + run.y * dy) / (std::hypot(run.x, run.y) * std::hypot(dx, dy) + 1e-6f);
    };
    engine::Random random(1);
    // Left to the computer, the nearest goes and the next keeps to his job...
    EXPECT_LT(towardsBall(play::match::Decide(match, second, random).run), 0.85f);
    // ...but when the nearest is the player's man, the next goes for the ball as well.
    EXPECT_GT(towardsBall(play::match::Decide(match, second, random, first).run), 0.9f);
}

// The player's man steered roughly at a ball he does not have runs where it is going, as the
// computer's man going for it would; steered another way, or with his side on the ball, he
// runs as steered.
TEST(MatchAi, AManSteeredAtTheBallRunsWhereItIsGoing) {
    MatchPhysics match(7);
    match.KickOff(1);
    TakeBall(match, 8);
    for (int step = 0; step < 40; ++step) {
        match.SetIntent(8, {-5, 0});
        match.Step();
    }
    ASSERT_EQ(match.Holder(), 8);
    ASSERT_LT(match.BallVelocity().x, -3) << "the dribbler runs at the player's goal";
    const Vec2 toBall = Normalised(match.Ball() - match.Position(3));
    const auto turned = [](Vec2 v, float degrees) {
        const float a = degrees * 3.14159265f / 180;
        return Vec2{v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
    };
    struct Case {
        int man;
        Vec2 want;
        bool chases;
    };
    const Case cases[] = {
        {3, toBall, true},              // straight at it
        {3, turned(toBall, 25), true},  // a thumb some degrees off
        {3, turned(toBall, -25) * 0.6f, true},
        {3, turned(toBall, 60), false},  // another way
        {3, toBall * 0.2f, false},       // hardly pushed
        {9, toBall, false},              // the dribbler's own team mate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.man) + " " + std::to_string(c.want.x) + "," +
                     std::to_string(c.want.y));
        const auto run = play::match::ChaseFor(match, c.man, c.want);
        ASSERT_EQ(run.has_value(), c.chases);
        if (!run) continue;
        EXPECT_NEAR(Length(*run), Length(c.want), 1e-4f) << "as hard as the player pushes";
        // Ahead of the dribbler, on the way to the player's goal, not at his back.
        EXPECT_LT(Normalised(*run).x, toBall.x - 0.05f);
        EXPECT_GT(Dot(Normalised(*run), toBall), 0.8f);
    }
}

// A five-minute match between two computer sides of the given skills; returns the goals.
std::pair<int, int> PlayOut(std::uint64_t seed, float skill0, float skill1) {
    MatchPhysics match(seed);
    match.SetSkill(0, skill0);
    match.SetSkill(1, skill1);
    engine::Random random(seed + 1000);
    for (int step = 0; step < 300 * 60; ++step) {
        for (int i = 0; i < play::match::PlayerCount; ++i) {
            const auto decision = play::match::Decide(match, i, random);
            match.SetIntent(i, decision.run);
            if (decision.kick) match.Kick(i, decision.aim, decision.speed);
        }
        match.Step();
    }
    return {match.Goals(0), match.Goals(1)};
}

TEST(MatchAi, TheStrongerSideWinsMostMatchesOnEitherSideOfThePitch) {
    int strongWins = 0, weakWins = 0, goals = 0;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        // The strong side attacks one way, then the other.
        const auto [a, b] = PlayOut(seed, 0.9f, 0.1f);
        const auto [c, d] = PlayOut(seed, 0.1f, 0.9f);
        strongWins += (a > b) + (d > c);
        weakWins += (b > a) + (c > d);
        goals += a + b + c + d;
    }
    EXPECT_GE(strongWins, 8) << "of ten";
    EXPECT_LE(weakWins, 1);
    // Goals come, but as in football, not as in basketball.
    EXPECT_GE(goals, 10);
    EXPECT_LE(goals, 60);
}

// The first opponents of a set of levels play below the weakest team of the game: even that
// team beats them nearly every time, where two sides a tenth of skill apart would be close.
TEST(MatchAi, ABeginnersSideLosesToTheWeakestTeamOnEitherSideOfThePitch) {
    int teamWins = 0, beginnerWins = 0;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        const auto [a, b] = PlayOut(seed, 0.1f, 0.0f);
        const auto [c, d] = PlayOut(seed, 0.0f, 0.1f);
        teamWins += (a > b) + (d > c);
        beginnerWins += (b > a) + (c > d);
    }
    EXPECT_GE(teamWins, 8) << "of ten";
    EXPECT_EQ(beginnerWins, 0);
}

TEST(TeamSkill, StarsSetTheSkillAndACupOpponentGrowsStrongerRoundByRound) {
    const int peakdale = FindTeam("Peakdale")->number, emberfield = FindTeam("Emberfield")->number;
    ASSERT_EQ(AllTeams[peakdale].stars, 1);
    ASSERT_EQ(AllTeams[emberfield].stars, 5);
    EXPECT_EQ(StarsOf(AllTeams[peakdale]), "\u2605\u2606\u2606\u2606\u2606");
    EXPECT_EQ(StarsOf(AllTeams[emberfield]), "\u2605\u2605\u2605\u2605\u2605");
    struct Case {
        int team, round;
        float skill;
    } cases[] = {
        {peakdale, 0, 0.1f},   {peakdale, 1, 0.1f},   {peakdale, 2, 0.2f},
        {peakdale, 4, 0.4f},   {emberfield, 0, 0.9f}, {emberfield, 3, 1.0f},
        {emberfield, 4, 1.0f}, {-1, 0, 0.5f},         {TeamCount, 2, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(play::TeamSkill(c.team, c.round), c.skill, 1e-5f) << c.team << " " << c.round;
    // Every team has from one to five stars.
    for (const Team& team : Teams()) {
        EXPECT_GE(team.stars, 1) << team.name;
        EXPECT_LE(team.stars, 5) << team.name;
    }
}

TEST(MatchResult, TheScorersLineGivesEachSidesMinutesThePlayersFirst) {
    using Goals = std::vector<play::GoalScored>;
    const struct {
        Goals goals;
        std::string line;
    } cases[] = {
        {{}, "No goals"},
        {{{0, 2}}, "Frostvale 2'"},
        {{{1, 1}, {1, 5}}, "Ironwick 1', 5'"},
        {{{1, 1}, {0, 2}, {0, 4}, {1, 6}}, "Frostvale 2', 4'   Ironwick 1', 6'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(play::ScorersLine(c.goals, "Frostvale", "Ironwick"), c.line) << c.line;
}

// From the main menu to the kick-off of a quick match, the player's team Oakhollow.
constexpr const char* ToQuickMatch =
    "wait 12\nclick MainMenu.Play\nclick ModeSelection.LoadTeams(0)\nclick "
    "TeamSelection.LoadTeams(5)\nwait 8.1\nframes 2\n";

// The match being played.
play::MatchPlay& MatchOf(GameConsole& game) {
    return *game.session.Game().FindFirst<play::MatchPlay>();
}

using PointerKind = engine::Input::PointerEvent::Kind;
using Key = engine::Input::Key;

// The match scene of a console game: the play, its clock and its dialogs.
class MatchScreen : public GameConsole {
public:
    explicit MatchScreen(std::uint64_t seed) : GameConsole(seed) {}
    void Open() {
        Run(ToQuickMatch);
        ASSERT_NE(Match(), nullptr);
    }
    play::MatchPlay* Match() { return session.Game().FindFirst<play::MatchPlay>(); }
    play::MatchControls* Steering() { return session.Game().FindFirst<play::MatchControls>(); }
    CustomController* Controller() { return session.Game().FindFirst<CustomController>(); }
    bool Won() { return Shows("panel WinDialogue"); }
    bool Lost() { return Shows("panel DefeatDialogue"); }
    // Plays on until a dialog ends the match, at most `seconds` of game time.
    void PlayUntilOver(int seconds) {
        for (int waited = 0; waited < seconds && !Match()->Over(); waited += 10) Run("wait 10\n");
    }
    // The figures' places on the canvas and the ball's, which show whether anything moved.
    std::string Places() {
        std::ostringstream places;
        for (const auto& figure : Match()->figures) {
            const auto r = figure->Get<engine::UiRect>()->local;
            places << r.x << ',' << r.y << ' ';
        }
        const auto b = Match()->ball->Get<engine::UiRect>()->local;
        places << b.x << ',' << b.y;
        return places.str();
    }
    // Takes every one of the player's kicks with `kick` until the shoot-out is decided.
    void KickEvery(const std::string& kick) {
        ASSERT_EQ(std::string(Match()->Phase()), "shootout") << Match()->ScoreLine();
        for (int look = 0; look < 400 && !Match()->Over(); ++look) {
            if (Run("match\n").find(" ready\n") != std::string::npos) Run(kick);
            Run("wait 0.25\n");
        }
        ASSERT_TRUE(Match()->Over());
    }
};

// Kicks that miss every time, and kicks that score every time.
constexpr const char* Wide = "shoot 60 1\n";
constexpr const char* InTheCorner = "shoot 14 0.9 0.1\n";

// The match scene played through the console under a seed of the test's choosing: what is
// tested holds in any match.
class MatchPlayThrough : public ::testing::TestWithParam<std::uint64_t>, public MatchScreen {
protected:
    MatchPlayThrough() : MatchScreen(GetParam()) {}
    using MatchScreen::Run;
};

// A position put on the match: the console's report shows it, the player steers the man of his
// side it gives the ball to, or else the one nearest the ball, the camera looks at the ball at
// once, and the play goes on from there.
TEST(MatchPlace, ThePlayersManAndTheViewFollowAPlacedPosition) {
    MatchScreen game(1);
    game.Open();
    play::MatchPlay& match = *game.Match();
    match.Place({.men = {{4, {10, -5}}, {9, {12, -5}}}, .holder = 4});
    std::string report = game.Run("match\n");
    for (const char* line :
         {"\nball 10.70 -5.00 height 0.00 holder 4\n", "\nman 4 side 0 at 10.00 -5.00 controlled\n",
          "\nman 9 side 1 at 12.00 -5.00\n", "\nman 3 side 0 at -9.00 -4.00\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << report;
    EXPECT_NEAR(match.CameraAt().x, 10.7f, 1e-3f);
    EXPECT_NEAR(match.CameraAt().y, -5, 1e-3f);

    // The other side's man with the ball: the player's nearest man goes for it.
    match.Place({.men = {{8, {-20, 5}}}, .holder = 8});
    EXPECT_EQ(match.Controlled(), 2);
    game.Run("click SetupTeams.StartMatch\nframes 1\n");
    EXPECT_LT(Distance(match.Physics().Ball(), {-20.7f, 5}), 1) << "not back at the kick-off";

    // Put in the middle of a goal's replay, the play goes on at once from the position.
    support::ScoreFor(game, 0);
    for (int frame = 0; frame < 300 && !match.Replaying(); ++frame) game.Run("frames 1\n");
    ASSERT_TRUE(match.Replaying());
    match.Place(support::Formation());
    EXPECT_FALSE(match.Replaying());
    game.Run("frames 1\n");
    EXPECT_EQ(std::string(match.Phase()), "play");
    EXPECT_FALSE(match.replayShown->ActiveInHierarchy());
    EXPECT_EQ(match.PlayerGoals(), 1) << "the goal stands";
}

// A scene that judges its match itself may start it from a position: a level's fixture, set
// before its first frame, puts the player's man through on goal.
TEST(MatchPlace, AFixturesPositionIsWhereTheMatchStarts) {
    GameConsole game(4);
    game.Run("wait 12\nclick Load.Levels\nframes 1\nclick MissionsController.LoadLevels(1)\n");
    std::istringstream pick("click LevelController.GamePlay(1)\n");
    ASSERT_EQ(game.console.Run(pick), 0);
    // The scene is made at the end of a frame and starts with the next.
    play::MatchPlay* match = nullptr;
    for (int frame = 0; frame < 600 && !match; ++frame) {
        match = game.session.Game().FindFirst<play::MatchPlay>();
        if (!match) game.Run("frames 1\n");
    }
    ASSERT_NE(match, nullptr);
    ASSERT_FALSE(match->setup.decider) << "the level has set the match up";
    match->setup.fixture.position = support::ThroughOnGoal(0);
    game.Run("frames 1\n");
    EXPECT_EQ(match->Physics().Holder(), 3);
    EXPECT_EQ(match->Controlled(), 3);
    EXPECT_NE(game.Run("match\n").find("\nman 3 side 0 at 27.00 0.00 controlled\n"),
              std::string::npos);
}

// A level score at full time, a second after the kick-off: the golden goal.
void ToGoldenGoal(MatchScreen& game) {
    support::SetClock(game, 1);
    game.Run("wait 1.5\n");
    ASSERT_TRUE(game.Match()->GoldenGoal());
    EXPECT_TRUE(game.Shows("text GoldenGoal \"Golden goal\""));
    EXPECT_FALSE(game.Won() || game.Lost());
}

// Each way a quick match can end, played from the position that brings it about, and the dialog
// the ending deserves.
enum class How { FullTime, GoldenGoal, Penalties };
struct Ending {
    const char* name;
    // From the kick-off, played by the computer, to the end.
    void (*play)(MatchScreen&);
    How how;
    int winner;
};
const Ending Endings[] = {
    // Full time comes while the last goal is celebrated.
    {"won by a goal",
     [](MatchScreen& game) {
         support::ScoreFor(game, 0);
         support::SetClock(game, 1);
     },
     How::FullTime, 0},
    {"lost by two goals",
     [](MatchScreen& game) {
         support::ScoreFor(game, 1);
         support::PlayToKickOff(game);
         support::ScoreFor(game, 1);
         support::SetClock(game, 1);
     },
     How::FullTime, 1},
    {"lost to the golden goal",
     [](MatchScreen& game) {
         ToGoldenGoal(game);
         support::ScoreFor(game, 1);
     },
     How::GoldenGoal, 1},
    {"won on penalties",
     [](MatchScreen& game) {
         ToGoldenGoal(game);
         // Two minutes without a goal go to penalties, where the player takes his own kicks.
         support::PlayGoalless(game, 120);
         game.Run("autoplay off\n");
         game.KickEvery(InTheCorner);
     },
     How::Penalties, 0},
};

// What the result of an ending shows and keeps: the score, how the match ended, the coins, who
// scored, and play stopped behind the dialog.
void ExpectTheResultOf(MatchScreen& game, const Ending& c) {
    play::MatchPlay& match = *game.Match();
    ASSERT_TRUE(match.Over());
    EXPECT_EQ(match.Winner(), c.winner);
    const int mine = match.PlayerGoals(), theirs = match.OpponentGoals();
    const std::string score = std::to_string(mine) + "-" + std::to_string(theirs);
    EXPECT_TRUE(
        game.Shows("text Score \"" + std::to_string(mine) + " - " + std::to_string(theirs) + "\""));
    EXPECT_FALSE(game.Shows("text GoldenGoal \"Golden goal\"")) << "the result takes its place";
    // The result says how the match ended.
    std::string ending = "Full time: " + score, line = score;
    if (c.how == How::GoldenGoal) ending = score + " with the golden goal";
    if (c.how == How::Penalties) {
        EXPECT_EQ(mine, theirs);
        const play::PenaltyTally& tally = match.shootout->Tally();
        const std::string kicks =
            std::to_string(tally.scored[0]) + "-" + std::to_string(tally.scored[1]);
        ending = score + ", " + kicks + " on penalties";
        line = score + " (" + kicks + " on penalties)";
    }
    EXPECT_EQ(game.Run("score\n"), "score: " + line + "\n");
    EXPECT_TRUE(game.Shows("text FinalScore \"" + ending + "\""));
    const bool won = c.winner == 0;
    EXPECT_EQ(game.Won(), won);
    EXPECT_EQ(game.Lost(), !won);
    // A quick match won pays, and the result shows it with the balance; a defeat pays
    // nothing.
    EXPECT_EQ(game.Run("pref coins\n"), won ? "coins = 50\n" : "coins = (absent)\n");
    EXPECT_TRUE(
        game.Shows(won ? "text Coins \"+50 coins, 50 in all\"" : "text Coins \"0 coins in all\""));
    // And it says who scored in which minute, the player's side first: one record for each
    // goal of the score.
    const std::vector<play::GoalScored>& goals = match.Goals();
    EXPECT_EQ(static_cast<int>(goals.size()), mine + theirs);
    EXPECT_EQ(goals.empty(), game.Shows("text Scorers \"No goals\""));
    std::string scorers;
    for (const play::GoalScored& goal : goals) {
        EXPECT_GE(goal.minute, 1);
        scorers += (scorers.empty() ? "" : ", ") + std::to_string(goal.minute) + "'";
    }
    if (!goals.empty()) {
        // A side drawn against itself is told apart as the opponents' "Rivals".
        const int mate = match.setup.fixture.playerTeam, other = match.setup.fixture.opponentTeam;
        const std::string side(goals[0].side == 0 ? TeamNumbered(mate)->name
                               : mate == other    ? "Rivals"
                                                  : TeamNumbered(other)->name);
        EXPECT_TRUE(game.Shows("text Scorers \"" + side + " " + scorers + "\""));
    }
    // Play stops behind the dialog.
    EXPECT_EQ(game.Run("timescale\n"), "timescale: 0\n");
    const std::string places = game.Places();
    game.Run("wait 5\n");
    EXPECT_EQ(game.Places(), places);
    EXPECT_EQ(game.Run("score\n"), "score: " + line + "\n");
}

TEST(MatchEnding, EveryEndingShowsTheDialogItsScoreDeserves) {
    for (const Ending& c : Endings) {
        SCOPED_TRACE(c.name);
        MatchScreen game(1);
        // A quick match in the middle of a cup leaves the cup as it was.
        const std::string cupKeys =
            "pref CurrentRound\npref IsTeamSlectedForTournament\npref IsAtStartOfTheTournament\n"
            "pref IsRound2Choosed\npref IsRound3Choosed\npref CurrentOpponent\n";
        game.Run(
            "set CurrentRound 3\nset IsTeamSlectedForTournament 1\nset IsAtStartOfTheTournament "
            "99\nset IsRound2Choosed 99\nset CurrentOpponent \"Ironwick\"\n");
        const std::string cup = game.Run(cupKeys);
        game.Open();
        game.Run("autoplay on\nclick SetupTeams.StartMatch\nframes 1\n");
        c.play(game);
        game.PlayUntilOver(60);
        ExpectTheResultOf(game, c);
        EXPECT_EQ(game.Run(cupKeys), cup) << "a quick match is no cup match";
        EXPECT_FALSE(game.Shows("panel ChampionScreen"));
    }
}

TEST_P(MatchPlayThrough, ALevelScoreAtFullTimeGoesToAGoldenGoal) {
    Open();
    Run("autoplay on\nclick SetupTeams.StartMatch\nframes 1\n");
    // A clock of a second: nobody scores from the kick-off in that time.
    Controller()->timeLeft = 1;
    Run("wait 1.5\n");
    ASSERT_TRUE(Controller()->stopTimer);
    EXPECT_EQ(Run("score\n"), "score: 0-0\n");
    EXPECT_TRUE(Shows("text GoldenGoal \"Golden goal\""));
    EXPECT_FALSE(Won() || Lost());
    EXPECT_EQ(Run("timescale\n"), "timescale: 1\n") << "play goes on";
    PlayUntilOver(900);
    ASSERT_TRUE(Match()->Over()) << "a goal or the shoot-out after two minutes decides";
    const int mine = Match()->PlayerGoals(), theirs = Match()->OpponentGoals();
    EXPECT_LE(mine + theirs, 1);
    EXPECT_EQ(Won(), Match()->Winner() == 0);
    EXPECT_EQ(Lost(), Match()->Winner() == 1);
    if (mine + theirs == 1) {
        EXPECT_EQ(Match()->Winner(), mine == 1 ? 0 : 1);
    }
}

TEST_F(Playthrough, TheMatchIsPlayedWithTheBallChosenInTheShop) {
    Run("set Gun3 1\nset SelectedGun 3\nwait 12\nclick MainMenu.Play\n"
        "click ModeSelection.LoadTeams(0)\nclick TeamSelection.LoadTeams(5)\nwait 8.1\nframes 2\n");
    EXPECT_TRUE(Shows("image Ball sprite=Ball3 fill=1.00"));
}

TEST_P(MatchPlayThrough, NothingMovesBeforeKickOffOrWhilePaused) {
    Open();
    const std::string start = Places();
    const auto steps = Match()->Physics().Steps();
    Run("autoplay on\nwait 3\nmove 1 0\nwait 1\n");
    EXPECT_EQ(Places(), start) << "held for the kick-off";
    EXPECT_EQ(Match()->Physics().Steps(), steps);
    EXPECT_FALSE(session.Game().Controls().KeysClaimed()) << "the panel has the keys";

    Run("click SetupTeams.StartMatch\nwait 2\n");
    EXPECT_NE(Places(), start);
    EXPECT_GT(Match()->Physics().Steps(), steps);
    EXPECT_TRUE(session.Game().Controls().KeysClaimed());

    Run("click CustomController.Pause\nframes 1\n");
    const std::string paused = Places();
    const auto pausedSteps = Match()->Physics().Steps();
    Run("wait 5\n");
    // The pass and shoot controls are no use while the match stands still.
    std::istringstream kicks("pass\nshoot\n");
    EXPECT_EQ(console.Run(kicks), 1);
    EXPECT_NE(err.str().find("pass: the match is not being played"), std::string::npos);
    EXPECT_EQ(Places(), paused);
    EXPECT_EQ(Match()->Physics().Steps(), pausedSteps);
    EXPECT_FALSE(session.Game().Controls().KeysClaimed());

    Run("click CustomController.Resume\nwait 1\n");
    EXPECT_NE(Places(), paused);
}

TEST_P(MatchPlayThrough, ThePlayerSteersTheTeamMateNearestTheBallAndShoots) {
    Open();
    Run("click SetupTeams.StartMatch\nframes 1\n");
    // The player's attacker stands at the ball for the kick-off.
    EXPECT_EQ(Match()->Controlled(), 3);
    EXPECT_TRUE(Shows("image Marker sprite=disc fill=1.00"));
    EXPECT_TRUE(Shows("image MarkerRing sprite=ring fill=1.00"));
    const Vec2 start = Match()->Physics().Position(3);
    session.Game().Controls().SetKey(engine::Input::Key::Right, true);
    Run("frames 20\n");
    session.Game().Controls().SetKey(engine::Input::Key::Right, false);
    EXPECT_GT(Match()->Physics().Position(3).x, start.x + 1) << "the key steers him at the goal";
    EXPECT_EQ(Match()->Physics().Holder(), 3) << "and he took the ball with him";

    // The console steers as the keys do, down the screen here, until told otherwise.
    const float y = Match()->Physics().Position(3).y;
    Run("move 0 1\nwait 0.3\n");
    EXPECT_GT(Match()->Physics().Position(3).y, y + 0.5f);
    Run("move 1 0\nframes 1\nshoot\n");
    EXPECT_EQ(Match()->Physics().Holder(), -1);
    EXPECT_GT(Match()->Physics().BallVelocity().x, 15) << "a shot at the opponents' goal";
}

TEST_P(MatchPlayThrough, LetGoWithTheBallThePlayersManPlaysOnAsATeamMateWould) {
    Open();
    // Nobody steers: he goes for the ball as a team mate would...
    Run("click SetupTeams.StartMatch\nwait 0.6\n");
    ASSERT_EQ(Match()->Controlled(), 3);
    ASSERT_EQ(Match()->Physics().Holder(), 3);
    // ...and with it he plays on: he runs with it or passes it, rather than stand to be
    // tackled.
    const Vec2 start = Match()->Physics().Position(3);
    bool played = false;
    for (int frame = 0; frame < 30 && !played; ++frame) {
        Run("frames 1\n");
        const auto& m = Match()->Physics();
        played = m.Holder() != 3 ? m.LastTeam() == 0 || m.Holder() < 0
                                 : Distance(m.Position(3), start) > 1.0f;
    }
    EXPECT_TRUE(played);
    EXPECT_TRUE(Match()->Physics().Holder() < 0 || Match()->Physics().LastTeam() == 0)
        << "not tackled where he stood";
}

TEST_P(MatchPlayThrough, TheStickAndAFingerOnTheGrassSteerThePlayersMan) {
    Open();
    Run("click SetupTeams.StartMatch\nwait 0.6\n");
    ASSERT_EQ(Match()->Controlled(), 3);
    ASSERT_EQ(Match()->Physics().Holder(), 3);
    engine::Input& input = session.Game().Controls();
    using Kind = engine::Input::PointerEvent::Kind;
    const auto stick = Steering()->stick->Get<engine::UiRect>()->Canvas();
    const float cx = stick.x + stick.w / 2, cy = stick.y + stick.h / 2;
    const auto knob = [&] { return Steering()->stickKnob->Get<engine::UiRect>()->Canvas(); };
    const auto rest = knob();

    // The thumb down on the stick's lower edge, then slid far out below it: he runs down the
    // screen with the ball, the knob at the edge of the base.
    const float y = Match()->Physics().Position(3).y;
    input.Pointer({Kind::Down, cx, cy + stick.h * 0.4f});
    input.Pointer({Kind::Move, cx, cy + stick.h * 3});
    Run("wait 0.5\n");
    EXPECT_GT(Match()->Physics().Position(3).y, y + 1);
    EXPECT_NEAR(knob().y - rest.y, stick.h / 2 - rest.h / 2, 0.5f);
    EXPECT_NEAR(knob().x, rest.x, 0.01f);
    input.Pointer({Kind::Up, cx, cy + stick.h * 3});
    Run("frames 1\n");
    EXPECT_EQ(knob().y, rest.y) << "let go, it springs back";

    // From the kick-off again: a finger held on the grass runs him to it, away from the ball,
    // and stops him there.
    GameConsole again(GetParam());
    again.Run(std::string(ToQuickMatch) + "click SetupTeams.StartMatch\nframes 1\n");
    auto* match = again.session.Game().FindFirst<play::MatchPlay>();
    const Vec2 spot{-4, 3};
    const auto target = match->ToCanvas(spot);
    again.session.Game().Controls().Pointer({Kind::Down, target.x, target.y});
    bool arrived = false;
    for (int frame = 0; frame < 150 && !arrived; ++frame) {
        again.Run("frames 1\n");
        const int man = match->Controlled();
        const auto& m = match->Physics();
        arrived = Distance(m.Position(man), spot) < 0.4f && Length(m.Velocity(man)) < 0.5f;
    }
    EXPECT_TRUE(arrived) << "he stands there";
}

TEST_P(MatchPlayThrough, AThumbHoldsTheStickWhileAnotherFingerPasses) {
    Open();
    Run("click SetupTeams.StartMatch\nmove 1 0\nwait 0.3\nmove 0 0\n");
    ASSERT_EQ(Match()->Physics().Holder(), 3);
    engine::Input& input = session.Game().Controls();
    using Kind = engine::Input::PointerEvent::Kind;
    const auto stick = Steering()->stick->Get<engine::UiRect>()->Canvas();
    const float cx = stick.x + stick.w / 2, cy = stick.y + stick.h / 2;
    const auto knob = [&] { return Steering()->stickKnob->Get<engine::UiRect>()->Canvas(); };
    const auto rest = knob();

    // Finger 1, a thumb, pushes the stick up and stays there.
    input.Pointer({Kind::Down, cx, cy - stick.h * 0.2f, 1});
    input.Pointer({Kind::Move, cx, cy - stick.h * 3, 1});
    Run("frames 1\n");
    const auto pushed = knob();
    ASSERT_LT(pushed.y, rest.y - 1);

    // Finger 2 taps Pass meanwhile: the pass goes, and the thumb still steers.
    const auto pass = session.Game().Find("MatchPlay.Pass")->Get<engine::UiRect>()->Canvas();
    const float px = pass.x + pass.w / 2, py = pass.y + pass.h / 2;
    input.Pointer({Kind::Down, px, py, 2});
    input.Pointer({Kind::Up, px, py, 2});
    Run("frames 2\n");
    EXPECT_EQ(Match()->Physics().Holder(), -1) << "the pass went";
    EXPECT_EQ(knob().y, pushed.y) << "the stick is still held";
    // Once the player has had a moment to see the ball go, his man runs the way it points.
    Run("wait 0.25\n");
    const int passer = Match()->Controlled();
    const float y = Match()->Physics().Position(passer).y;
    Run("wait 0.3\n");
    EXPECT_LT(Match()->Physics().Position(passer).y, y - 0.5f)
        << "and he still runs the way it points";

    // The thumb's own Up lets it go.
    input.Pointer({Kind::Up, cx, cy - stick.h * 3, 1});
    Run("frames 1\n");
    EXPECT_EQ(knob().y, rest.y);
}

TEST_P(MatchPlayThrough, ThePassButtonPassesToATeamMate) {
    Open();
    Run("click SetupTeams.StartMatch\nmove 1 0\nwait 0.3\nmove 0 0\n");
    ASSERT_EQ(Match()->Physics().Holder(), 3);
    // The button is read in this frame's controls; the kick comes with the next step.
    Run("click MatchPlay.Pass\nframes 1\n");
    EXPECT_EQ(Match()->Physics().Holder(), -1);
    // The ball runs to one of the other players of the team.
    const Vec2 ball = Match()->Physics().Ball(), v = Match()->Physics().BallVelocity();
    bool towardsMate = false;
    for (int mate = 1; mate < play::match::PlayersPerSide; ++mate) {
        if (mate == 3) continue;
        const Vec2 at = Match()->Physics().Position(mate);
        const float dx = at.x - ball.x, dy = at.y - ball.y;
        const float cosine = (dx * v.x + dy * v.y) / (std::hypot(dx, dy) * std::hypot(v.x, v.y));
        if (cosine > 0.95f) towardsMate = true;
    }
    EXPECT_TRUE(towardsMate);
}

// The pass control can be pressed by a tap, by the console's click and by Space (far from the
// goal), and each is refused once something is drawn over the control: the press rule is the
// one gate whatever the road.
TEST_P(MatchPlayThrough, ThePassControlIsPressedOnlyWhereEveryRoadCouldPressIt) {
    struct PressRoad {
        const char* name;
        // Presses; false when the road reported a refusal.
        bool (*press)(GameConsole&);
    };
    static constexpr PressRoad roads[] = {
        {"a tap",
         [](GameConsole& game) {
             const auto pass =
                 game.session.Game().Find("MatchPlay.Pass")->Get<engine::UiRect>()->Canvas();
             const float x = pass.x + pass.w / 2, y = pass.y + pass.h / 2;
             game.session.Game().Controls().Pointer({PointerKind::Down, x, y, 2});
             game.session.Game().Controls().Pointer({PointerKind::Up, x, y, 2});
             return true;
         }},
        {"the console",
         [](GameConsole& game) {
             std::istringstream click("click MatchPlay.Pass\n");
             return game.console.Run(click) == 0;
         }},
        {"Space",
         [](GameConsole& game) {
             game.session.Game().Controls().SetKey(Key::Space, true);
             game.session.Game().Controls().SetKey(Key::Space, false);
             return true;
         }},
    };
    for (const PressRoad& road : roads) {
        for (const bool covered : {false, true}) {
            SCOPED_TRACE(std::string(road.name) + (covered ? ", covered" : ""));
            GameConsole game(GetParam());
            // Steered, the man leaves his kicks to the player.
            game.Run(std::string(ToQuickMatch) +
                     "click SetupTeams.StartMatch\nmove 1 0\nwait 0.3\n");
            const auto& m = MatchOf(game).Physics();
            ASSERT_EQ(m.Holder(), 3);
            if (covered)
                engine::ui::Panel(MatchOf(game).Object(), "Cover", engine::ui::FullScreen, {},
                                  true);
            const bool pressed = road.press(game);
            const std::string refusal = game.err.str();
            game.Run("frames 3\n");
            EXPECT_EQ(m.Holder() == 3, covered) << "the pass went only where nothing covers it";
            EXPECT_EQ(pressed, refusal.find("MatchPlay.Pass is covered") == std::string::npos)
                << refusal;
        }
    }
}

TEST_P(MatchPlayThrough, EveryFigureFacesTheWayHeLastRan) {
    Open();
    Run("autoplay on\nclick SetupTeams.StartMatch\nwait 4\n");
    int mirrored = 0;
    for (int i = 0; i < play::match::PlayerCount; ++i) {
        SCOPED_TRACE(i);
        const auto& figure = *Match()->figures[i];
        ASSERT_GT(figure.ChildCount(), 1u);
        const auto* body = figure.Child(1).Get<engine::MeshRenderer>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->mirrored, Match()->Physics().Facing(i).x < 0);
        mirrored += body->mirrored ? 1 : 0;
    }
    EXPECT_GT(mirrored, 0) << "somebody runs to the left";
    EXPECT_LT(mirrored, play::match::PlayerCount) << "somebody runs to the right";
}

// Three matches, each of which plays its own way from the same kick-off.
INSTANTIATE_TEST_SUITE_P(Seeds, MatchPlayThrough, ::testing::Values(3, 1, 7));

// A quick match may draw the player's own team (under seed 13 Oakhollow, the player's team; under
// seed 2 another team): the opponents then wear a kit of their own, on the pitch and on the small
// map.
TEST(MatchKits, AQuickMatchAgainstTheSameTeamDressesTheOpponentsApart) {
    for (const auto& [seed, same] : {std::pair{13, true}, std::pair{2, false}}) {
        SCOPED_TRACE(seed);
        GameConsole game(static_cast<std::uint64_t>(seed));
        game.Run(
            "wait 12\nclick MainMenu.Play\nclick ModeSelection.LoadTeams(0)\n"
            "click TeamSelection.LoadTeams(5)\nwait 8.1\nframes 2\n");
        ASSERT_EQ(game.Shows("image Opponent sprite=Oakhollow fill=1.00"), same);
        game.Run("click SetupTeams.StartMatch\nwait 2\n");
        auto* match = game.session.Game().FindFirst<play::MatchPlay>();
        ASSERT_NE(match, nullptr);
        const auto kitOf = [&](int figure) {
            return match->figures[figure]
                ->Child(1)
                .Get<engine::MeshRenderer>()
                ->SharedMaterial()
                ->GetTexture(engine::MainTexture)
                .name;
        };
        // Oakhollow's own green would vanish into the grass: they wear their second kit.
        EXPECT_EQ(kitOf(0), "Oakhollow/2");
        if (same) {
            EXPECT_EQ(kitOf(play::match::PlayersPerSide), "Oakhollow/white");
        }
        EXPECT_NE(kitOf(0), kitOf(play::match::PlayersPerSide));
        const engine::Color mine = match->mapMen[0]->color,
                            theirs = match->mapMen[play::match::PlayersPerSide]->color;
        EXPECT_FALSE(mine.r == theirs.r && mine.g == theirs.g && mine.b == theirs.b)
            << "the map's dots differ too";
    }
}

// A cup match: the team chosen, the bracket drawn and its match played by the computer, won
// or lost by the goal that the side the test names scores a moment before full time.
class CupPlay : public ::testing::Test, public MatchScreen {
protected:
    CupPlay() : MatchScreen(1) {}
    using MatchScreen::Run;
    // The match of the round, won by the side `winner` (0 the player's).
    void PlayRound(int winner) {
        Run("autoplay on\nclick SetupTeams.StartMatch\nframes 1\n");
        support::ScoreFor(*this, winner);
        support::SetClock(*this, 1);
        PlayUntilOver(60);
        ASSERT_TRUE(Match()->Over());
        ASSERT_EQ(Match()->Winner(), winner);
    }
    void OpenCup(int winner, const std::string& beforePlay = {}) {
        Run("set MultiLock 1\nwait 12\nclick MainMenu.LoadNewMenu\nframes 1\n"
            "click ModeSelection.LoadTeams(1)\nclick TeamSelection.LoadTeams(2)\nframes 1\n" +
            beforePlay + "click Matches.Play\nwait 8.1\nframes 2\n");
        ASSERT_NE(Match(), nullptr);
        PlayRound(winner);
    }
    std::string Keys() {
        return Run(
            "pref IsTeamSlectedForTournament\npref CurrentRound\npref "
            "IsAtStartOfTheTournament\npref IsRound2Choosed\npref IsRound3Choosed\npref "
            "IsRound4Choosed\n");
    }
    static constexpr const char* Ended =
        "IsTeamSlectedForTournament = 0\nCurrentRound = 0\nIsAtStartOfTheTournament = 0\n"
        "IsRound2Choosed = 0\nIsRound3Choosed = 0\nIsRound4Choosed = 0\n";
};

class CupMatch : public CupPlay, public ::testing::WithParamInterface<int> {};

TEST_P(CupMatch, AWinTakesThePlayerOneRoundOnAndADefeatEndsTheCup) {
    OpenCup(GetParam());
    const std::string coins = Run("pref coins\n");
    const bool won = GetParam() == 0;
    EXPECT_FALSE(Shows("panel ChampionScreen"));
    EXPECT_EQ(Run("pref coins\n"), coins) << "no prize short of the final";
    if (won) {
        EXPECT_TRUE(Won());
        EXPECT_EQ(Run("pref CurrentRound\npref IsTeamSlectedForTournament\n"),
                  "CurrentRound = 2\nIsTeamSlectedForTournament = 1\n");
        // The way on is the next round, one press away: the bracket at the quarter-final, with
        // the player's team in it.
        EXPECT_TRUE(Shows("      button CustomController.Replay \"Next round\" enabled"));
        EXPECT_EQ(Run("screen\n").find("ResetValues"), std::string::npos);
        Run("click CustomController.Replay\nframes 1\n");
        EXPECT_EQ(Run("scene\n"), "scene: Menus #1\n");
        EXPECT_TRUE(Shows("  panel Matches"));
        EXPECT_FALSE(Shows("  panel MainMenu"));
        EXPECT_TRUE(Shows("    image Quater0 sprite=Frostvale fill=1.00"));
        return;
    }
    EXPECT_TRUE(Lost());
    EXPECT_EQ(Keys(), Ended);
    // The cup is over: the dialog says so, and its new cup asks for a team and draws a new
    // field.
    EXPECT_TRUE(Shows("      text CupEnd \"The cup is over: out in the first round.\""));
    const std::string field = Run("pref Team2\npref Team3\npref Team4\n");
    EXPECT_TRUE(Shows("      button CustomController.Replay \"New cup\" enabled"));
    Run("click CustomController.Replay\nframes 1\n");
    EXPECT_EQ(Run("scene\n"), "scene: Menus #1\n");
    EXPECT_TRUE(Shows("  panel TeamSelection"));
    Run("click TeamSelection.LoadTeams(2)\nframes 1\n");
    EXPECT_EQ(Run("pref CurrentRound\n"), "CurrentRound = 1\n");
    EXPECT_NE(Run("pref Team2\npref Team3\npref Team4\n"), field);
}

// The player's side wins its cup match, and the opponents win it.
INSTANTIATE_TEST_SUITE_P(Winners, CupMatch, ::testing::Values(0, 1));

class CupFinal : public CupPlay {};

TEST_F(CupFinal, WinningTheFinalCrownsTheChampionPaysThePrizeAndEndsTheCup) {
    Run("set coins 100\n");
    OpenCup(0, "set CurrentRound 4\n");
    EXPECT_TRUE(Shows("panel ChampionScreen"));
    EXPECT_TRUE(Shows("image Trophy sprite=trophy fill=1.00"));
    const std::string flag = Run("screen\n");
    EXPECT_NE(flag.find("image ChampionFlag sprite=Frostvale fill=1.00"), std::string::npos)
        << flag;
    EXPECT_NE(flag.find("text ChampionTeam \"Frostvale\""), std::string::npos);
    EXPECT_FALSE(Won()) << "the champion screen instead of the plain victory";
    EXPECT_EQ(Run("pref coins\n"), "coins = 600\n");
    EXPECT_EQ(Keys(), Ended);
    EXPECT_EQ(Run("timescale\n"), "timescale: 0\n");
    EXPECT_EQ(Run("screen\n").find("CustomController.Pause"), std::string::npos)
        << "nothing left to pause";
    // Home leads home.
    Run("click CustomController.Home\nframes 1\n");
    EXPECT_EQ(Run("scene\n"), "scene: Menus #1\n");
    EXPECT_TRUE(Shows("  panel MainMenu"));
}

// A whole cup, team choice to trophy, with the player's side played by the computer.
class WholeCup : public CupPlay {};

TEST_F(WholeCup, FourWinsFromTheTeamChoiceToTheChampionScreen) {
    Run("set MultiLock 1\nset coins 0\nwait 12\nclick MainMenu.LoadNewMenu\nframes 1\n"
        "click ModeSelection.LoadTeams(1)\nclick TeamSelection.LoadTeams(1)\nframes 1\n");
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(Shows("panel Matches"));
        ASSERT_EQ(Run("pref CurrentRound\n"), "CurrentRound = " + std::to_string(round) + "\n");
        const std::string stored = Run("pref CurrentOpponent\n");
        const std::string opponent =
            stored.substr(stored.find('"') + 1, stored.rfind('"') - stored.find('"') - 1);
        Run("click Matches.Play\nwait 8.1\nframes 2\n");
        ASSERT_NE(Match(), nullptr);
        // The match is against the team the bracket named, in its kit, at the strength of the
        // round.
        EXPECT_TRUE(Shows("image Opponent sprite=" + opponent + " fill=1.00"));
        EXPECT_TRUE(
            Shows("text OpponentName \"" + opponent + "\\n" + StarsOf(*FindTeam(opponent)) + "\""));
        const int team = FindTeam(opponent)->number;
        EXPECT_EQ(Match()->Physics().Skill(1), play::TeamSkill(team, round));
        PlayRound(0);
        // The result says who scored when: one minute for each goal of the score.
        const std::string scorers = Run("screen\n");
        const play::MatchPlay& played = *Match();
        std::size_t minutes = 0;
        for (const play::GoalScored& goal : played.Goals()) {
            EXPECT_GE(goal.minute, 1);
            EXPECT_LE(goal.minute, 7) << "five minutes and two of golden goal";
            ++minutes;
        }
        EXPECT_EQ(minutes, static_cast<std::size_t>(played.PlayerGoals() + played.OpponentGoals()));
        EXPECT_NE(scorers.find("text Scorers \"Emberfield "), std::string::npos) << scorers;
        if (round == 4) break;
        EXPECT_TRUE(Won());
        // Each round won pays, and the result says so with the balance.
        EXPECT_TRUE(Shows("text Coins \"+100 coins, " + std::to_string(100 * round) + " in all\""));
        EXPECT_EQ(Run("pref CurrentRound\n"), "CurrentRound = " + std::to_string(round + 1) + "\n");
        // The next round is one press away: the bracket, at the new stage.
        EXPECT_TRUE(Shows("      button CustomController.Replay \"Next round\" enabled"));
        Run("click CustomController.Replay\nframes 1\n");
    }
    EXPECT_TRUE(Shows("panel ChampionScreen"));
    EXPECT_TRUE(Shows("text ChampionTeam \"Emberfield\""));
    // Three rounds at 100 and the final's prize of 500, which it pays instead of a round's.
    EXPECT_EQ(Run("pref coins\n"), "coins = 800\n");
    EXPECT_TRUE(Shows("text Prize \"+500 coins, 800 in all\""));
    EXPECT_EQ(Keys(), Ended);
    // The next cup starts from the team choice again.
    Run("click CustomController.Home\nwait 1\nclick MainMenu.LoadNewMenu\nframes 1\n"
        "click ModeSelection.LoadTeams(1)\nframes 1\n");
    EXPECT_TRUE(Shows("panel TeamSelection"));
}

TEST_F(Playthrough, TheMatchCommandsNeedAMatchAndTheMissionShotStillWorks) {
    Run("wait 12\n");
    std::istringstream in("score\nmove 1 0\npass\nautoplay on\nshoot\n");
    EXPECT_EQ(console.Run(in), 1);
    EXPECT_NE(err.str().find("score: no match is being played"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("usage: shoot ANGLE POWER"), std::string::npos) << err.str();
}

TEST(MatchPhysics, ADribblerShieldsTheBallHeHasJustTakenAndAWeakSideTacklesLate) {
    struct Case {
        float holder, tackler;
        bool onTheBall;  // the tackler stands at the ball when the dribbler takes it
        float earliest;  // seconds of contact before the ball can be won
    } cases[] = {
        {0.9f, 0.1f, false, 0.5f - 0.3f * 0.1f},
        {0.1f, 0.9f, false, 0.5f - 0.3f * 0.9f},
        {0.1f, 0.9f, true, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.holder << " v " << c.tackler << " " << c.onTheBall);
        float total = 0;
        int won = 0;
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            MatchPhysics match(seed);
            match.SetSkill(0, c.holder);
            match.SetSkill(1, c.tackler);
            const auto closeIn = [&](Vec2 to) {
                // Up to where he may tackle.
                for (int step = 0; step < 300 && Distance(match.Position(8), to) > 1.1f; ++step) {
                    match.SetIntent(8, (to - match.Position(8)) * 10);
                    match.Step();
                }
            };
            if (c.onTheBall) closeIn(match.Ball() + Vec2{0.5f, 0.3f});
            TakeBall(match, 3);
            if (!c.onTheBall) closeIn(match.Position(3));
            ASSERT_EQ(match.Holder(), 3);
            // He stands at the dribbler's side until he has the ball.
            int steps = 0;
            for (; steps < 600 && match.Holder() == 3; ++steps) {
                match.SetIntent(8, (match.Position(3) + Vec2{0.4f, 0.4f} - match.Position(8)) * 8);
                match.Step();
            }
            if (match.Holder() != 8) continue;
            ++won;
            const float seconds = static_cast<float>(steps) * play::match::StepSeconds;
            EXPECT_GE(seconds + 3 * play::match::StepSeconds, c.earliest) << "seed " << seed;
            total += seconds;
        }
        EXPECT_GT(won, 40) << "close enough for long enough, he wins it";
        if (!c.onTheBall) {
            // The better side wins the ball sooner.
            if (c.tackler > c.holder)
                EXPECT_LT(total / static_cast<float>(won), 1.5f);
            else
                EXPECT_GT(total / static_cast<float>(won), 1.5f);
        }
    }
}

TEST(PenaltyTally, FiveKicksEachThenSuddenDeathAndNoMoreThanItTakes) {
    using play::PenaltyTally;
    struct Case {
        const char* kicks;  // in order, the player's side first: 'x' a goal, 'o' a miss
        int winner;
    } cases[] = {
        {"", -1},
        {"xoxo", -1},         // 2-0 with three kicks each to come: still open
        {"xoxoxo", 0},        // 3-0: the other side cannot catch up with two
        {"oxoxo", -1},        // 0-2, two of the player's side to come, three of the other's
        {"oxoxox", 1},        // 0-3 with two each to come
        {"xxxxxxxxxx", -1},   // 5-5: sudden death
        {"xxxxxxxxxxxo", 0},  // 6-5 after six each
        {"xxxxxxxxxxox", 1},  // 5-6
        {"xxxxxxxxxxx", -1},  // the sixth kick of the second side still to come
        {"xxxxxxxxxxoooo", -1},
    };
    for (const Case& c : cases) {
        PenaltyTally tally;
        for (const char kick : std::string(c.kicks)) tally.Record(tally.Kicker(), kick == 'x');
        EXPECT_EQ(tally.Winner(), c.winner) << c.kicks;
        EXPECT_EQ(tally.Decided(), c.winner >= 0) << c.kicks;
    }
}

// The kick-off as the console's `match` prints it: every man where the formation puts him.
TEST_P(MatchPlayThrough, TheConsoleSeesThePitchInMetres) {
    Open();
    EXPECT_EQ(Run("match\n"),
              "match: clock 5:00 score 0-0 phase kickoff\n"
              "pitch 64 32 goal 6\n"
              "ball 0.00 0.00 height 0.00 holder -1\n"
              "man 0 side 0 at -30.50 0.00 keeper\n"
              "man 1 side 0 at -20.00 -6.00\n"
              "man 2 side 0 at -20.00 6.00\n"
              "man 3 side 0 at -0.90 0.00 controlled\n"
              "man 4 side 0 at -9.00 4.00\n"
              "man 5 side 1 at 30.50 0.00 keeper\n"
              "man 6 side 1 at 20.00 6.00\n"
              "man 7 side 1 at 20.00 -6.00\n"
              "man 8 side 1 at 9.00 4.00\n"
              "man 9 side 1 at 9.00 -4.00\n");
    Run("click SetupTeams.StartMatch\nmove 1 0\nwait 2.5\n");
    // In play the lines follow the physics: the ball, its holder, the player's man.
    std::istringstream report(Run("match\n"));
    std::string line;
    std::getline(report, line);
    EXPECT_EQ(line, "match: clock 4:57 score 0-0 phase play");
    std::getline(report, line);
    std::getline(report, line);
    const auto& m = Match()->Physics();
    char ball[96];
    std::snprintf(ball, sizeof ball, "ball %.2f %.2f height 0.00 holder %d",
                  static_cast<double>(m.Ball().x), static_cast<double>(m.Ball().y), m.Holder());
    EXPECT_EQ(line, ball);
    int controlled = -1;
    for (int i = 0; i < play::match::PlayerCount && std::getline(report, line); ++i)
        if (line.ends_with(" controlled")) controlled = std::stoi(line.substr(4));
    EXPECT_EQ(controlled, Match()->Controlled());
    EXPECT_NE(Console::Help().find("\n  match "), std::string::npos);
}

// The pass goes to the team mate the stick points at: the attacker at the kick-off, holding
// the ball, points at each of the others in turn.
// The same with the arrow keys and Space, as in the window: the arrows point at a team mate, and
// Space far from the goal passes to him.
TEST_P(MatchPlayThrough, TheArrowsAndSpacePassToTheManTheyPointAt) {
    int tried = 0;
    for (const int mate : {1, 2, 4}) {
        SCOPED_TRACE("to " + std::to_string(mate));
        GameConsole game(GetParam());
        game.Run(std::string(ToQuickMatch) +
                 "click SetupTeams.StartMatch\nmove 1 0\nwait 0.3\nmove 0 0\n");
        auto* match = game.session.Game().FindFirst<play::MatchPlay>();
        const auto& m = match->Physics();
        ASSERT_EQ(m.Holder(), 3);
        // The arrows give eight ways; a mate is tried where one of them points nearly at him and
        // clearly nearer him than at anyone else.
        const Vec2 way = Normalised(m.Position(mate) - m.Position(3));
        const Vec2 keys{std::abs(way.x) > 0.38f ? (way.x > 0 ? 1.0f : -1.0f) : 0.0f,
                        std::abs(way.y) > 0.38f ? (way.y > 0 ? 1.0f : -1.0f) : 0.0f};
        const auto pointing = [&](int j) {
            return Dot(Normalised(m.Position(j) - m.Position(3)), Normalised(keys));
        };
        bool clearly = pointing(mate) > 0.94f;
        for (const int other : {1, 2, 4})
            if (other != mate && pointing(other) > pointing(mate) - 0.05f) clearly = false;
        if (!clearly) continue;
        ++tried;
        engine::Input& input = game.session.Game().Controls();
        if (keys.x != 0) input.SetKey(keys.x > 0 ? Key::Right : Key::Left, true);
        if (keys.y != 0) input.SetKey(keys.y > 0 ? Key::Down : Key::Up, true);
        input.SetKey(Key::Space, true);
        input.SetKey(Key::Space, false);
        // Space presses the Pass control, judged in the next frame's controls as a tap is.
        game.Run("frames 3\n");
        ASSERT_EQ(m.Holder(), -1) << "Space passed";
        const Vec2 to = Normalised(m.Position(mate) - m.Ball());
        EXPECT_GT(Dot(to, Normalised(m.BallVelocity())), 0.97f);
        for (const Key held : {Key::Left, Key::Right, Key::Up, Key::Down})
            input.SetKey(held, false);
        for (int frame = 0; frame < 180 && m.Holder() < 0; ++frame) game.Run("frames 1\n");
        EXPECT_EQ(m.Holder(), mate);
    }
    EXPECT_GT(tried, 0) << "some team mate lies along one of the arrows' ways";
}

TEST_P(MatchPlayThrough, ThePassGoesToTheManTheStickPointsAtAndHeIsSteeredOnceHeHasIt) {
    for (const int mate : {1, 2, 4}) {
        SCOPED_TRACE("to " + std::to_string(mate));
        GameConsole game(GetParam());
        game.Run(std::string(ToQuickMatch) + "click SetupTeams.StartMatch\nmove 1 0\nwait 0.3\n");
        auto* match = game.session.Game().FindFirst<play::MatchPlay>();
        const auto& m = match->Physics();
        ASSERT_EQ(m.Holder(), 3);
        const Vec2 way = Normalised(m.Position(mate) - m.Position(3));
        char steer[64];
        std::snprintf(steer, sizeof steer, "move %.3f %.3f\npass\nframes 1\n",
                      static_cast<double>(way.x), static_cast<double>(way.y));
        game.Run(steer);
        ASSERT_EQ(m.Holder(), -1);
        const Vec2 to = Normalised(m.Position(mate) - m.Ball());
        EXPECT_GT(Dot(to, Normalised(m.BallVelocity())), 0.97f);
        // The pass reaches him; from then on the player steers him, and the change shows.
        game.Run("move 0 0\n");
        for (int frame = 0; frame < 180 && m.Holder() < 0; ++frame) game.Run("frames 1\n");
        ASSERT_EQ(m.Holder(), mate);
        EXPECT_EQ(match->Controlled(), mate);
        EXPECT_GT(match->marker->Get<engine::UiRect>()->local.w, 28) << "the new man is marked";
        game.Run("wait 1\n");
        if (m.Holder() == mate) {
            EXPECT_EQ(match->Controlled(), mate) << "never another man while he dribbles";
            EXPECT_EQ(match->marker->Get<engine::UiRect>()->local.w, 28);
        }
    }
}

// The roads the player steers by: each holds a push towards his own goal, then moves it to push
// down the screen.
struct SteerRoad {
    const char* name;
    void (*holdBack)(GameConsole&);
    void (*pushDown)(GameConsole&);
};

// Where the stick's base lies on the canvas, and its middle.
engine::Rect StickArea(GameConsole& game) {
    return game.session.Game()
        .FindFirst<play::MatchControls>()
        ->stick->Get<engine::UiRect>()
        ->Canvas();
}

// The thumb (pointer 1) on the stick, or a finger (pointer 2) on the grass at a point of the pitch
// this far from the man the player steers.
void Thumb(GameConsole& game, engine::Input::PointerEvent::Kind kind, float dx, float dy) {
    const engine::Rect r = StickArea(game);
    game.session.Game().Controls().Pointer(
        {kind, r.x + r.w / 2 + dx * r.w, r.y + r.h / 2 + dy * r.h, 1});
}
void Finger(GameConsole& game, engine::Input::PointerEvent::Kind kind, Vec2 fromMan) {
    play::MatchPlay& match = MatchOf(game);
    const auto at = match.ToCanvas(match.Physics().Position(match.Controlled()) + fromMan);
    game.session.Game().Controls().Pointer({kind, at.x, at.y, 2});
}

constexpr SteerRoad SteerRoads[] = {
    {"the arrows",
     [](GameConsole& game) { game.session.Game().Controls().SetKey(Key::Left, true); },
     [](GameConsole& game) {
         game.session.Game().Controls().SetKey(Key::Left, false);
         game.session.Game().Controls().SetKey(Key::Down, true);
     }},
    {"the stick",
     [](GameConsole& game) {
         Thumb(game, PointerKind::Down, -0.3f, 0);
         Thumb(game, PointerKind::Move, -3, 0);
     },
     [](GameConsole& game) { Thumb(game, PointerKind::Move, 0, 3); }},
    {"a finger on the grass",
     [](GameConsole& game) {
         Finger(game, PointerKind::Down, {-3, 0});
     },
     [](GameConsole& game) {
         Finger(game, PointerKind::Move, {0, 5});
     }},
    {"the console", [](GameConsole& game) { game.Run("move -1 0\n"); },
     [](GameConsole& game) { game.Run("move 0 1\n"); }},
};

// A late hand, by every road: the push the player still holds for the passer when his team mate
// takes the ball is not the new man's, who plays on as a team mate would (with the ball, towards
// the goal) until the player moves it for him.
TEST_P(MatchPlayThrough, ThePushHeldForTheManBeforeDoesNotSteerTheNewOne) {
    for (const SteerRoad& road : SteerRoads) {
        SCOPED_TRACE(road.name);
        GameConsole game(GetParam());
        game.Run(std::string(ToQuickMatch) +
                 "click SetupTeams.StartMatch\nmove 1 0\nwait 0.3\nmove 0 0\n");
        const auto& m = MatchOf(game).Physics();
        ASSERT_EQ(m.Holder(), 3);
        const Vec2 way = Normalised(m.Position(4) - m.Position(3));
        char steer[64];
        std::snprintf(steer, sizeof steer, "move %.3f %.3f\npass\nframes 1\n",
                      static_cast<double>(way.x), static_cast<double>(way.y));
        game.Run(steer);
        // The hand goes back towards the player's own goal while the ball runs.
        road.holdBack(game);
        for (int frame = 0; frame < 180 && m.Holder() < 0; ++frame) game.Run("frames 1\n");
        ASSERT_EQ(m.Holder(), 4);
        ASSERT_EQ(MatchOf(game).Controlled(), 4);
        const float x = m.Position(4).x;
        game.Run("wait 0.5\n");
        EXPECT_GT(m.Position(4).x, x + 0.5f) << "not run back at his own goal";
        // A push of his own steers him.
        const int man = MatchOf(game).Controlled();
        const float y = m.Position(man).y;
        road.pushDown(game);
        game.Run("wait 0.6\n");
        EXPECT_GT(m.Position(man).y, y + 1) << "the player steers him once he moves his hand";
    }
}

// Held at once, the road the player used last steers; letting go lets go only of that road's own
// push, so the one still held takes over again; and nothing is held through a pause.
TEST_P(MatchPlayThrough, TheRoadUsedLastSteersAndLettingGoLeavesTheOthers) {
    Open();
    Run("click SetupTeams.StartMatch\nframes 1\n");
    engine::Input& input = session.Game().Controls();
    const auto steered = [&] { return Match()->Steered(); };
    using Way = std::optional<Vec2>;

    input.SetKey(Key::Down, true);
    Run("frames 1\n");
    EXPECT_EQ(steered(), Way(Vec2{0, 1})) << "the arrow";
    Run("move 0 -1\n");
    EXPECT_EQ(steered(), Way(Vec2{0, -1})) << "the console, used last, over the arrow held";
    Run("move 0 0\nframes 1\n");
    EXPECT_EQ(steered(), Way(Vec2{0, 1})) << "the console let go: the arrow held steers again";
    Run("move 1 0\n");
    input.SetKey(Key::Down, false);
    Run("frames 1\n");
    EXPECT_EQ(steered(), Way(Vec2{1, 0})) << "the arrow let go leaves the console's push";

    // The thumb on the stick, then an arrow over it: let go, the arrow hands back to the thumb.
    Run("move 0 0\n");
    Thumb(*this, PointerKind::Down, 0, -0.3f);
    Thumb(*this, PointerKind::Move, 0, -3);
    Run("frames 1\n");
    EXPECT_EQ(steered(), Way(Vec2{0, -1})) << "the stick";
    input.SetKey(Key::Right, true);
    Run("frames 1\n");
    EXPECT_EQ(steered(), Way(Vec2{1, 0})) << "the arrow over the stick";
    input.SetKey(Key::Right, false);
    Run("frames 1\n");
    EXPECT_EQ(steered(), Way(Vec2{0, -1})) << "the stick again";

    // Paused, the thumb is let go; after the pause it must come down again.
    Run("click CustomController.Pause\nframes 1\n");
    EXPECT_EQ(steered(), std::nullopt);
    Thumb(*this, PointerKind::Move, 0, 3);
    Run("click CustomController.Resume\nframes 1\n");
    Thumb(*this, PointerKind::Move, 0, 3);
    Run("frames 1\n");
    EXPECT_EQ(steered(), std::nullopt) << "a thumb held through the pause steers nobody";
    Thumb(*this, PointerKind::Up, 0, 3);
    Thumb(*this, PointerKind::Down, 0, 0.3f);
    Run("frames 1\n");
    EXPECT_NE(steered(), std::nullopt) << "down afresh, it steers";
}

// A goal is a moment: the banner in the scoring side's shirt says who scored, when and for whom;
// then the goal again, which a tap skips or which ends by itself; then the kick-off. The
// player's side scores first, then the opponents.
TEST_P(MatchPlayThrough, AGoalShowsWhoScoredThenItsReplayThenTheKickOff) {
    Open();
    Run("autoplay on\nclick SetupTeams.StartMatch\nframes 1\n");
    const auto& m = Match()->Physics();
    const auto& goals = Match()->Goals();
    for (int goal = 0; goal < 2; ++goal) {
        SCOPED_TRACE(goal);
        const std::size_t before = goals.size();
        ASSERT_NO_FATAL_FAILURE(support::ScoreFor(*this, goal));
        ASSERT_EQ(goals.size(), before + 1);
        const auto& scored = goals.back();
        EXPECT_EQ(scored.side == 0 ? Match()->PlayerGoals() : Match()->OpponentGoals(),
                  int(std::count_if(goals.begin(), goals.end(),
                                    [&](const auto& g) { return g.side == scored.side; })));
        EXPECT_GE(scored.minute, 1);
        EXPECT_LE(scored.minute, 5);
        // The banner names the side that scored (its man for an own goal the other side's) and
        // wears its shirt.
        const int teams[2] = {Match()->setup.fixture.playerTeam,
                              Match()->setup.fixture.opponentTeam};
        const Team& team = *TeamNumbered(teams[scored.ownGoal ? 1 - scored.side : scored.side]);
        const auto kits = Kits::Choose(*TeamNumbered(teams[0]), *TeamNumbered(teams[1]));
        ASSERT_TRUE(Match()->goalBanner->ActiveInHierarchy());
        const std::string line = Match()->goalScorer->text;
        EXPECT_NE(line.find(std::string(team.name)), std::string::npos) << line;
        EXPECT_NE(line.find(", " + std::to_string(scored.minute) + "'"), std::string::npos) << line;
        // The man put through on goal scored it: the side's first attacker.
        EXPECT_EQ(line, std::string(team.name) + " No. 4, 1'");
        const engine::Color card = Match()->goalBanner->Get<engine::Image>()->color,
                            shirt =
                                Kits::Colours(*TeamNumbered(teams[scored.side]), kits[scored.side])
                                    .shirt;
        EXPECT_TRUE(card.r == shirt.r && card.g == shirt.g && card.b == shirt.b);
        EXPECT_EQ(std::string(Match()->Phase()), "goal");

        // After the celebration, the replay: the goal again, the ball where it was.
        for (int frame = 0; frame < 180 && !Match()->Replaying(); ++frame) Run("frames 1\n");
        ASSERT_TRUE(Match()->Replaying());
        EXPECT_TRUE(Match()->replayShown->ActiveInHierarchy());
        EXPECT_FALSE(Match()->goalBanner->ActiveInHierarchy());
        const auto ball = Match()->ball->Get<engine::UiRect>()->local;
        const auto net = Match()->ToCanvas(m.Ball());
        EXPECT_GT(std::abs(ball.x + ball.w / 2 - net.x) + std::abs(ball.y + ball.h / 2 - net.y), 20)
            << "not the ball lying in the net";
        if (goal == 0) {
            // A tap anywhere ends it.
            Run("click MatchPlay.SkipReplay\n");
            EXPECT_FALSE(Match()->Replaying());
        } else {
            for (int frame = 0; frame < 240 && Match()->Replaying(); ++frame) Run("frames 1\n");
            EXPECT_FALSE(Match()->Replaying()) << "a short replay ends by itself";
        }
        Run("frames 2\n");
        EXPECT_FALSE(Match()->replayShown->ActiveInHierarchy());
        EXPECT_EQ(std::string(Match()->Phase()), "play");
        EXPECT_LT(Length(m.Ball()), 0.01f) << "the kick-off";
    }
}

// The view: the camera follows the ball close enough to read a man on a phone, and the small
// map shows the whole pitch.
TEST_P(MatchPlayThrough, TheCameraFollowsTheBallAndTheSmallMapShowsEveryone) {
    Open();
    Run("autoplay on\nclick SetupTeams.StartMatch\n");
    for (int look = 0; look < 20; ++look) {
        Run("wait 3\n");
        const auto& m = Match()->Physics();
        // Read on a small phone of 640x360, whose screen shows 2 pixels of the picture in one:
        // a man at least 48 of its units tall, the ball 10, a man's dot on the map 8.
        for (const auto& figure : Match()->figures)
            ASSERT_GE(figure->Get<engine::UiRect>()->local.h * 0.85f, 2 * 48);
        const auto ballRect = Match()->ball->Get<engine::UiRect>()->local;
        ASSERT_GE(ballRect.w, 2 * 10);
        for (const auto& dot : Match()->mapMen)
            ASSERT_GE(dot->Object().Get<engine::UiRect>()->local.w, 2 * 8);
        // A goal's replay shows where everyone was then.
        if (Match()->Replaying()) continue;
        // The ball is always in view, and a slow ball away from the ends of the pitch well
        // inside it.
        const auto at = Match()->ToCanvas(m.Ball());
        EXPECT_NEAR(ballRect.x + ballRect.w / 2, at.x, 0.01f);
        EXPECT_TRUE(at.x > 0 && at.x < 1280 && at.y > 0 && at.y < 720);
        if (std::abs(m.Ball().x) < 14 && std::abs(m.Ball().y) < 6 && Length(m.BallVelocity()) < 3) {
            EXPECT_GT(at.x, 128);
            EXPECT_LT(at.x, 1152);
            EXPECT_GT(at.y, 72);
            EXPECT_LT(at.y, 648);
        }
        // Each man's dot and the ball's sit where they are on the pitch.
        const auto onMap = [](Vec2 p) {
            return Vec2{play::MapRect.x + 4 + (p.x + play::match::HalfLength) * play::MapScale,
                        play::MapRect.y + 4 + (p.y + play::match::HalfWidth) * play::MapScale};
        };
        for (int i = 0; i < play::match::PlayerCount; ++i) {
            const auto r = Match()->mapMen[i]->Object().Get<engine::UiRect>()->Canvas();
            const Vec2 want = onMap(m.Position(i));
            EXPECT_NEAR(r.x + r.w / 2, want.x, 0.01f) << i;
            EXPECT_NEAR(r.y + r.h / 2, want.y, 0.01f) << i;
        }
        const auto b = Match()->mapBall->Get<engine::UiRect>()->Canvas();
        EXPECT_NEAR(b.x + b.w / 2, onMap(m.Ball()).x, 0.01f);
        if (Match()->Over()) break;
    }
    // The two sides' dots differ in colour.
    EXPECT_FALSE(Match()->mapMen[1]->color == Match()->mapMen[6]->color);
}

// On a wide phone the canvas is wider than the design's picture: the camera looks at the middle
// of the screen the player holds, not at the middle of a 1280-wide picture at its left, and the
// small map's frame shows as much of the pitch as the screen does.
TEST_P(MatchPlayThrough, OnAWidePhoneTheCameraLooksAtTheMiddleOfItsScreen) {
    session.Game().SetScreen(engine::ScreenFit::For(844, 390));
    const float width = session.Game().Screen().width;
    ASSERT_GT(width, 1500);
    Open();
    Run("autoplay on\nclick SetupTeams.StartMatch\nwait 1\n");
    const auto middle = Match()->ToCanvas(Match()->CameraAt());
    EXPECT_NEAR(middle.x, width / 2, 0.01f);
    EXPECT_NEAR(middle.y, engine::CanvasHeight / 2, 0.01f);
    const auto back = Match()->ToPitch(width / 2, engine::CanvasHeight / 2);
    EXPECT_NEAR(back.x, Match()->CameraAt().x, 1e-3f);
    const auto frame = Match()->mapView->Get<engine::UiRect>()->local;
    EXPECT_GT(frame.w, engine::CanvasWidth / play::ViewScale * play::MapScale * 1.1f);
}

// A match whose full time (the clock cut to a second, too short for a goal from the kick-off)
// and two minutes of golden goal (the ball put back on the centre spot every second) stay
// goalless, so that a shoot-out decides it. The player's side is left to the computer in play;
// the player takes his kicks himself.
class ShootoutMatch : public MatchScreen {
public:
    using MatchScreen::MatchScreen;
    // Opens the match after `road` and plays it up to the end of the golden goal's first
    // `golden` seconds, which nobody scores in.
    void Play(const std::string& road, int golden) {
        Run(road + "click SetupTeams.StartMatch\nframes 1\n");
        ASSERT_NE(Match(), nullptr);
        support::SetClock(*this, 1);
        Run("wait 1.5\n");
        ASSERT_TRUE(Match()->GoldenGoal());
        support::PlayGoalless(*this, golden);
    }
};

// Two matches, whose opponents take their kicks each their own way; the seeds draw opponents
// other than the player's own team, so that the two sides' names and kits differ.
class Shootouts : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(Shootouts, TheGoldenGoalEndsAtTwoMinutesAndGoesToAShootOut) {
    ShootoutMatch game(GetParam());
    game.Play(ToQuickMatch, 0);
    EXPECT_TRUE(game.Shows("    text GoldenGoalTime \"1:59\""));
    EXPECT_EQ(game.Run("match\n").substr(0, 41), "match: clock 1:59 score 0-0 phase golden\n");
    support::PlayGoalless(game, 119);
    EXPECT_EQ(std::string(game.Match()->Phase()), "golden");
    EXPECT_TRUE(game.Shows("  panel Controls"));
    support::PlayGoalless(game, 1);
    EXPECT_EQ(std::string(game.Match()->Phase()), "shootout");
    EXPECT_FALSE(game.Shows("  image GoldenGoalBanner sprite=panel fill=1.00"));
    EXPECT_FALSE(game.Shows("  panel Controls")) << "no stick or pass button at a penalty";
    EXPECT_TRUE(game.Shows("  panel Shootout"));
    EXPECT_FALSE(game.Shows("text TimeText \"0:00\"")) << "the spent clock makes way for the count";
    EXPECT_EQ(game.Run("score\n"), "score: 0-0 (0-0 on penalties)\n");
    const std::string report = game.Run("match\n");
    EXPECT_NE(report.find("\npenalties 0-0 taken 0-0 kicker 0 ready\n"), std::string::npos)
        << report;
    // Neither the match's controls nor time move the play behind it.
    const auto steps = game.Match()->Physics().Steps();
    std::istringstream kicks("pass\nshoot\n");
    EXPECT_EQ(game.console.Run(kicks), 1);
    game.Run("wait 2\n");
    EXPECT_EQ(game.Match()->Physics().Steps(), steps);
    EXPECT_TRUE(game.Match()->shootout->Ready()) << "the kick waits for the player";

    // Each kick is seen as a mission's: the player's man on the spot and the opponents' keeper in
    // goal, each in his team's kit; then, for the opponents' kick, the other way round.
    const play::Shootout& out = *game.Match()->shootout;
    const std::string mine = out.names[0]->text, theirs = out.names[1]->text;
    ASSERT_NE(mine, theirs);
    const auto shows = [&](const char* picture, const std::string& sprite) {
        return game.Shows(std::string("image ") + picture + " sprite=" + sprite + " fill=1.00");
    };
    // The kits the match chose, which never clash: Oakhollow's green would vanish into the grass.
    const auto kits = Kits::Worn(FindTeam(mine)->number, FindTeam(theirs)->number);
    EXPECT_EQ(kits[0], "Oakhollow/2");
    EXPECT_TRUE(shows("Keeper", kits[1]));
    EXPECT_TRUE(shows("Kicker", kits[0] + "#0"));
    game.Run(std::string(Wide) + "wait 3.5\n");
    EXPECT_NE(game.Run("match\n").find("\npenalties 0-0 taken 1-0 kicker 1\n"), std::string::npos);
    EXPECT_TRUE(shows("Keeper", kits[0]));
    EXPECT_TRUE(shows("Kicker", kits[1] + "#0"));
}

// A quick match played while a cup runs: the cup keeps its team in "MyTeam", and the shoot-out
// is still the quick match's, its own team on the spot.
TEST_P(Shootouts, AQuickMatchWhileACupRunsTakesItsShootOutWithItsOwnTeam) {
    ShootoutMatch game(GetParam());
    game.Play("set MyTeam 1\nset IsTeamSlectedForTournament 1\n" + std::string(ToQuickMatch), 120);
    ASSERT_EQ(std::string(game.Match()->Phase()), "shootout");
    EXPECT_EQ(game.Match()->shootout->names[0]->text, "Oakhollow");
    EXPECT_EQ(game.Run("pref MyTeam\n"), "MyTeam = 1\n");
}

TEST_P(Shootouts, TheKicksTakenDecideTheWinnerAndTheDialogThatFits) {
    for (const bool scores : {false, true}) {
        SCOPED_TRACE(scores ? "every kick scored" : "every kick missed");
        ShootoutMatch game(GetParam());
        game.Play(ToQuickMatch, 120);
        game.KickEvery(scores ? InTheCorner : Wide);
        const play::PenaltyTally& tally = game.Match()->shootout->Tally();
        EXPECT_EQ(tally.scored[0], scores ? tally.taken[0] : 0);
        // Missing every kick loses; scoring every one wins, in sudden death if need be.
        EXPECT_EQ(game.Match()->Winner(), scores ? 0 : 1);
        EXPECT_EQ(tally.Winner(), game.Match()->Winner());
        EXPECT_EQ(game.Run("score\n"), "score: 0-0 (" + std::to_string(tally.scored[0]) + "-" +
                                           std::to_string(tally.scored[1]) + " on penalties)\n");
        EXPECT_EQ(game.Shows("  panel WinDialogue"), scores);
        EXPECT_EQ(game.Shows("  panel DefeatDialogue"), !scores);
        EXPECT_TRUE(game.Shows("text FinalScore \"0-0, " + std::to_string(tally.scored[0]) + "-" +
                               std::to_string(tally.scored[1]) + " on penalties\""));
        EXPECT_NE(game.Run("match\n").find("phase over"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Shootouts, ::testing::Values(9, 17));

// The cup's first round goes to a shoot-out: its winner goes on.
TEST(CupShootout, TheCupFollowsTheShootOutsWinner) {
    for (const bool scores : {true, false}) {
        SCOPED_TRACE(scores ? "every kick scored" : "every kick missed");
        ShootoutMatch game(9);
        game.Play(
            "set MultiLock 1\nwait 12\nclick MainMenu.LoadNewMenu\nframes 1\n"
            "click ModeSelection.LoadTeams(1)\nclick TeamSelection.LoadTeams(2)\nframes 1\n"
            "click Matches.Play\nwait 8.1\nframes 2\n",
            120);
        game.KickEvery(scores ? InTheCorner : Wide);
        ASSERT_EQ(game.Match()->Winner(), scores ? 0 : 1);
        EXPECT_EQ(game.Run("score\n").find("score: 0-0 ("), 0u);
        if (scores) {
            EXPECT_TRUE(game.Shows("  panel WinDialogue"));
            EXPECT_EQ(game.Run("pref CurrentRound\npref IsTeamSlectedForTournament\n"),
                      "CurrentRound = 2\nIsTeamSlectedForTournament = 1\n");
        } else {
            EXPECT_TRUE(game.Shows("  panel DefeatDialogue"));
            EXPECT_EQ(game.Run("pref CurrentRound\npref IsTeamSlectedForTournament\n"),
                      "CurrentRound = 0\nIsTeamSlectedForTournament = 0\n");
        }
    }
}

}  // namespace
