#include "engine/UiBuilder.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/Style.h"

namespace ui = engine::ui;

// The main menu scene.
void BuildMenus(engine::Scene& scene) {
    auto& screen = ui::Screen(scene, "Menus", Style::Pitch);
    ui::Label(screen, "Title", {240, 80, 800, 120}, "KICKOFF", 96, Style::Accent);
    ui::Label(screen, "Subtitle", {240, 200, 800, 60}, "Main menu", 40, Style::Ink);
}
