#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Engine.h"

// Draws the engine's UI model with an SDL renderer: the live objects of the scene and of the
// objects kept across loads, parents before children, in the canvas the screen is laid out in.
//
// A frame is drawn in two steps. Between Begin and Finish the drawing pieces (and Draw, which
// calls them for every widget) only note what the frame shows: each piece becomes a plain
// rectangle to fill or a cached image to copy, at its final pixel position. Finish then
// compares the frame with the one before it and redraws, in a picture that the canvas keeps,
// only the parts where the two differ; when nothing differs it draws nothing at all. The window
// shows the kept picture (Picture), so a screen where nothing moves costs almost nothing, and a
// dialog over the game redraws only what changes on it.
//
// The canvas draws in memory, on SDL surfaces, whatever renderer shows the picture. Images are
// made at the size they are shown, in the picture's pixel format, with their tint already
// applied, so drawing never scales, converts or colours an image; an opaque image is copied
// without blending, and one with transparency is run-length encoded, so that its clear pixels
// cost nothing and its opaque ones are plain copies.
class Canvas {
public:
    // Opens the fonts; `error` says why when Ready returns false. `pixelFormat` is the format of
    // the kept picture: the window's, so that showing it is a plain copy.
    explicit Canvas(Uint32 pixelFormat = SDL_PIXELFORMAT_RGB888);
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

    // Where the picture is kept: in `surface` (the window's own, of the canvas's pixel format),
    // with its top left corner at `at`, or with nullptr in a surface of the canvas's own. Another
    // place than the last has the next frame drawn whole.
    void Target(SDL_Surface* surface, SDL_Point at);
    // Starts a frame drawn at `scale` pixels a canvas unit into a picture of `width` x `height`
    // pixels. A frame of another size or scale than the last is drawn whole.
    void Begin(int width, int height, float scale);
    // Notes every live widget of `engine` at its canvas rectangle.
    void Draw(const engine::Engine& engine, const Highlight& highlight);
    // The pieces noted after this show only inside `rect` (nullptr: anywhere in the frame).
    void Clip(const engine::Rect* rect);
    // Brings the kept picture up to the frame noted since Begin, redrawing only where it differs
    // from the last frame. Returns whether any pixel may have changed.
    bool Finish();
    // The next Finish draws the whole frame: the kept picture was lost or must be refreshed.
    void Invalidate() { whole_ = true; }

    // The picture of the last finished frame, its size in pixels, and the areas of it that the
    // last Finish drew again.
    SDL_Surface* Picture() const { return picture_.get(); }
    int PictureWidth() const { return pictureWidth_; }
    int PictureHeight() const { return pictureHeight_; }
    const std::vector<SDL_Rect>& Changed() const { return changed_; }
    float PictureScale() const { return scale_; }

    // Drawing pieces, also used by the house adverts. Rectangles are in canvas units.
    void FillRect(const engine::Rect& rect, engine::Color color);
    void DrawSprite(const engine::Sprite& sprite, const engine::Rect& rect, engine::Color tint,
                    float fill = 1, bool mirrored = false);
    enum class Align { Left, Center, Right };
    void DrawText(const std::string& text, const engine::Rect& rect, float size,
                  engine::Color color, Align align = Align::Center);
    void DrawOutline(const engine::Rect& rect, engine::Color color, int thickness);

    // What the last Finish did, for the tests and the benchmarks: the pieces of the frame, and
    // how many pixels it redrew.
    std::size_t Pieces() const { return shown_.size(); }
    std::int64_t RedrawnPixels() const { return redrawn_; }
    // The kept picture's pixels, row by row, each as SDL_PIXELFORMAT_RGB888.
    std::vector<std::uint32_t> ReadPicture() const;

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

    // Images made and kept so far, for the benchmarks and the tests.
    std::size_t CachedTextures() const { return sprites_.size() + texts_.size(); }
    // The longest text, in bytes, that has been measured and shaped into an image.
    std::size_t LongestShapedText() const;
    // Drops every image kept; the next frame is drawn whole.
    void ForgetTextures();

private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    using Image = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
    struct RendererDeleter {
        void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    };
    struct FontDeleter {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    using Font = std::unique_ptr<TTF_Font, FontDeleter>;

    // One thing the frame shows: a rectangle filled with a colour, or a part of an image copied
    // at its own size. Two equal pieces draw the same pixels.
    struct Piece {
        SDL_Rect at;                   // where, in pixels of the picture
        SDL_Rect source;               // the part of the image shown, as large as `at`
        SDL_Rect clip;                 // nothing is drawn outside it
        SDL_Surface* image = nullptr;  // none: a fill
        engine::Color color;           // of a fill
        bool operator==(const Piece& other) const;
        // The pixels the piece can touch.
        SDL_Rect Bounds() const;
    };
    struct Cached {
        Image image;  // none: the art has no such sprite
        int width = 0, height = 0;
        std::uint64_t used = 0;  // the last frame that showed it
        // Of a text: the font size it was drawn at, its lines, and the columns its letters take.
        int pixels = 0, lines = 0;
        int inkLeft = 0, inkRight = -1;
    };

    void DrawObject(const engine::GameObject& object, const Highlight& highlight);

    void DrawFigure(const engine::GameObject& object, const engine::MeshRenderer& mesh,
                    const engine::Rect& rect);

    void DrawInputField(const engine::GameObject& object, const engine::InputField& field,
                        const engine::Rect& rect, const Highlight& highlight);
    TTF_Font* FontOfSize(int pixels);
    // The font of at most `pixels` in which every word of `text` fits `width`; `pixels` becomes
    // its size.
    TTF_Font* FitWords(const std::string& text, int& pixels, int width);
    SDL_Rect ToPixels(const engine::Rect& rect) const;
    void AddFill(const SDL_Rect& at, engine::Color color);
    // An image of `width` x `height` from pixels in ARGB order, in the picture's format.
    Image MakeImage(const std::uint32_t* argb, int width, int height, bool opaque);
    // The parts of the picture where the last frame and this one differ.
    std::vector<SDL_Rect> Changes() const;
    void Redraw(const SDL_Rect& area);
    // Drops images no frame has shown for a while.
    void Sweep();
    // Takes an image out of the caches: pieces of the frame being noted may still show it, so it
    // is kept until the frame is finished, and the next frame is drawn whole, since the last
    // one may have shown it too.
    void Retire(Cached& cached);

    Uint32 format_;
    std::string fontPath_;
    std::string error_;
    bool ttfStarted_ = false;
    std::map<int, Font> fonts_;

    Image picture_;
    // The surface the picture lies in when it is not the canvas's own, and where in it; the
    // picture then shares its pixels.
    SDL_Surface* target_ = nullptr;
    SDL_Point targetAt_{};
    void* pictureIn_ = nullptr;  // the pixels the picture was made over
    // Draws the fills into the picture, blending them as SDL's renderers do.
    std::unique_ptr<SDL_Renderer, RendererDeleter> painter_;
    int pictureWidth_ = 0, pictureHeight_ = 0;
    std::vector<SDL_Rect> changed_;
    float scale_ = 1;
    bool whole_ = true;
    SDL_Rect clip_{};
    std::vector<Piece> shown_;    // the last frame finished, as it is in the picture
    std::vector<Piece> pending_;  // the frame being noted
    std::uint64_t frame_ = 0;
    std::int64_t redrawn_ = 0;
    std::vector<Image> retired_;
    const engine::GameObject* drawing_ = nullptr;  // the widget DrawObject is drawing

    // Keyed by sheet, name, pixel size, tint and mirroring: a sprite is drawn once per look.
    std::map<std::tuple<std::string, std::string, int, int, std::uint32_t, bool>, Cached> sprites_;
    // Keyed by text, pixel size, wrapping width, box height, alignment and colour.
    std::map<std::tuple<std::string, int, int, int, Align, std::uint32_t>, Cached> texts_;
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
