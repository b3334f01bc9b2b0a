/*
 * Checks how the match scene picks two teams and dresses them, first through the two functions
 * that choose an opponent, then through a built scene. A test stores the mode and the teams, calls
 * LoadMatch, and reads the flags and kit textures SetupTeams has set. A cup match takes the
 * player's team from the store and finds the opponent by name; a quick match takes the team from
 * LevelManager and draws the opponent. These inputs must be in place before the load.
 */
#include "game/tournament/SetupTeams.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "game/SharedState.h"
#include "game/data/Keys.h"
#include "game/data/Kits.h"
#include "game/data/Teams.h"
#include "game/state/LevelManager.h"

namespace {

std::vector<engine::Sprite> TeamSprites(const char* sheet) {
    std::vector<engine::Sprite> sprites;
    for (const Team& team : ::AllTeams) sprites.emplace_back(std::string(team.name), sheet);
    return sprites;
}

// at() throws for a number outside the list, a negative one included, since the cast makes it
// huge.
std::string TeamName(int team) {
    return std::string(::AllTeams.at(static_cast<std::size_t>(team)).name);
}

TEST(SetupTeamsRulesTest, OpponentIsTheLastFlagOfThatName) {
    const std::vector<engine::Sprite> flags{"Lions", "Hawks", "Bears", "Hawks", ""};
    const struct {
        const char* name;
        int team;
    } cases[] = {{"Lions", 0}, {"Bears", 2}, {"Hawks", 3}, {"Nobody", 0}, {"", 0}, {"lions", 0}};
    // Case counts, so "lions" finds nothing and gives 0, the same answer as a real find of
    // "Lions". "Hawks" stands at 1 and 3 and gives 3.
    for (const auto& c : cases) EXPECT_EQ(TeamNumberByName(flags, c.name), c.team) << c.name;
}

TEST(SetupTeamsRulesTest, QuickMatchDrawsEveryTeamOfTheList) {
    engine::Random random(11);
    std::set<int> drawn;
    for (int i = 0; i < 2000; ++i) drawn.insert(QuickMatchOpponent(random, 16));
    EXPECT_EQ(drawn.size(), 16u);
    EXPECT_EQ(*drawn.begin(), 0);
    EXPECT_EQ(*drawn.rbegin(), 15) << "the last team too";
    // With one team or none the answer is 0, which for an empty list is not a valid index.
    EXPECT_EQ(QuickMatchOpponent(random, 1), 0);
    EXPECT_EQ(QuickMatchOpponent(random, 0), 0);
}

// The match scene's set-up with both flags, both materials and the kick-off panel.
class SetupTeamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSharedState();
        // The empty scene comes first, so that Start sets up no match before the test has stored
        // its teams.
        h.AddScene("Boot", [](engine::Scene&) {});
        // The builder runs on each load, so the pointers kept here are replaced each time, and a
        // changed flags list is handed over by the next load.
        match = h.AddScene("Football_Match", [this](engine::Scene& scene) {
            auto& canvas = scene.Root("Canvas");
            myFlag = &canvas.AddChild("MyTeam").Add<engine::Image>("unset");
            opponentFlag = &canvas.AddChild("Opponent").Add<engine::Image>("unset");
            startPanel = &canvas.AddChild("StartPanel");
            click = &canvas.AddChild("Click").Add<engine::AudioSource>("click");
            setup = &scene.Root("Setup").Add<SetupTeams>();
            setup->MyTeam = myFlag->Object();
            setup->Opponent = opponentFlag->Object();
            setup->StartPanel = startPanel;
            setup->ButtonClickSound = click->Object();
            setup->PlayerTeamMaterial = playerKit;
            setup->OpponentTeamMaterial = opponentKit;
            setup->Textures = TeamSprites("kit");
            setup->Flags = flags;
        });
        h.Start();
    }
    void TearDown() override { ResetSharedState(); }

    void LoadMatch() {
        h.engine.Scenes().LoadScene(match);
        h.Step();
    }
    std::string PlayerKit() const { return playerKit->GetTexture(engine::MainTexture).name; }
    std::string OpponentKit() const { return opponentKit->GetTexture(engine::MainTexture).name; }
    // The team whose kit the opponents wear: its own or its second, whichever stands apart.
    std::string OpponentKitTeam() const {
        // The texture name is parsed back to its team, so either kit gives the same answer. A name
        // that cannot be parsed is returned as it is and shows up in the failure message.
        const Team* team = Kits::Parse(OpponentKit()).team;
        return team ? std::string(team->name) : OpponentKit();
    }

    // Held by the fixture, so a test can give a kit its texture before the load and read it after.
    // Members are destroyed in reverse order, so the harness goes before the materials and flags.
    std::shared_ptr<engine::Material> playerKit = std::make_shared<engine::Material>("Player");
    std::shared_ptr<engine::Material> opponentKit = std::make_shared<engine::Material>("Opponent");
    std::vector<engine::Sprite> flags = TeamSprites("flag");
    enginetest::Harness h;
    int match = -1;
    engine::Image* myFlag = nullptr;
    engine::Image* opponentFlag = nullptr;
    engine::GameObject* startPanel = nullptr;
    engine::AudioSource* click = nullptr;
    SetupTeams* setup = nullptr;
};

TEST_F(SetupTeamsTest, TournamentOpponentIsFoundByTheBracketsName) {
    LevelManager::Instance().Mode = 1;
    h.engine.Prefs().SetInt(Keys::MyTeam, 2);
    h.engine.Prefs().SetString(Keys::CurrentOpponent, TeamName(6));
    LoadMatch();

    EXPECT_EQ(setup->teamNumber, 6);
    EXPECT_EQ(PlayerKit(), TeamName(2));
    EXPECT_EQ(myFlag->sprite, flags[2]);
    EXPECT_EQ(OpponentKit(), TeamName(6));
    EXPECT_EQ(opponentFlag->sprite, flags[6]);
}

TEST_F(SetupTeamsTest, TournamentOpponentWithoutAFlagIsTeamZeroAndTheLaterNameWins) {
    LevelManager::Instance().Mode = 1;
    h.engine.Prefs().SetInt(Keys::MyTeam, 4);
    h.engine.Prefs().SetString(Keys::CurrentOpponent, "No Such Team");
    LoadMatch();
    EXPECT_EQ(OpponentKitTeam(), TeamName(0));
    EXPECT_EQ(opponentFlag->sprite, flags[0]);

    // Flag 11 carries the name of team 7 too: the later one is the opponent.
    flags[11].name = TeamName(7);
    h.engine.Prefs().SetString(Keys::CurrentOpponent, TeamName(7));
    LoadMatch();
    EXPECT_EQ(setup->teamNumber, 11);
    // Only the flag was renamed. The kit comes from Textures at the same index, which still
    // carries the name of team 11.
    EXPECT_EQ(OpponentKitTeam(), TeamName(11));
}

TEST_F(SetupTeamsTest, QuickMatchOpponentIsDrawnAndWearsTheKitOfItsFlag) {
    LevelManager::Instance().Mode = 0;
    // The team picked for the quick match plays it, whatever the cup keeps under "MyTeam".
    LevelManager::Instance().Team = 15;
    h.engine.Prefs().SetInt(Keys::MyTeam, 2);
    h.engine.Prefs().SetString(Keys::CurrentOpponent, TeamName(9));
    std::set<std::string> opponents;
    // An opponent read from the store would give the same name 60 times.
    for (int run = 0; run < 60; ++run) {
        LoadMatch();
        ASSERT_EQ(opponentFlag->sprite.name, OpponentKitTeam());
        EXPECT_EQ(PlayerKit(), TeamName(15));
        EXPECT_EQ(myFlag->sprite, flags[15]);
        opponents.insert(OpponentKitTeam());
    }
    EXPECT_GT(opponents.size(), 5u) << "the opponent is drawn, not read from the bracket";
}

TEST_F(SetupTeamsTest, MatchIsHeldUntilTheStartButton) {
    LoadMatch();
    h.Step(30);
    EXPECT_EQ(h.engine.Clock().timeScale, 0.0f);
    EXPECT_EQ(h.engine.Clock().deltaTime, 0.0f);
    EXPECT_TRUE(startPanel->ActiveSelf());

    setup->StartMatch();
    EXPECT_EQ(click->PlayCount(), 1u);
    EXPECT_EQ(h.engine.Clock().timeScale, 1.0f);
    EXPECT_FALSE(startPanel->ActiveSelf());
    // The new scale reaches deltaTime with the next frame, so a step is needed before the check.
    h.Step();
    EXPECT_GT(h.engine.Clock().deltaTime, 0.0f);
}

TEST_F(SetupTeamsTest, StoredTeamOutsideTheListsLeavesThatKitAlone) {
    LevelManager::Instance().Mode = 1;
    // 20 lies past the sixteen teams. The texture set below and the "unset" flag must survive the
    // load, while the opponent is still dressed as team 3.
    h.engine.Prefs().SetInt(Keys::MyTeam, 20);
    h.engine.Prefs().SetString(Keys::CurrentOpponent, TeamName(3));
    playerKit->SetTexture(engine::MainTexture, engine::Sprite{"scene kit"});
    LoadMatch();
    EXPECT_EQ(PlayerKit(), "scene kit");
    EXPECT_EQ(myFlag->sprite.name, "unset");
    EXPECT_EQ(OpponentKit(), TeamName(3));
}

}  // namespace
