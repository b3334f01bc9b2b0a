#pragma once

#include <functional>
#include <string>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Ui.h"

// Small helpers that make scene builders read as a description of the screen. Each makes one
// object under `parent` with a rectangle (relative to the parent's) and one kind of widget, and
// returns the widget, whose Object() is the new object.
namespace engine::ui {

// Anchors by where a piece sits on its parent (see Anchor), for the places of the helpers below:
//     ui::PushButton(menu, "MainMenu.ShowSettings", ui::TopRight({1030, 30, 220, 64}), ...)
// keeps the button 30 units from the top and the right of the screen whatever its width.
inline Place TopLeft(Rect r) {
    return {r, {Edge::Start, Edge::Start}};
}
inline Place Top(Rect r) {
    return {r, {Edge::Centre, Edge::Start}};
}
inline Place TopRight(Rect r) {
    return {r, {Edge::End, Edge::Start}};
}
inline Place Left(Rect r) {
    return {r, {Edge::Start, Edge::Centre}};
}
inline Place Centre(Rect r) {
    return {r, {Edge::Centre, Edge::Centre}};
}
inline Place Right(Rect r) {
    return {r, {Edge::End, Edge::Centre}};
}
inline Place BottomLeft(Rect r) {
    return {r, {Edge::Start, Edge::End}};
}
inline Place Bottom(Rect r) {
    return {r, {Edge::Centre, Edge::End}};
}
inline Place BottomRight(Rect r) {
    return {r, {Edge::End, Edge::End}};
}
// Across the whole width, at the top or the bottom, clear of the cut-outs.
inline Place AcrossTop(Rect r) {
    return {r, {Edge::Stretch, Edge::Start}};
}
inline Place AcrossBottom(Rect r) {
    return {r, {Edge::Stretch, Edge::End}};
}
// The whole of the parent, into the cut-outs: backgrounds, backdrops, full-screen panels.
inline const Place FullScreen{{0, 0, CanvasWidth, CanvasHeight},
                              {Edge::Stretch, Edge::Stretch, true}};

// A full-screen root object of the scene, with a plain background colour.
GameObject& Screen(Scene& scene, std::string name, Color background);
// A rectangle that groups other widgets; a colour with alpha 0 draws nothing but still catches
// the pointer when `blocks` is set.
GameObject& Panel(GameObject& parent, std::string name, Place rect, Color color = {0, 0, 0, 0},
                  bool blocks = false);
Image& Picture(GameObject& parent, std::string name, Place rect, Sprite sprite, Color tint = {});
// A horizontal bar shown filled from the left by its fill fraction.
Image& Bar(GameObject& parent, std::string name, Place rect, Color color, float fill = 0);
Text& Label(GameObject& parent, std::string name, Place rect, std::string text, float size = 28,
            Color color = {});
Button& PushButton(GameObject& parent, std::string name, Place rect, std::string label,
                   Color color = {40, 110, 200, 255});
Toggle& Switch(GameObject& parent, std::string name, Place rect, std::string label,
               bool on = false);
InputField& TextEntry(GameObject& parent, std::string name, Place rect, std::size_t characterLimit,
                      std::string placeholder = {});
// An object that only carries a sound.
AudioSource& Sound(GameObject& parent, std::string name, std::string clip, bool loop = false);

// Steps for a button's Then (or OnClick) that show or hide a panel, if it is still there.
std::function<void()> Show(GameObject& panel);
std::function<void()> Hide(GameObject& panel);

}  // namespace engine::ui
