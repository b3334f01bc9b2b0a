#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/Engine.h"

// Draws the engine's UI model with an SDL renderer: the live objects of the scene and of the
// objects kept across loads, parents before children, in the 1280x720 reference canvas. The
// renderer's logical size maps the canvas onto the window; this class only draws.
class Canvas {
public:
    // Opens the fonts; `error` says why when it returns false.
    explicit Canvas(SDL_Renderer* renderer);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool Ready(std::string& error) const;

    // What the player is doing with the pointer and keys, to draw focus and pressed states.
    struct Highlight {
        const engine::GameObject* focused = nullptr;  // the keyboard focus
        const engine::GameObject* pressed = nullptr;  // under a pointer held down
        double seconds = 0;                           // real time, for the caret's blink
        bool selectedAll = false;                     // the focused field's text is selected
    };

    // Draws every live widget of `engine` at its canvas rectangle.
    void Draw(const engine::Engine& engine, const Highlight& highlight);

    // Drawing pieces, also used by the house adverts.
    void FillRect(const engine::Rect& rect, engine::Color color);
    void DrawSprite(const engine::Sprite& sprite, const engine::Rect& rect, engine::Color tint,
                    float fill = 1, bool mirrored = false);
    enum class Align { Left, Center, Right };
    void DrawText(const std::string& text, const engine::Rect& rect, float size,
                  engine::Color color, Align align = Align::Center);
    void DrawOutline(const engine::Rect& rect, engine::Color color, int thickness);

    // A text as DrawText laid it out, for a check that every text of a screen fits its box.
    struct PlacedText {
        const engine::GameObject* object;  // the widget it belongs to; null for the adverts' own
        std::string text;                  // as drawn: cut to what its box could ever show
        engine::Rect box;                  // the box it was given
        int pixels;                        // the font size asked for, in window pixels
        int drawnPixels;   // the size it was drawn at: smaller when a word was wider than the box
        int lines;         // how many lines it was wrapped into
        engine::Rect ink;  // where its letters went
    };
    // Told of every text drawn, when set.
    std::function<void(const PlacedText&)> onText;

    // Textures made so far, for the benchmarks and for dropping them after a scene change.
    std::size_t CachedTextures() const { return sprites_.size() + texts_.size(); }
    // The longest text, in bytes, that has been measured and shaped into a texture.
    std::size_t LongestShapedText() const;
    void ForgetTextures();

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };
    using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;
    struct FontDeleter {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    using Font = std::unique_ptr<TTF_Font, FontDeleter>;

    void DrawObject(const engine::GameObject& object, const Highlight& highlight);
    TTF_Font* FontOfSize(int pixels);
    // The font of at most `pixels` in which every word of `text` fits `width`; `pixels` becomes
    // its size.
    TTF_Font* FitWords(const std::string& text, int& pixels, int width);
    float PixelScale() const;

    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::string error_;
    bool ttfStarted_ = false;
    std::map<int, Font> fonts_;
    // Keyed by sheet, name and pixel size: a sprite is drawn once per size it is shown at.
    std::map<std::tuple<std::string, std::string, int, int>, Texture> sprites_;
    struct TextTexture {
        Texture texture;
        int width, height;
        int pixels, lines;
        int inkLeft, inkRight;  // the columns of the texture its letters take
    };
    std::map<std::tuple<std::string, int, int, Align>, TextTexture> texts_;
    const engine::GameObject* drawing_ = nullptr;  // the widget DrawObject is drawing
};

// The font the game draws its texts with.
std::string FindGameFont();

// The smallest font size, in pixels, that the canvas draws a text at.
inline constexpr int SmallestTextPixels = 6;

// The start of `text` that a box of `width` by `height` pixels could ever show: as many lines as
// fit its height at the smallest font size, each of as many characters as fit its width at a
// pixel apiece, which is more than any font draws there. A text that fits is returned whole, a
// longer one is cut between two UTF-8 characters. Texts are cut to this before they are measured
// or shaped, so that the cost of drawing one is bounded by its box, not by its length.
std::string_view TextThatCanFit(std::string_view text, int width, int height);
