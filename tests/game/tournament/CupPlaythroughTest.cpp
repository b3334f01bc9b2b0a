#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Playthrough.h"
#include "game/data/Teams.h"
#include "game/scenes/TieResults.h"
#include "game/tournament/Matches.h"

namespace {

// The cup and the quick match as a player reaches them from the main menu.
class CupPlaythrough : public Playthrough {
protected:
    void OpenModes() { Run("click MainMenu.Play\nframes 1\n"); }
    // The lines of the screen that show the bracket's slots, "image AllTeams3 sprite=..." for a
    // slot with a team and "panel Quater2" for an empty one.
    std::string Slots() {
        std::istringstream screen(Run("screen\n"));
        std::string line, slots;
        while (std::getline(screen, line)) {
            for (const char* row : {"AllTeams", "Quater", "Semi", "Final"}) {
                const std::string image = std::string("image ") + row,
                                  panel = std::string("panel ") + row;
                const auto at = line.find_first_not_of(' ');
                if (at == std::string::npos) continue;
                const std::string rest = line.substr(at);
                for (const std::string& start : {image, panel}) {
                    if (rest.rfind(start, 0) == 0 && rest.size() > start.size() &&
                        std::isdigit(static_cast<unsigned char>(rest[start.size()])))
                        slots += rest + "\n";
                }
            }
        }
        return slots;
    }
    // The flag a match shows for a side, "MyTeam" or "Opponent".
    std::string Flag(const std::string& side) {
        const std::string screen = Run("screen\n");
        const std::string start = "image " + side + " sprite=";
        const auto at = screen.find(start);
        if (at == std::string::npos) return {};
        const auto from = at + start.size();
        return screen.substr(from, screen.find(" fill=", from) - from);
    }
};

TEST_F(CupPlaythrough, AQuickMatchDuringACupLeavesTheCupsTeamAndBracketAlone) {
    Run("wait 12\n");
    OpenModes();
    Run("click ModeSelection.LoadTeams(1)\nclick TeamSelection.LoadTeams(2)\nframes 1\n");
    ASSERT_TRUE(Shows("panel Matches"));
    const std::string bracket = Slots();
    ASSERT_NE(bracket.find("image AllTeams0 sprite=Frostvale"), std::string::npos) << bracket;
    const std::string opponent = Run("pref CurrentOpponent\n");

    // Out of the cup and into a quick match with another team: the match is played by that team.
    Run("click Matches.Back\nframes 1\nclick ModeSelection.LoadTeams(0)\n"
        "click TeamSelection.LoadTeams(5)\nwait 8.1\nframes 2\n");
    ASSERT_EQ(Run("scene\n"), "scene: Football_Match #12\n");
    EXPECT_EQ(Flag("MyTeam"), "Oakhollow");
    EXPECT_TRUE(Shows("text MyTeamName \"Oakhollow\\n" + StarsOf(*FindTeam("Oakhollow")) + "\""));
    EXPECT_EQ(Run("pref MyTeam\n"), "MyTeam = 2\n") << "the cup's team is kept";

    // Home again, the cup shows the player's team where it was and every other team in its slot.
    Run("click SetupTeams.StartMatch\nclick CustomController.Pause\nclick CustomController.Home\n"
        "wait 1\n");
    OpenModes();
    Run("click ModeSelection.LoadTeams(1)\nframes 1\n");
    ASSERT_TRUE(Shows("panel Matches"));
    EXPECT_EQ(Slots(), bracket);
    EXPECT_EQ(Run("pref CurrentOpponent\n"), opponent);

    // And its match is played by the cup's team.
    Run("click Matches.Play\nwait 8.1\nframes 2\n");
    EXPECT_EQ(Flag("MyTeam"), "Frostvale");
}

TEST_F(CupPlaythrough, BackingOutOfTheFirstTeamChoiceLeavesNoCupBehind) {
    Run("wait 12\n");
    // By the panel's button and by the back key.
    for (const char* leave : {"click TeamSelection.Back\n", "back\n"}) {
        SCOPED_TRACE(leave);
        OpenModes();
        Run("click ModeSelection.LoadTeams(1)\nframes 1\n");
        ASSERT_TRUE(Shows("panel TeamSelection"));
        Run(std::string(leave) + "frames 1\n");
        ASSERT_TRUE(Shows("panel ModeSelection"));
        EXPECT_NE(Run("pref IsTeamSlectedForTournament\n"), "IsTeamSlectedForTournament = 1\n");

        // The next entry asks for the team again rather than open a bracket for team 0.
        Run("click ModeSelection.LoadTeams(1)\nframes 1\n");
        EXPECT_TRUE(Shows("panel TeamSelection"));
        EXPECT_FALSE(Shows("panel Matches"));
        EXPECT_EQ(Run("pref IsAtStartOfTheTournament\n"), "IsAtStartOfTheTournament = (absent)\n");
        Run("click TeamSelection.Back\nframes 1\nclick ModeSelection.Back\nframes 1\n");
    }

    // A team picked at last starts the cup with that team.
    OpenModes();
    Run("click ModeSelection.LoadTeams(1)\nclick TeamSelection.LoadTeams(7)\nframes 1\n");
    EXPECT_TRUE(Shows("image AllTeams0 sprite=Blue Castle fill=1.00"));
    EXPECT_EQ(Run("pref IsTeamSlectedForTournament\n"), "IsTeamSlectedForTournament = 1\n");
}

TEST_F(CupPlaythrough, TheFinalOpponentIsDrawnOnceAndKeptUntilTheNextCup) {
    Run("wait 12\n");
    OpenModes();
    Run("click ModeSelection.LoadTeams(1)\nclick TeamSelection.LoadTeams(2)\nframes 1\n");
    // The player is taken through the rounds; each showing draws the stage reached.
    for (int round = 2; round <= 4; ++round)
        Run("click Matches.Back\nset CurrentRound " + std::to_string(round) +
            "\nframes 1\nclick ModeSelection.LoadTeams(1)\nframes 1\n");
    ASSERT_TRUE(Shows("panel Matches"));
    const std::string slots = Slots(), opponent = Run("pref CurrentOpponent\n"),
                      finalist = Run("pref Final2\n");
    EXPECT_EQ(Run("pref IsRound4Choosed\n"), "IsRound4Choosed = 99\n");

    // However often the player backs out and comes back, the final stays as drawn.
    for (int again = 0; again < 12; ++again) {
        Run("click Matches.Back\nframes 1\nclick ModeSelection.LoadTeams(1)\nframes 1\n");
        ASSERT_EQ(Slots(), slots) << again;
        ASSERT_EQ(Run("pref CurrentOpponent\n"), opponent) << again;
        ASSERT_EQ(Run("pref Final2\n"), finalist) << again;
    }

    // A new cup draws its own final.
    Run("click Open.EndCup\nclick Matches.ResetTournament\nframes 1\n");
    EXPECT_EQ(Run("pref IsRound4Choosed\n"), "IsRound4Choosed = 0\n");
}

// "New cup" beside Play throws the running cup away only once the player says so.
TEST_F(CupPlaythrough, NewCupAsksBeforeItEndsTheRunningCup) {
    Run("wait 12\n");
    OpenModes();
    Run("click ModeSelection.LoadTeams(1)\nclick TeamSelection.LoadTeams(2)\nframes 1\n"
        "set CurrentRound 2\n");
    const std::string slots = Slots();
    Run("click Open.EndCup\n");
    ASSERT_TRUE(Shows("text Title \"End this cup?\""));
    engine::Engine& game = session.Game();
    EXPECT_EQ(game.CanPress(*game.FindFirst<Matches>()->Object().FindChild("Open.EndCup")),
              engine::PressCheck::Covered)
        << "the question covers the bracket";
    EXPECT_EQ(Run("pref IsTeamSlectedForTournament\npref CurrentRound\n"),
              "IsTeamSlectedForTournament = 1\nCurrentRound = 2\n")
        << "asking ends nothing";

    Run("click Close.EndCup\n");
    EXPECT_FALSE(Shows("text Title \"End this cup?\""));
    EXPECT_TRUE(Shows("button Matches.Play \"Play\" enabled"));
    EXPECT_EQ(Slots(), slots);
    EXPECT_EQ(Run("pref IsTeamSlectedForTournament\npref CurrentRound\n"),
              "IsTeamSlectedForTournament = 1\nCurrentRound = 2\n");

    Run("click Open.EndCup\nclick Matches.ResetTournament\nframes 1\n");
    EXPECT_EQ(Run("pref IsTeamSlectedForTournament\npref CurrentRound\n"),
              "IsTeamSlectedForTournament = 0\nCurrentRound = 0\n");
    EXPECT_FALSE(Shows("panel Matches"));
    EXPECT_TRUE(Shows("button ModeSelection.LoadTeams(1) \"The cup\" enabled"));
}

// Every row of the bracket says which round it is, and once a round has been played the teams
// knocked out in it fade, while those still in and the ties still to play stay as they are.
TEST_F(CupPlaythrough, TheBracketNamesItsRoundsAndShowsWhoWentThrough) {
    Run("wait 12\n");
    OpenModes();
    Run("click ModeSelection.LoadTeams(1)\nclick TeamSelection.LoadTeams(2)\nframes 1\n");
    for (const char* round : {"RoundName0 \"First round\"", "RoundName1 \"Quarter-finals\"",
                              "RoundName2 \"Semi-finals\"", "RoundName3 \"Final\""})
        EXPECT_TRUE(Shows(std::string("text ") + round)) << round;

    const auto faded = [this](const std::vector<engine::Ref<engine::Image>>& row) {
        std::string marks;
        for (const auto& slot : row) marks += slot->color == TieResults::Out ? 'x' : '.';
        return marks;
    };
    const Matches& bracket = *session.Game().FindFirst<Matches>();
    EXPECT_EQ(faded(bracket.AllTeams), "................") << "nothing played yet";

    // The player won his first-round tie: the quarter-finals are drawn, one of each pair fades.
    Run("click Matches.Back\nset CurrentRound 2\nframes 1\nclick ModeSelection.LoadTeams(1)\n"
        "frames 1\n");
    const std::string first = faded(bracket.AllTeams);
    EXPECT_EQ(first.substr(0, 2), ".x") << "the player went through, his opponent did not";
    for (std::size_t pair = 0; pair < 8; ++pair) {
        const std::string tie = first.substr(2 * pair, 2);
        EXPECT_TRUE(tie == ".x" || tie == "x.") << "pair " << pair << ": " << tie;
        const auto& winner = bracket.Quater[pair]->sprite;
        EXPECT_EQ(bracket.AllTeams[2 * pair + (tie == ".x" ? 0 : 1)]->sprite, winner);
    }
    EXPECT_EQ(faded(bracket.Quater), "........") << "the quarter-finals are still to play";
}

TEST_F(CupPlaythrough, AQuickMatchCanBeAgainstEveryOtherTeam) {
    Run("wait 12\n");
    const std::size_t others = TeamCount - 1;
    std::set<std::string> opponents;
    for (int match = 0; match < 120 && opponents.size() < others; ++match) {
        OpenModes();
        Run("click ModeSelection.LoadTeams(0)\nclick TeamSelection.LoadTeams(5)\nwait 8.1\n"
            "frames 2\n");
        ASSERT_EQ(Flag("MyTeam"), "Oakhollow");
        const std::string opponent = Flag("Opponent");
        ASSERT_NE(FindTeam(opponent), nullptr) << opponent;
        if (opponent != "Oakhollow") opponents.insert(opponent);
        Run("click SetupTeams.StartMatch\nclick CustomController.Pause\n"
            "click CustomController.Home\nwait 1\n");
    }
    EXPECT_EQ(opponents.size(), others);
    EXPECT_TRUE(opponents.contains(std::string(AllTeams[TeamCount - 1].name)))
        << "the last team of the list";
}

}  // namespace
