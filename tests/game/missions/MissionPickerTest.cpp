#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "game/SharedState.h"
#include "game/data/Keys.h"
#include "game/missions/LevelController.h"
#include "game/missions/MissionsController.h"
#include "game/scenes/BackKey.h"
#include "game/state/LevelManager.h"

namespace {

using enginetest::Harness;

// The picker scene as the menus build it: a main menu panel, the missions panel with three
// locks, and three level panels tagged "Level" under one always-active object that carries the
// level panel controller; each panel has its back button, which the back key presses.
struct Picker {
    engine::GameObject* mainMenu = nullptr;
    engine::GameObject* missions = nullptr;
    engine::GameObject* loading = nullptr;
    engine::GameObject* clickSound = nullptr;
    std::vector<engine::GameObject*> locks;
    std::vector<engine::GameObject*> panels;
    MissionsController* missionsController = nullptr;
    LevelController* levelController = nullptr;
};

void BuildPicker(engine::Scene& scene, Picker& picker, bool withClickSound) {
    picker = Picker{};
    auto& canvas = scene.Root("Canvas");
    if (withClickSound) {
        picker.clickSound = &canvas.AddChild("ClickSound");
        picker.clickSound->Add<engine::AudioSource>("click");
    }
    picker.mainMenu = &canvas.AddChild("MainMenu").Hidden();
    picker.missions = &canvas.AddChild("Missions");
    for (int i = 1; i <= 3; ++i)
        picker.locks.push_back(&picker.missions->AddChild("Lock" + std::to_string(i)));

    auto& levels = canvas.AddChild("Levels");
    for (int i = 1; i <= 3; ++i)
        picker.panels.push_back(
            &levels.AddChild("LevelPanel" + std::to_string(i)).SetTag("Level").Hidden());
    picker.loading = &canvas.AddChild("Loading").Hidden();

    auto& missionsController = picker.missions->Add<MissionsController>();
    missionsController.MainMenu = picker.mainMenu;
    for (auto* lock : picker.locks) missionsController.Locks.emplace_back(lock);
    for (auto* panel : picker.panels) missionsController.LevelPanels.emplace_back(panel);
    picker.missionsController = &missionsController;

    auto& levelController = levels.Add<LevelController>();
    for (int i = 1; i <= 3; ++i) {
        auto record = std::make_shared<LevelManager>();
        record->Time = 30 * i;
        levelController.levels.push_back(record);
    }
    levelController.Loading = picker.loading;
    levelController.Missions = picker.missions;
    picker.levelController = &levelController;

    MissionsController* missions = &missionsController;
    LevelController* controller = &levelController;
    auto back = [](engine::GameObject& panel, const char* name, std::function<void()> step) {
        panel.AddChild(name).Add<engine::Button>().OnClick(std::move(step));
    };
    back(*picker.missions, "MissionsController.Back", [missions] { missions->Back(); });
    for (auto* panel : picker.panels)
        back(*panel, "LevelController.Back", [controller] { controller->Back(); });
    static constexpr BackStep Steps[] = {
        {"Picker", "Missions", "MissionsController.Back", "", "", ""},
        {"Picker", "LevelPanel1", "LevelController.Back", "", "", ""},
        {"Picker", "LevelPanel2", "LevelController.Back", "", "", ""},
        {"Picker", "LevelPanel3", "LevelController.Back", "", "", ""},
    };
    scene.Root("BackKey").Add<BackKey>().steps = Steps;
}

// The build list puts the picker third, so "the scene after this one" is a build index that no
// fixed menu index stands for.
class MissionPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSharedState();
        h.AddScene("Boot", [](engine::Scene&) {});
        h.AddScene("Menus", [](engine::Scene&) {});
        pickerIndex = h.AddScene(
            "Picker", [this](engine::Scene& scene) { BuildPicker(scene, picker, withClickSound); });
        h.AddScene("Level", [](engine::Scene& scene) { scene.Root("Pitch"); });
        h.Start();
    }
    void TearDown() override { ResetSharedState(); }

    void OpenPicker() {
        h.engine.Scenes().LoadScene(pickerIndex);
        h.Step();
    }
    void PressBack() {
        h.engine.Controls().PressBack();
        h.Step();
    }
    bool LockHidden(int i) const { return !picker.locks[i]->ActiveSelf(); }

    Harness h;
    Picker picker;
    bool withClickSound = true;
    int pickerIndex = -1;
};

TEST_F(MissionPickerTest, EmptyStoreOpensTheFirstMissionAndTheFirstLevel) {
    OpenPicker();
    EXPECT_EQ(h.store.GetInt(Keys::OpenMissions), 1);
    EXPECT_EQ(h.store.GetInt(Keys::OpenLevels), 1);
    EXPECT_TRUE(LockHidden(0));
    EXPECT_FALSE(LockHidden(1));
    EXPECT_FALSE(LockHidden(2));
}

TEST(MissionPickerCounts, StoredCountsAreCorrectedAndHideTheirLocks) {
    struct Case {
        int storedMissions, expectedMissions, hiddenLocks;
        int storedLevels, expectedLevels;
    };
    const Case cases[] = {
        {5, 3, 3, 25, 10}, {3, 3, 3, 10, 10}, {2, 2, 2, 9, 9},
        {0, 1, 1, 0, 1},   {1, 1, 1, 4, 4},   {-1, -1, 0, -2, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("OpenMissions " + std::to_string(c.storedMissions) + ", OpenLevels " +
                     std::to_string(c.storedLevels));
        ResetSharedState();
        Harness h;
        Picker picker;
        h.store.SetInt(Keys::OpenMissions, c.storedMissions);
        h.store.SetInt(Keys::OpenLevels, c.storedLevels);
        h.AddScene("Picker", [&](engine::Scene& scene) { BuildPicker(scene, picker, true); });
        h.Start();
        h.Step();

        EXPECT_EQ(h.store.GetInt(Keys::OpenMissions), c.expectedMissions);
        EXPECT_EQ(h.store.GetInt(Keys::OpenLevels), c.expectedLevels);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(!picker.locks[i]->ActiveSelf(), i < c.hiddenLocks) << "lock " << i;
    }
    ResetSharedState();
}

TEST_F(MissionPickerTest, LoadLevelsShowsThatMissionsPanelInsteadOfTheMissions) {
    OpenPicker();
    picker.missionsController->LoadLevels(2);
    EXPECT_EQ(MissionsController::CurrentMissionNumber, 2);
    EXPECT_FALSE(picker.panels[0]->ActiveSelf());
    EXPECT_TRUE(picker.panels[1]->ActiveSelf());
    EXPECT_FALSE(picker.panels[2]->ActiveSelf());
    EXPECT_FALSE(picker.missions->ActiveSelf());
}

TEST_F(MissionPickerTest, GamePlayHandsOverTheRecordItselfAndLoadsTheNextScene) {
    OpenPicker();
    picker.missionsController->LoadLevels(1);
    const std::weak_ptr<LevelManager> third = picker.levelController->levels[2];

    picker.levelController->GamePlay(3);
    EXPECT_TRUE(picker.loading->ActiveSelf());
    EXPECT_EQ(LevelManager::Instance().currentLevel, third.lock());
    h.Step();

    // The picker scene and its controller are gone; the chosen record lives on.
    EXPECT_EQ(h.engine.Scenes().ActiveIndex(), pickerIndex + 1);
    ASSERT_FALSE(third.expired());
    const auto& current = LevelManager::Instance().currentLevel;
    ASSERT_EQ(current, third.lock());
    EXPECT_EQ(current->LevelNumber, 3);
    EXPECT_EQ(current->Time, 90);
}

TEST_F(MissionPickerTest, BackKeyTakesOneStepPerPress) {
    OpenPicker();
    picker.missionsController->LoadLevels(1);
    picker.panels[2]->SetActive(true);
    h.Step();

    // Both level panels close at once and the missions panel shows; the missions panel, just
    // shown by that step, must not also hear the same press and leave for the main menu.
    PressBack();
    for (auto* panel : picker.panels) EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(picker.missions->ActiveSelf());
    EXPECT_FALSE(picker.mainMenu->ActiveSelf());

    PressBack();
    EXPECT_FALSE(picker.missions->ActiveSelf());
    EXPECT_TRUE(picker.mainMenu->ActiveSelf());

    // With no level panel open the level controller has nothing to step back from: it must not
    // bring the missions panel over the main menu.
    PressBack();
    EXPECT_FALSE(picker.missions->ActiveSelf());
    EXPECT_TRUE(picker.mainMenu->ActiveSelf());
}

TEST_F(MissionPickerTest, NoBackKeyNoStep) {
    OpenPicker();
    picker.missionsController->LoadLevels(3);
    h.Step(5);
    EXPECT_TRUE(picker.panels[2]->ActiveSelf());
    EXPECT_FALSE(picker.missions->ActiveSelf());
    EXPECT_FALSE(picker.mainMenu->ActiveSelf());
}

TEST_F(MissionPickerTest, ClickSoundIsTheCurrentScenesOrNone) {
    OpenPicker();
    ASSERT_TRUE(LevelController::ButtonClickSound);
    EXPECT_EQ(LevelController::ButtonClickSound.Get(), picker.clickSound);
    LevelController::PlayButtonClick();
    EXPECT_EQ(picker.clickSound->Get<engine::AudioSource>()->PlayCount(), 1u);

    // A scene without a level panel controller leaves the old scene's handle behind, dead; the
    // click then stays silent instead of touching a freed object.
    h.engine.Scenes().LoadScene("Level");
    h.Step();
    EXPECT_FALSE(LevelController::ButtonClickSound);
    EXPECT_NE(LevelController::ButtonClickSound, engine::Ref<engine::GameObject>());
    LevelController::PlayButtonClick();

    // A controller in a scene without a click sound registers that there is none.
    withClickSound = false;
    OpenPicker();
    EXPECT_EQ(LevelController::ButtonClickSound, engine::Ref<engine::GameObject>());
    LevelController::PlayButtonClick();
}

}  // namespace
