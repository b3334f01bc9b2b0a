#include "engine/Ui.h"

#include <cxxabi.h>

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

Rect UiRect::Canvas() const {
    Rect rect = local;
    for (GameObject* parent = Object().Parent(); parent; parent = parent->Parent()) {
        if (auto* parentRect = parent->Get<UiRect>()) {
            const Rect outer = parentRect->Canvas();
            rect.x += outer.x;
            rect.y += outer.y;
            break;
        }
    }
    return rect;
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
