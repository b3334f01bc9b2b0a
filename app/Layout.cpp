/*
 * Lists the controls, texts and play pictures with their places in the screen's own units, as
 * entries or as text. LayOutScreen walks the live objects, takes each one's canvas rectangle
 * through the engine's ScreenFit and tests it against every row of the Kinds table; a shooting
 * play's pictures follow. DescribeLayout prints that list. ParseScreen supplies the other end: the
 * ScreenFit that the rectangles are converted with when a screen size is asked for.
 */
#include "app/Layout.h"

#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "app/Console.h"
#include "game/play/ShotPlay.h"

namespace {

using engine::GameObject;

// One kind of piece the layout lists: the word it goes under, whether an object is one, what
// its line says after its rectangle, and whether a finger presses it. A piece that is of two
// kinds (a button with its label) has a line for each. A new kind is a row.
struct Kind {
    const char* word;
    bool (*is)(const GameObject& object);
    // Called only once `is` has accepted the same object, so it may use the component without a
    // null check.
    std::string (*detail)(const GameObject& object, const engine::ScreenFit& screen);
    bool pressable;
};

std::string Size(float size) {
    std::ostringstream out;
    out << "size " << std::round(size * 10) / 10;
    return out.str();
}

// The text row's test and detail share this, so empty or fully transparent text gets no line and
// the detail never meets null.
const engine::Text* ShownText(const GameObject& object) {
    const auto* text = object.Get<engine::Text>();
    return text && !text->text.empty() && text->color.a > 0 ? text : nullptr;
}

const Kind Kinds[] = {
    {"button", [](const GameObject& o) { return o.Get<engine::Button>() != nullptr; },
     [](const GameObject& o, const engine::ScreenFit&) -> std::string {
         // Follows `interactable` alone: a chosen button that cannot be pressed is listed as
         // disabled, though the canvas does not draw it faded.
         return o.Get<engine::Button>()->interactable ? "enabled" : "disabled";
     },
     true},
    {"toggle", [](const GameObject& o) { return o.Get<engine::Toggle>() != nullptr; },
     [](const GameObject&, const engine::ScreenFit&) { return std::string(); }, true},
    {"field", [](const GameObject& o) { return o.Get<engine::InputField>() != nullptr; },
     [](const GameObject&, const engine::ScreenFit&) { return std::string(); }, true},
    {"text", [](const GameObject& o) { return ShownText(o) != nullptr; },
     [](const GameObject& o, const engine::ScreenFit& screen) {
         // A 28-unit font at scale 0.5 is listed as size 14.
         return Size(ShownText(o)->size * screen.scale);
     },
     false},
};

// Keeps one decimal: 12.34 becomes 123.4, then 123, then 12.3.
std::string Number(float value) {
    std::ostringstream out;
    out << std::round(value * 10) / 10;
    return out.str();
}

std::string Place(const engine::Rect& r) {
    return Number(r.x) + ' ' + Number(r.y) + ' ' + Number(r.w) + ' ' + Number(r.h);
}

engine::Rect OnScreen(const engine::ScreenFit& screen, const engine::Rect& r) {
    return {screen.ToScreenX(r.x), screen.ToScreenY(r.y), r.w * screen.scale, r.h * screen.scale};
}

}  // namespace

std::vector<LayoutEntry> LayOutScreen(const engine::Engine& engine) {
    const engine::ScreenFit& screen = engine.Screen();
    std::vector<LayoutEntry> entries;
    engine.ForEachLive([&](GameObject& object) {
        const auto* rect = object.Get<engine::UiRect>();
        if (!rect) return true;
        const engine::Rect r = rect->Canvas();
        if (r.w <= 0 || r.h <= 0) return true;
        const engine::Rect at = OnScreen(screen, r);
        for (const Kind& kind : Kinds) {
            if (!kind.is(object)) continue;
            LayoutEntry entry{
                kind.word, object.Name(), &object, at, kind.detail(object, screen), kind.pressable};
            // Only the text entry carries a font size, unrounded; a labelled button's own entry
            // keeps 0.
            if (const auto* text = ShownText(object); text && entry.kind == "text")
                entry.textSize = text->size * screen.scale;
            entries.push_back(std::move(entry));
        }
        return true;
    });
    if (const auto* play = engine.FindFirst<play::ShotPlay>())
        for (const play::ScreenImage& image : play->Pictures().Images())
            entries.push_back({"image", image.name, nullptr, OnScreen(screen, image.rect), {}});
    return entries;
}

std::string DescribeLayout(const engine::Engine& engine) {
    std::string out = "view " + Place(engine.Screen().view) + '\n';
    for (const LayoutEntry& entry : LayOutScreen(engine)) {
        out += entry.kind + ' ' + Escaped(entry.name) + " at " + Place(entry.at);
        if (!entry.detail.empty()) out += ' ' + entry.detail;
        out += '\n';
    }
    return out;
}

// For "844x390" the x is at index 3, leaving 844 and 390. Each side must be 1 to 100000, which a
// float holds exactly.
engine::ScreenFit ParseScreen(const std::string& word) {
    const auto x = word.find('x');
    if (x == std::string::npos) throw std::invalid_argument("bad screen size: " + word);
    const auto w = ParseNumber<int>(std::string_view(word).substr(0, x), "screen width", 1, 100000);
    const auto h =
        ParseNumber<int>(std::string_view(word).substr(x + 1), "screen height", 1, 100000);
    return engine::ScreenFit::For(static_cast<float>(w), static_cast<float>(h));
}
