#include "game/core/SceneCatalogue.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/Common.h"
#include "game/scenes/LevelNumberText.h"
#include "game/scenes/Style.h"

namespace ui = engine::ui;

// The scene a level of the levels picker plays in: the pitch with the level's number and the
// match screen, whose next button plays the level after.
void BuildLevelPlay(engine::Scene& scene) {
    auto& screen = ui::Screen(scene, std::string(SceneCatalogue::LevelPlay.name), Style::Pitch);
    auto& sound = common::ClickSound(screen);
    auto& number = screen.AddChild("LevelNumber").Add<LevelNumberText>();
    number.text = ui::Label(screen, "LevelNumberText", {340, 100, 600, 90}, "", 64, Style::Accent);
    BuildMatchScreen(screen, sound);
}
