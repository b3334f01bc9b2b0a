#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Object.h"

namespace engine {

// The user interface is designed on a reference canvas, landscape, CanvasWidth by CanvasHeight. On
// a screen of another shape the canvas keeps its height and takes the screen's width (see
// ScreenFit), and each piece keeps its place by its anchor (see Anchor). Nothing here knows how it
// is drawn.
inline constexpr float CanvasWidth = 1280;
inline constexpr float CanvasHeight = 720;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size, y downwards
    bool Contains(float px, float py) const {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
};

// The edges of a screen where nothing pressable may lie (a phone's cut-outs and rounded corners).
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The canvas laid out for one screen. Its height is always CanvasHeight units; its width follows
// the screen's shape, from NarrowestWidth (4:3) to WidestWidth (21:9): a screen narrower or wider
// than that shows the canvas in the middle with bars beside or above it.
struct ScreenFit {
    static constexpr float NarrowestWidth = 960, WidestWidth = 1680;

    float width = CanvasWidth, height = CanvasHeight;  // canvas units
    Insets safe;                                       // canvas units
    float scale = 1;                                   // screen units per canvas unit
    Rect view{0, 0, CanvasWidth, CanvasHeight};        // where the canvas lies on the screen

    // The canvas for a screen of `w` by `h` units (CSS pixels, points, window pixels), whose
    // edges `insets` (in the same units) are not safe for controls.
    static ScreenFit For(float w, float h, Insets insets = {});
    // The part of the canvas away from the unsafe edges.
    Rect Safe() const {
        return {safe.left, safe.top, width - safe.left - safe.right,
                height - safe.top - safe.bottom};
    }
    // A canvas point on the screen, and back.
    float ToScreenX(float x) const { return view.x + x * scale; }
    float ToScreenY(float y) const { return view.y + y * scale; }
};

// How a piece keeps its place when its parent is laid out larger or smaller than it was designed
// (the design is 1280 by 720; a screen of another shape changes the width). Along each axis the
// piece keeps its distance to the parent's start (left, top), to its centre or to its end (right,
// bottom), or stretches with it. A piece on a parent that bleeds (a background, a backdrop, a
// full-screen panel, which cover the parent's whole rectangle, cut-outs and all) measures from the
// safe part of that parent, so what is anchored to a screen's edge stays clear of its cut-outs;
// the pieces of a card measure from the card.
enum class Edge : std::uint8_t { Start, Centre, End, Stretch };
struct Anchor {
    Edge x = Edge::Start, y = Edge::Start;
    bool bleeds = false;
    friend bool operator==(const Anchor&, const Anchor&) = default;
};

// A rectangle as designed on its parent, and how it follows the parent's real size.
struct Place {
    Rect rect;
    Anchor anchor;
    Place(Rect r = {}, Anchor a = {}) : rect(r), anchor(a) {}
    // A rectangle written out, {x, y, w, h}, keeps its distance to the parent's top left.
    Place(float x, float y, float w, float h) : rect{x, y, w, h} {}
};

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Color&, const Color&) = default;
};

// Where an object sits on the canvas: a rectangle relative to its parent's rectangle (or to the
// canvas when no parent has one). An object without a UiRect draws nothing, but its children may.
// Its anchor says how the rectangle follows the parent's real size; see Anchor.
class UiRect : public Component {
public:
    explicit UiRect(Place place) : local(place.rect), anchor(place.anchor) {}
    Rect local;  // as designed, relative to the parent's rectangle as designed
    Anchor anchor;
    // The rectangle on the canvas as laid out for the engine's screen.
    Rect Canvas() const;
};

// Where a piece designed at `local` within a parent designed `designed` wide and high lies when
// the parent really is `outer`, of which `safe` is the part clear of the screen's cut-outs.
Rect LayOut(const Rect& local, Anchor anchor, const Rect& outer, const Rect& safe, float designedW,
            float designedH);

// A picture by name. The name is what the game compares (two sprites of one team, its emblem and
// its flag, share a name); the sheet says which set of pictures draws it. A sprite without a
// name is no picture: the image shows only its colour.
struct Sprite {
    std::string name;
    std::string sheet;

    Sprite() = default;
    Sprite(std::string spriteName, std::string sheetName = {})
        : name(std::move(spriteName)), sheet(std::move(sheetName)) {}
    Sprite(const char* spriteName) : name(spriteName) {}
    bool empty() const { return name.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

// A picture: a sprite tinted by a colour, optionally shown only in part (a fill bar).
class Image : public Component {
public:
    explicit Image(Sprite picture = {}, Color tint = {})
        : sprite(std::move(picture)), color(tint) {}
    Sprite sprite;
    Color color;
    // Whether it catches pointer presses, so that what lies under it cannot be pressed.
    bool blocksPointer = true;
    // Whether an image without a sprite shows its colour. A slot that waits for a picture (a
    // team's emblem in a bracket) shows nothing while it has none.
    bool fillWhenEmpty = true;

    float Fill() const { return fill_; }
    // Sets the shown fraction, kept within 0 to 1 (not-a-number counts as 0).
    void SetFill(float fill);

private:
    float fill_ = 1;
};

class Text : public Component {
public:
    enum class Align { Left, Center, Right };
    explicit Text(std::string content = {}, float fontSize = 28, Color tint = {})
        : text(std::move(content)), size(fontSize), color(tint) {}
    std::string text;
    float size;
    Color color;
    Align align = Align::Center;
};

// The name of a class as its code spells it, without its namespaces or template arguments:
// "Button" for engine::Button.
std::string ClassName(const std::type_info& type);

// What a button can call a method of C on: an object of C or of a class derived from it that a
// handle can follow (a behaviour, say).
template <class T, class C>
concept MethodTarget = std::derived_from<T, C> && std::derived_from<T, Trackable>;

// A pressable control. Its label is the Text on the object itself or on its first child with one.
//
// A button is wired as a row: the method it calls, then each further step of the press in order,
//     button.OnClick(shop, &Shop::Buy, 3).Then(ui::Show(receipt));
// A method is called through a handle, so a press after its behaviour has gone does nothing.
class Button : public Component {
public:
    bool interactable = true;
    // One of a set of choices (a gender, the ball in play), which is not interactable while it is
    // the choice made: a backend shows it as chosen, not as unavailable.
    bool choice = false;
    bool Chosen() const { return choice && !interactable; }
    // What a tap on the button does while it is not interactable, by every route that would
    // press it: a locked level saying how to open it. It is no press; none of the handlers run.
    std::function<void()> whenLocked;
    // Runs the handlers in the order they were added.
    void Press();
    std::string Label() const;

    // What one handler calls, as the button knows it: the class of the behaviour whose method it
    // calls and the argument it passes, or an empty class for a plain function.
    struct Step {
        std::string target;
        std::optional<long long> argument;
        friend bool operator==(const Step&, const Step&) = default;
    };
    // One step per handler, in order, so a test can tell what a button named `Class.Method(N)`
    // really calls.
    const std::vector<Step>& Steps() const { return steps_; }

    // A press calls `handler`, after the handlers added before it.
    Button& OnClick(std::function<void()> handler) { return Add(std::move(handler), {}); }
    // A press calls the method of `behaviour`.
    template <class C, class R, MethodTarget<C> T>
    Button& OnClick(T& behaviour, R (C::*method)()) {
        return Add(
            [target = Ref<T>(behaviour), method] {
                if (T* live = target.Get()) (live->*method)();
            },
            {ClassName(typeid(behaviour)), std::nullopt});
    }
    // A press calls the method of `behaviour` with `argument`, as `Exit.HotGames(2)` does.
    template <class C, class R, std::integral A, MethodTarget<C> T>
    Button& OnClick(T& behaviour, R (C::*method)(A), std::type_identity_t<A> argument) {
        return Add(
            [target = Ref<T>(behaviour), method, argument] {
                if (T* live = target.Get()) (live->*method)(argument);
            },
            {ClassName(typeid(behaviour)), static_cast<long long>(argument)});
    }
    // A further step of the press, after those before it, so that what a press also does (save,
    // then start the menu again; rate, then open the page) shows where the button is built.
    // It takes what OnClick takes.
    template <class... Args>
    Button& Then(Args&&... args) {
        return OnClick(std::forward<Args>(args)...);
    }

private:
    Button& Add(std::function<void()> handler, Step step) {
        handlers_.push_back(std::move(handler));
        steps_.push_back(std::move(step));
        return *this;
    }

    std::vector<std::function<void()>> handlers_;
    std::vector<Step> steps_;
};

// An on/off switch. Its handlers run only when the state really changes.
class Toggle : public Component {
public:
    explicit Toggle(bool on = false) : on_(on) {}
    bool interactable = true;
    bool IsOn() const { return on_; }
    void SetIsOn(bool on);
    // Sets the state without telling the handlers, for screens that show a stored value.
    void SetIsOnWithoutNotify(bool on) { on_ = on; }
    Toggle& OnValueChanged(std::function<void(bool)> handler) {
        handlers_.push_back(std::move(handler));
        return *this;
    }

private:
    bool on_;
    std::vector<std::function<void(bool)>> handlers_;
};

// A one-line text entry. The text never holds more than `characterLimit` characters (code points
// of UTF-8; 0 means no limit).
class InputField : public Component {
public:
    explicit InputField(std::size_t limit = 0) : characterLimit(limit) {}
    std::size_t characterLimit;
    bool interactable = true;
    std::string placeholder;

    const std::string& Value() const { return text_; }
    // Replaces the text as a player's typing would: control characters dropped, broken UTF-8
    // replaced, cut to the limit. Tells the handlers when it changed.
    void SetValue(std::string text);
    // Puts a text of the game's own into the field, whole: the limit is for what the player
    // types, so a prompt longer than a name still shows in full. Tells the handlers too.
    void SetText(std::string text);
    // Whether editing starts with the whole text selected, so the first key replaces it (a
    // prompt the player types over, say).
    bool selectAllOnFocus = true;
    // The player has finished editing (pressed Enter or left the field).
    void EndEdit();
    InputField& OnValueChanged(std::function<void(const std::string&)> handler) {
        changed_.push_back(std::move(handler));
        return *this;
    }
    InputField& OnEndEdit(std::function<void(const std::string&)> handler) {
        ended_.push_back(std::move(handler));
        return *this;
    }

private:
    std::string text_;
    std::vector<std::function<void(const std::string&)>> changed_;
    std::vector<std::function<void(const std::string&)>> ended_;
};

// The text without control characters, with every byte that is not part of a whole UTF-8
// sequence replaced by U+FFFD.
std::string PrintableText(const std::string& text);
// The first `limit` code points of a UTF-8 text (0: all of it).
std::string CutToCharacters(const std::string& text, std::size_t limit);

}  // namespace engine
