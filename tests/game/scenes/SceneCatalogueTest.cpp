// The game's build list against the scenes the game's roads ask for: the boot scene, the main
// menu and the mission map by build index, the missions and the match by name, and the level
// play right after the levels picker, whose level buttons load the scene after their own.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Playthrough.h"
#include "game/boot/loadmenu.h"
#include "game/data/Missions.h"
#include "game/match/CustomController.h"
#include "game/menus/MainMenuAR.h"

namespace {

// Whether `object` or anything below it, shown or hidden, is named `name`.
bool Holds(const engine::GameObject& object, std::string_view name) {
    if (object.Name() == name) return true;
    for (const auto& child : object.Children())
        if (Holds(*child, name)) return true;
    return false;
}

TEST(SceneCatalogue, TheBuildListHoldsEverySceneTheGameLoads) {
    GameConsole game(1);
    const engine::SceneManager& scenes = game.session.Game().Scenes();

    EXPECT_EQ(scenes.ActiveIndex(), 0) << "the game starts in the boot scene";
    EXPECT_NE(game.session.Game().FindFirst<loadmenu>(), nullptr)
        << "the boot scene shows the boot loading screen";
    EXPECT_EQ(scenes.IndexOf("Menus"), 1);
    EXPECT_EQ(scenes.IndexOf("NewMenu"), 2);
    for (const char* name : {"1.Shoot", "2.Shoot", "3.ShootWall", "4.ShootWall", "5.ShootAI",
                             "6.ShootAI", "Football_Match"})
        EXPECT_GE(scenes.IndexOf(name), 0) << name;

    // Each mission button loads a scene of its own, the seventh included.
    std::set<int> missions;
    for (const Missions::Mission& mission : Missions::All)
        missions.insert(scenes.IndexOf(mission.scene));
    EXPECT_EQ(missions.size(), 7u);
    EXPECT_EQ(missions.count(-1), 0u);

    std::set<std::string> names;
    for (int index = 0; index < scenes.Count(); ++index)
        EXPECT_TRUE(names.insert(scenes.NameOf(index)).second)
            << "two scenes named " << scenes.NameOf(index);
}

TEST(SceneCatalogue, EverySceneLoadsByItsIndexAndTheLevelsPlayInTheSceneAfterTheirPicker) {
    GameConsole game(1);
    engine::Engine& engine = game.session.Game();
    std::vector<int> pickers, matchScreens;
    for (int index = 0; index < engine.Scenes().Count(); ++index) {
        engine.Scenes().LoadScene(index);
        game.session.Frames(1);
        const std::string& name = engine.Scenes().NameOf(index);
        ASSERT_EQ(engine.Scenes().ActiveIndex(), index);
        ASSERT_EQ(engine.Scenes().ActiveName(), name);
        // The screen of a scene is named after it; the boot screen after the loading screen it
        // carries.
        const auto& roots = engine.CurrentScene()->Roots();
        ASSERT_FALSE(roots.empty()) << name;
        EXPECT_EQ(roots.front()->Name(), index == 0 ? "loadmenu" : name);
        for (const auto& root : roots)
            if (Holds(*root, "LevelController.GamePlay(1)")) pickers.push_back(index);
        if (engine.FindFirst<CustomController>() != nullptr) matchScreens.push_back(index);
    }
    ASSERT_EQ(pickers.size(), 1u);
    EXPECT_NE(std::find(matchScreens.begin(), matchScreens.end(), pickers.front() + 1),
              matchScreens.end())
        << "a level button of scene " << pickers.front() << " loads a scene without a match screen";
}

}  // namespace
