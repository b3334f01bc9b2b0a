/*
 * Builds interface pieces under a parent that the caller passes in, and returns references to what
 * it made so that a scene builder can wire it up further. The pieces work together through the
 * click sound: the menu buttons made here play it through LevelController, which ClickSound puts
 * on the sound object. Behaviours attached during building, such as CoinBalance and HoldsBackKey,
 * do the work once the scene runs. The last two functions turn team data into kit sprites and
 * materials.
 */
#include "game/scenes/Common.h"

#include "engine/Engine.h"
#include "game/art/Art.h"
#include "game/core/Teams.h"
#include "game/missions/LevelController.h"
#include "game/scenes/CoinBalance.h"
#include "game/scenes/HoldsBackKey.h"
#include "game/scenes/Style.h"

namespace ui = engine::ui;

namespace common {

engine::GameObject& ClickSound(engine::GameObject& parent) {
    auto& sound = ui::Sound(parent, "ClickSound", "click").Object();
    sound.Add<LevelController>();
    return sound;
}

LoadingOverlay& Loading(engine::GameObject& parent, std::string name, float seconds,
                        std::string caption) {
    auto& panel = ui::Panel(parent, std::move(name), ui::FullScreen, Style::Shade, true).Hidden();
    auto& overlay = panel.Add<LoadingOverlay>();
    overlay.seconds = seconds;
    panel.Add<HoldsBackKey>();
    ui::Picture(panel, "Spinner", {590, 220, 100, 100}, {"Ball0", "ball"});
    ui::Label(panel, "Caption", {240, 340, 800, 60}, std::move(caption), 40, Style::Ink);
    auto& track = ui::Panel(panel, "LoadingTrack", {340, 440, 600, 24}, Style::Track);
    // The bar is placed relative to its track, so both share the size 600 by 24 and a full bar
    // covers the track exactly.
    overlay.loadingBar = ui::Bar(track, "loadingBar", {0, 0, 600, 24}, Style::Accent);
    overlay.Loadingpercent =
        ui::Label(panel, "Loadingpercent", {540, 480, 200, 50}, "0%", 30, Style::Ink);
    return overlay;
}

// The backdrop comes back showing, unlike the one in Loading; a caller that wants the dialog
// closed at first hides the card's parent, not the card.
engine::GameObject& Dialog(engine::GameObject& parent, std::string name, engine::Rect card,
                           std::string title) {
    auto& backdrop = ui::Panel(parent, std::move(name), ui::FullScreen, Style::Shade, true);
    auto& body = ui::Picture(backdrop, "Card", card, "panel", Style::Card).Object();
    // Just inside the top edge of the card the picture draws.
    const float top = art::PanelFace(card.w, card.h).y + 4;
    ui::Label(body, "Title", {0, top, card.w, 60}, std::move(title), 40, Style::Ink);
    return body;
}

engine::GameObject& Coins(engine::GameObject& parent, engine::Rect rect) {
    auto& card = ui::Picture(parent, "Coins", rect, "panel", Style::Card).Object();
    // Leaves 8 above and below the coin. In a 200 by 60 card the coin is 44 wide, the text starts
    // at 62 and is 126 wide, so it ends 12 short of the right edge.
    const float icon = rect.h - 16;
    ui::Picture(card, "Coin", {10, 8, icon, icon}, "coin");
    auto& text = ui::Label(card, "CoinBalance", {icon + 18, 0, rect.w - icon - 30, rect.h}, "0",
                           rect.h * 0.55f, Style::Accent);
    text.align = engine::Text::Align::Left;
    card.Add<CoinBalance>().text = text;
    return card;
}

engine::Button& PanelButton(engine::GameObject& parent, std::string name, engine::Rect rect,
                            std::string label, engine::GameObject& hide, engine::GameObject& show,
                            engine::Color color) {
    return ui::PushButton(parent, std::move(name), rect, std::move(label), color)
        .OnClick(&LevelController::PlayButtonClick)
        .Then(ui::Hide(hide))
        .Then(ui::Show(show));
}

engine::Button& Load(engine::GameObject& parent, engine::Rect rect, std::string label,
                     std::string_view scene) {
    auto& button = ui::PushButton(parent, "Load." + std::string(scene), rect, std::move(label));
    // The press comes long after this call returns, so the scene name is copied into a string of
    // its own instead of keeping the caller's view.
    button.OnClick([&object = button.Object(), scene = std::string(scene)] {
        LevelController::PlayButtonClick();
        object.Game().Scenes().LoadScene(scene);
    });
    return button;
}

engine::GameObject& Figure(engine::GameObject& parent, std::string name, engine::Rect rect,
                           std::shared_ptr<engine::Material> kit, int number) {
    auto& figure = parent.AddChild(std::move(name));
    figure.Add<engine::UiRect>(rect);
    auto& run = figure.Add<engine::Animation>();
    // Eight frames at twelve a second make one stride cycle last two thirds of a second.
    run.clips = {{.name = "Run", .frames = 8, .framesPerSecond = 12}};
    run.defaultClip = "Run";
    // The first child marks where the figure stands (the art draws its own shadow), the second is
    // the body in its kit.
    figure.AddChild("Feet");
    auto& body = figure.AddChild("Body" + std::to_string(number));
    body.Add<engine::UiRect>(engine::Rect{0, 0, rect.w, rect.h});
    // Figures given the same kit pointer share one material, so a texture set on it later reaches
    // the whole side.
    body.Add<engine::MeshRenderer>(std::move(kit), "figure");
    return figure;
}

std::vector<engine::Sprite> KitTextures() {
    std::vector<engine::Sprite> kits;
    for (const Team& team : Teams()) kits.emplace_back(std::string(team.name), "kit");
    return kits;
}

// Each call makes a new material, and the team number indexes AllTeams directly.
std::shared_ptr<engine::Material> KitMaterial(int team) {
    auto material =
        std::make_shared<engine::Material>(std::string(AllTeams.at(team).name) + " kit");
    material->SetTexture(engine::MainTexture, {std::string(AllTeams.at(team).name), "kit"});
    return material;
}

}  // namespace common
