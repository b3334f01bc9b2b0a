#include "app/desktop/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "game/art/Art.h"

namespace {

using engine::Color;
using engine::Rect;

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

// Fills a rectangle of a 32-bit picture with one pixel value, row by row: the compiler makes
// this a wide store loop, several times quicker than SDL_FillRect here.
void Fill(SDL_Surface* picture, const SDL_Rect& rect, Uint32 pixel) {
    auto* row = static_cast<std::uint8_t*>(picture->pixels) + rect.y * picture->pitch;
    for (int y = 0; y < rect.h; ++y, row += picture->pitch)
        std::fill_n(reinterpret_cast<Uint32*>(row) + rect.x, rect.w, pixel);
}

// Blends a colour over a rectangle of a picture without alpha whose colours are bytes 0 to 2 of
// each pixel, with the same integer arithmetic as SDL's blended fills: the colour at `a`/255
// over the picture at (255 - a)/255, each rounded down.
void BlendFill(SDL_Surface* picture, const SDL_Rect& rect, Color color) {
    const std::uint32_t a = color.a, keep = 255 - a;
    const SDL_PixelFormat* f = picture->format;
    const Uint32 ink =
        SDL_MapRGB(f, static_cast<Uint8>(color.r * a / 255), static_cast<Uint8>(color.g * a / 255),
                   static_cast<Uint8>(color.b * a / 255));
    // What is left of each value of a channel, and the ink added to it, looked up by value.
    std::array<std::uint32_t, 256> lane0{}, lane1{}, lane2{};
    for (std::uint32_t v = 0; v < 256; ++v) {
        lane0[v] = v * keep / 255 + (ink & 0xFF);
        lane1[v] = (v * keep / 255 + (ink >> 8 & 0xFF)) << 8;
        lane2[v] = (v * keep / 255 + (ink >> 16 & 0xFF)) << 16;
    }
    auto* row = static_cast<std::uint8_t*>(picture->pixels) + rect.y * picture->pitch;
    for (int y = 0; y < rect.h; ++y, row += picture->pitch) {
        auto* pixel = reinterpret_cast<Uint32*>(row) + rect.x;
        for (int x = 0; x < rect.w; ++x) {
            const std::uint32_t p = pixel[x];
            pixel[x] = lane0[p & 0xFF] | lane1[p >> 8 & 0xFF] | lane2[p >> 16 & 0xFF];
        }
    }
}

bool IsOpaque(SDL_Surface* image) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(image, &mode);
    return mode == SDL_BLENDMODE_NONE;
}

std::uint32_t Packed(Color color) {
    return static_cast<std::uint32_t>(color.r) << 24 | static_cast<std::uint32_t>(color.g) << 16 |
           static_cast<std::uint32_t>(color.b) << 8 | color.a;
}

bool Empty(const SDL_Rect& rect) {
    return rect.w <= 0 || rect.h <= 0;
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both{};
    if (!SDL_IntersectRect(&a, &b, &both)) return {0, 0, 0, 0};
    return both;
}

// The format of an image with transparency that copies onto a picture of `format` the fast way:
// the same order of colours, with alpha.
Uint32 WithAlpha(Uint32 format) {
    switch (format) {
        case SDL_PIXELFORMAT_BGR888:
        case SDL_PIXELFORMAT_ABGR8888:
            return SDL_PIXELFORMAT_ABGR8888;
        default:
            return SDL_PIXELFORMAT_ARGB8888;
    }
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

// Images not shown for this many frames are dropped (a clock's old times, a scene left).
constexpr std::uint64_t KeepUnused = 600;
// Past this many separate changed areas, or this share of the picture, the frame is redrawn
// whole: one pass is then cheaper than many.
constexpr std::size_t MostAreas = 12;
constexpr double MostChangedShare = 0.6;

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

bool Canvas::Piece::operator==(const Piece& other) const {
    return SDL_RectEquals(&at, &other.at) && SDL_RectEquals(&source, &other.source) &&
           SDL_RectEquals(&clip, &other.clip) && image == other.image && color == other.color;
}

SDL_Rect Canvas::Piece::Bounds() const {
    return Intersection(at, clip);
}

Canvas::Canvas(Uint32 pixelFormat)
    // The drawing works on four bytes a pixel.
    : format_(SDL_BYTESPERPIXEL(pixelFormat) == 4 && !SDL_ISPIXELFORMAT_INDEXED(pixelFormat)
                  ? pixelFormat
                  : static_cast<Uint32>(SDL_PIXELFORMAT_RGB888)),
      fontPath_(FindGameFont()) {
    if (fontPath_.empty()) {
        error_ = "no font found (install fonts-dejavu-core)";
        return;
    }
    if (TTF_Init() != 0) {
        error_ = std::string("cannot start the font library: ") + TTF_GetError();
        return;
    }
    ttfStarted_ = true;
}

Canvas::~Canvas() {
    painter_.reset();
    picture_.reset();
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
    for (const auto& [key, cached] : texts_) longest = std::max(longest, std::get<0>(key).size());
    return longest;
}

void Canvas::Retire(Cached& cached) {
    if (cached.image) retired_.push_back(std::move(cached.image));
    whole_ = true;
}

void Canvas::ForgetTextures() {
    for (auto& [key, cached] : sprites_) Retire(cached);
    for (auto& [key, cached] : texts_) Retire(cached);
    sprites_.clear();
    texts_.clear();
}

TTF_Font* Canvas::FontOfSize(int pixels) {
    auto& font = fonts_[pixels];
    if (!font) font.reset(TTF_OpenFont(fontPath_.c_str(), pixels));
    return font.get();
}

void Canvas::Target(SDL_Surface* surface, SDL_Point at) {
    target_ = surface;
    targetAt_ = at;
}

void Canvas::Begin(int width, int height, float scale) {
    ++frame_;
    int w = std::max(1, width), h = std::max(1, height);
    std::uint8_t* in = nullptr;
    if (target_) {
        // A part of the target's own pixels, no larger than the target.
        targetAt_.x = std::clamp(targetAt_.x, 0, std::max(target_->w - 1, 0));
        targetAt_.y = std::clamp(targetAt_.y, 0, std::max(target_->h - 1, 0));
        w = std::min(w, target_->w - targetAt_.x);
        h = std::min(h, target_->h - targetAt_.y);
        in = static_cast<std::uint8_t*>(target_->pixels) + targetAt_.y * target_->pitch +
             targetAt_.x * target_->format->BytesPerPixel;
    }
    if (!picture_ || w != pictureWidth_ || h != pictureHeight_ || scale != scale_ ||
        in != pictureIn_ || (target_ && picture_->pitch != target_->pitch)) {
        painter_.reset();
        picture_.reset(
            in ? SDL_CreateRGBSurfaceWithFormatFrom(in, w, h, 32, target_->pitch, format_)
               : SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format_));
        pictureIn_ = in;
        if (picture_) painter_.reset(SDL_CreateSoftwareRenderer(picture_.get()));
        pictureWidth_ = w;
        pictureHeight_ = h;
        whole_ = true;
    }
    scale_ = scale;
    clip_ = {0, 0, w, h};
    pending_.clear();
}

void Canvas::Clip(const Rect* rect) {
    const SDL_Rect frame{0, 0, pictureWidth_, pictureHeight_};
    clip_ = rect ? Intersection(ToPixels(*rect), frame) : frame;
}

SDL_Rect Canvas::ToPixels(const Rect& rect) const {
    return {static_cast<int>(std::lround(rect.x * scale_)),
            static_cast<int>(std::lround(rect.y * scale_)),
            static_cast<int>(std::lround(rect.w * scale_)),
            static_cast<int>(std::lround(rect.h * scale_))};
}

void Canvas::AddFill(const SDL_Rect& at, Color color) {
    if (color.a == 0 || Empty(at)) return;
    pending_.push_back({.at = at, .source = {}, .clip = clip_, .image = nullptr, .color = color});
}

void Canvas::FillRect(const Rect& rect, Color color) {
    AddFill(ToPixels(rect), color);
}

void Canvas::DrawOutline(const Rect& rect, Color color, int thickness) {
    if (thickness <= 0) return;
    // The band of `thickness` pixels round the rectangle, its inner edge on the rectangle's own
    // edge, as four fills.
    const auto grow = static_cast<float>(thickness - 1);
    const SDL_Rect o =
        ToPixels({rect.x - grow, rect.y - grow, rect.w + 2 * grow, rect.h + 2 * grow});
    const int t = std::min({thickness, o.w, o.h});
    AddFill({o.x, o.y, o.w, t}, color);
    AddFill({o.x, o.y + o.h - t, o.w, t}, color);
    AddFill({o.x, o.y + t, t, o.h - 2 * t}, color);
    AddFill({o.x + o.w - t, o.y + t, t, o.h - 2 * t}, color);
}

Canvas::Image Canvas::MakeImage(const std::uint32_t* argb, int width, int height, bool opaque) {
    const Uint32 format = opaque ? format_ : WithAlpha(format_);
    Image image(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
    if (!image) return image;
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, argb, width * 4, format,
                      image->pixels, image->pitch);
    SDL_SetSurfaceBlendMode(image.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Runs of clear pixels are skipped and runs of opaque ones copied; only the edges blend.
    if (!opaque) SDL_SetSurfaceRLE(image.get(), 1);
    return image;
}

void Canvas::DrawSprite(const engine::Sprite& sprite, const Rect& rect, Color tint, float fill,
                        bool mirrored) {
    if (rect.w < 1 || rect.h < 1 || tint.a == 0 || fill <= 0) return;
    // Drawn at the picture's pixel size, so pictures stay sharp in a large window and nothing
    // is scaled when it is shown.
    const SDL_Rect at = ToPixels(rect);
    if (Empty(at)) return;
    const auto key = std::make_tuple(sprite.sheet, sprite.name, at.w, at.h, Packed(tint), mirrored);
    // Figures and the ball are drawn at new sizes from every spot of a mission; past this many
    // pictures the cache starts afresh, so a long session does not keep every size it has seen.
    constexpr std::size_t MostSprites = 600;
    if (sprites_.size() >= MostSprites && sprites_.find(key) == sprites_.end()) {
        for (auto& [old, cached] : sprites_) Retire(cached);
        sprites_.clear();
    }
    auto& cached = sprites_[key];
    if (cached.used == 0) {
        const art::Pixels pixels = art::DrawSprite(sprite, at.w, at.h);
        cached.width = at.w;
        cached.height = at.h;
        if (!pixels.Empty()) {
            // The tint is applied here once, as a colour modulation would at every copy.
            std::vector<std::uint32_t> argb(pixels.rgba.size() / 4);
            bool opaque = true;
            for (int y = 0; y < pixels.height; ++y)
                for (int x = 0; x < pixels.width; ++x) {
                    const int from = mirrored ? pixels.width - 1 - x : x;
                    const std::uint8_t* p =
                        &pixels.rgba[4 * static_cast<std::size_t>(y * pixels.width + from)];
                    const std::uint32_t a = p[3] * tint.a / 255u, r = p[0] * tint.r / 255u,
                                        g = p[1] * tint.g / 255u, b = p[2] * tint.b / 255u;
                    opaque = opaque && a == 255;
                    argb[static_cast<std::size_t>(y * pixels.width + x)] =
                        a << 24 | r << 16 | g << 8 | b;
                }
            cached.image = MakeImage(argb.data(), pixels.width, pixels.height, opaque);
        }
    }
    cached.used = frame_;
    if (!cached.image) {
        // A sprite the art does not know still shows where it is, in its colour.
        AddFill(at, tint);
        return;
    }
    // A fill bar shows the left part of its picture.
    const int shown =
        static_cast<int>(std::lround(static_cast<float>(at.w) * std::min(fill, 1.0f)));
    if (shown <= 0) return;
    pending_.push_back({.at = {at.x, at.y, shown, at.h},
                        .source = {0, 0, shown, at.h},
                        .clip = clip_,
                        .image = cached.image.get(),
                        .color = {}});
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
    const int pixels = std::max(SmallestTextPixels, static_cast<int>(std::lround(size * scale_)));
    const int wrap = std::max(1, static_cast<int>(std::lround(rect.w * scale_)));
    const int height = static_cast<int>(std::lround(rect.h * scale_));
    const std::string_view fits = TextThatCanFit(whole, wrap, height);
    // Copied only when it was cut, which only a text far too long for its box is.
    const std::string cut = fits.size() < whole.size() ? std::string(fits) : std::string();
    const std::string& text = fits.size() < whole.size() ? cut : whole;
    auto& cached = texts_[{text, pixels, wrap, height, align, Packed(color)}];
    if (cached.used == 0) {
        cached.used = frame_;
        int used = pixels;
        TTF_Font* font = nullptr;
        SDL_Surface* surface = nullptr;
        // A text that wraps into more lines than its box holds is drawn smaller until they fit:
        // a small picture's font is a little wider for its size than a large one's, so a line
        // that fits one picture may wrap in another, and its last line would be cut off.
        for (;; used = used * 9 / 10) {
            font = FitWords(text, used, wrap);
            if (!font) return;
            // Lines of a wrapped text line up as the text does.
            TTF_SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                          : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_CENTER);
            // Rendered in its own colour: a text is drawn again only when it or its colour
            // changes.
            surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(),
                                                     {color.r, color.g, color.b, color.a},
                                                     static_cast<Uint32>(wrap));
            if (!surface) return;
            const bool wrapped = surface->h >= 2 * TTF_FontLineSkip(font);
            if (!wrapped || surface->h <= height || used <= SmallestTextPixels) break;
            SDL_FreeSurface(surface);
        }
        cached.width = surface->w;
        cached.height = surface->h;
        cached.pixels = used;
        cached.lines = std::max(1, surface->h / std::max(1, TTF_FontLineSkip(font)));
        InkColumns(surface, cached.inkLeft, cached.inkRight);
        cached.image.reset(SDL_ConvertSurfaceFormat(surface, WithAlpha(format_), 0));
        SDL_FreeSurface(surface);
        if (!cached.image) return;
        SDL_SetSurfaceBlendMode(cached.image.get(), SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceRLE(cached.image.get(), 1);
    }
    cached.used = frame_;
    if (!cached.image) return;
    const float w = static_cast<float>(cached.width) / scale_;
    const float h = static_cast<float>(cached.height) / scale_;
    float x = rect.x + (rect.w - w) / 2;
    if (align == Align::Left) x = rect.x;
    if (align == Align::Right) x = rect.x + rect.w - w;
    const SDL_Rect at = ToPixels({x, rect.y + (rect.h - h) / 2, w, h});
    pending_.push_back({.at = {at.x, at.y, cached.width, cached.height},
                        .source = {0, 0, cached.width, cached.height},
                        .clip = clip_,
                        .image = cached.image.get(),
                        .color = {}});
    if (onText) {
        const float left = static_cast<float>(cached.inkLeft) / scale_;
        const float right = static_cast<float>(cached.inkRight + 1) / scale_;
        onText({drawing_,
                text,
                rect,
                pixels,
                cached.pixels,
                cached.lines,
                {x + left, rect.y + (rect.h - h) / 2, right - left, h}});
    }
}

std::vector<SDL_Rect> Canvas::Changes() const {
    std::vector<SDL_Rect> changed;
    const auto add = [&](const Piece& piece) {
        SDL_Rect area = piece.Bounds();
        if (Empty(area)) return;
        // Areas that touch or overlap become one, so that no pixel is drawn twice.
        for (std::size_t i = 0; i < changed.size();) {
            const SDL_Rect near{changed[i].x - 1, changed[i].y - 1, changed[i].w + 2,
                                changed[i].h + 2};
            if (SDL_HasIntersection(&near, &area)) {
                SDL_UnionRect(&changed[i], &area, &area);
                changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(i));
                i = 0;
            } else {
                ++i;
            }
        }
        changed.push_back(area);
    };
    // The frames are walked side by side. Equal pieces in the same order draw the same pixels,
    // so a pixel that no unmatched piece of either frame touches is already right. A piece
    // found a few places further on in the other frame means pieces came or went in between.
    constexpr std::size_t LookAhead = 16;
    const std::vector<Piece>& before = shown_;
    const std::vector<Piece>& now = pending_;
    std::size_t i = 0, j = 0;
    while (i < before.size() || j < now.size()) {
        if (i < before.size() && j < now.size() && before[i] == now[j]) {
            ++i;
            ++j;
            continue;
        }
        std::size_t gone = 0, came = 0;
        for (std::size_t k = 1; k <= LookAhead && !gone && !came; ++k) {
            if (j < now.size() && i + k < before.size() && before[i + k] == now[j]) gone = k;
            if (i < before.size() && j + k < now.size() && now[j + k] == before[i]) came = k;
        }
        if (gone) {
            while (gone--) add(before[i++]);
        } else if (came) {
            while (came--) add(now[j++]);
        } else {
            if (i < before.size()) add(before[i++]);
            if (j < now.size()) add(now[j++]);
        }
        if (changed.size() > MostAreas) break;
    }
    return changed;
}

void Canvas::Redraw(const SDL_Rect& area) {
    redrawn_ += static_cast<std::int64_t>(area.w) * area.h;
    // What an opaque piece drawn later covers whole is not drawn at all: the screens stack
    // full-screen backgrounds and panels, and the software renderer would fill each of them.
    std::vector<SDL_Rect> opaque;
    std::vector<std::size_t> opaqueFrom;  // the first opaque piece after each piece
    opaqueFrom.resize(pending_.size() + 1);
    for (std::size_t i = pending_.size(); i-- > 0;) {
        const Piece& piece = pending_[i];
        const bool covers = piece.image ? IsOpaque(piece.image) : piece.color.a == 255;
        if (covers) opaque.push_back(Intersection(piece.Bounds(), area));
        opaqueFrom[i] = opaque.size();
    }
    // Opaque pieces were gathered from the last; those after piece i are the first
    // opaqueFrom[i + 1] of them.
    const auto hidden = [&](const SDL_Rect& drawn, std::size_t later) {
        for (std::size_t k = 0; k < later; ++k) {
            const SDL_Rect& over = opaque[k];
            if (over.x <= drawn.x && over.y <= drawn.y && over.x + over.w >= drawn.x + drawn.w &&
                over.y + over.h >= drawn.y + drawn.h)
                return true;
        }
        return false;
    };
    // The area starts black, as the window behind the game is, but only where no opaque piece
    // will cover it: round the largest one, the rest of the area in up to four bands.
    SDL_Surface* picture = picture_.get();
    const SDL_Rect* largest = nullptr;
    for (const SDL_Rect& over : opaque)
        if (!largest || over.w * over.h > largest->w * largest->h) largest = &over;
    const SDL_Rect middle = largest ? *largest : SDL_Rect{area.x, area.y, 0, 0};
    const SDL_Rect bands[] = {
        {area.x, area.y, area.w, middle.y - area.y},
        {area.x, middle.y + middle.h, area.w, area.y + area.h - middle.y - middle.h},
        {area.x, middle.y, middle.x - area.x, middle.h},
        {middle.x + middle.w, middle.y, area.x + area.w - middle.x - middle.w, middle.h},
    };
    for (const SDL_Rect& band : bands)
        if (!Empty(band) && !hidden(band, opaque.size()))
            Fill(picture, band, SDL_MapRGB(picture->format, 0, 0, 0));
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const Piece& piece = pending_[i];
        SDL_Rect drawn = Intersection(piece.Bounds(), area);
        if (Empty(drawn) || hidden(drawn, opaqueFrom[i + 1])) continue;
        if (!piece.image) {
            const Color c = piece.color;
            if (c.a == 255) {
                Fill(picture, drawn, SDL_MapRGB(picture->format, c.r, c.g, c.b));
                continue;
            }
            // A translucent fill blends as the renderers blend it.
            if (format_ == SDL_PIXELFORMAT_RGB888 || format_ == SDL_PIXELFORMAT_BGR888) {
                BlendFill(picture, drawn, c);
                continue;
            }
            SDL_SetRenderDrawBlendMode(painter_.get(), SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(painter_.get(), c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(painter_.get(), &drawn);
            SDL_RenderFlush(painter_.get());
            continue;
        }
        // Only the visible part is copied, pixel for pixel.
        SDL_Rect source{piece.source.x + drawn.x - piece.at.x,
                        piece.source.y + drawn.y - piece.at.y, drawn.w, drawn.h};
        SDL_BlitSurface(piece.image, &source, picture, &drawn);
    }
}

bool Canvas::Finish() {
    redrawn_ = 0;
    changed_.clear();
    if (!picture_ || !painter_) {
        // Nothing to draw into: the frame is dropped, and the next one that can be drawn is
        // drawn whole.
        pending_.clear();
        retired_.clear();
        whole_ = true;
        return false;
    }
    const SDL_Rect frame{0, 0, pictureWidth_, pictureHeight_};
    std::vector<SDL_Rect> areas;
    if (!whole_) {
        areas = Changes();
        std::int64_t changed = 0;
        for (const SDL_Rect& area : areas) changed += static_cast<std::int64_t>(area.w) * area.h;
        if (areas.size() > MostAreas ||
            static_cast<double>(changed) >
                MostChangedShare * static_cast<double>(frame.w) * frame.h)
            whole_ = true;
    }
    if (whole_) areas = {frame};
    whole_ = false;
    for (const SDL_Rect& area : areas) Redraw(area);
    changed_ = areas;
    shown_.swap(pending_);
    pending_.clear();
    // No piece shows a retired image any more.
    retired_.clear();
    if (frame_ % 120 == 0) Sweep();
    return !areas.empty();
}

std::vector<std::uint32_t> Canvas::ReadPicture() const {
    if (!picture_) return {};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(pictureWidth_) *
                                      static_cast<std::size_t>(pictureHeight_));
    SDL_ConvertPixels(pictureWidth_, pictureHeight_, format_, picture_->pixels, picture_->pitch,
                      SDL_PIXELFORMAT_RGB888, pixels.data(), pictureWidth_ * 4);
    // Only the colours count: the unused byte of the format may hold anything.
    for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
}

void Canvas::Sweep() {
    // The frame just finished uses only what it marked with this frame's number, so nothing it
    // shows is dropped.
    const auto sweep = [this](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();)
            it = frame_ - it->second.used > KeepUnused ? cache.erase(it) : std::next(it);
    };
    // (Nothing swept was shown by the last two frames, so no piece of theirs refers to it.)
    sweep(sprites_);
    sweep(texts_);
}

void Canvas::Draw(const engine::Engine& engine, const Highlight& highlight) {
    engine.ForEachLive([&](engine::GameObject& object) {
        DrawObject(object, highlight);
        return true;
    });
}

// A figure wears its material's main texture; an animation on it or above it picks the frame of
// its run.
void Canvas::DrawFigure(const engine::GameObject& object, const engine::MeshRenderer& mesh,
                        const Rect& rect) {
    engine::Sprite picture = mesh.SharedMaterial()->GetTexture(engine::MainTexture);
    for (const engine::GameObject* at = &object; at; at = at->Parent()) {
        const auto* animation = at->Get<engine::Animation>();
        if (animation && animation->Enabled()) {
            // Appended piecewise: g++ 12 warns falsely about "#" + std::to_string(...) here.
            picture.name += '#';
            picture.name += std::to_string(animation->CurrentFrame());
            break;
        }
    }
    if (!picture.empty()) DrawSprite({picture.name, mesh.sheet}, rect, {}, 1, mesh.mirrored);
}

// The field's text or its placeholder, the selection when the whole text is selected, and the
// blinking caret while it has the focus.
void Canvas::DrawInputField(const engine::GameObject& object, const engine::InputField& field,
                            const Rect& rect, const Highlight& highlight) {
    const Rect inner{rect.x + 14, rect.y, rect.w - 28, rect.h};
    // Half the field's height, but no larger than a line of body text on a tall field.
    const float size = std::min(rect.h * 0.5f, 28.0f);
    const bool empty = field.Value().empty();
    if (&object == highlight.focused && highlight.selectedAll && !empty)
        FillRect({inner.x - 4, rect.y + rect.h * 0.18f, inner.w + 8, rect.h * 0.64f},
                 {120, 170, 255, 160});
    DrawText(empty ? field.placeholder : field.Value(), inner, size, empty ? Placeholder : FieldInk,
             Align::Left);
    if (&object == highlight.focused && std::fmod(highlight.seconds, 1.0) < 0.6) {
        // The caret after the text, blinking.
        int width = 0;
        if (!empty) {
            const std::string shown(
                TextThatCanFit(field.Value(), static_cast<int>(std::lround(inner.w * scale_)),
                               static_cast<int>(std::lround(inner.h * scale_))));
            TTF_SizeUTF8(FontOfSize(std::max(SmallestTextPixels,
                                             static_cast<int>(std::lround(size * scale_)))),
                         shown.c_str(), &width, nullptr);
            width = static_cast<int>(static_cast<float>(width) / scale_);
        }
        FillRect(
            {inner.x + static_cast<float>(width) + 2, rect.y + rect.h * 0.2f, 3, rect.h * 0.6f},
            FieldInk);
    }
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

    if (const auto* mesh = object.Get<engine::MeshRenderer>(); mesh && mesh->SharedMaterial())
        DrawFigure(object, *mesh, rect);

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
        DrawInputField(object, *input, rect, highlight);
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
