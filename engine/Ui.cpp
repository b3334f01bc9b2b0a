#include "engine/Ui.h"

#include "engine/Engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace engine {

std::string ClassName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Template arguments go first, so that a namespace inside them is not taken for the class's.
    if (const auto open = name.find('<'); open != std::string::npos) name.erase(open);
    if (const auto colons = name.rfind("::"); colons != std::string::npos)
        name.erase(0, colons + 2);
    return name;
}

ScreenFit ScreenFit::For(float w, float h, Insets insets) {
    ScreenFit fit;
    if (w <= 0 || h <= 0) return fit;
    fit.width = std::clamp(CanvasHeight * w / h, NarrowestWidth, WidestWidth);
    fit.scale = std::min(w / fit.width, h / fit.height);
    // The bars, none where the canvas has the screen's shape (but for rounding).
    const auto bar = [](float room) { return room < 0.01f ? 0.0f : room / 2; };
    const float barX = bar(w - fit.width * fit.scale), barY = bar(h - fit.height * fit.scale);
    fit.view = {barX, barY, w - 2 * barX, h - 2 * barY};
    // Only the part of an inset that reaches over the canvas takes room from it.
    const auto over = [&](float inset, float beside) {
        return std::max(inset - beside, 0.0f) / fit.scale;
    };
    fit.safe = {over(insets.left, fit.view.x), over(insets.top, fit.view.y),
                over(insets.right, fit.view.x), over(insets.bottom, fit.view.y)};
    return fit;
}

namespace {

// One axis of LayOut: the start and length on the canvas.
std::pair<float, float> Along(float start, float length, Edge edge, float outerStart,
                              float outerLength, float designed) {
    const float grown = outerLength - designed;
    switch (edge) {
        case Edge::Start:
            return {outerStart + start, length};
        case Edge::Centre:
            return {outerStart + start + grown / 2, length};
        case Edge::End:
            return {outerStart + start + grown, length};
        case Edge::Stretch:
            return {outerStart + start, std::max(length + grown, 0.0f)};
    }
    return {outerStart + start, length};
}

}  // namespace

Rect LayOut(const Rect& local, Anchor anchor, const Rect& outer, const Rect& safe, float designedW,
            float designedH) {
    Rect from = outer;
    if (!anchor.bleeds) {
        const float left = std::max(outer.x, safe.x), top = std::max(outer.y, safe.y);
        const float right = std::min(outer.x + outer.w, safe.x + safe.w);
        const float bottom = std::min(outer.y + outer.h, safe.y + safe.h);
        if (right > left && bottom > top) from = {left, top, right - left, bottom - top};
    }
    // A piece at the start keeps its margin from the safe start, one at the end from the safe
    // end, one in the middle its distance from the safe part's middle.
    const auto [x, width] = Along(local.x, local.w, anchor.x, from.x, from.w, designedW);
    const auto [y, height] = Along(local.y, local.h, anchor.y, from.y, from.h, designedH);
    return {x, y, width, height};
}

Rect UiRect::Canvas() const {
    for (GameObject* parent = Object().Parent(); parent; parent = parent->Parent()) {
        if (auto* parentRect = parent->Get<UiRect>()) {
            const Rect outer = parentRect->Canvas();
            // Only a parent that covers the cut-outs on purpose (a screen, a backdrop) keeps its
            // pieces out of them; the pieces of a card follow the card wherever it lies.
            const Rect safe = parentRect->anchor.bleeds ? Object().Game().Screen().Safe() : outer;
            return LayOut(local, anchor, outer, safe, parentRect->local.w, parentRect->local.h);
        }
    }
    const ScreenFit& screen = Object().Game().Screen();
    return LayOut(local, anchor, {0, 0, screen.width, screen.height}, screen.Safe(), CanvasWidth,
                  CanvasHeight);
}

void Image::SetFill(float fill) {
    if (std::isnan(fill)) fill = 0;
    fill_ = fill < 0 ? 0 : (fill > 1 ? 1 : fill);
}

void Button::Press() {
    // A handler may add handlers or destroy the button's scene data; work on a copy.
    const auto handlers = handlers_;
    for (const auto& handler : handlers) handler();
}

std::string Button::Label() const {
    if (auto* text = Object().Get<Text>()) return text->text;
    for (const auto& child : Object().Children())
        if (auto* text = child->Get<Text>()) return text->text;
    return {};
}

void Toggle::SetIsOn(bool on) {
    if (on == on_) return;
    on_ = on;
    const auto handlers = handlers_;
    for (const auto& handler : handlers) handler(on);
}

std::string CutToCharacters(const std::string& text, std::size_t limit) {
    if (limit == 0) return text;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Every byte that does not continue a UTF-8 sequence starts a new character.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (count == limit) return text.substr(0, i);
            ++count;
        }
    }
    return text;
}

std::string PrintableText(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The length of the UTF-8 sequence this byte starts, 0 for a byte that cannot start one.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        bool whole = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!whole) {
            clean += "\xEF\xBF\xBD";  // U+FFFD, the replacement character
            ++i;
            continue;
        }
        // C0 controls, DEL, and the C1 controls (U+0080 to U+009F, which UTF-8 writes C2 80..9F).
        const bool control =
            (length == 1 && (lead < 0x20 || lead == 0x7F)) ||
            (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
        if (!control) clean.append(text, i, length);
        i += length;
    }
    return clean;
}

void InputField::SetValue(std::string text) {
    SetText(CutToCharacters(PrintableText(text), characterLimit));
}

void InputField::SetText(std::string text) {
    text = PrintableText(text);
    if (text == text_) return;
    text_ = std::move(text);
    const auto handlers = changed_;
    for (const auto& handler : handlers) handler(text_);
}

void InputField::EndEdit() {
    const auto handlers = ended_;
    for (const auto& handler : handlers) handler(text_);
}

}  // namespace engine
