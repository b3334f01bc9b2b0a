#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/Session.h"
#include "app/desktop/Canvas.h"
#include "app/desktop/FramePacer.h"
#include "app/desktop/HouseAdverts.h"
#include "app/desktop/Mixer.h"

// The desktop's platform: links open in the player's browser, through xdg-open with the link as
// its one argument (never through a shell).
class DesktopPlatform : public engine::Platform {
public:
    void OpenUrl(const std::string& url) override;
    void RequestQuit() override { quitRequested = true; }
    bool quitRequested = false;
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
    void Frame(Session& session, HouseAdverts* adverts, float seconds);
    // Sleeps until the next frame is due (see FramePacer); input wakes it early.
    void WaitForFrame();
    // Draws the whole picture again, whatever changed, and shows it.
    void Repaint(const engine::Engine& engine, const HouseAdverts* adverts);
    // What one event does. Returns false once the window is asked to close.
    bool Handle(const SDL_Event& event, engine::Engine& engine, HouseAdverts* adverts);

    // Where in the window a canvas point lies, as a mouse over it would report it.
    SDL_Point WindowPoint(float x, float y) const;

    // The control the keyboard focus is on, if any.
    engine::GameObject* Focused() const { return focus_.Get(); }
    bool Closing() const { return closing_; }
    // How many pictures the window has shown so far.
    std::uint64_t Presented() const { return presented_; }
    const Canvas& Drawing() const { return *canvas_; }
    SDL_Window* Window() const { return window_; }

    // The game's area and the advert strip below it, in the renderer's logical coordinates.
    static engine::Rect GameArea() { return {0, 0, engine::CanvasWidth, engine::CanvasHeight}; }
    static engine::Rect AdvertStrip() {
        return {0, engine::CanvasHeight, engine::CanvasWidth, HouseAdverts::BannerHeight};
    }

private:
    Desktop() = default;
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
    void SetLogicalSize();
    void MoveFocus(engine::Engine& engine, int dx, int dy, bool tab, bool backwards);
    void Activate(engine::Engine& engine, engine::GameObject& control);
    void StopEditing(bool finish);
    void StartEditing(engine::InputField& field);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Canvas> canvas_;
    Mixer mixer_;
    std::unique_ptr<AudioDevice> audio_;
    engine::Ref<engine::GameObject> focus_;
    engine::Ref<engine::GameObject> pressed_;
    engine::Ref<engine::InputField> editing_;
    bool selectAll_ = false;  // the first key replaces the whole text
    bool closing_ = false;
    bool stale_ = true;  // the window must show the picture again even if it did not change
    Uint32 format_ = SDL_PIXELFORMAT_RGB888;  // the window's, and the picture's
    SDL_Texture* screen_ = nullptr;           // the renderer's copy of the picture
    int screenWidth_ = 0, screenHeight_ = 0;
    bool uploadWhole_ = true;
    bool keepsWindow_ = false;  // the renderer draws into the window itself, which keeps it
    std::uint64_t presented_ = 0;
    double seconds_ = 0;
    FramePacer pacer_;
};
