/*
 * Assembles ready-made pieces of a screen under a parent object that the caller supplies, and
 * makes the sprites and materials for team kits. The builders create child objects, hand the
 * behaviours on them the texts and bars they are to drive, and return the part the caller goes on
 * working with. Pieces that appear only at certain moments, such as the loading overlay, the
 * note's card and the bright stars, start hidden. Locked controls and the screen's note meet only
 * at the tap: the control looks up the ScreenNote then and gives it the reason to show.
 */
#include "game/scenes/Common.h"

#include "engine/Engine.h"
#include "game/art/Art.h"
#include "game/data/Teams.h"
#include "game/levels/LevelButtons.h"
#include "game/missions/LevelController.h"
#include "game/scenes/CoinBalance.h"
#include "game/scenes/HoldsBackKey.h"
#include "game/scenes/ScreenNote.h"
#include "game/scenes/Style.h"

namespace ui = engine::ui;

namespace common {

engine::GameObject& ClickSound(engine::GameObject& parent) {
    auto& sound = ui::Sound(parent, "ClickSound", "click").Object();
    sound.Add<LevelController>();
    return sound;
}

// The name matters to BackKey: its table has rows for "Loading" and "LoadingPanel" with nothing to
// press, so while an overlay of that name is the topmost match, the key does nothing instead of
// acting on the panel beneath.
LoadingOverlay& Loading(engine::GameObject& parent, std::string name, float seconds,
                        std::string caption) {
    auto& panel = ui::Panel(parent, std::move(name), ui::FullScreen, Style::Shade, true).Hidden();
    auto& overlay = panel.Add<LoadingOverlay>();
    overlay.seconds = seconds;
    panel.Add<HoldsBackKey>();
    ui::Picture(panel, "Spinner", ui::Centre({590, 220, 100, 100}), {"Ball0", "ball"});
    ui::Label(panel, "Caption", ui::Centre({240, 340, 800, 60}), std::move(caption), 40,
              Style::Ink);
    auto& track = ui::Panel(panel, "LoadingTrack", ui::Centre({340, 440, 600, 24}), Style::Track);
    overlay.loadingBar = ui::Bar(track, "loadingBar", {0, 0, 600, 24}, Style::Accent);
    overlay.Loadingpercent =
        ui::Label(panel, "Loadingpercent", ui::Centre({540, 480, 200, 50}), "0%", 30, Style::Ink);
    return overlay;
}

// Returns the card, so contents are placed relative to it. The object that carries `name`, and has
// to be hidden or shown to close or open the dialog, is the card's parent, the backdrop. Unlike
// the loading overlay it is not hidden here.
engine::GameObject& Dialog(engine::GameObject& parent, std::string name, engine::Rect card,
                           std::string title) {
    auto& backdrop = ui::Panel(parent, std::move(name), ui::FullScreen, Style::Shade, true);
    auto& body = ui::Picture(backdrop, "Card", ui::Centre(card), "panel", Style::Card).Object();
    // Just inside the top edge of the card the picture draws.
    const float top = art::PanelFace(card.w, card.h).y + 4;
    ui::Label(body, "Title", {0, top, card.w, 60}, std::move(title), 40, Style::Ink);
    return body;
}

engine::GameObject& Coins(engine::GameObject& parent, engine::Place place) {
    const engine::Rect rect = place.rect;
    auto& card = ui::Picture(parent, "Coins", place, "panel", Style::Card).Object();
    // Leaves 8 above and below the coin. In a 200 by 60 card the coin is 44 wide, and the number
    // runs from 62 to 188.
    const float icon = rect.h - 16;
    ui::Picture(card, "Coin", {10, 8, icon, icon}, "coin");
    auto& text = ui::Label(card, "CoinBalance", {icon + 18, 0, rect.w - icon - 30, rect.h}, "0",
                           rect.h * 0.55f, Style::Accent);
    text.align = engine::Text::Align::Left;
    // The "0" is only a placeholder, as CoinBalance writes the real balance when enabled and again
    // on every update.
    card.Add<CoinBalance>().text = text;
    return card;
}

// Both panels must exist before the button is made, so a screen builds its panels first and links
// them afterwards.
engine::Button& PanelButton(engine::GameObject& parent, std::string name, engine::Place rect,
                            std::string label, engine::GameObject& hide, engine::GameObject& show,
                            engine::Color color) {
    return ui::PushButton(parent, std::move(name), rect, std::move(label), color)
        .OnClick(&LevelController::PlayButtonClick)
        .Then(ui::Hide(hide))
        .Then(ui::Show(show));
}

engine::Button& Load(engine::GameObject& parent, engine::Place rect, std::string label,
                     std::string_view scene) {
    // The name is part of the back key's contract: BackKey finds the garage's way back by looking
    // for "Load.Menus".
    auto& button = ui::PushButton(parent, "Load." + std::string(scene), rect, std::move(label));
    // The scene name is copied into the handler because the view passed in may no longer be valid
    // when the press comes.
    button.OnClick([&object = button.Object(), scene = std::string(scene)] {
        LevelController::PlayButtonClick();
        object.Game().Scenes().LoadScene(scene);
    });
    return button;
}

engine::GameObject& Figure(engine::GameObject& parent, std::string name, engine::Place place,
                           std::shared_ptr<engine::Material> kit, int number) {
    const engine::Rect rect = place.rect;
    auto& figure = parent.AddChild(std::move(name));
    figure.Add<engine::UiRect>(place);
    auto& run = figure.Add<engine::Animation>();
    // One pass of the clip takes 8 / 12, about 0.67 seconds.
    run.clips = {{.name = "Run", .frames = 8, .framesPerSecond = 12}};
    run.defaultClip = "Run";
    // The first child marks where the figure stands (the art draws its own shadow), the second is
    // the body in its kit.
    figure.AddChild("Feet");
    auto& body = figure.AddChild("Body" + std::to_string(number));
    body.Add<engine::UiRect>(engine::Rect{0, 0, rect.w, rect.h});
    body.Add<engine::MeshRenderer>(std::move(kit), "figure");
    return figure;
}

// Each place gets a dim slot with a bright star at the same spot, added after it. The row keeps
// only the bright ones, so showing star i lights it and hiding it uncovers the slot. With x 22 and
// size 32 the second star starts at 54.
StarRow Stars(engine::GameObject& parent, const std::string& name, float x, float y, float size) {
    StarRow row;
    for (std::size_t i = 0; i < row.stars.size(); ++i) {
        const engine::Rect at{x + static_cast<float>(i) * size, y, size, size};
        auto& slot =
            ui::Picture(parent, name + "Slot" + std::to_string(i), at, "star", {150, 160, 180, 70});
        slot.blocksPointer = false;
        auto& star = ui::Picture(parent, name + std::to_string(i), at, "star", Style::Accent);
        star.blocksPointer = false;
        row.stars[i] = star.Object().Hidden();
    }
    return row;
}

ScreenNote& Note(engine::GameObject& screen) {
    auto& note = screen.AddChild("ScreenNote").Add<ScreenNote>();
    auto& card = ui::Picture(note.Object(), "ScreenNoteCard", ui::Bottom({190, 600, 900, 80}),
                             "panel", Style::Card);
    card.blocksPointer = false;
    // Only the card is hidden; the object holding the ScreenNote stays active, so the behaviour is
    // not switched off with what it shows.
    note.card = card.Object().Hidden();
    note.text = ui::Label(card.Object(), "ScreenNoteText", {10, 0, 880, 74}, "", 28, Style::Accent);
    return note;
}

// The note is looked up at the tap, so it may be built after the button; with no ScreenNote found,
// the tap shows nothing. A second call replaces the earlier reason.
void SaysWhyLocked(engine::Button& button, std::string why) {
    button.whenLocked = [control = engine::Ref<engine::GameObject>(button.Object()),
                         why = std::move(why)] {
        if (!control) return;
        if (ScreenNote* note = control->Game().FindFirst<ScreenNote>()) note->Say(why);
    };
}

void SaysWhyLocked(engine::GameObject& lock, std::string why) {
    // A control of its own over the whole lock, which can never be pressed but hears the tap.
    const engine::Rect area = lock.Get<engine::UiRect>()->local;
    // Placed at 0, 0 because the child's rectangle is relative to the lock; using the lock's own x
    // and y would shift it twice. The lock must already have its UiRect.
    auto& tap = ui::Picture(lock, lock.Name() + "Why", {0, 0, area.w, area.h}, {});
    tap.fillWhenEmpty = false;
    auto& button = tap.Object().Add<engine::Button>();
    button.interactable = false;
    SaysWhyLocked(button, std::move(why));
}

// Levels count from 1, five to a row: level 7 gives column 1, row 1, and so stands at 220, 260.
engine::Button& LevelButton(engine::GameObject& card, std::string name, int level,
                            LevelButtons& buttons) {
    const float column = static_cast<float>((level - 1) % 5),
                row = static_cast<float>((level - 1) / 5);
    auto& button =
        ui::PushButton(card, std::move(name), {60 + column * 160, 110 + row * 150, 140, 120},
                       std::to_string(level), Style::Action);
    // Named by the level, as every name in sight on one panel is its own.
    const std::string number = std::to_string(level);
    auto& lock =
        ui::Picture(button.Object(), "Level" + number + "Padlock", {100, 6, 32, 40}, "lock");
    lock.blocksPointer = false;
    // A level's button, padlock and stars share one index across the three lists, so these pushes
    // must stay together.
    buttons.buttons.emplace_back(button);
    buttons.locks.emplace_back(lock.Object());
    buttons.stars.push_back(Stars(button.Object(), "Level" + number + "Star", 22, 82, 32));
    // Level 1 has no level before it to clear, so it gets no reason.
    if (level > 1)
        SaysWhyLocked(button,
                      "Clear level " + std::to_string(level - 1) + " to open level " + number);
    return button;
}

std::vector<engine::Sprite> KitTextures() {
    std::vector<engine::Sprite> kits;
    for (const Team& team : Teams()) kits.emplace_back(std::string(team.name), "kit");
    return kits;
}

// Makes a new material on each call, so a change to one leaves the others alone; figures meant to
// change together must share one pointer.
std::shared_ptr<engine::Material> KitMaterial(int team) {
    auto material =
        std::make_shared<engine::Material>(std::string(AllTeams.at(team).name) + " kit");
    material->SetTexture(engine::MainTexture, {std::string(AllTeams.at(team).name), "kit"});
    return material;
}

}  // namespace common
