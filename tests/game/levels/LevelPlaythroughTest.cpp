// The levels through the console, as a player reaches and plays them: the levels picker's
// missions and the garage's free kicks, each level ended by its result dialog, and the progress
// that a clear records opening the next.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "MatchPositions.h"
#include "Playthrough.h"
#include "engine/Engine.h"
#include "game/data/Levels.h"

namespace {

// Each check prints the game's state again and searches the text, so it sees the game as the last
// command left it. The expected strings have to match the printed lines to the letter, quotes
// included.
class LevelPlay : public Playthrough {
protected:
    // A plain substring search. A text ending in a newline pins the whole end of the line, while
    // one without it accepts whatever follows, as "image Stars0 sprite=star" does.
    bool Has(const std::string& text) { return Run("screen\n").find(text) != std::string::npos; }
    bool Ended() { return Has("panel LevelResult\n"); }
    bool Cleared() { return Has("text Title \"Level cleared!\"\n"); }

    // Mission and level count from 1 as on the buttons, and the level has to be open already, so
    // tests for later levels store OpenLevels first. The level is left on its start panel, which
    // PlayOut then closes.
    void OpenPickerLevel(int mission, int level) {
        Run("wait 12\nclick Load.Levels\nframes 1\nclick "
            "MissionsController.LoadLevels(" +
            std::to_string(mission) + ")\nclick LevelController.GamePlay(" + std::to_string(level) +
            ")\nframes 1\n");
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_EQ(Run("scene\n"), "scene: LevelPlay #11\n");
    }
    // Goes by way of the garage, since free kicks have no mission in the picker. The start panel
    // is still up afterwards, so the caller presses LevelReferee.StartLevel before the first Kick.
    void OpenFreeKicks(int level) {
        Run("wait 12\nclick Load.Garage\nframes 1\nclick Open.ModeSelection\nclick "
            "InAppsMenu.FirstMod\nclick LevelButtons.Play(" +
            std::to_string(level) + ")\nframes 1\n");
        ASSERT_EQ(Run("scene\n"), "scene: FreeKickPlay #14\n");
    }

    // Takes a free kick as soon as the ball is ready for one (a goal is shown again first), and
    // waits for it to end.
    void Kick(const std::string& shot) {
        // A refused shot is offered again a quarter of a second later, up to 40 times, which makes
        // ten seconds of waiting at most. Running out of tries is not reported here; it shows in
        // the caller's check of the goals and kicks left.
        for (int wait = 0; wait < 40 && !console.Execute("shoot " + shot); ++wait)
            Run("wait 0.25\n");
        Run("wait 2\n");
    }

    // Plays the match level on the screen on autoplay, from its start panel to its end: the
    // player's side scores `mine` goals and the opponents `theirs`, each from a man put through on
    // goal, and then the clock runs out.
    void PlayOut(int mine, int theirs) {
        // The start panel holds the time scale at 0, so the level has to be started before any
        // waiting can move the game on.
        Run("click LevelReferee.StartLevel\nautoplay on\nframes 1\n");
        // The clock is set to 60 for the goals and to 1 afterwards, so that the goals come first
        // and full time follows within the ten seconds waited below.
        support::SetClock(*this, 60);
        // The first `mine` goals go to side 0 and the rest to side 1: with 2 and 1, goals 0 and 1
        // are the player's and goal 2 the opponents'. The loop stops early when a goal decides the
        // level, as one conceded does to a clean sheet.
        for (int goal = 0; goal < mine + theirs && !Ended(); ++goal) {
            // Without this wrapper a fatal failure inside ScoreFor would end only that helper, and
            // the loop would go on with a goal missing.
            ASSERT_NO_FATAL_FAILURE(support::ScoreFor(*this, goal < mine ? 0 : 1));
            support::PlayToKickOff(*this);
        }
        support::SetClock(*this, 1);
        // Waits in single seconds and stops at the dialog, so that no more time passes behind it
        // than needed.
        for (int second = 0; second < 10 && !Ended(); ++second) Run("wait 1\n");
        ASSERT_TRUE(Ended()) << "every level ends with its dialog";
    }
};

TEST_F(LevelPlay, AClearedMatchLevelOpensTheNextAndPaysItsRewardThenTheRepeatReward) {
    OpenPickerLevel(1, 1);
    EXPECT_TRUE(Has("text Target \"Win the match\"\n"));
    EXPECT_TRUE(Has("text TimeText \"1:30\"\n"));
    EXPECT_EQ(Run("timescale\n"), "timescale: 0\n") << "held on the start panel";
    // Won by two: a star for the win and one for the goal more.
    PlayOut(2, 0);
    ASSERT_TRUE(Cleared());
    // Coins and the open level are stored by the time the dialog shows; Next and Replay only
    // choose what is played afterwards.
    EXPECT_EQ(Run("pref coins\npref OpenLevels\n"), "coins = 30\nOpenLevels = 2\n");
    EXPECT_TRUE(Has("text Reward \"+30 coins, 30 in all\"\n"));
    EXPECT_TRUE(Has("text Opened \"Level 2 is open!\"\n"));
    EXPECT_TRUE(Has("image Stars0 sprite=star"));
    EXPECT_TRUE(Has("button LevelResult.Next \"Next\" enabled\n"));
    EXPECT_EQ(Run("pref LevelStars1\n"), "LevelStars1 = 2\n");

    // Cleared again by one goal, it pays the smaller repeat reward, opens nothing more and keeps
    // the best stars.
    Run("click LevelResult.Replay\nframes 1\n");
    PlayOut(1, 0);
    ASSERT_TRUE(Cleared());
    // A fifth of 30 is 6, below the least repeat reward of 10, so 10 is paid and the total goes
    // from 30 to 40.
    EXPECT_EQ(Run("pref coins\npref OpenLevels\n"), "coins = 40\nOpenLevels = 2\n");
    EXPECT_TRUE(Has("text Reward \"+10 coins, 40 in all\"\n"));
    EXPECT_TRUE(Has("text Opened \"\"\n"));
    EXPECT_EQ(Run("pref LevelStars1\n"), "LevelStars1 = 2\n") << "the best stars are kept";

    // Next plays level 2 with its own set-up.
    Run("click LevelResult.Next\nframes 1\n");
    // Both levels use the same scene, so the scene's name cannot tell them apart; the title,
    // target, flag and shared record below do.
    EXPECT_EQ(Run("scene\n"), "scene: LevelPlay #11\n");
    EXPECT_TRUE(Has("text LevelTitle \"Sunday league - Level 2\"\n"));
    EXPECT_TRUE(Has("text Target \"Keep a clean sheet\"\n"));
    EXPECT_TRUE(Has("image OpponentFlag sprite=Duskport"));
    const std::string shared = Run("shared\n");
    EXPECT_NE(shared.find("LevelManager.currentLevel.LevelNumber = 2\n"), std::string::npos);
    EXPECT_NE(shared.find("LevelManager.currentLevel.Time = 90\n"), std::string::npos);

    // Home, and the picker shows level 1 starred and level 2 open.
    Run("click CustomController.Home\nframes 1\nclick Load.Levels\nframes 1\nclick "
        "MissionsController.LoadLevels(1)\n");
    const std::string panel = Run("screen\n");
    // Cuts one button's part out of the printed panel, from its own line up to the next "button",
    // so that its stars and padlock are not mistaken for a neighbour's. The closing bracket in the
    // name keeps level 1 from matching level 10. A button that is not there makes substr throw.
    const auto button = [&](int level) {
        const std::string name = "button LevelController.GamePlay(" + std::to_string(level) + ")";
        const std::size_t at = panel.find(name), next = panel.find("button", at + name.size());
        return panel.substr(at, next - at);
    };
    EXPECT_NE(button(1).find("image Level1Star0 "), std::string::npos);
    EXPECT_EQ(button(1).find("Padlock"), std::string::npos);
    EXPECT_NE(button(2).find("\"2\" enabled"), std::string::npos);
    EXPECT_EQ(button(2).find("image Level2Star0 "), std::string::npos) << "not won yet";
    EXPECT_NE(button(3).find("\"3\" disabled"), std::string::npos);
    EXPECT_NE(button(3).find("Padlock"), std::string::npos);
}

TEST_F(LevelPlay, ALostLevelShowsItsDialogAndOpensNothing) {
    // The target and reward texts are taken from the table for this level, so they follow a change
    // to its entry. The 0-1 result below fails whichever match target the level has.
    constexpr int Lost = 9;
    const Levels::Level& level = *Levels::Find(Levels::Set::SundayLeague, Lost);
    const std::string number = std::to_string(Lost);
    // Level 9 becomes the newest open level, which leaves level 10 locked; that is why Next has to
    // be disabled after the loss.
    Run("set OpenLevels " + number + "\n");
    OpenPickerLevel(1, Lost);
    EXPECT_TRUE(Has("text Target \"" + Levels::TargetText(level) + "\"\n"));
    PlayOut(0, 1);
    EXPECT_TRUE(Has("text Title \"Not this time\"\n"));
    EXPECT_FALSE(Has("image Stars0 "));
    EXPECT_TRUE(Has("text Reward \"Clear it for " + std::to_string(level.reward) + " coins\"\n"));
    EXPECT_TRUE(Has("button LevelResult.Next \"Next\" disabled\n")) << "the next is still locked";
    EXPECT_TRUE(Has("button LevelResult.Replay \"Replay\" enabled\n"));
    // "(absent)" means the key was not written at all, which is stricter than finding a 0: a loss
    // must not touch the coins or the stars.
    EXPECT_EQ(
        Run("pref coins\npref OpenLevels\npref LevelStars" + number + "\n"),
        "coins = (absent)\nOpenLevels = " + number + "\nLevelStars" + number + " = (absent)\n");
    EXPECT_EQ(Run("timescale\n"), "timescale: 0\n") << "nothing moves behind the dialog";
    Run("click CustomController.Home\nframes 1\n");
    EXPECT_EQ(Run("scene\n"), "scene: Menus #1\n");
}

TEST_F(LevelPlay, TheTenthLevelOfAMissionOpensTheNextMission) {
    // With ten levels open in the first mission its last button can be pressed, and clearing it is
    // what opens a mission.
    Run("set OpenLevels 10\n");
    OpenPickerLevel(1, 10);
    EXPECT_TRUE(Has("text Score \"0 - 1\"\n")) << "a come-back starts a goal down";
    // The score starts at 0-1, so two goals make it 2-1, the narrowest result that counts as a
    // come-back.
    PlayOut(2, 0);
    ASSERT_TRUE(Cleared());
    EXPECT_TRUE(Has("text Opened \"Cup nights is open!\"\n"));
    // OpenLevels counts within the newest open mission only, so it falls from 10 back to 1 when
    // OpenMissions rises to 2.
    EXPECT_EQ(Run("pref OpenMissions\npref OpenLevels\n"), "OpenMissions = 2\nOpenLevels = 1\n");
    // After the last level of a set, Next goes home.
    Run("click LevelResult.Next\nframes 1\n");
    EXPECT_EQ(Run("scene\n"), "scene: Menus #1\n");

    Run("click Load.Levels\nframes 1\n");
    // The lock images count from 0, so Locks1 belongs to the second mission, now open, and Locks2
    // to the third, still locked.
    EXPECT_FALSE(Has("image Locks1 sprite=button fill=1.00\n"));
    EXPECT_TRUE(Has("image Locks2 sprite=button fill=1.00\n"));
    Run("click MissionsController.LoadLevels(2)\n");
    EXPECT_TRUE(Has("text Title \"Cup nights\"\n"));
    EXPECT_TRUE(Has("button LevelController.GamePlay(1) \"1\" enabled\n"));
    EXPECT_TRUE(Has("button LevelController.GamePlay(2) \"2\" disabled\n"));
    Run("click LevelController.Back\nclick MissionsController.LoadLevels(1)\n");
    // OpenLevels is 1 by now, but that is the second mission's count; a mission before the newest
    // has all its levels open.
    EXPECT_TRUE(Has("button LevelController.GamePlay(9) \"9\" enabled\n"))
        << "the first mission stays open to its end";
    Run("click LevelController.GamePlay(1)\nframes 1\n");
    EXPECT_TRUE(Has("text LevelTitle \"Sunday league - Level 1\"\n"));
}

TEST_F(LevelPlay, AFreeKickLevelWithItsKicksUsedUpEndsWithTheDialog) {
    OpenFreeKicks(1);
    EXPECT_TRUE(Has("text Target \"Score 2 goals from 4 kicks\"\n"));
    EXPECT_FALSE(Has("image Keeper ")) << "the first level has no keeper";
    EXPECT_FALSE(Has("image Defender2 ")) << "and a wall of two";
    Run("click LevelReferee.StartLevel\n");
    Kick("7 0.75 0.12");
    // The console prints a line break inside a text as a backslash and an n, which keeps each text
    // on one line; hence the doubled backslash here.
    ASSERT_TRUE(Has("text Kicks \"Goals 1 of 2\\n3 kicks left\"\n"));
    // One goal is still needed, and 3, 2 and then 1 kicks are left at the top of the loop, so the
    // level must stay open each time. The third miss leaves none and ends it.
    for (int miss = 0; miss < 3; ++miss) {
        EXPECT_FALSE(Ended()) << "a goal can still be made up";
        Kick("25 0.9 0.1");
    }
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(Has("text Title \"Not this time\"\n"));
    EXPECT_TRUE(Has("text Summary \"1 goal from 4 kicks\"\n"));
    EXPECT_TRUE(Has("text Kicks \"Goals 1 of 2\\n0 kicks left\"\n"));
    // This goes straight to console.Run because the refusal is the expected result, and its return
    // value of 1 is what shows it.
    std::istringstream again("shoot 7 0.75 0.12\n");
    EXPECT_EQ(console.Run(again), 1) << "no kick is left";
    EXPECT_EQ(Run("pref FMlevels\npref FMstars1\n"), "FMlevels = (absent)\nFMstars1 = (absent)\n");
}

TEST_F(LevelPlay, NextPlaysTheNextFreeKickLevelWithItsOwnKeeperAndKicks) {
    OpenFreeKicks(1);
    Run("click LevelReferee.StartLevel\n");
    // The two shots differ only in the sign of the first number, and both score. Two goals are the
    // target, so the second one decides the level with two kicks unused.
    Kick("7 0.75 0.12");
    Kick("-7 0.75 0.12");
    // The clinching goal's replay runs before the result, and the clock stands still through it.
    for (int frame = 0; frame < 120 && !Has("panel Replay"); ++frame) Run("frames 1\n");
    ASSERT_TRUE(Has("panel Replay"));
    EXPECT_FALSE(Cleared());
    // Returns the clock's whole printed line, or an empty string when no clock is on the screen,
    // so two readings can be compared without knowing the time itself.
    const auto clock = [&] {
        const std::string screen = Run("screen\n");
        const auto at = screen.find("text TimeText");
        return at == std::string::npos ? std::string()
                                       : screen.substr(at, screen.find('\n', at) - at);
    };
    const std::string during = clock();
    Run("wait 1\n");
    EXPECT_EQ(clock(), during) << "the clock held during the replay";
    Run("wait 1\n");
    ASSERT_TRUE(Cleared());
    EXPECT_TRUE(Has("text Summary \"2 goals from 2 kicks\"\n"));
    // Two goals from the first two kicks earn all three stars. FMlevels counts buttons from 0, so
    // 1 means that level 2 is open.
    EXPECT_EQ(Run("pref FMlevels\npref FMstars1\n"), "FMlevels = 1\nFMstars1 = 3\n");

    Run("click LevelResult.Next\nframes 1\n");
    EXPECT_EQ(Run("scene\n"), "scene: FreeKickPlay #14\n");
    EXPECT_TRUE(Has("text LevelTitle \"Free kicks - Level 2\"\n"));
    EXPECT_TRUE(Has("text Target \"Score 2 goals from 4 kicks\"\n"));
    EXPECT_TRUE(Has("text Details \"A keeper\\nTime 1:15   Reward 50 coins\"\n"));
    EXPECT_TRUE(Has("text TimeText \"1:15\"\n"));
    EXPECT_TRUE(Has("image Keeper ")) << "the second level has a keeper";
    EXPECT_FALSE(Has("image Defender0 ")) << "and no wall";
    EXPECT_TRUE(Has("text Kicks \"Goals 0 of 2\\n4 kicks left\"\n"));
    const std::string shared = Run("shared\n");
    EXPECT_NE(shared.find("LevelManager.currentLevel.LevelNumber = 2\n"), std::string::npos);
    // The record holds the time in seconds: 75 is the 1:15 shown on the panel and the clock.
    EXPECT_NE(shared.find("LevelManager.currentLevel.Time = 75\n"), std::string::npos);
}

// Presses a control with the pointer, at its middle, as a finger would.
void Tap(GameConsole& game, const std::string& name) {
    engine::Engine& engine = game.session.Game();
    const engine::GameObject* control = engine.Find(name);
    ASSERT_NE(control, nullptr) << name;
    // The rectangle gives a corner and a size, so half the width and height are added to reach the
    // middle. Down and Up land on the same point, which makes it a press and not a drag.
    const engine::Rect at = control->Get<engine::UiRect>()->Canvas();
    using Kind = engine::Input::PointerEvent::Kind;
    engine.Controls().Pointer({Kind::Down, at.x + at.w / 2, at.y + at.h / 2});
    engine.Controls().Pointer({Kind::Up, at.x + at.w / 2, at.y + at.h / 2});
    game.Run("frames 2\n");
}

TEST_F(LevelPlay, LockedLevelButtonsCannotBePressedFromAnyInput) {
    // Tries one locked button by three ways: the console's click, the engine's own check and the
    // pointer. The scene is compared last, so it shows that none of them started a level.
    const auto refused = [&](const std::string& name, const char* scene) {
        SCOPED_TRACE(name);
        std::istringstream click("click " + name + "\n");
        // Messages pile up in err, so it is emptied first; otherwise the exact comparison would
        // fail on the second button.
        err.str("");
        EXPECT_EQ(console.Run(click), 1);
        EXPECT_EQ(err.str(), "error: " + name + " is disabled\n");
        const engine::GameObject* control = session.Game().Find(name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(session.Game().CanPress(*control), engine::PressCheck::Disabled)
            << "which the keyboard's focus asks too";
        Tap(*this, name);
        EXPECT_EQ(Run("scene\n"), std::string("scene: ") + scene + "\n");
    };
    Run("wait 12\nclick Load.Levels\nframes 1\nclick "
        "MissionsController.LoadLevels(1)\n");
    // Levels 2 and 10 are the first and last locked buttons when only level 1 is open.
    refused("LevelController.GamePlay(2)", "Levels #10");
    refused("LevelController.GamePlay(10)", "Levels #10");
    EXPECT_FALSE(Has("panel Loading\n"));

    Run("click LevelController.Back\nclick MissionsController.Back\nframes "
        "1\nclick Load.Garage\nframes 1\nclick Open.ModeSelection\nclick Open.MapSelection\nclick "
        "InAppsMenu.SelectLevel\n");
    EXPECT_TRUE(Has("text Title \"Harbor Park\"\n"));
    // The stadium's levels are opened by their own garage key, so their lock is tested apart from
    // the picker's.
    refused("LevelButtons.Play(2)", "Garage #13");

    // What the progress opens, the pointer presses.
    Run("click Close.LevelSelectPanel\nset FPlevels 1\nclick Open.ModeSelection\nclick "
        "Open.MapSelection\nclick InAppsMenu.SelectLevel\n");
    // FPlevels 1 stands for the second button, so the same pointer press that was refused above
    // must now load the level. This shows that Tap really reaches a button.
    Tap(*this, "LevelButtons.Play(2)");
    EXPECT_EQ(Run("scene\n"), "scene: LevelPlay #11\n");
    EXPECT_TRUE(Has("text LevelTitle \"Harbor Park - Level 2\"\n"));
}

}  // namespace
