#pragma once

#include <SDL.h>

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Session.h"
#include "app/desktop/Canvas.h"
#include "app/desktop/FramePacer.h"
#include "app/desktop/HouseAdverts.h"
#include "app/desktop/Mixer.h"

// The desktop's platform: links open in the player's browser, through xdg-open with the link as
// its one argument (never through a shell).
class DesktopPlatform : public engine::Platform {
public:
    // `opener` is the program given each link; tests put a program of their own there.
    explicit DesktopPlatform(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
    // Starts the opener and returns at once: a slow opener never holds up a frame.
    void OpenUrl(const std::string& url) override;
    void RequestQuit() override { quitRequested = true; }
    // Collects the openers that have ended, without waiting for those still running, so none is
    // left behind as a zombie. The frame loop calls it every frame.
    void ReapOpeners();
    // How many openers were started and have not been collected yet.
    std::size_t RunningOpeners() const { return openers_.size(); }
    bool quitRequested = false;

private:
    std::string opener_;
    std::vector<pid_t> openers_;
};

// The game in a window: draws the UI model, feeds mouse, touch and keys to the engine, plays the
// sound, and runs frames on the real clock.
class Desktop {
public:
    struct Options {
        bool offscreen = false;  // SDL's offscreen video driver: a window without a display
        int width = 1280;
        int height = 720;
        // How often a screen where nothing changed is looked at again, without input.
        double stillRate = 30;
        // The window's picture has the screen's own pixels where the screen has more than one to
        // a point (a phone's, or a browser's at its device pixel ratio).
        bool highDpi = true;
    };

    // Opens the window, or returns nullptr with the reason in `why`.
    static std::unique_ptr<Desktop> Open(const Options& options, std::string& why);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Plays until the window closes or the game asks to quit.
    void Run(Session& session, HouseAdverts& adverts, DesktopPlatform& platform);

    // One frame: handle the events that came in, step the game by `seconds` of real time, play
    // the sound and draw what changed; the window shows a new picture only when something did.
    void Frame(Session& session, HouseAdverts* adverts, float seconds,
               DesktopPlatform* platform = nullptr);
    // Sleeps until the next frame is due (see FramePacer); input wakes it early.
    void WaitForFrame();
    // How long the loop may rest before the next frame when no input comes, in seconds: 0 after
    // a frame that showed something new (the next one comes at the display's rate), else the time
    // until the pacer's slow frame is due. A loop that cannot sleep (the browser's) rests by it.
    double RestFor() const;
    // Draws the whole picture again, whatever changed, and shows it.
    void Repaint(const engine::Engine& engine, const HouseAdverts* adverts);
    // What one event does. Returns false once the window is asked to close.
    bool Handle(const SDL_Event& event, engine::Engine& engine, HouseAdverts* adverts);
    void KeyDown(const SDL_KeyboardEvent& event, engine::Engine& engine, HouseAdverts* adverts);

    // Where in the window a canvas point lies, as a mouse over it would report it.
    SDL_Point WindowPoint(float x, float y) const;
    // The canvas point under a point of the window (in the window's coordinates, as SDL reports
    // the mouse).
    SDL_FPoint CanvasPoint(float x, float y) const;
    // The window's number, which an event must carry for SDL to give its mouse position in
    // canvas coordinates.
    Uint32 WindowId() const { return SDL_GetWindowID(window_); }

    // The control the keyboard focus is on, if any.
    engine::GameObject* Focused() const { return focus_.Get(); }
    // The input field being typed into, if any.
    engine::InputField* Editing() const { return editing_.Get(); }
    // Typing that comes from elsewhere than the window's keys (the browser's own text box, which
    // brings up a phone's keyboard): the field's whole text, and the end of editing as Enter.
    void TypeText(const std::string& text);
    void FinishEditing() { StopEditing(true); }
    // The input field that a pointer let go at this window point would start editing, if any.
    engine::InputField* FieldAt(const engine::Engine& engine, const HouseAdverts* adverts, int x,
                                int y) const;
    bool Closing() const { return closing_; }
    // How many pictures the window has shown so far.
    std::uint64_t Presented() const { return presented_; }
    const Canvas& Drawing() const { return *canvas_; }
    SDL_Window* Window() const { return window_; }

    // The game's area and the advert strip below it, in canvas coordinates.
    static engine::Rect GameArea() { return {0, 0, engine::CanvasWidth, engine::CanvasHeight}; }
    static engine::Rect AdvertStrip() {
        return {0, engine::CanvasHeight, engine::CanvasWidth, HouseAdverts::BannerHeight};
    }
    // The same on the window as it is now: the game takes the window's shape, and the strip
    // stands beside it on a screen wide enough (a phone on its side), below it otherwise.
    engine::Rect GameAreaNow() const { return game_; }
    engine::Rect AdvertStripNow() const { return strip_; }
    // The edges of the window, in its pixels, where nothing pressable may lie (a phone's
    // cut-outs, as the browser reports them). The next frame lays the game out again.
    void SetSafeArea(engine::Insets insets) {
        insets_ = insets;
        laidOutWidth_ = 0;
    }

private:
    Desktop() = default;
    // Takes the window's surface as it is now; false when there is none to draw into.
    bool TakeSurface();
    // Brings the canvas's picture up to the game; returns whether it changed.
    bool Draw(const engine::Engine& engine, const HouseAdverts* adverts);
    // Shows the canvas's picture in the window.
    void Present();
    // Where the game's picture lies in the window, in pixels, and its pixels per canvas unit.
    struct Letterbox {
        SDL_Rect area;
        float scale;
    };
    Letterbox Fit() const;
    // Lays the game out for the window's size and shape, when they changed since the last time:
    // at the start, on a resize and on a rotation.
    void LayOut(engine::Engine& engine);
    // The size of the window in pixels, and its pixels per point of its coordinates.
    SDL_Point Output() const;
    float PixelsPerPoint() const;
    void MoveFocus(engine::Engine& engine, int dx, int dy, bool tab, bool backwards);
    void Activate(engine::Engine& engine, engine::GameObject& control);
    // A pointer (0 the mouse, from 1 a finger) going down or up, or moving while held, at a
    // canvas point.
    void PointerUpOrDown(engine::Engine& engine, HouseAdverts* adverts, bool down, int pointer,
                         SDL_FPoint at);
    void PointerMove(engine::Engine& engine, HouseAdverts* adverts, int pointer, SDL_FPoint at);
    // The engine's pointer number of a finger, given at its Down; 0 for a finger not known.
    int Finger(SDL_FingerID id, bool down);
    void StopEditing(bool finish);
    // Looks for controls that have come up since the last look, after the engine changed what is
    // switched on.
    void NoteNewControls(const engine::Engine& engine);
    void StartEditing(engine::InputField& field);

    SDL_Window* window_ = nullptr;
    // A renderer of the graphics device, which shows the picture through a texture; without one
    // the canvas draws straight into the window's own surface, which the window keeps.
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    // The surface as it was last drawn into: SDL makes a new one when the window changes.
    void* surfacePixels_ = nullptr;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    std::unique_ptr<Canvas> canvas_;
    Mixer mixer_;
    std::unique_ptr<AudioDevice> audio_;
    engine::Ref<engine::GameObject> focus_;
    engine::Ref<engine::GameObject> pressed_;
    int pressedBy_ = 0;                    // the pointer holding pressed_ down
    std::map<SDL_FingerID, int> fingers_;  // the fingers on the screen and their pointer numbers
    engine::Ref<engine::InputField> editing_;
    // The game's keys that went down while play had them: until they are let go they stay the
    // game's, so a key held as play stops (at full time, say) does not walk the focus through the
    // dialog that comes up, and Space cannot press what such a walk reached.
    std::set<SDL_Keycode> playKeys_;
    // Controls that come up under the play's keys (a dialog at full time, while the player still
    // steers and shoots) are not reached by a key pressed afresh until this moment has passed:
    // a press that soon after is the play's too, as a held key is, and so is every press of a
    // burst that goes on from it, until the keys rest for that moment. The controls last seen on
    // the screen, and the engine's count of changes when they were looked for.
    double playKeyAt_ = -1e9;
    double playIntentUntil_ = -1e9;
    std::vector<engine::Ref<engine::GameObject>> shown_;
    std::uint64_t shownChanges_ = 0;
    bool selectAll_ = false;  // the first key replaces the whole text
    bool closing_ = false;
    bool stale_ = true;  // the window must show the picture again even if it did not change
    Uint32 format_ = SDL_PIXELFORMAT_RGB888;  // the window's, and the picture's
    SDL_Texture* screen_ = nullptr;           // the renderer's copy of the picture
    int screenWidth_ = 0, screenHeight_ = 0;
    bool uploadWhole_ = true;
    std::uint64_t presented_ = 0;
    double seconds_ = 0;
    FramePacer pacer_;
    // The whole picture's size in canvas units, and where the game and the advert strip lie in
    // it.
    float logicalWidth_ = engine::CanvasWidth;
    float logicalHeight_ = engine::CanvasHeight + HouseAdverts::BannerHeight;
    engine::Rect game_ = GameArea(), strip_ = AdvertStrip();
    engine::ScreenFit fit_;                     // the game's screen, as last laid out
    int laidOutWidth_ = 0, laidOutHeight_ = 0;  // the window's pixels when last laid out
    engine::Insets insets_;
};
