#include "engine/UiBuilder.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/Style.h"

namespace ui = engine::ui;

// The mission map scene.
void BuildNewMenu(engine::Scene& scene) {
    auto& screen = ui::Screen(scene, "NewMenu", Style::Pitch);
    ui::Label(screen, "Title", {240, 80, 800, 120}, "Mission map", 80, Style::Accent);
}
