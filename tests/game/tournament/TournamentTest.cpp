/*
 * Checks the menu path from the mode choice to the match, with the cup's bracket drawn along the
 * way. ModeSelection opens the team choice or, once a cup has its team, the bracket; TeamSelection
 * stores the team and, in a cup, hands over to Matches, which draws and shows the stage under
 * CurrentRound. The draw lives in the store as a number per slot and a mark per stage, and a set
 * mark keeps that stage from being drawn again. The numbers are draw indices 0 to 14, counting the
 * teams without the player's own, so TeamForDrawIndex has to turn them into teams.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "game/data/Keys.h"
#include "game/data/Teams.h"
#include "game/menus/MenuFixture.h"
#include "game/state/LevelManager.h"
#include "game/tournament/BracketDraw.h"
#include "game/tournament/Matches.h"
#include "game/tournament/ModeSelection.h"
#include "game/tournament/TeamSelection.h"

namespace {

using Row = std::vector<engine::Ref<engine::Image>>;

std::vector<engine::Sprite> Emblems() {
    std::vector<engine::Sprite> emblems;
    for (const Team& team : ::AllTeams) emblems.emplace_back(std::string(team.name), "emblem");
    return emblems;
}

std::string EmblemName(int team) {
    return std::string(::AllTeams.at(static_cast<std::size_t>(team)).name);
}

// The back key on the bracket presses its back button.
constexpr BackStep BracketBack[] = {{"Menus", "TournmentMatches", "Matches.Back", "", "", ""}};

// A menu scene with the mode panel, the team choice and the bracket, wired as the game wires them.
class TournamentTest : public menustest::MenuTest {
protected:
    void SetUp() override {
        // Only registers the scenes. Each test calls Start itself, which leaves room to fill the
        // store before the menu is built.
        h.AddScene("Menus", [this](engine::Scene& scene) { Build(scene); });
        h.AddScene("Football_Match", [](engine::Scene& scene) { scene.Root("Pitch"); });
    }

    void Build(engine::Scene& scene) {
        auto& canvas = scene.Root("Canvas");
        AddClickSound(canvas);
        loading = &canvas.AddChild("Loading").Hidden();
        coinsText = &canvas.AddChild("Coins").Add<engine::Text>();

        teamPanel = &canvas.AddChild("QuickMatch").Hidden();
        teams = &teamPanel->Add<TeamSelection>();
        teams->teamSprites0 = Emblems();

        bracketPanel = &canvas.AddChild("TournmentMatches").Hidden();
        matches = &bracketPanel->Add<Matches>();
        const auto addRow = [&](Row& row, const char* name, int slots) {
            auto& holder = bracketPanel->AddChild(name);
            for (int s = 0; s < slots; ++s) {
                // Later rows start with a picture, so that clearing them shows.
                row.emplace_back(
                    holder.AddChild("Slot" + std::to_string(s)).Add<engine::Image>("stale"));
            }
        };
        addRow(matches->AllTeams, "AllTeams", 16);
        addRow(matches->Quater, "Quater", 8);
        addRow(matches->Semi, "Semi", 4);
        addRow(matches->Final, "Final", 2);
        Matches* bracket = matches;
        AddButton(*bracketPanel, "Matches.Back", [bracket] { bracket->Back(); });
        AddBackKey(scene, BracketBack);
        // Matches gets a list of its own, apart from the one TeamSelection has, because it takes
        // the player's emblem out while a cup runs.
        matches->teamSprites = Emblems();
        matches->ts = teams;
        matches->Loading = loading;
        teams->Matches = bracketPanel;
        teams->Loading = loading;

        auto& modePanel = canvas.AddChild("ModePanel");
        mode = &modePanel.Add<ModeSelection>();
        mode->QuickMatch = teamPanel;
        mode->TournmentMatches = bracketPanel;
        mode->RemainingCoins = coinsText;
    }

    int Stored(std::string_view key) { return h.engine.Prefs().GetInt(key); }
    void Store(std::string_view key, int value) { h.engine.Prefs().SetInt(key, value); }
    std::string Opponent() { return h.engine.Prefs().GetString(Keys::CurrentOpponent); }
    static std::vector<std::string> Names(const Row& row) {
        std::vector<std::string> names;
        for (const auto& slot : row) names.push_back(slot->sprite.name);
        return names;
    }
    // Shows the bracket again the way the mode panel does on a later tournament entry.
    void Reopen() {
        // Hiding first makes the next showing a real activation. LoadTeams(1) reaches the bracket
        // only if the cup's team is marked as picked, so a team choice or SeedTournament has to
        // come first.
        bracketPanel->SetActive(false);
        mode->LoadTeams(1);
    }
    // A tournament in progress: the player's team, a first-round field (draw index k - 2 under
    // "Team" + k) and the stage reached.
    void SeedTournament(int myTeam, int stage) {
        Store(Keys::MyTeam, myTeam);
        Store(Keys::IsTeamSlectedForTournament, 1);
        Store(Keys::IsAtStartOfTheTournament, Keys::Drawn);
        // "Team2" gets 0 and "Team16" gets 14, so each draw index is used once, as in a real draw.
        // The marks of rounds 2 to 4 stay as they were; a test that depends on them sets them
        // itself.
        for (int k = 2; k <= 16; ++k) Store(Keys::Team(k), k - 2);
        Store(Keys::CurrentRound, stage);
    }

    // Null until Start has built the menu scene, which owns what they point to.
    engine::GameObject* loading = nullptr;
    engine::GameObject* teamPanel = nullptr;
    engine::GameObject* bracketPanel = nullptr;
    engine::Text* coinsText = nullptr;
    TeamSelection* teams = nullptr;
    Matches* matches = nullptr;
    ModeSelection* mode = nullptr;
};

TEST_F(TournamentTest, QuickMatchLoadsTheMatchSceneEightSecondsAfterATeamIsPicked) {
    Store(Keys::Coins, 120);
    Start();
    h.Step();
    EXPECT_EQ(coinsText->text, "120");
    // No call announces the new amount: the label picks it up from the store in the next frame.
    Store(Keys::Coins, 95);
    h.Step();
    EXPECT_EQ(coinsText->text, "95");

    mode->LoadTeams(0);
    EXPECT_TRUE(teamPanel->ActiveSelf());
    EXPECT_FALSE(bracketPanel->ActiveSelf());
    EXPECT_EQ(LevelManager::Instance().Mode, 0);

    teams->LoadTeams(5);
    EXPECT_EQ(Clicks(), 2u);
    EXPECT_EQ(LevelManager::Instance().Team, 5);
    EXPECT_EQ(Stored(Keys::MyTeam), 5);
    EXPECT_EQ(Stored(Keys::IsTeamSlectedForTournament), 0) << "a quick match marks no tournament";
    EXPECT_TRUE(loading->ActiveSelf());
    EXPECT_FALSE(bracketPanel->ActiveSelf());

    h.Step(470);  // 7.83 s
    EXPECT_EQ(SceneName(), "Menus");
    // 470 and 15 steps make 485, about 8.08 s at 60 steps a second, so the load falls between the
    // two checks.
    h.Step(15);
    EXPECT_EQ(SceneName(), "Football_Match");
}

TEST_F(TournamentTest, FirstTournamentEntryAsksForATeamThenDrawsTheField) {
    Start();
    mode->LoadTeams(2);  // any mode but 0 is the tournament
    EXPECT_TRUE(teamPanel->ActiveSelf());
    EXPECT_FALSE(bracketPanel->ActiveSelf());
    EXPECT_EQ(Stored(Keys::IsTeamSlectedForTournament), 0) << "no cup until a team is picked";

    teams->LoadTeams(3);
    EXPECT_FALSE(teamPanel->ActiveSelf());
    ASSERT_TRUE(bracketPanel->ActiveSelf());
    EXPECT_EQ(Stored(Keys::MyTeam), 3);
    EXPECT_EQ(Stored(Keys::CurrentRound), 1);
    EXPECT_EQ(Stored(Keys::IsAtStartOfTheTournament), Keys::Drawn);

    std::vector<int> drawn;
    for (int k = 2; k <= 16; ++k) drawn.push_back(Stored(Keys::Team(k)));
    std::vector<int> sorted = drawn;
    // The fifteen numbers must be 0 to 14 in some order; sorting them and comparing with that run
    // finds both a repeat and a gap.
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(15);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(sorted, all);
    EXPECT_EQ(Matches::usedValues.size(), 15u);

    // Every slot shows the team its stored index stands for, the player in slot 0, and so all
    // sixteen teams exactly once.
    EXPECT_EQ(matches->AllTeams[0]->sprite.name, EmblemName(3));
    std::set<std::string> shown{matches->AllTeams[0]->sprite.name};
    for (int k = 2; k <= 16; ++k) {
        EXPECT_EQ(matches->AllTeams[k - 1]->sprite.name,
                  EmblemName(BracketDraw::TeamForDrawIndex(drawn[k - 2], 3)));
        shown.insert(matches->AllTeams[k - 1]->sprite.name);
    }
    EXPECT_EQ(shown.size(), 16u);
    // Slots 0 and 1 form the first tie, so slot 1 holds the player's opponent.
    EXPECT_EQ(Opponent(), matches->AllTeams[1]->sprite.name);
    for (const Row* row : {&matches->Quater, &matches->Semi, &matches->Final})
        for (const auto& slot : *row) EXPECT_TRUE(slot->sprite.empty());

    h.Step();
    EXPECT_NE(std::find(h.diagnostics.begin(), h.diagnostics.end(), "TournmentMatches"),
              h.diagnostics.end());
}

TEST_F(TournamentTest, LaterEntriesShowTheSameFieldWithoutDrawing) {
    Start();
    mode->LoadTeams(1);
    teams->LoadTeams(9);
    const auto field = Names(matches->AllTeams);
    std::vector<int> keys;
    for (int k = 2; k <= 16; ++k) keys.push_back(Stored(Keys::Team(k)));

    // Out by the back key, then in again: the bracket opens directly.
    PressBack();
    EXPECT_FALSE(bracketPanel->ActiveSelf());
    mode->LoadTeams(1);
    EXPECT_FALSE(teamPanel->ActiveSelf());
    ASSERT_TRUE(bracketPanel->ActiveSelf());
    EXPECT_EQ(Names(matches->AllTeams), field);

    // Hidden by something other than Back, then shown again: still the same field.
    Reopen();
    EXPECT_EQ(Names(matches->AllTeams), field);
    for (int k = 2; k <= 16; ++k) EXPECT_EQ(Stored(Keys::Team(k)), keys[k - 2]);
    // The player's emblem leaves the list of sixteen once. Taking one out at each of the three
    // showings would leave 13 and shift the teams behind it.
    EXPECT_EQ(matches->teamSprites.size(), 15u);
}

TEST_F(TournamentTest, BackingOutOfTheFirstTeamChoiceAsksForTheTeamAgainNextTime) {
    Start();
    mode->LoadTeams(1);
    teams->Back();
    // Hidden by hand as well, so the panel can be active below only because LoadTeams(1) opened
    // it.
    teamPanel->SetActive(false);
    mode->LoadTeams(1);
    EXPECT_TRUE(teamPanel->ActiveSelf());
    EXPECT_FALSE(bracketPanel->ActiveSelf());
    EXPECT_EQ(Stored(Keys::IsTeamSlectedForTournament), 0);
    EXPECT_EQ(Stored(Keys::IsAtStartOfTheTournament), 0) << "nothing drawn";
}

TEST_F(TournamentTest, StageTwoAndThreeDrawOnceAndKeepTheirField) {
    // Each row describes a stage: its slots, the word of its keys, the word of the keys it draws
    // from, its mark, its log line and its last key number. Key numbers start at 2, as slot 0 is
    // the player's.
    const struct {
        int stage;
        Row Matches::*row;
        std::string_view word, feeder, marker, log;
        int lastKey;
    } cases[] = {
        {2, &Matches::Quater, Keys::QuaterWord, Keys::TeamWord, Keys::IsRound2Choosed, "Inside 2",
         8},
        {3, &Matches::Semi, Keys::SemiWord, Keys::QuaterWord, Keys::IsRound3Choosed, "Inside 3", 4},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        SeedTournament(3, c.stage);
        // 2 * k - 2 is what "Team" + 2k holds, the second of the pair that feeds key k: "Quater2"
        // gets 2, as in "Team4", and "Quater8" gets 14, as in "Team16".
        for (int k = 2; k <= 8; ++k) Store(Keys::Quater(k), 2 * k - 2);  // a valid stage-2 field
        // For stage 3 the quarter-finals count as drawn, so the semi-finals draw from the field
        // written above.
        Store(Keys::IsRound2Choosed, c.stage == 3 ? Keys::Drawn : 0);
        Store(Keys::IsRound3Choosed, 0);
        h.diagnostics.clear();
        Reopen();

        const Row& row = (*matches).*(c.row);
        EXPECT_EQ(Stored(c.marker), Keys::Drawn);
        EXPECT_EQ(row[0]->sprite.name, EmblemName(3));
        std::vector<int> picked;
        for (int k = 2; k <= c.lastKey; ++k) {
            // Key k is fed by keys 2k - 1 and 2k of the round before: "Quater3" must hold the
            // number of "Team5" or "Team6", 3 or 4 with this seed. The number is passed on
            // unchanged, so the same conversion gives its team at each stage.
            const auto [a, b] = BracketDraw::FeederKeys(k);
            const int value = Stored(Keys::Stage(c.word, k));
            EXPECT_TRUE(value == Stored(Keys::Stage(c.feeder, a)) ||
                        value == Stored(Keys::Stage(c.feeder, b)))
                << k;
            EXPECT_EQ(row[k - 1]->sprite.name, EmblemName(BracketDraw::TeamForDrawIndex(value, 3)));
            picked.push_back(value);
        }
        EXPECT_EQ(Opponent(), row[1]->sprite.name);
        EXPECT_NE(std::find(h.diagnostics.begin(), h.diagnostics.end(), c.log),
                  h.diagnostics.end());

        const auto shown = Names(row);
        // A redraw could repeat the old picks by luck, once in 128 for seven quarter-finalists and
        // once in 8 for three semi-finalists, so the bracket is shown twice more.
        Reopen();
        Reopen();
        EXPECT_EQ(Names(row), shown);
        for (int k = 2; k <= c.lastKey; ++k)
            EXPECT_EQ(Stored(Keys::Stage(c.word, k)), picked[k - 2]);
    }
}

TEST_F(TournamentTest, QuarterFinalistsComeFromTheirPairEachHalfTheTime) {
    Start();
    std::set<int> slotThree;
    for (int run = 0; run < 40; ++run) {
        SeedTournament(0, 2);
        // SeedTournament leaves this mark alone and each showing sets it; without the reset, the
        // later runs would read the first draw again.
        Store(Keys::IsRound2Choosed, 0);
        Reopen();
        slotThree.insert(Stored(Keys::Quater(4)));
    }
    // "Quater4" is drawn from "Team7" and "Team8", which hold 5 and 6.
    EXPECT_EQ(slotThree, (std::set<int>{5, 6}));
}

TEST_F(TournamentTest, TheFinalIsDrawnOncePerCupFromTheSecondSemiFinal) {
    Start();
    SeedTournament(3, 4);
    for (int k = 2; k <= 8; ++k) Store(Keys::Quater(k), 2 * k - 2);
    const int semis[] = {0, 2, 8, 12};  // "Semi2".."Semi4" (index 0 is unused)
    for (int k = 2; k <= 4; ++k) Store(Keys::Semi(k), semis[k - 1]);
    // Both earlier stages count as drawn, so a showing at stage 4 keeps their numbers and draws
    // just the final.
    Store(Keys::IsRound2Choosed, Keys::Drawn);
    Store(Keys::IsRound3Choosed, Keys::Drawn);

    std::set<int> finalists;
    // The chance that 40 fair draws all name the same finalist is 2 in 2^40, so both should turn
    // up.
    for (int cup = 0; cup < 40; ++cup) {
        // A new cup in the same place: the final is still to be drawn.
        Store(Keys::IsRound4Choosed, 0);
        Reopen();
        EXPECT_EQ(Stored(Keys::IsRound4Choosed), Keys::Drawn);
        // The player comes from the first semi-final, so "Final2" is drawn from "Semi3" and
        // "Semi4", stored above as 8 and 12.
        const int finalist = Stored(Keys::Final2);
        ASSERT_TRUE(finalist == 8 || finalist == 12) << finalist;
        finalists.insert(finalist);
        const std::string shown = EmblemName(BracketDraw::TeamForDrawIndex(finalist, 3));
        EXPECT_EQ(matches->Final[0]->sprite.name, EmblemName(3));
        // Every later showing of the same cup keeps that finalist.
        for (int again = 0; again < 4; ++again) {
            Reopen();
            ASSERT_EQ(Stored(Keys::Final2), finalist);
            ASSERT_EQ(matches->Final[1]->sprite.name, shown);
            ASSERT_EQ(Opponent(), shown);
        }
    }
    EXPECT_EQ(finalists.size(), 2u) << "a fair coin between the two semi-final winners";
    // The stages before keep what they hold.
    EXPECT_EQ(matches->Semi[2]->sprite.name, EmblemName(BracketDraw::TeamForDrawIndex(8, 3)));
    EXPECT_EQ(matches->Quater[7]->sprite.name, EmblemName(BracketDraw::TeamForDrawIndex(14, 3)));
    EXPECT_EQ(Stored(Keys::Semi(3)), 8);
}

TEST_F(TournamentTest, StoredStagesOutsideTheBracketAreCorrectedOrIgnored) {
    Start();
    const struct { int stored, after; } cases[] = {{0, 1}, {5, 1}, {7, 1}};
    for (const auto& c : cases) {
        // Stages run from 1 to 4. 0 and the values past the end fall back to the first round,
        // whose showing sets the opponent and empties the later rows.
        SeedTournament(3, c.stored);
        Reopen();
        EXPECT_EQ(Stored(Keys::CurrentRound), c.after) << c.stored;
        EXPECT_EQ(Opponent(), matches->AllTeams[1]->sprite.name);
        EXPECT_TRUE(matches->Quater[1]->sprite.empty());
    }

    // A negative stage shows the first round and leaves the rest, and the opponent, alone.
    SeedTournament(3, -1);
    h.engine.Prefs().SetString(Keys::CurrentOpponent, "Earlier");
    // Neither the name stored above nor this picture belongs to a team, so finding both again
    // proves that the showing wrote neither.
    matches->Quater[1]->sprite = engine::Sprite{"kept"};
    Reopen();
    EXPECT_EQ(Stored(Keys::CurrentRound), -1);
    EXPECT_EQ(Opponent(), "Earlier");
    EXPECT_EQ(matches->Quater[1]->sprite.name, "kept");
}

TEST_F(TournamentTest, ResetEndsTheTournamentAndAsksForATeamAgain) {
    Start();
    mode->LoadTeams(1);
    teams->LoadTeams(4);
    // Only the first round has been drawn here, so the later marks are set by hand to give the
    // reset something to clear.
    Store(Keys::IsRound2Choosed, Keys::Drawn);
    Store(Keys::IsRound3Choosed, Keys::Drawn);
    Store(Keys::IsRound4Choosed, Keys::Drawn);
    const unsigned before = Clicks();

    matches->ResetTournament();
    EXPECT_GT(Clicks(), before);
    EXPECT_FALSE(bracketPanel->ActiveSelf());
    for (auto key :
         {Keys::CurrentRound, Keys::IsTeamSlectedForTournament, Keys::IsAtStartOfTheTournament,
          Keys::IsRound2Choosed, Keys::IsRound3Choosed, Keys::IsRound4Choosed})
        EXPECT_EQ(Stored(key), 0) << key;
    // The emblem taken out for team 4 is back in the list, so the next cup can start with another
    // team.
    EXPECT_EQ(matches->teamSprites.size(), 16u);

    mode->LoadTeams(1);
    EXPECT_TRUE(teamPanel->ActiveSelf());
    EXPECT_FALSE(bracketPanel->ActiveSelf());
}

TEST_F(TournamentTest, PlayLoadsTheMatchSceneEightSecondsLater) {
    Start();
    mode->LoadTeams(1);
    teams->LoadTeams(4);
    // Play keeps the bracket active while the loading screen is up, and the scene changes after
    // the same wait as in a quick match.
    matches->Play();
    EXPECT_TRUE(loading->ActiveSelf());
    EXPECT_TRUE(bracketPanel->ActiveSelf());
    h.Step(470);
    EXPECT_EQ(SceneName(), "Menus");
    h.Step(15);
    EXPECT_EQ(SceneName(), "Football_Match");
}

}  // namespace
