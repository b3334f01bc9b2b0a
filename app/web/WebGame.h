#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Session.h"
#include "app/desktop/Desktop.h"
#include "app/desktop/HouseAdverts.h"

// The browser's platform: a link opens in a new tab, and a request to quit ends the game's frames
// (a page cannot close itself); the page then says so.
class WebPlatform : public engine::Platform {
public:
    void OpenUrl(const std::string& url) override;
    void RequestQuit() override { quitRequested = true; }
    bool quitRequested = false;
};

// The game in the phone's browser: the desktop's drawing, input and sound, stepped once per
// browser frame. Nothing here blocks: the browser calls Frame from its frame callback and the
// page's own code (the back gesture, the test hooks) calls the rest between frames.
class WebGame {
public:
    // The save folder: a file system the page keeps in the browser's IndexedDB.
    static constexpr const char* SaveFolder = "/save";
    // The settings the game ships with, packed with the page.
    static constexpr const char* SettingsFile = "/kickoff.toml";

    // Opens the window (the page's canvas) and starts the game, or returns nullptr with the
    // reason in `why`.
    static std::unique_ptr<WebGame> Start(std::string& why);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // One browser frame. Returns false once the game has ended.
    bool Frame();
    // The browser's back gesture or button: one press of the device's back key.
    // The edges of the page the phone's cut-outs take, in the canvas's pixels: the game keeps
    // its controls clear of them from the next frame.
    void SafeArea(engine::Insets insets);
    void Back();
    // The page's text box: whether a pointer let go at this point of the canvas element (CSS
    // pixels) would start typing into a field, the whole text typed so far (returns the field's
    // text, which may be cut to its limit), and Enter or the keyboard's done key.
    bool FieldAt(int x, int y) const;
    std::string Type(const std::string& text);
    void FinishTyping();

    // Read-only views for the page's test hook.
    std::string SceneName() const;
    std::string Screen() const;
    // The stored value under `key` as text ("" when missing).
    std::string Pref(const std::string& key) const;
    // Where the live object `name` lies on the canvas, as "x y w h", or "" when it is not live.
    std::string CanvasRect(const std::string& name) const;
    // Where a canvas point lies in the canvas element's CSS pixels, as "x y".
    std::string ClientPoint(float x, float y) const;
    // How long the last frames took to compute and draw, in milliseconds, oldest first.
    const std::vector<double>& FrameTimes() const { return frameTimes_; }
    // Every frame so far: how many, and the milliseconds they took together.
    std::uint64_t Frames() const { return frames_; }
    double BusyMilliseconds() const { return busy_; }
    // How long the page may rest before the next frame when no input comes, in seconds (see
    // Desktop::RestFor): 0 while something moves.
    double RestFor() const { return desktop_->RestFor(); }

private:
    WebGame() = default;

    WebPlatform platform_;
    std::unique_ptr<HouseAdverts> adverts_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<Desktop> desktop_;
    std::uint64_t savedRevision_ = 0;
    engine::Ref<engine::InputField> typing_;  // the field the page was last told of
    double started_ = 0;
    double lastFrame_ = 0;
    bool ended_ = false;
    std::vector<double> frameTimes_;
    std::uint64_t frames_ = 0;
    double busy_ = 0;
};
