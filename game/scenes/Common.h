#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Render.h"
#include "engine/UiBuilder.h"
#include "game/boot/LoadingOverlay.h"
#include "game/levels/StarRow.h"

class LevelButtons;
class ScreenNote;

// Pieces that many screens share, so they look and behave alike everywhere.
namespace common {

// The object named "ClickSound" whose sound the menu buttons play. The level panel controller on
// it registers it for the scene's screens when the scene comes alive.
engine::GameObject& ClickSound(engine::GameObject& parent);

// A full-screen overlay, hidden until its screen shows it, whose bar fills over `seconds` while
// the screen waits to load its next scene.
LoadingOverlay& Loading(engine::GameObject& parent, std::string name, float seconds,
                        std::string caption);

// A card in the middle of the screen (`card` as it would lie on the reference canvas) over a dimmed
// backdrop that takes every press, for dialogs and panels that sit over a screen. Returns the card;
// its parent panel is `name`.
engine::GameObject& Dialog(engine::GameObject& parent, std::string name, engine::Rect card,
                           std::string title);

// The player's coins, on a small card: the coin and the balance, kept up to date.
engine::GameObject& Coins(engine::GameObject& parent, engine::Place place);

// A button that only switches panels: hides `hide` and shows `show`.
engine::Button& PanelButton(engine::GameObject& parent, std::string name, engine::Place rect,
                            std::string label, engine::GameObject& hide, engine::GameObject& show,
                            engine::Color color = {40, 110, 200, 255});

// A button that only loads a scene by name.
engine::Button& Load(engine::GameObject& parent, engine::Place rect, std::string label,
                     std::string_view scene);

// A player figure in a team kit, running on the spot: the object carries the run animation, its
// second child the body that wears the kit's material. The body is named "Body" and `number`, so
// that the bodies of a screen full of figures each have a name of their own.
engine::GameObject& Figure(engine::GameObject& parent, std::string name, engine::Place place,
                           std::shared_ptr<engine::Material> kit, int number);

// The kit textures of every team, in team order.
std::vector<engine::Sprite> KitTextures();

// Three stars in a row from (x, y), each `size` wide, over their dim slots; the stars won show.
StarRow Stars(engine::GameObject& parent, const std::string& name, float x, float y, float size);

// Level button `level` (from 1) of a level panel's two rows of five, with its padlock and its
// stars, which it adds to `buttons`. Tapped while locked, it says how to open it.
engine::Button& LevelButton(engine::GameObject& card, std::string name, int level,
                            LevelButtons& buttons);

// The note of a screen, which says why what the player tapped is locked, drawn over everything
// else of `screen` (so built after it), near the bottom edge.
ScreenNote& Note(engine::GameObject& screen);

// A tap on `button` while it cannot be pressed says `why` on the note of its screen.
void SaysWhyLocked(engine::Button& button, std::string why);

// The same for a lock drawn over what it locks: the lock takes the tap and says `why`.
void SaysWhyLocked(engine::GameObject& lock, std::string why);

// A shared material wearing a team's kit.
std::shared_ptr<engine::Material> KitMaterial(int team);

}  // namespace common
