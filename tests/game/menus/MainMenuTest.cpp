/*
 * Presses the buttons of the main menu and the advert buttons of the mission map, and checks the
 * panel, the scene, the clicks and the links that follow. The fixture's constructor only registers
 * scenes; the builder of the first fills menu and map, so a test must call Start before using
 * them. Each test does so itself, because one has to stop the clock beforehand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MainMenuAR.h"
#include "game/menus/MenuFixture.h"
#include "game/state/GameConstants.h"

namespace {

// The main menu panel and, beside it, a mission map, so that every link button of both screens
// can be pressed in one scene.
class MainMenuTest : public menustest::MenuTest {
protected:
    MainMenuTest() {
        h.AddScene("Menus", [this](engine::Scene& scene) {
            auto& canvas = scene.Root("Canvas");
            AddClickSound(canvas);
            menu = &canvas.AddChild("MainMenu").Add<MainMenu>();
            map = &canvas.AddChild("Map").Add<MainMenuAR>();
        });
        // Scenes are numbered in the order they are added: Menus is 0, this one 1 and NewMenu 2.
        // Without it NewMenu would slip to 1.
        h.AddScene("Filler", [](engine::Scene& scene) { scene.Root("Empty"); });
        h.AddScene("NewMenu", [](engine::Scene& scene) { scene.Root("Empty"); });
    }

    MainMenu* menu = nullptr;
    MainMenuAR* map = nullptr;
};

TEST_F(MainMenuTest, CreationLetsHeldTimeRunAgain) {
    // A paused match or a cleared level leaves time held when it goes back to the menu.
    h.engine.SetTimeScale(0);
    // No Step follows, so time has to be released while the menu is created, not in a later frame.
    Start();
    EXPECT_EQ(h.engine.Clock().timeScale, 1.0f);
}

TEST_F(MainMenuTest, PlayAndShowSettingsClickAndHideThePanel) {
    const std::vector<std::pair<const char*, void (MainMenu::*)()>> cases{
        {"Play", &MainMenu::Play}, {"ShowSettings", &MainMenu::ShowSettings}};
    Start();
    h.Step();
    for (const auto& [name, operation] : cases) {
        SCOPED_TRACE(name);
        // The operation before has hidden the panel, so it is shown again for the next.
        menu->Object().SetActive(true);
        const unsigned before = Clicks();
        std::invoke(operation, *menu);
        EXPECT_FALSE(menu->Object().ActiveSelf());
        EXPECT_EQ(Clicks(), before + 1);
        EXPECT_TRUE(h.platform.links.empty());
    }
}

TEST_F(MainMenuTest, LoadNewMenuLoadsBuildIndexTwo) {
    Start();
    menu->LoadNewMenu();
    // The load is carried out by the frame, not by the call.
    h.Step();
    EXPECT_EQ(h.engine.Scenes().ActiveIndex(), 2);
    EXPECT_EQ(SceneName(), "NewMenu");
}

TEST_F(MainMenuTest, LinkButtonsOpenTheirSettingsLinks) {
    // Taking both screens lets one table cover all the buttons; clicks is how far the count should
    // rise.
    struct Case {
        const char* name;
        std::function<void(MainMenu&, MainMenuAR&)> press;
        std::string link;
        unsigned clicks;
    };
    const GameSettings::Links& links = GameConstants::links;
    // The menu's link buttons are silent and the map's click once: "map AdMonster" opens
    // mapAdMonster and adds 1. The links are copied here, ahead of Start, so they must be filled
    // in by now.
    const std::vector<Case> cases{
        {"Rate", [](MainMenu& m, MainMenuAR&) { m.Rate(); }, links.storePage, 0},
        {"Privacy", [](MainMenu& m, MainMenuAR&) { m.Privacy(); }, links.privacyPage, 0},
        {"MoreGames", [](MainMenu& m, MainMenuAR&) { m.MoreGames(); }, links.developerPage, 0},
        {"menu AdAnimal", [](MainMenu& m, MainMenuAR&) { m.AdAnimal(); }, links.adAnimal, 0},
        {"menu AdFreeFire", [](MainMenu& m, MainMenuAR&) { m.AdFreeFire(); }, links.adFreeFire, 0},
        {"menu AdMonster", [](MainMenu& m, MainMenuAR&) { m.AdMonster(); }, links.adMonster, 0},
        {"map AdAnimal", [](MainMenu&, MainMenuAR& m) { m.AdAnimal(); }, links.adAnimal, 1},
        {"map AdFreeFire", [](MainMenu&, MainMenuAR& m) { m.AdFreeFire(); }, links.adFreeFire, 1},
        {"map AdMonster", [](MainMenu&, MainMenuAR& m) { m.AdMonster(); }, links.mapAdMonster, 1},
    };
    // The two AdMonster buttons advertise two different games.
    ASSERT_NE(links.adMonster, links.mapAdMonster);
    Start();
    h.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.link.empty());
        h.platform.links.clear();
        const unsigned before = Clicks();
        c.press(*menu, *map);
        EXPECT_EQ(h.platform.links, std::vector<std::string>{c.link});
        EXPECT_EQ(Clicks(), before + c.clicks);
    }
}

}  // namespace
