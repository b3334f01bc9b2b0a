// The back key on every screen and panel, as the game's own table says: every row is reached
// from the main menu as a player would reach it, one press of the back key is made there, and
// the player must land where the row says, one step away and no further.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Playthrough.h"
#include "Routes.h"
#include "game/scenes/BackKey.h"

namespace {

using routes::Route;
using routes::Routes;
using routes::Row;

// The row a press of the back key would follow now, as "scene/panel" of the table's row.
std::string Topmost(GameConsole& game) {
    auto* key = game.session.Game().FindFirst<BackKey>();
    if (!key) return "(no back key)";
    const BackKey::Found found = key->Topmost();
    if (!found.step) return "(nothing)";
    return std::string(found.step->scene) + "/" + std::string(found.panel->Name());
}

TEST(BackKey, EveryRowOfTheTableHasAWayToItFromTheMainMenu) {
    std::set<Row> rows;
    for (const BackStep& step : BackKey::Steps) {
        const Row row{std::string(step.scene), std::string(step.panel)};
        EXPECT_TRUE(rows.insert(row).second) << row.first << "/" << row.second << " twice";
        EXPECT_EQ(Routes().count(row), 1u) << row.first << "/" << row.second;
        const bool stays = step.lands == step.panel && step.landsIn.empty();
        EXPECT_EQ(step.press.empty() && step.load.empty(), stays)
            << row.first << "/" << row.second << ": a row that does nothing stays where it is";
    }
    EXPECT_EQ(rows.size(), Routes().size()) << "a way to a screen the table does not know";
}

// Goes to the row's screen, presses the back key once and checks where the player lands.
void OneStep(const BackStep& step) {
    const std::string name = std::string(step.scene) + "/" + std::string(step.panel);
    SCOPED_TRACE(name);
    const auto route = Routes().find({std::string(step.scene), std::string(step.panel)});
    ASSERT_NE(route, Routes().end());
    GameConsole game(4);
    game.Run(route->second.script);
    if (route->second.then) {
        route->second.then(game.session.Game());
        game.Run("frames 1\n");
    }
    const std::string scene = step.scene.empty() ? route->second.scene : std::string(step.scene);
    ASSERT_EQ(game.session.Game().Scenes().ActiveName(), scene);
    ASSERT_EQ(Topmost(game), name) << "the route leads to the row's screen";

    game.Run("back\n");
    // A step that loads a scene may show its loading overlay first; it lands within the
    // overlay's pause, and then stays.
    const std::string landsIn = step.landsIn.empty() ? scene : std::string(step.landsIn);
    auto landed = [&] {
        const auto* key = game.session.Game().FindFirst<BackKey>();
        const BackKey::Found found = key->Topmost();
        return game.session.Game().Scenes().ActiveName() == landsIn && found.step &&
               found.panel->Name() == step.lands;
    };
    for (int frame = 0; frame < 6 * 60 && !landed(); ++frame) game.Run("frames 1\n");
    EXPECT_TRUE(landed()) << "now on " << game.session.Game().Scenes().ActiveName() << ", "
                          << Topmost(game);
    game.Run("frames 30\n");
    EXPECT_TRUE(landed()) << "one press, one step: now on " << Topmost(game);
}

TEST(BackKey, OnePressOnEveryScreenAndPanelIsOneStepToWhereTheTableSays) {
    for (const BackStep& step : BackKey::Steps) OneStep(step);
}

}  // namespace
