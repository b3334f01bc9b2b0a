#include "app/web/WebGame.h"

#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <variant>

#include "app/Console.h"
#include "app/web/Page.h"
#include "game/data/GameSettings.h"

// Whether the browser draws with WebGL; without it SDL draws through a 2D canvas.
// clang-format off
EM_JS(int, BrowserHasWebGl, (), {
  return document.createElement('canvas').getContext('webgl') ? 1 : 0;
});
// clang-format on

namespace {

// A tab sent to the background gets no frames; coming back is not a leap in the game.
constexpr double LongestFrameSeconds = 0.1;
// The frame times kept for the test hook: a few seconds of frames.
constexpr std::size_t FrameTimesKept = 600;

}  // namespace

void WebPlatform::OpenUrl(const std::string& url) {
    kickoff_open_url(url.c_str());
}

std::unique_ptr<WebGame> WebGame::Start(std::string& why) {
    const auto loaded = LoadSettings(SettingsFile);
    if (!loaded.settings) {
        why = loaded.error;
        return nullptr;
    }
    auto opened = engine::OpenSqliteStore(
        SaveFolder, [](const std::string& line) { std::cerr << "kickoff: " << line << '\n'; });
    if (opened.refused) {
        why = "the save is in use by another Kickoff";
        return nullptr;
    }
    std::unique_ptr<WebGame> game(new WebGame());
    // Without WebGL the picture goes to the page through SDL's own copy, which is as large as the
    // canvas in CSS pixels: a canvas of device pixels would show it in its top-left corner only.
    game->desktop_ = Desktop::Open({.highDpi = BrowserHasWebGl() != 0}, why);
    if (!game->desktop_) return nullptr;

    const auto seed = static_cast<std::uint64_t>(emscripten_get_now() * 1000);
    game->started_ = game->lastFrame_ = emscripten_get_now();
    WebPlatform& platform = game->platform_;
    game->adverts_ = std::make_unique<HouseAdverts>(
        *loaded.settings, seed,
        [start = game->started_] { return (emscripten_get_now() - start) / 1000; },
        [&platform](const std::string& url) { platform.OpenUrl(url); });
    // The page has no threads: scene loads are prepared on the game's own thread, each in the
    // frame that asks for it, as the console's runs do.
    game->session_ = std::make_unique<Session>(std::move(opened.store), *loaded.settings,
                                               SessionOptions{.seed = seed,
                                                              .deterministicLoads = true,
                                                              .platform = &game->platform_,
                                                              .adverts = game->adverts_.get()},
                                               std::cout);
    game->savedRevision_ = game->session_->Prefs().Revision();
    return game;
}

WebGame::~WebGame() {
    // The session commits what is queued; the page copies it to its storage when it can.
    session_.reset();
    desktop_.reset();
}

bool WebGame::Frame() {
    if (ended_) return false;
    const double now = emscripten_get_now();
    const double seconds = std::min((now - lastFrame_) / 1000, LongestFrameSeconds);
    lastFrame_ = now;
    desktop_->Frame(*session_, adverts_.get(), static_cast<float>(seconds));
    const double took = emscripten_get_now() - now;
    frameTimes_.push_back(took);
    ++frames_;
    busy_ += took;
    if (frameTimes_.size() > FrameTimesKept)
        frameTimes_.erase(
            frameTimes_.begin(),
            frameTimes_.begin() + static_cast<std::ptrdiff_t>(frameTimes_.size() - FrameTimesKept));
    if (frameTimes_.size() == 1) kickoff_first_frame();

    // The page's text box follows the field being typed into.
    engine::InputField* editing = desktop_->Editing();
    if (editing != typing_.Get()) {
        if (editing)
            kickoff_edit_started(editing->Value().c_str(),
                                 editing->selectAllOnFocus && !editing->Value().empty());
        else
            kickoff_edit_ended();
        typing_ = editing;
    }

    // The frame's writes are in the save file now; the page copies the file into the browser's
    // storage, but only when something really changed.
    const engine::Store& store = session_->Prefs();
    if (store.Revision() != savedRevision_) {
        savedRevision_ = store.Revision();
        kickoff_saved();
    }
    if (platform_.quitRequested || desktop_->Closing()) {
        ended_ = true;
        kickoff_ended();
        return false;
    }
    return true;
}

void WebGame::SafeArea(engine::Insets insets) {
    desktop_->SetSafeArea(insets);
}

void WebGame::Back() {
    // The same key the Android back button sends, so it takes the desktop's own road: an advert
    // card first, then the game's back key.
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
}

bool WebGame::FieldAt(int x, int y) const {
    return desktop_->FieldAt(session_->Game(), adverts_.get(), x, y) != nullptr;
}

std::string WebGame::Type(const std::string& text) {
    desktop_->TypeText(text);
    const engine::InputField* editing = desktop_->Editing();
    return editing ? editing->Value() : "";
}

void WebGame::FinishTyping() {
    desktop_->FinishEditing();
}

std::string WebGame::SceneName() const {
    return session_->Game().Scenes().ActiveName();
}

std::string WebGame::Screen() const {
    return DescribeScreen(session_->Game());
}

std::string WebGame::Pref(const std::string& key) const {
    const engine::Store::Value* value = session_->Prefs().Find(key);
    if (!value) return "";
    if (const auto* number = std::get_if<std::int32_t>(value)) return std::to_string(*number);
    return std::get<std::string>(*value);
}

std::string WebGame::CanvasRect(const std::string& name) const {
    const engine::GameObject* object = session_->Game().Find(name);
    const auto* rect = object ? object->Get<engine::UiRect>() : nullptr;
    if (!rect) return "";
    const engine::Rect r = rect->Canvas();
    std::ostringstream out;
    out << r.x << ' ' << r.y << ' ' << r.w << ' ' << r.h;
    return out.str();
}

std::string WebGame::ClientPoint(float x, float y) const {
    const SDL_Point point = desktop_->WindowPoint(x, y);
    return std::to_string(point.x) + ' ' + std::to_string(point.y);
}
