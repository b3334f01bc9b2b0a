/*
 * Checks which of the mission map's seven buttons and two locks are open, and which scene a
 * mission press loads and when. A test sets scene flags and stored values first, then starts the
 * engine, which builds the map, and steps frames so that the map can react. Results are read from
 * the live scene objects, the store and the shared MainGameInfo record. The parameterised suites
 * hold the value tables, while the plain tests cover timing, leaving the map and the instance
 * lookup.
 */
#include <gtest/gtest.h>

#include <functional>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/data/Keys.h"
#include "game/menus/MainMenuAR.h"
#include "game/menus/MenuFixture.h"
#include "game/state/MainGameInfo.h"

namespace {

using GlobalInfo::MainGameInfo;

// Indexed by mission number minus one, so mission 3 is entry 2. The name does not clash with
// Missions::All below, because lookup of a name before :: ignores variables.
constexpr std::array<void (MainMenuAR::*)(), 7> Missions{
    &MainMenuAR::OnMission_1, &MainMenuAR::OnMission_2, &MainMenuAR::OnMission_3,
    &MainMenuAR::OnMission_4, &MainMenuAR::OnMission_5, &MainMenuAR::OnMission_6,
    &MainMenuAR::OnMission_7};

// The mission map at build index 0, the menu scene at 1 and every mission scene by name, so a
// test sees exactly which scene a press loads.
class MissionMapTest : public menustest::MenuTest {
protected:
    // The builders run when a scene loads, not here, so the map builder sees whatever flags the
    // test has set before it calls Start().
    MissionMapTest() {
        h.AddScene("Map", [this](engine::Scene& scene) {
            auto& canvas = scene.Root("Canvas");
            AddClickSound(canvas);
            loading = &canvas.AddChild("Loading").Hidden();
            quickLock = &canvas.AddChild("QuickLock");
            multiLock = &canvas.AddChild("MultiLock");
            quickLock->SetActive(quickLockInScene);
            multiLock->SetActive(multiLockInScene);
            map = &canvas.Add<MainMenuAR>();
            map->Loading = loading;
            map->QuickMatchLock = quickLock;
            map->MultiMatchLock = multiLock;
            buttons.clear();
            for (int i = 1; i <= 7; ++i) {
                auto& button = canvas.AddChild("Mission" + std::to_string(i)).Add<engine::Button>();
                buttons.push_back(&button);
                map->mission_But.emplace_back(button);
            }
            buttons[6]->interactable = seventhInScene;
        });
        h.AddScene("Menus", [](engine::Scene& scene) { scene.Root("Empty"); });
        for (const auto& mission : Missions::All)
            h.AddScene(std::string(mission.scene),
                       [](engine::Scene& scene) { scene.Root("Pitch"); });
    }

    // Stores the level before Start() so that the map finds it from its first frame; nullopt
    // leaves the key absent, which is a case of its own.
    void StartWithMaxLevel(std::optional<int> stored) {
        if (stored) h.store.SetInt(Keys::MaxLevel, *stored);
        Start();
        h.Step();
    }
    std::vector<bool> Interactable() const {
        std::vector<bool> states;
        for (const auto* button : buttons) states.push_back(button->interactable);
        return states;
    }

    bool quickLockInScene = true;
    bool multiLockInScene = true;
    bool seventhInScene = false;
    // Filled by the map builder, so null until Start(). They point into the scene and dangle once
    // another scene has replaced it.
    MainMenuAR* map = nullptr;
    engine::GameObject* loading = nullptr;
    engine::GameObject* quickLock = nullptr;
    engine::GameObject* multiLock = nullptr;
    std::vector<engine::Button*> buttons;
};

struct ButtonCase {
    std::optional<int> stored;
    bool seventhInScene;
    int maxLevelIndex;
    std::vector<bool> interactable;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << "MaxLevel " << (c.stored ? std::to_string(*c.stored) : std::string("absent"))
        << (c.seventhInScene ? ", seventh on" : "");
}

// Uses WithParamInterface because the fixture already derives from ::testing::Test; TestWithParam
// would bring in that base a second time.
class MissionButtons : public MissionMapTest, public ::testing::WithParamInterface<ButtonCase> {};

// Follows a stored level through to the buttons: 25 becomes index 10 and opens all seven while the
// store still reads 25, and -3 becomes 0.
TEST_P(MissionButtons, FollowTheClampedMaxLevel) {
    const ButtonCase& c = GetParam();
    seventhInScene = c.seventhInScene;
    StartWithMaxLevel(c.stored);
    EXPECT_EQ(MainGameInfo::maxLevelIndex, c.maxLevelIndex);
    EXPECT_EQ(Interactable(), c.interactable);
    // Only the shared record is clamped; the store keeps what the level result wrote.
    if (c.stored) {
        EXPECT_EQ(h.store.GetInt(Keys::MaxLevel), *c.stored);
    }
}

constexpr bool T = true;
constexpr bool F = false;
// A button is switched on when its zero-based position is at most the index: 3 covers positions 0
// to 3, so four buttons. Index 5 leaves the seventh as the scene had it, and 6 is the first to
// switch it on.
INSTANTIATE_TEST_SUITE_P(
    MaxLevel, MissionButtons,
    ::testing::Values(
        ButtonCase{std::nullopt, F, 0, {T, F, F, F, F, F, F}},
        // The seventh button is never switched off: it keeps its scene state.
        ButtonCase{std::nullopt, T, 0, {T, F, F, F, F, F, T}},
        ButtonCase{3, F, 3, {T, T, T, T, F, F, F}}, ButtonCase{5, F, 5, {T, T, T, T, T, T, F}},
        ButtonCase{6, F, 6, {T, T, T, T, T, T, T}}, ButtonCase{9, F, 9, {T, T, T, T, T, T, T}},
        ButtonCase{25, F, 10, {T, T, T, T, T, T, T}}, ButtonCase{-3, T, 0, {T, F, F, F, F, F, T}}));

// Changes the record without touching the store, after all seven buttons are on. Index 2 must
// switch off positions 3 to 5 on the next frame.
TEST_F(MissionMapTest, ButtonsFollowTheSharedRecordEveryFrame) {
    StartWithMaxLevel(6);
    MainGameInfo::maxLevelIndex = 2;
    h.Step();
    EXPECT_EQ(Interactable(), (std::vector<bool>{T, T, T, F, F, F, T}));
}

struct LockCase {
    std::optional<int> quick, multi;
    bool quickShown, multiShown;
};

void PrintTo(const LockCase& c, std::ostream* os) {
    *os << "QuickLock " << (c.quick ? std::to_string(*c.quick) : std::string("absent"))
        << ", MultiLock " << (c.multi ? std::to_string(*c.multi) : std::string("absent"));
}

class MissionLocks : public MissionMapTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(MissionLocks, OnlyAStoredOneRemovesALock) {
    const LockCase& c = GetParam();
    // Each lock starts in the state it must leave, so that both showing and hiding are seen.
    quickLockInScene = !c.quickShown;
    multiLockInScene = !c.multiShown;
    if (c.quick) h.store.SetInt(Keys::QuickLock, *c.quick);
    if (c.multi) h.store.SetInt(Keys::MultiLock, *c.multi);
    Start();
    h.Step();
    EXPECT_EQ(quickLock->ActiveSelf(), c.quickShown);
    EXPECT_EQ(multiLock->ActiveSelf(), c.multiShown);
}

// A stored 2 must not count as open. The two mixed rows expect opposite results, so a lock that
// followed the other lock's key would fail.
INSTANTIATE_TEST_SUITE_P(Stored, MissionLocks,
                         ::testing::Values(LockCase{std::nullopt, std::nullopt, true, true},
                                           LockCase{1, 2, false, true}, LockCase{2, 1, true, false},
                                           LockCase{1, 1, false, false}));

// Missions count from 1 and maxLevel from 0: at 4, mission 5 loads and mission 6 does not.
struct PressCase {
    int maxLevel;
    int mission;
    const char* loads;  // null: the press loads nothing
};

void PrintTo(const PressCase& c, std::ostream* os) {
    *os << "MaxLevel " << c.maxLevel << ", mission " << c.mission;
}

class MissionPresses : public MissionMapTest, public ::testing::WithParamInterface<PressCase> {};

// Calls the handler directly, not through the button, so a locked mission can be pressed although
// its button is off.
TEST_P(MissionPresses, ShowLoadingAndLoadOnlyAnOpenMission) {
    const PressCase& c = GetParam();
    StartWithMaxLevel(c.maxLevel);
    std::invoke(Missions[static_cast<std::size_t>(c.mission - 1)], *map);
    // Shown and set before the lock test, so a locked press shows them too.
    EXPECT_TRUE(loading->ActiveSelf());
    EXPECT_EQ(MainGameInfo::currentMission, c.mission - 1);
    // One frame of 20 seconds outlasts the wait before a load, so still being on the map means
    // that no load was pending.
    h.Step(1, 20.0f);
    EXPECT_EQ(SceneName(), c.loads ? c.loads : "Map");
}

INSTANTIATE_TEST_SUITE_P(Missions, MissionPresses,
                         ::testing::Values(PressCase{0, 1, "1.Shoot"}, PressCase{10, 2, "2.Shoot"},
                                           PressCase{6, 3, "3.ShootWall"},
                                           PressCase{6, 4, "4.ShootWall"},
                                           PressCase{4, 5, "5.ShootAI"}, PressCase{4, 6, nullptr},
                                           PressCase{6, 6, "6.ShootAI"},
                                           PressCase{6, 7, "7.ShootAIWall"},
                                           PressCase{1, 3, nullptr}, PressCase{5, 7, nullptr}));

TEST_F(MissionMapTest, AMissionLoadsAfterEightPointOneSecondsOfGameTime) {
    StartWithMaxLevel(std::nullopt);
    map->OnMission_1();
    h.Step(1, 8.0f);
    EXPECT_EQ(SceneName(), "Map");
    h.Step(1, 0.1f);
    EXPECT_EQ(SceneName(), "1.Shoot");
}

// At time scale 0 the 30-second frame must add nothing to the wait; 8.1 seconds at normal scale
// then complete it.
TEST_F(MissionMapTest, HeldTimeHoldsTheMissionLoad) {
    StartWithMaxLevel(std::nullopt);
    map->OnMission_1();
    h.engine.SetTimeScale(0);
    h.Step(1, 30.0f);
    EXPECT_EQ(SceneName(), "Map");
    h.engine.SetTimeScale(1);
    h.Step(1, 8.1f);
    EXPECT_EQ(SceneName(), "1.Shoot");
}

// Leaves with 4 of the 8.1 seconds gone. The later 10 seconds exceed the remaining 4.1, so a load
// that had outlived the map would change the scene again.
TEST_F(MissionMapTest, MenuDuringTheWaitDropsTheMissionLoad) {
    StartWithMaxLevel(std::nullopt);
    map->OnMission_1();
    h.Step(1, 4.0f);
    map->Menu();
    h.Step();
    EXPECT_EQ(h.engine.Scenes().ActiveIndex(), 1);
    h.Step(1, 10.0f);
    EXPECT_EQ(SceneName(), "Menus");
}

TEST_F(MissionMapTest, InstanceFindsTheLiveMapOnEveryCall) {
    StartWithMaxLevel(std::nullopt);
    EXPECT_EQ(MainMenuAR::Instance(h.engine), map);
    EXPECT_EQ(MainMenuAR::instance.Get(), map);
    // A hidden map is not the live one, even while the cache still names it.
    map->Object().SetActive(false);
    EXPECT_EQ(MainMenuAR::Instance(h.engine), nullptr);
    map->Object().SetActive(true);
    EXPECT_EQ(MainMenuAR::Instance(h.engine), map);
    map->Menu();
    h.Step();
    // The cached map died with its scene; a fresh search finds none in the menu scene.
    EXPECT_EQ(MainMenuAR::Instance(h.engine), nullptr);
    EXPECT_FALSE(MainMenuAR::instance);
}

}  // namespace
