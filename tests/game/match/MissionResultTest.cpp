#include <gtest/gtest.h>

#include <functional>

#include <string>

#include "engine/EngineFixture.h"
#include "game/SharedState.h"
#include "game/data/Keys.h"
#include "game/match/FootballGameManager.h"
#include "game/match/GoalCount.h"
#include "game/state/MainGameInfo.h"

namespace {

using enginetest::Harness;
using enginetest::kFrame;
using GlobalInfo::MainGameInfo;

// A shooting mission as small as it gets: the manager tagged "Manager" with its panels and
// count text, a goal, a ball and a player to bump into the goal.
struct Mission {
    FootballGameManager* manager = nullptr;
    GoalCount* goal = nullptr;
    engine::GameObject* ball = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* clearPanel = nullptr;
    engine::GameObject* pausePanel = nullptr;
    engine::GameObject* loadingPanel = nullptr;
    engine::Text* countText = nullptr;
};

void BuildMission(engine::Scene& scene, Mission& mission) {
    mission = Mission{};
    auto& canvas = scene.Root("Canvas");
    mission.clearPanel = &canvas.AddChild("LevelClear").Hidden();
    mission.pausePanel = &canvas.AddChild("Pause").Hidden();
    mission.loadingPanel = &canvas.AddChild("Loading").Hidden();
    mission.countText = &canvas.AddChild("Count").Add<engine::Text>("0");

    auto& manager = scene.Root("GameManager").SetTag("Manager").Add<FootballGameManager>();
    manager.LevelClearPanel = mission.clearPanel;
    manager.LevelPausePanel = mission.pausePanel;
    manager.LoadingPanel = mission.loadingPanel;
    manager.CollistionCountText = mission.countText;
    mission.manager = &manager;

    mission.goal = &scene.Root("Goal").Add<GoalCount>();
    mission.ball = &scene.Root("Ball").SetTag("Ball");
    mission.player = &scene.Root("Player").SetTag("Player");
}

class MissionResultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSharedState();
        h.AddScene("Boot", [](engine::Scene&) {});
        h.AddScene("Menus", [](engine::Scene&) {});
        h.AddScene("NewMenu", [](engine::Scene& scene) { scene.Root("Map"); });
        missionIndex = h.AddScene("1.Shoot", [this](engine::Scene& s) { BuildMission(s, m); });
        h.Start();
        h.engine.Scenes().LoadScene(missionIndex);
        h.Step(2);  // the scene loads, then the goal starts and finds its manager
    }
    void TearDown() override { ResetSharedState(); }

    void Touch(engine::GameObject& other) {
        h.engine.QueueContact(m.goal->Object(), other);
        h.Step();
    }
    // One goal, then the cooldown runs out, so the next contact counts again.
    void Score() {
        Touch(*m.ball);
        h.Step(61);
    }
    float TimeScale() const { return h.engine.Clock().timeScale; }

    Harness h;
    Mission m;
    int missionIndex = -1;
};

TEST_F(MissionResultTest, OnlyTheBallCountsAndOnlyOncePerSecondOfGameTime) {
    EXPECT_EQ(m.goal->triggerManager.Get(), m.manager);

    Touch(*m.player);
    EXPECT_EQ(m.manager->CollisionCount, 0);
    EXPECT_EQ(m.countText->text, "0");
    EXPECT_FALSE(m.goal->CanCollid);

    // The player's touch started no cooldown: the ball counts at once.
    Touch(*m.ball);
    EXPECT_EQ(m.manager->CollisionCount, 1);
    h.Step(30);
    Touch(*m.ball);
    EXPECT_EQ(m.manager->CollisionCount, 1);

    // While time stands still the cooldown does not run out, however long the wait.
    h.engine.SetTimeScale(0);
    h.Step(300);
    Touch(*m.ball);
    EXPECT_EQ(m.manager->CollisionCount, 1);

    h.engine.SetTimeScale(1);
    h.Step(30);
    Touch(*m.ball);
    EXPECT_EQ(m.manager->CollisionCount, 2);
    EXPECT_EQ(m.countText->text, "2");
}

TEST_F(MissionResultTest, FourthGoalClearsTheLevel) {
    MainGameInfo::currentMission = 0;
    for (int goal = 1; goal <= 3; ++goal) {
        Score();
        EXPECT_EQ(m.countText->text, std::to_string(goal));
        EXPECT_FALSE(m.clearPanel->ActiveSelf());
        EXPECT_EQ(h.store.GetInt(Keys::Coins), 0);
        EXPECT_EQ(MainGameInfo::currentMission, 0);
        EXPECT_EQ(TimeScale(), 1);
    }
    Touch(*m.ball);
    EXPECT_EQ(m.countText->text, "4");
    EXPECT_TRUE(m.clearPanel->ActiveSelf());
    EXPECT_EQ(h.store.GetInt(Keys::Coins), 70);
    EXPECT_EQ(MainGameInfo::currentMission, 1);
    EXPECT_EQ(TimeScale(), 0);

    // Leaving for the map starts time again; a ball that reaches the net once more on the way
    // neither pays again nor stops the clock that the map's load is waiting on.
    m.manager->Next();
    h.Step(90);
    Touch(*m.ball);
    EXPECT_EQ(m.countText->text, "4");
    EXPECT_EQ(h.store.GetInt(Keys::Coins), 70);
    EXPECT_EQ(MainGameInfo::currentMission, 1);
    EXPECT_EQ(TimeScale(), 1);
    h.Step(150);
    EXPECT_EQ(h.engine.Scenes().ActiveName(), "NewMenu");
}

TEST_F(MissionResultTest, LevelClearRewardsAndUnlocks) {
    struct Case {
        int mission, maxLevel;
        int missionAfter, maxLevelAfter, quickLock, multiLock;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 0, 0},    // the first mission, from an empty store
        {1, 1, 2, 2, 1, 0},    // the second opens the quick match
        {2, 2, 3, 3, 0, 1},    // the third opens the multi match
        {1, 6, 2, 6, 1, 0},    // a replay below MaxLevel: no rise, the unlock again
        {9, 9, 10, 10, 0, 0},  // the last step up
        {10, 10, 10, 10, 0, 0},
        {4, 12, 5, 12, 0, 0},  // an out-of-range MaxLevel is only ever raised
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.mission) + ", MaxLevel " +
                     std::to_string(c.maxLevel));
        h.store.SetInt(Keys::MaxLevel, c.maxLevel);
        h.store.SetInt(Keys::Coins, 100);
        h.store.SetInt(Keys::QuickLock, 0);
        h.store.SetInt(Keys::MultiLock, 0);
        MainGameInfo::currentMission = c.mission;
        h.engine.SetTimeScale(1);
        m.clearPanel->SetActive(false);

        m.manager->LevelClear();
        EXPECT_TRUE(m.clearPanel->ActiveSelf());
        EXPECT_EQ(MainGameInfo::currentMission, c.missionAfter);
        EXPECT_EQ(h.store.GetInt(Keys::MaxLevel), c.maxLevelAfter);
        EXPECT_EQ(h.store.GetInt(Keys::Coins), 170);
        EXPECT_EQ(h.store.GetInt(Keys::QuickLock), c.quickLock);
        EXPECT_EQ(h.store.GetInt(Keys::MultiLock), c.multiLock);
        EXPECT_EQ(TimeScale(), 0);
    }
}

TEST_F(MissionResultTest, MenuAndNextLoadTheMissionMapFourSecondsLater) {
    struct Case {
        const char* button;
        void (FootballGameManager::*press)();
        int nextLevelPlay;
    };
    const Case cases[] = {{"Menu", &FootballGameManager::Menu, 0},
                          {"Next", &FootballGameManager::Next, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        h.engine.Scenes().LoadScene(missionIndex);
        h.Step(2);
        h.store.SetInt(Keys::NextLevelPlay, 7);
        m.manager->LevelClear();
        ASSERT_EQ(TimeScale(), 0);

        std::invoke(c.press, *m.manager);
        EXPECT_TRUE(m.loadingPanel->ActiveSelf());
        EXPECT_EQ(TimeScale(), 1);
        EXPECT_EQ(h.store.GetInt(Keys::NextLevelPlay), c.nextLevelPlay);

        h.Step(235);  // 3.9 seconds
        EXPECT_EQ(h.engine.Scenes().ActiveIndex(), missionIndex);
        EXPECT_EQ(TimeScale(), 1);
        h.Step(10);
        EXPECT_EQ(h.engine.Scenes().ActiveName(), "NewMenu");
        EXPECT_EQ(TimeScale(), 1);
    }
}

TEST_F(MissionResultTest, RestartReloadsThisSceneWithTimeRunning) {
    Score();
    const engine::Ref<FootballGameManager> before = m.manager;
    m.manager->LevelClear();
    m.manager->Restart();
    EXPECT_EQ(TimeScale(), 1);
    h.Step(2);

    EXPECT_FALSE(before);
    EXPECT_EQ(h.engine.Scenes().ActiveIndex(), missionIndex);
    EXPECT_EQ(m.manager->CollisionCount, 0);
    EXPECT_FALSE(m.clearPanel->ActiveSelf());
}

TEST_F(MissionResultTest, PauseMutesAndResumeGivesTheVolumeBack) {
    h.engine.Audio().SetListenerVolume(0.6f);
    m.manager->Pause();
    EXPECT_TRUE(m.pausePanel->ActiveSelf());
    EXPECT_EQ(h.engine.Audio().ListenerVolume(), 0);
    EXPECT_EQ(TimeScale(), 0);

    // A second press while paused must not make the mute the volume to come back to.
    m.manager->Pause();
    m.manager->Resume();
    EXPECT_FALSE(m.pausePanel->ActiveSelf());
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FLOAT_EQ(h.engine.Audio().ListenerVolume(), 0.6f);

    // A Resume with no pause before it leaves the volume the settings gave.
    h.engine.Audio().SetListenerVolume(0.3f);
    m.manager->Resume();
    EXPECT_FLOAT_EQ(h.engine.Audio().ListenerVolume(), 0.3f);
}

TEST_F(MissionResultTest, InstanceFollowsTheLoadedScene) {
    EXPECT_EQ(FootballGameManager::Instance(h.engine), m.manager);

    h.engine.Scenes().LoadScene(missionIndex);
    h.Step(2);
    EXPECT_FALSE(FootballGameManager::instance);
    EXPECT_EQ(FootballGameManager::Instance(h.engine), m.manager);

    // The goal of the new scene counts into, and clears through, the new manager.
    for (int goal = 0; goal < 4; ++goal) Score();
    EXPECT_TRUE(m.clearPanel->ActiveSelf());

    h.engine.Scenes().LoadScene("NewMenu");
    h.Step();
    EXPECT_EQ(FootballGameManager::Instance(h.engine), nullptr);
}

}  // namespace
