/*
 * Checks the match screen's clock, dialogs and scene changes in small scenes built by hand. Load
 * changes the scene and steps once; Build then makes new objects and points the fixture's fields
 * at them, and the tests step the engine or call the screen and read those objects. The two match
 * scenes differ only in the set-up that holds the clock, so a test chooses a held or a running
 * clock by the scene it loads. Anything Build reads, such as startValue, has to be set before
 * Load.
 */
#include "game/match/CustomController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineFixture.h"
#include "game/SharedState.h"
#include "game/data/Keys.h"
#include "game/state/LevelManager.h"
#include "game/tournament/SetupTeams.h"

namespace {

using enginetest::kFrame;

// A match scene: the screen with its dialogs, click, last-seconds sound and clock text, and the
// set-up that holds the match until kick-off. A scene without the set-up starts at full time.
class CustomControllerTest : public ::testing::Test {
protected:
    // The shared state outlives the harness, so it is reset here and again in TearDown; a mode or
    // level left by one test would otherwise steer the next. Scenes are loaded by the index that
    // AddScene returns.
    void SetUp() override {
        ResetSharedState();
        h.AddScene("Boot", [](engine::Scene&) {});
        h.AddScene("Menus", [](engine::Scene& scene) { scene.Root("Menu"); });
        match = h.AddScene("Football_Match", [this](engine::Scene& scene) { Build(scene, true); });
        level = h.AddScene("Level", [this](engine::Scene& scene) { Build(scene, false); });
        h.Start();
    }
    void TearDown() override { ResetSharedState(); }

    // Runs again at every load of a match scene, so the fixture's pointers refer to the newest
    // scene. What a test read through them before a load must not be used after it.
    void Build(engine::Scene& scene, bool heldAtKickOff) {
        auto& canvas = scene.Root("Canvas");
        pause = &canvas.AddChild("Pause").Hidden();
        win = &canvas.AddChild("Win").Hidden();
        defeat = &canvas.AddChild("Defeat").Hidden();
        // Left active on purpose: the tests expect it off after loading, which shows that the
        // screen itself switches it off.
        lastSound = &canvas.AddChild("LastSound");
        click = &canvas.AddChild("Click").Add<engine::AudioSource>("click");
        clock = &canvas.AddChild("Time").Add<engine::Text>("--");
        screen = &scene.Root("Screen").Add<CustomController>();
        screen->PauseDialogue = pause;
        screen->WinDialogue = win;
        screen->DefeatDialogue = defeat;
        screen->ButtonClickSound = click->Object();
        screen->LastSound = lastSound;
        screen->TimeText = clock;
        // Without a start value the screen keeps its own default, the 300 seconds that the first
        // test reads.
        if (startValue) screen->timeLeft = *startValue;
        if (heldAtKickOff) {
            startPanel = &canvas.AddChild("StartPanel");
            setup = &scene.Root("Setup").Add<SetupTeams>();
            setup->StartPanel = startPanel;
        }
    }
    // The scene change takes effect in the next step, so the fields filled by Build are only
    // current once Step has run.
    void Load(int index) {
        h.engine.Scenes().LoadScene(index);
        h.Step();
    }
    const std::string& SceneName() { return h.engine.Scenes().ActiveName(); }

    enginetest::Harness h;
    int match = -1, level = -1;
    std::unique_ptr<float> startValue;
    engine::GameObject *pause = nullptr, *win = nullptr, *defeat = nullptr;
    engine::GameObject *lastSound = nullptr, *startPanel = nullptr;
    engine::AudioSource* click = nullptr;
    engine::Text* clock = nullptr;
    CustomController* screen = nullptr;
    // Filled by the Football_Match scene only; it stays null in a test that loads nothing but
    // Level.
    SetupTeams* setup = nullptr;
};

TEST_F(CustomControllerTest, ClockShowsFiveMinutesUntilKickOffThenRuns) {
    Load(match);
    EXPECT_FALSE(lastSound->ActiveSelf());
    h.Step(20);
    EXPECT_EQ(clock->text, "5:00");
    EXPECT_EQ(screen->timeLeft, 300.0f);

    setup->StartMatch();
    h.Step();
    // One frame after kick-off the time is just below 300 seconds, which already shows as 4
    // minutes and 59 seconds.
    EXPECT_EQ(clock->text, "4:59");
    EXPECT_EQ(screen->minutes, 4.0f);
    EXPECT_EQ(screen->seconds, 59.0f);
}

TEST_F(CustomControllerTest, PauseFreezesTheClockAndResumeContinuesIt) {
    Load(level);
    h.Step(90);
    const float before = screen->timeLeft;
    const std::string shown = clock->text;

    screen->Pause();
    EXPECT_TRUE(pause->ActiveSelf());
    EXPECT_EQ(h.engine.Clock().timeScale, 0.0f);
    h.Step(120);
    // Compared exactly: at time scale 0 the frames must take nothing off, not merely very little.
    EXPECT_EQ(screen->timeLeft, before);
    EXPECT_EQ(clock->text, shown);

    screen->Resume();
    EXPECT_FALSE(pause->ActiveSelf());
    EXPECT_EQ(h.engine.Clock().timeScale, 1.0f);
    h.Step(60);
    // Sixty steps make one second of game time; the tolerance allows for the rounding of sixty
    // small subtractions.
    EXPECT_NEAR(screen->timeLeft, before - 1.0f, 0.01f);
    // One click for Pause and one for Resume.
    EXPECT_EQ(click->PlayCount(), 2u);
}

TEST_F(CustomControllerTest, ClockRunsOutToZeroAndStops) {
    startValue = std::make_unique<float>(6.0f);
    Load(level);
    EXPECT_FALSE(lastSound->ActiveSelf());

    // Down to just above five seconds: the last-seconds sound is still off.
    h.Step(59);
    EXPECT_GT(screen->timeLeft, 5.0f);
    EXPECT_FALSE(lastSound->ActiveSelf());
    h.Step();
    h.Step();
    EXPECT_LT(screen->timeLeft, 5.0f);
    EXPECT_TRUE(lastSound->ActiveSelf());
    // The time left is already a little under five, and the text still reads 0:05 instead of
    // dropping to 0:04.
    EXPECT_EQ(clock->text, "0:05");

    int frames = 0;
    // About five seconds, or 300 frames, are left, so the limit of 600 is reached only if the
    // clock does not stop.
    while (!screen->stopTimer && frames < 600) {
        h.Step();
        ++frames;
    }
    ASSERT_TRUE(screen->stopTimer);
    // The last frame takes the time below zero, but the text must stop at 0:00 and not show a
    // negative time.
    EXPECT_LT(screen->timeLeft, 0.0f);
    EXPECT_EQ(clock->text, "0:00");
    // Running out of time opens neither dialog by itself; that is left to Victory and Defeat.
    EXPECT_FALSE(win->ActiveSelf());
    EXPECT_FALSE(defeat->ActiveSelf());

    // Once stopped the clock leaves the text alone, and the sound is switched on again.
    const float stoppedAt = screen->timeLeft;
    // A marker text that the clock could not produce, so any further writing by the stopped clock
    // would show.
    clock->text = "shown elsewhere";
    lastSound->SetActive(false);
    h.Step(10);
    EXPECT_EQ(clock->text, "shown elsewhere");
    EXPECT_EQ(screen->timeLeft, stoppedAt);
    EXPECT_TRUE(lastSound->ActiveSelf());
}

TEST_F(CustomControllerTest, VictoryAndDefeatOnlyShowTheirDialogs) {
    Load(level);
    // A stored round gives the test something to lose: showing the dialogs must not move the
    // tournament on.
    h.engine.Prefs().SetInt(Keys::CurrentRound, 2);
    screen->Victory();
    screen->Defeat();
    EXPECT_TRUE(win->ActiveSelf());
    EXPECT_TRUE(defeat->ActiveSelf());
    EXPECT_EQ(click->PlayCount(), 0u);
    EXPECT_EQ(h.engine.Clock().timeScale, 1.0f);
    EXPECT_EQ(h.engine.Prefs().GetInt(Keys::CurrentRound), 2);
}

TEST_F(CustomControllerTest, HomeAndReplayChooseTheSceneByMode) {
    const struct {
        int mode;
        const char* next;
    } cases[] = {{0, "Football_Match"}, {1, "Menus"}, {3, "Menus"}};
    for (const auto& c : cases) {
        Load(match);
        // The mode lives in the shared instance and survives a scene change, so each row sets its
        // own just before Replay.
        LevelManager::Instance().Mode = c.mode;
        // The reference tells whether the old screen still exists. For mode 0 the scene's name is
        // the same before and after, so this is the only sign that it was loaded again.
        engine::Ref<CustomController> oldRef = screen;
        screen->Replay();
        h.Step();
        EXPECT_EQ(SceneName(), c.next) << c.mode;
        EXPECT_FALSE(oldRef.Alive()) << "the scene is loaded again, not kept";
    }

    Load(match);
    screen->Home();
    // Read before the step, because the step replaces the scene that this sound belongs to.
    EXPECT_EQ(click->PlayCount(), 1u);
    h.Step();
    EXPECT_EQ(SceneName(), "Menus");
}

TEST_F(CustomControllerTest, NextReplaysTheSceneOneLevelFurther) {
    Load(level);
    engine::Ref<CustomController> first = screen;
    screen->Next();
    h.Step();
    EXPECT_EQ(SceneName(), "Level");
    EXPECT_FALSE(first.Alive());
    // With no level picked, Next just loads the scene again and must not invent a level.
    EXPECT_EQ(LevelManager::Instance().currentLevel, nullptr);

    auto picked = std::make_shared<LevelManager>();
    picked->LevelNumber = 4;
    LevelManager::Instance().currentLevel = picked;
    screen->Next();
    // The number goes from 4 to 5 within the call, before the scene loads, so the new scene
    // already finds the next level.
    EXPECT_EQ(picked->LevelNumber, 5);
    h.Step();
    EXPECT_EQ(SceneName(), "Level");
    EXPECT_EQ(click->PlayCount(), 0u);
}

TEST_F(CustomControllerTest, ResetValuesPutsTheTournamentBackBeforeTheTeamChoice) {
    Load(level);
    auto& prefs = h.engine.Prefs();
    for (auto key :
         {Keys::IsTeamSlectedForTournament, Keys::CurrentRound, Keys::IsAtStartOfTheTournament,
          Keys::IsRound2Choosed, Keys::IsRound3Choosed, Keys::IsRound4Choosed})
        prefs.SetInt(key, Keys::Drawn);
    // The chosen teams are not among the values to reset, so these two must come through
    // unchanged.
    prefs.SetInt(Keys::MyTeam, 7);
    prefs.SetInt(Keys::Team(2), 4);

    screen->ResetValues();
    for (auto key :
         {Keys::IsTeamSlectedForTournament, Keys::CurrentRound, Keys::IsAtStartOfTheTournament,
          Keys::IsRound2Choosed, Keys::IsRound3Choosed, Keys::IsRound4Choosed})
        EXPECT_EQ(prefs.GetInt(key), 0) << key;
    EXPECT_EQ(prefs.GetInt(Keys::MyTeam), 7);
    EXPECT_EQ(prefs.GetInt(Keys::Team(2)), 4);
    EXPECT_EQ(click->PlayCount(), 0u);
}

}  // namespace
