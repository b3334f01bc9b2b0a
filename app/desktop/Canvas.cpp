#include "app/desktop/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "game/art/Art.h"

namespace {

using engine::Color;
using engine::Rect;

SDL_Rect Pixels(const Rect& rect) {
    return {static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
            static_cast<int>(std::lround(rect.w)), static_cast<int>(std::lround(rect.h))};
}

Color Multiply(Color a, Color b) {
    auto mul = [](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>((x * y + 127) / 255);
    };
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

// A control that cannot be pressed is drawn faded and grey, so it reads as unavailable without
// relying on colour alone.
Color Unavailable(Color color) {
    const auto grey = static_cast<std::uint8_t>((color.r * 30 + color.g * 59 + color.b * 11) / 100);
    return {grey, grey, grey, static_cast<std::uint8_t>(color.a / 2)};
}

constexpr Color FocusRing{255, 214, 10, 255};
constexpr Color LabelInk{255, 255, 255, 255};
constexpr Color FieldInk{20, 24, 32, 255};
constexpr Color Placeholder{120, 124, 132, 255};
// A switch says what it is set to, in a colour of its own for each state.
constexpr Color SwitchOnTint{130, 225, 160, 255};
constexpr Color SwitchOnInk{110, 230, 140, 255};
constexpr Color SwitchOffInk{245, 130, 120, 255};
constexpr Color ChosenRing{255, 255, 255, 255};

// The first and last columns of a rendered text that hold any of its letters (0 and -1 when it
// holds none).
void InkColumns(SDL_Surface* surface, int& left, int& right) {
    left = surface->w;
    right = -1;
    if (SDL_LockSurface(surface) != 0) return;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + x * surface->format->BytesPerPixel,
                        surface->format->BytesPerPixel);
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
            if (a == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    SDL_UnlockSurface(surface);
    if (right < 0) left = 0;
}

}  // namespace

std::string_view TextThatCanFit(std::string_view text, int width, int height) {
    const std::size_t lines =
        static_cast<std::size_t>(std::max(height, 0) / SmallestTextPixels) + 1;
    const std::size_t most = lines * static_cast<std::size_t>(std::max(width, 1));
    // Only the bytes that start a UTF-8 character count, so the cut never splits one.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters == most) return text.substr(0, i);
        ++characters;
    }
    return text;
}

std::string FindGameFont() {
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
        if (std::filesystem::exists(path)) return path;
    return {};
}

Canvas::Canvas(SDL_Renderer* renderer) : renderer_(renderer), fontPath_(FindGameFont()) {
    if (fontPath_.empty()) {
        error_ = "no font found (install fonts-dejavu-core)";
        return;
    }
    if (TTF_Init() != 0) {
        error_ = std::string("cannot start the font library: ") + TTF_GetError();
        return;
    }
    ttfStarted_ = true;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Canvas::~Canvas() {
    sprites_.clear();
    texts_.clear();
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
}

bool Canvas::Ready(std::string& error) const {
    error = error_;
    return error_.empty();
}

std::size_t Canvas::LongestShapedText() const {
    std::size_t longest = 0;
    for (const auto& [key, texture] : texts_) longest = std::max(longest, std::get<0>(key).size());
    return longest;
}

void Canvas::ForgetTextures() {
    sprites_.clear();
    texts_.clear();
}

float Canvas::PixelScale() const {
    float x = 1, y = 1;
    SDL_RenderGetScale(renderer_, &x, &y);
    return std::max(1.0f, std::min(x, y));
}

TTF_Font* Canvas::FontOfSize(int pixels) {
    auto& font = fonts_[pixels];
    if (!font) font.reset(TTF_OpenFont(fontPath_.c_str(), pixels));
    return font.get();
}

void Canvas::FillRect(const Rect& rect, Color color) {
    if (color.a == 0) return;
    // An opaque fill needs no blending, which saves the software renderer most of its work.
    SDL_SetRenderDrawBlendMode(renderer_,
                               color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    const SDL_Rect pixels = Pixels(rect);
    SDL_RenderFillRect(renderer_, &pixels);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Canvas::DrawOutline(const Rect& rect, Color color, int thickness) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    for (int i = 0; i < thickness; ++i) {
        const auto grow = static_cast<float>(i);
        const SDL_Rect ring =
            Pixels({rect.x - grow, rect.y - grow, rect.w + 2 * grow, rect.h + 2 * grow});
        SDL_RenderDrawRect(renderer_, &ring);
    }
}

void Canvas::DrawSprite(const engine::Sprite& sprite, const Rect& rect, Color tint, float fill,
                        bool mirrored) {
    if (rect.w < 1 || rect.h < 1 || tint.a == 0 || fill <= 0) return;
    // Drawn at the window's pixel size, so pictures stay sharp in a large window.
    const float scale = PixelScale();
    const int width = static_cast<int>(std::lround(rect.w * scale));
    const int height = static_cast<int>(std::lround(rect.h * scale));
    // Figures and the ball are drawn at new sizes from every spot of a mission; past this many
    // pictures the cache starts afresh, so a long session does not keep every size it has seen.
    constexpr std::size_t MostSprites = 600;
    if (sprites_.size() >= MostSprites &&
        sprites_.find({sprite.sheet, sprite.name, width, height}) == sprites_.end())
        sprites_.clear();
    auto& texture = sprites_[{sprite.sheet, sprite.name, width, height}];
    if (!texture) {
        const art::Pixels pixels = art::DrawSprite(sprite, width, height);
        if (pixels.Empty()) {
            // A sprite the art does not know still shows where it is, in its colour.
            FillRect(rect, tint);
            sprites_.erase({sprite.sheet, sprite.name, width, height});
            return;
        }
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width, pixels.height, 32,
            pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
        texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
        SDL_FreeSurface(surface);
        if (!texture) return;
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureColorMod(texture.get(), tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture.get(), tint.a);
    // A fill bar shows the left part of its picture.
    const float shown = std::min(fill, 1.0f);
    const SDL_Rect source{0, 0, static_cast<int>(std::lround(static_cast<float>(width) * shown)),
                          height};
    const SDL_Rect target = Pixels({rect.x, rect.y, rect.w * shown, rect.h});
    SDL_RenderCopyEx(renderer_, texture.get(), &source, &target, 0, nullptr,
                     mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

TTF_Font* Canvas::FitWords(const std::string& text, int& pixels, int width) {
    // Lines break between words only: a word wider than the line makes the whole text smaller.
    for (;; pixels = pixels * 9 / 10) {
        TTF_Font* font = FontOfSize(pixels);
        if (!font || pixels <= SmallestTextPixels) return font;
        bool fits = true;
        std::size_t start = 0;
        while (fits && start < text.size()) {
            std::size_t end = text.find_first_of(" \n", start);
            if (end == std::string::npos) end = text.size();
            int w = 0, h = 0;
            if (end > start &&
                TTF_SizeUTF8(font, text.substr(start, end - start).c_str(), &w, &h) == 0)
                fits = w <= width;
            start = end + 1;
        }
        if (fits) return font;
    }
}

void Canvas::DrawText(const std::string& whole, const Rect& rect, float size, Color color,
                      Align align) {
    if (whole.empty() || color.a == 0) return;
    const float scale = PixelScale();
    const int pixels = std::max(SmallestTextPixels, static_cast<int>(std::lround(size * scale)));
    const int wrap = std::max(1, static_cast<int>(std::lround(rect.w * scale)));
    const std::string_view fits =
        TextThatCanFit(whole, wrap, static_cast<int>(std::lround(rect.h * scale)));
    // Copied only when it was cut, which only a text far too long for its box is.
    const std::string cut = fits.size() < whole.size() ? std::string(fits) : std::string();
    const std::string& text = fits.size() < whole.size() ? cut : whole;
    auto& cached = texts_[{text, pixels, wrap, align}];
    if (!cached.texture) {
        int used = pixels;
        TTF_Font* font = FitWords(text, used, wrap);
        if (!font) return;
        // Lines of a wrapped text line up as the text does.
        TTF_SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
        // Rendered white and tinted when drawn, so one texture serves every colour.
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
            font, text.c_str(), {255, 255, 255, 255}, static_cast<Uint32>(wrap));
        if (!surface) return;
        cached.width = surface->w;
        cached.height = surface->h;
        cached.pixels = used;
        cached.lines = std::max(1, surface->h / std::max(1, TTF_FontLineSkip(font)));
        InkColumns(surface, cached.inkLeft, cached.inkRight);
        cached.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
        SDL_FreeSurface(surface);
        if (!cached.texture) return;
    }
    SDL_SetTextureColorMod(cached.texture.get(), color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(cached.texture.get(), color.a);
    const float w = static_cast<float>(cached.width) / scale;
    const float h = static_cast<float>(cached.height) / scale;
    float x = rect.x + (rect.w - w) / 2;
    if (align == Align::Left) x = rect.x;
    if (align == Align::Right) x = rect.x + rect.w - w;
    const SDL_Rect target = Pixels({x, rect.y + (rect.h - h) / 2, w, h});
    SDL_RenderCopy(renderer_, cached.texture.get(), nullptr, &target);
    if (onText) {
        const float left = static_cast<float>(cached.inkLeft) / scale;
        const float right = static_cast<float>(cached.inkRight + 1) / scale;
        onText({drawing_,
                text,
                rect,
                pixels,
                cached.pixels,
                cached.lines,
                {x + left, rect.y + (rect.h - h) / 2, right - left, h}});
    }
}

void Canvas::Draw(const engine::Engine& engine, const Highlight& highlight) {
    engine.ForEachLive([&](engine::GameObject& object) {
        DrawObject(object, highlight);
        return true;
    });
}

void Canvas::DrawObject(const engine::GameObject& object, const Highlight& highlight) {
    const auto* rectangle = object.Get<engine::UiRect>();
    if (!rectangle) return;
    drawing_ = &object;
    const Rect rect = rectangle->Canvas();
    const auto* image = object.Get<engine::Image>();
    const auto* button = object.Get<engine::Button>();
    const auto* toggle = object.Get<engine::Toggle>();
    const auto* input = object.Get<engine::InputField>();
    const auto* text = object.Get<engine::Text>();

    if (const auto* mesh = object.Get<engine::MeshRenderer>(); mesh && mesh->SharedMaterial()) {
        // A figure wears its material's main texture; an animation on it or above it picks the
        // frame of its run.
        engine::Sprite picture = mesh->SharedMaterial()->GetTexture(engine::MainTexture);
        for (const engine::GameObject* at = &object; at; at = at->Parent()) {
            const auto* animation = at->Get<engine::Animation>();
            if (animation && animation->Enabled()) {
                // Appended piecewise: g++ 12 warns falsely about "#" + std::to_string(...) here.
                picture.name += '#';
                picture.name += std::to_string(animation->CurrentFrame());
                break;
            }
        }
        if (!picture.empty()) DrawSprite({picture.name, mesh->sheet}, rect, {}, 1, mesh->mirrored);
    }

    // A choice already made cannot be pressed again, but it is not unavailable: it is the one
    // chosen.
    const bool chosen = button && button->Chosen();
    const bool available = (!button || button->interactable || chosen) &&
                           (!toggle || toggle->interactable) && (!input || input->interactable);
    Color tint = image ? image->color : Color{};
    if (!available) tint = Unavailable(tint);
    if (&object == highlight.pressed) tint = Multiply(tint, {200, 200, 200, 255});

    if (toggle) {
        // The switch on the left, its label beside it.
        const Rect knob{rect.x, rect.y + (rect.h - rect.h * 0.8f) / 2, rect.h * 1.6f,
                        rect.h * 0.8f};
        const Color track = toggle->IsOn() ? SwitchOnTint : Color{};
        DrawSprite(toggle->IsOn() ? "toggle-on" : "toggle-off", knob,
                   available ? track : Unavailable(track));
        const Rect label{knob.x + knob.w + 12, rect.y, rect.w - knob.w - 12, rect.h};
        if (text) DrawText(text->text, label, text->size, text->color, Align::Left);
        const Color state = toggle->IsOn() ? SwitchOnInk : SwitchOffInk;
        DrawText(toggle->IsOn() ? "ON" : "OFF", label, text ? text->size : rect.h * 0.4f,
                 available ? state : Unavailable(state), Align::Right);
    } else if (image) {
        if (image->sprite.empty()) {
            if (image->fillWhenEmpty) FillRect(rect, tint);
        } else {
            DrawSprite(image->sprite, rect, tint, image->Fill());
        }
    }

    if (input) {
        const Rect inner{rect.x + 14, rect.y, rect.w - 28, rect.h};
        const float size = rect.h * 0.5f;
        const bool empty = input->Value().empty();
        if (&object == highlight.focused && highlight.selectedAll && !empty)
            FillRect({inner.x - 4, rect.y + rect.h * 0.18f, inner.w + 8, rect.h * 0.64f},
                     {120, 170, 255, 160});
        DrawText(empty ? input->placeholder : input->Value(), inner, size,
                 empty ? Placeholder : FieldInk, Align::Left);
        if (&object == highlight.focused && std::fmod(highlight.seconds, 1.0) < 0.6) {
            // The caret after the text, blinking.
            int width = 0;
            if (!empty) {
                const float scale = PixelScale();
                const std::string shown(
                    TextThatCanFit(input->Value(), static_cast<int>(std::lround(inner.w * scale)),
                                   static_cast<int>(std::lround(inner.h * scale))));
                TTF_SizeUTF8(FontOfSize(std::max(SmallestTextPixels,
                                                 static_cast<int>(std::lround(size * scale)))),
                             shown.c_str(), &width, nullptr);
                width = static_cast<int>(static_cast<float>(width) / scale);
            }
            FillRect(
                {inner.x + static_cast<float>(width) + 2, rect.y + rect.h * 0.2f, 3, rect.h * 0.6f},
                FieldInk);
        }
    } else if (text && !toggle) {
        const Color ink =
            button ? (available ? text->color : Unavailable(text->color)) : text->color;
        const auto align = text->align == engine::Text::Align::Left    ? Align::Left
                           : text->align == engine::Text::Align::Right ? Align::Right
                                                                       : Align::Center;
        DrawText(text->text, rect, text->size, button ? Multiply(ink, LabelInk) : ink, align);
    }

    if (chosen) DrawOutline(rect, ChosenRing, 3);
    if (&object == highlight.focused) DrawOutline(rect, FocusRing, 4);
    drawing_ = nullptr;
}
