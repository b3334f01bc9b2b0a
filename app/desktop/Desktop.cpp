#include "app/desktop/Desktop.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

extern char** environ;

namespace {

// A stall (a dragged window, a debugger) does not teleport the game: no frame counts for more.
constexpr float LongestFrame = 0.1f;

// Whether the machine has a graphics device at all. A Linux desktop without one has only Mesa's
// software OpenGL, whose threads and memory the game can spare itself without even loading it.
bool HasGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    return std::filesystem::exists("/dev/dri") || std::filesystem::exists("/dev/nvidia0");
#else
    return true;
#endif
}

// Whether `renderer` is OpenGL drawn by the processor (Mesa's llvmpipe or softpipe, or another
// software rasterizer), as on a machine without a graphics driver.
bool RasterizesInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::string(info.name).find("opengl") == std::string::npos)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GlRenderer = 0x1F01;  // GL_RENDERER
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GlRenderer) : nullptr;
    if (!name) return false;
    const std::string gl(reinterpret_cast<const char*>(name));
    return gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos ||
           gl.find("Software Rasterizer") != std::string::npos;
}

// Whether the canvas can draw into pictures of `format`: four bytes a pixel, no palette.
bool Drawable(Uint32 format) {
    return SDL_BYTESPERPIXEL(format) == 4 && !SDL_ISPIXELFORMAT_INDEXED(format);
}

bool Pressable(const engine::Engine& engine, const engine::GameObject& object) {
    return engine.CanPress(object) == engine::PressCheck::Ok;
}

// The controls the keyboard's focus may land on: those on the canvas that the player could press
// now. One under an overlay or a lock, or switched off, is passed over.
std::vector<engine::GameObject*> Controls(const engine::Engine& engine) {
    std::vector<engine::GameObject*> controls;
    engine.ForEachLive([&](engine::GameObject& object) {
        const bool control = object.Get<engine::Button>() || object.Get<engine::Toggle>() ||
                             object.Get<engine::InputField>();
        if (control && object.Get<engine::UiRect>() && Pressable(engine, object))
            controls.push_back(&object);
        return true;
    });
    return controls;
}

// The keys the game reads itself: the arrows and Space.
std::optional<engine::Input::Key> GameKey(SDL_Keycode key) {
    using Key = engine::Input::Key;
    switch (key) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        default:
            return std::nullopt;
    }
}

// The keys that move the focus or press what it is on.
bool FocusKey(SDL_Keycode key) {
    return key == SDLK_TAB || key == SDLK_RETURN || key == SDLK_KP_ENTER || GameKey(key);
}

// How long after controls come up under the play's keys a key pressed afresh is still the
// play's: about a person's reaction to the whistle and the dialog.
constexpr double PlayIntentSeconds = 0.5;

// Removes the last UTF-8 character of a text.
void DropLastCharacter(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0) != 0x80) break;
    }
}

}  // namespace

void DesktopPlatform::OpenUrl(const std::string& url) {
    // The link is one argument of its own: nothing in it can reach a shell.
    std::vector<char*> argv{opener_.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, opener_.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        std::cerr << "kickoff: cannot open " << url << " (no " << opener_ << ")\n";
        return;
    }
    // xdg-open may take its time (a browser starting, a desktop asking which one); the game plays
    // on and collects it once it has ended.
    openers_.push_back(child);
    ReapOpeners();
}

void DesktopPlatform::ReapOpeners() {
    // Only the openers' own ids are waited for: any other child of the game is not ours to take.
    std::erase_if(openers_, [](pid_t child) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        return done == child || (done < 0 && errno != EINTR);
    });
}

std::unique_ptr<Desktop> Desktop::Open(const Options& options, std::string& why) {
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The Android back key arrives as a key instead of closing the game.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back to drawing into memory, where nobody would see the game.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options.offscreen && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        why = "no display: neither DISPLAY nor WAYLAND_DISPLAY leads to a screen";
        return nullptr;
    }
    std::unique_ptr<Desktop> desktop(new Desktop());
    desktop->window_ = SDL_CreateWindow(
        "Kickoff", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
        SDL_WINDOW_RESIZABLE | (options.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0));
    if (!desktop->window_) {
        why = SDL_GetError();
        return nullptr;
    }
    // The software renderer shows the picture straight in the window rather than through an
    // OpenGL texture of the window (unless the environment asks otherwise).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (chosen || HasGraphicsDevice())
        desktop->renderer_ = SDL_CreateRenderer(
            desktop->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (desktop->renderer_ && !chosen && RasterizesInSoftware(desktop->renderer_)) {
        // The game draws its picture in memory and hands over only what changed; OpenGL drawn by
        // the processor would only add its own threads and memory to copy it.
        SDL_DestroyRenderer(desktop->renderer_);
        desktop->renderer_ = nullptr;
    }
    SDL_RendererInfo info{};
    if (desktop->renderer_ && SDL_GetRendererInfo(desktop->renderer_, &info) == 0 &&
        (info.flags & SDL_RENDERER_SOFTWARE)) {
        // SDL's software renderer would only copy the picture into the window's surface; the
        // game draws there itself.
        SDL_DestroyRenderer(desktop->renderer_);
        desktop->renderer_ = nullptr;
    }
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    if (!desktop->renderer_) {
        // The picture is drawn straight into the window's own pixels, and only the parts drawn
        // again go to the screen.
        if (SDL_Surface* surface = SDL_GetWindowSurface(desktop->window_);
            surface && Drawable(surface->format->format))
            format = surface->format->format;
        else
            desktop->renderer_ = SDL_CreateRenderer(desktop->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (desktop->renderer_) {
        // The kept picture is in the window's own format, so showing it is a plain copy.
        format = SDL_GetWindowPixelFormat(desktop->window_);
        if (!Drawable(format)) format = SDL_PIXELFORMAT_RGB888;
    } else if (format == SDL_PIXELFORMAT_UNKNOWN) {
        why = SDL_GetError();
        return nullptr;
    }
    desktop->format_ = format;
    desktop->canvas_ = std::make_unique<Canvas>(format);
    if (!desktop->canvas_->Ready(why)) return nullptr;
    SDL_DisplayMode mode{};
    const bool known =
        SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(desktop->window_), &mode) == 0 &&
        mode.refresh_rate > 0;
    desktop->pacer_ = FramePacer(known ? mode.refresh_rate : 60, options.stillRate);
    desktop->audio_ = std::make_unique<AudioDevice>(desktop->mixer_);
    return desktop;
}

Desktop::~Desktop() {
    audio_.reset();
    canvas_.reset();
    if (screen_) SDL_DestroyTexture(screen_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

float Desktop::PixelsPerPoint() const {
    int points = 0, height = 0;
    SDL_GetWindowSize(window_, &points, &height);
    return points > 0 ? static_cast<float>(Output().x) / static_cast<float>(points) : 1.0f;
}

SDL_Point Desktop::WindowPoint(float x, float y) const {
    const Letterbox box = Fit();
    const float perPoint = PixelsPerPoint();
    return {
        static_cast<int>(std::lround((static_cast<float>(box.area.x) + x * box.scale) / perPoint)),
        static_cast<int>(std::lround((static_cast<float>(box.area.y) + y * box.scale) / perPoint))};
}

SDL_FPoint Desktop::CanvasPoint(float x, float y) const {
    // The window's points to its pixels, then into the letterboxed picture.
    const Letterbox box = Fit();
    const float perPoint = PixelsPerPoint();
    return {(x * perPoint - static_cast<float>(box.area.x)) / box.scale,
            (y * perPoint - static_cast<float>(box.area.y)) / box.scale};
}

SDL_Point Desktop::Output() const {
    SDL_Point size{};
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
    else if (surface_)
        size = {surface_->w, surface_->h};
    else
        SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

namespace {

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

void Desktop::WaitForFrame() {
    // Never sooner than the display's rate; then until the frame is due, unless input comes.
    if (const double early = pacer_.Earliest() - Now(); early > 0)
        SDL_Delay(static_cast<Uint32>(std::ceil(early * 1000)));
    if (const double due = pacer_.Due() - Now(); due > 0)
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(due * 1000)));
}

double Desktop::RestFor() const {
    if (pacer_.Due() <= pacer_.Earliest()) return 0;
    return std::max(0.0, pacer_.Due() - Now());
}

void Desktop::Run(Session& session, HouseAdverts& adverts, DesktopPlatform& platform) {
    double last = Now();
    while (!closing_ && !platform.quitRequested) {
        WaitForFrame();
        const double now = Now();
        Frame(session, &adverts, std::min(static_cast<float>(now - last), LongestFrame), &platform);
        last = now;
    }
}

void Desktop::Frame(Session& session, HouseAdverts* adverts, float seconds,
                    DesktopPlatform* platform) {
    engine::Engine& engine = session.Game();
    LayOut(engine);
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!Handle(event, engine, adverts)) closing_ = true;
    seconds_ += seconds;
    if (adverts) adverts->Update();
    engine.Step(seconds);
    if (platform) platform->ReapOpeners();
    // The focus leaves a control that can no longer be pressed (an overlay came over it, it
    // closed or went), and while the game plays with the arrows and Space no control holds it.
    if (focus_ && (!Pressable(engine, *focus_) || engine.Controls().KeysClaimed())) focus_.Reset();
    NoteNewControls(engine);
    if (editing_ && !Pressable(engine, editing_->Object())) StopEditing(false);
    audio_->Sync(engine);
    bool changed = false;
    // A hidden or minimised window draws nothing; the game goes on.
    if (!(SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))) {
        changed = Draw(engine, adverts);
        if (changed || stale_) {
            Present();
            // For the developer's log: how soon the player sees the game (see bench/).
            if (presented_ == 1) engine.Diagnostics().Write("first frame shown");
        }
    }
    pacer_.Ran(Now(), changed);
}

void Desktop::Repaint(const engine::Engine& engine, const HouseAdverts* adverts) {
    canvas_->Invalidate();
    Draw(engine, adverts);
    Present();
}

Desktop::Letterbox Desktop::Fit() const {
    // As large as the window allows, centred, in whole pixels.
    const SDL_Point output = Output();
    const int width = output.x, height = output.y;
    const float canvasWidth = logicalWidth_;
    const float canvasHeight = logicalHeight_;
    const float wanted = canvasWidth / canvasHeight;
    const float real = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    Letterbox box{{0, 0, width, height}, 1};
    if (std::abs(wanted - real) < 0.0001f) {
        box.scale = static_cast<float>(width) / canvasWidth;
    } else if (wanted > real) {
        box.scale = static_cast<float>(width) / canvasWidth;
        box.area.h = static_cast<int>(std::floor(canvasHeight * box.scale));
        box.area.y = (height - box.area.h) / 2;
    } else {
        box.scale = static_cast<float>(height) / canvasHeight;
        box.area.w = static_cast<int>(std::floor(canvasWidth * box.scale));
        box.area.x = (width - box.area.w) / 2;
    }
    return box;
}

void Desktop::LayOut(engine::Engine& engine) {
    // The window's surface of its size now, which SDL makes again after a resize.
    if (!renderer_) TakeSurface();
    const SDL_Point output = Output();
    // The engine may be another than the last frame's (a test plays several games in one
    // window): it hears of the screen every frame.
    if (output.x == laidOutWidth_ && output.y == laidOutHeight_) {
        engine.SetScreen(fit_);
        return;
    }
    laidOutWidth_ = output.x;
    laidOutHeight_ = output.y;
    // On a screen wide enough for the narrowest game and the strip beside it, the game keeps the
    // whole height, as a phone on its side needs for controls a finger's size; otherwise the
    // strip lies below, with its share of the height. Sizes are in whole canvas units.
    const float w = static_cast<float>(std::max(output.x, 1)),
                h = static_cast<float>(std::max(output.y, 1));
    const float wide = engine::CanvasHeight * w / h;
    engine::ScreenFit& fit = fit_;
    if (wide >= engine::ScreenFit::NarrowestWidth + HouseAdverts::SideBannerWidth) {
        const float scale = h / engine::CanvasHeight;
        const float gameWidth = std::round(
            std::min(wide - HouseAdverts::SideBannerWidth, engine::ScreenFit::WidestWidth));
        engine::Insets insets = insets_;
        insets.right = std::max(insets.right - HouseAdverts::SideBannerWidth * scale, 0.0f);
        fit = engine::ScreenFit::For(gameWidth * scale, h, insets);
        fit.width = gameWidth;
        logicalWidth_ = std::round(wide);
        logicalHeight_ = engine::CanvasHeight;
        game_ = {0, 0, gameWidth, engine::CanvasHeight};
        strip_ = {gameWidth, 0, logicalWidth_ - gameWidth, engine::CanvasHeight};
    } else {
        const float gameHeight =
            h * engine::CanvasHeight / (engine::CanvasHeight + HouseAdverts::BannerHeight);
        engine::Insets insets = insets_;
        insets.bottom = 0;  // the strip lies there
        fit = engine::ScreenFit::For(w, gameHeight, insets);
        fit.width = std::round(fit.width);
        logicalWidth_ = fit.width;
        logicalHeight_ = engine::CanvasHeight + HouseAdverts::BannerHeight;
        game_ = {0, 0, fit.width, engine::CanvasHeight};
        strip_ = {0, engine::CanvasHeight, fit.width, HouseAdverts::BannerHeight};
    }
    engine.SetScreen(fit);
    canvas_->Invalidate();
    uploadWhole_ = true;
    stale_ = true;
}

bool Desktop::TakeSurface() {
    // SDL makes the window's surface again when the window changes size; a new one starts
    // black, with the game to be drawn whole into it.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->format->format != format_) {
        surface_ = nullptr;
        return false;
    }
    if (surface != surface_ || surface->pixels != surfacePixels_ || surface->w != surfaceWidth_ ||
        surface->h != surfaceHeight_) {
        surface_ = surface;
        surfacePixels_ = surface->pixels;
        surfaceWidth_ = surface->w;
        surfaceHeight_ = surface->h;
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        canvas_->Invalidate();
        stale_ = true;
    }
    return true;
}

bool Desktop::Draw(const engine::Engine& engine, const HouseAdverts* adverts) {
    if (!renderer_ && !TakeSurface()) return false;
    // The picture is drawn at the size the letterboxed game has in the window's pixels.
    const Letterbox box = Fit();
    canvas_->Target(renderer_ ? nullptr : surface_, {box.area.x, box.area.y});
    canvas_->Begin(box.area.w, box.area.h, box.scale);
    const engine::Rect game = GameAreaNow();
    canvas_->Clip(&game);
    // A field being typed into, by a tap or by the keys, has the focus: it shows the caret.
    const engine::GameObject* focused = editing_ ? &editing_->Object() : focus_.Get();
    canvas_->Draw(engine, {.focused = focused,
                           .pressed = pressed_.Get(),
                           .seconds = seconds_,
                           .selectedAll = editing_ && selectAll_});
    canvas_->Clip(nullptr);
    if (adverts) {
        adverts->DrawBanner(*canvas_, AdvertStripNow());
        adverts->DrawCard(*canvas_);
    }
    return canvas_->Finish();
}

void Desktop::Present() {
    if (!renderer_) {
        // The picture is already in the window's pixels: only what was drawn again goes to the
        // screen, or the whole window when it must show everything again.
        if (!surface_) return;
        const Letterbox box = Fit();
        if (stale_) {
            SDL_UpdateWindowSurface(window_);
        } else {
            std::vector<SDL_Rect> areas = canvas_->Changed();
            for (SDL_Rect& area : areas) {
                area.x += box.area.x;
                area.y += box.area.y;
            }
            if (!areas.empty())
                SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size()));
        }
        stale_ = false;
        ++presented_;
        return;
    }
    // A renderer of the graphics device keeps the picture in a texture of its own; only what
    // was drawn again goes up to it.
    const SDL_Surface* picture = canvas_->Picture();
    if (!picture) return;
    if (!screen_ || screenWidth_ != picture->w || screenHeight_ != picture->h) {
        if (screen_) SDL_DestroyTexture(screen_);
        screen_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STREAMING, picture->w,
                                    picture->h);
        screenWidth_ = picture->w;
        screenHeight_ = picture->h;
        uploadWhole_ = true;
    }
    if (!screen_) return;
    const auto upload = [&](const SDL_Rect& area) {
        SDL_UpdateTexture(screen_, &area,
                          static_cast<const std::uint8_t*>(picture->pixels) +
                              area.y * picture->pitch + area.x * picture->format->BytesPerPixel,
                          picture->pitch);
    };
    if (uploadWhole_)
        upload({0, 0, picture->w, picture->h});
    else
        for (const SDL_Rect& area : canvas_->Changed()) upload(area);
    uploadWhole_ = false;
    // Copied pixel for pixel into the letterbox, with black bars beside or above and below it.
    const Letterbox box = Fit();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, screen_, nullptr, &box.area);
    SDL_RenderPresent(renderer_);
    stale_ = false;
    ++presented_;
}

int Desktop::Finger(SDL_FingerID id, bool down) {
    if (const auto known = fingers_.find(id); known != fingers_.end()) return known->second;
    if (!down) return 0;
    // The lowest number no finger on the screen has; 0 is the mouse's.
    int number = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& finger) { return finger.second == number; }))
        ++number;
    fingers_[id] = number;
    return number;
}

void Desktop::PointerUpOrDown(engine::Engine& engine, HouseAdverts* adverts, bool down, int pointer,
                              SDL_FPoint at) {
    const float x = at.x, y = at.y;
    if (adverts && adverts->CardShowing()) {
        if (!down) adverts->Press(x, y, AdvertStripNow());
        return;
    }
    if (!GameAreaNow().Contains(x, y)) {
        if (!down && adverts) adverts->Press(x, y, AdvertStripNow());
        return;
    }
    if (down) {
        pressed_ = engine.HitTest(x, y);
        pressedBy_ = pointer;
        if (editing_ && pressed_.Get() != &editing_->Object()) StopEditing(true);
    } else if (pointer == pressedBy_) {
        engine::GameObject* released = engine.HitTest(x, y);
        if (released && released == pressed_.Get() && released->Get<engine::InputField>() &&
            engine.CanPressAt(*released, x, y) == engine::PressCheck::Ok)
            StartEditing(*released->Get<engine::InputField>());
        pressed_.Reset();
    }
    engine.Controls().Pointer(
        {down ? engine::Input::PointerEvent::Kind::Down : engine::Input::PointerEvent::Kind::Up, x,
         y, pointer});
}

void Desktop::PointerMove(engine::Engine& engine, HouseAdverts* adverts, int pointer,
                          SDL_FPoint at) {
    const float x = at.x, y = at.y;
    if (adverts && adverts->CardShowing()) return;
    if (!GameAreaNow().Contains(x, y)) return;
    engine.Controls().Pointer({engine::Input::PointerEvent::Kind::Move, x, y, pointer});
}

void Desktop::NoteNewControls(const engine::Engine& engine) {
    if (engine.HierarchyChanges() == shownChanges_) return;
    shownChanges_ = engine.HierarchyChanges();
    std::vector<engine::Ref<engine::GameObject>> now;
    bool fresh = false;
    for (engine::GameObject* control : Controls(engine)) {
        now.emplace_back(*control);
        fresh = fresh || std::find(shown_.begin(), shown_.end(), now.back()) == shown_.end();
    }
    shown_ = std::move(now);
    if (fresh && (!playKeys_.empty() || seconds_ - playKeyAt_ < PlayIntentSeconds))
        playIntentUntil_ = seconds_ + PlayIntentSeconds;
}

void Desktop::Activate(engine::Engine& engine, engine::GameObject& control) {
    // Enter and Space ask the engine's rule as the pointer does; the focus does not stay on a
    // control that the rule refuses.
    if (!Pressable(engine, control)) {
        focus_.Reset();
        return;
    }
    if (auto* input = control.Get<engine::InputField>()) {
        StartEditing(*input);
        return;
    }
    // Pressed in the next frame's UI events, where the rule is asked again.
    engine.QueuePress(control);
}

void Desktop::TypeText(const std::string& text) {
    if (!editing_) return;
    editing_->SetValue(text);
    selectAll_ = false;
}

engine::InputField* Desktop::FieldAt(const engine::Engine& engine, const HouseAdverts* adverts,
                                     int x, int y) const {
    if (adverts && adverts->CardShowing()) return nullptr;
    const SDL_FPoint at = CanvasPoint(static_cast<float>(x), static_cast<float>(y));
    const float cx = at.x, cy = at.y;
    if (!GameArea().Contains(cx, cy)) return nullptr;
    engine::GameObject* hit = engine.HitTest(cx, cy);
    auto* field = hit ? hit->Get<engine::InputField>() : nullptr;
    return field && engine.CanPressAt(*hit, cx, cy) == engine::PressCheck::Ok ? field : nullptr;
}

void Desktop::StartEditing(engine::InputField& field) {
    editing_ = field;
    selectAll_ = field.selectAllOnFocus && !field.Value().empty();
    SDL_StartTextInput();
}

void Desktop::StopEditing(bool finish) {
    if (editing_ && finish) editing_->EndEdit();
    editing_.Reset();
    SDL_StopTextInput();
}

void Desktop::MoveFocus(engine::Engine& engine, int dx, int dy, bool tab, bool backwards) {
    const auto controls = Controls(engine);
    if (controls.empty()) return;
    engine::GameObject* current = focus_.Get();
    auto at = std::find(controls.begin(), controls.end(), current);
    if (tab || at == controls.end()) {
        // Tab walks the controls in drawing order, wrapping round.
        std::ptrdiff_t index = at == controls.end() ? (backwards ? 0 : -1) : at - controls.begin();
        const auto count = static_cast<std::ptrdiff_t>(controls.size());
        index = ((index + (backwards ? -1 : 1)) % count + count) % count;
        focus_ = controls[static_cast<std::size_t>(index)];
        return;
    }
    // An arrow goes to the nearest control whose centre lies that way.
    const engine::Rect from = current->Get<engine::UiRect>()->Canvas();
    const float fx = from.x + from.w / 2, fy = from.y + from.h / 2;
    engine::GameObject* best = nullptr;
    float bestScore = 0;
    for (engine::GameObject* control : controls) {
        if (control == current) continue;
        const engine::Rect to = control->Get<engine::UiRect>()->Canvas();
        const float ox = to.x + to.w / 2 - fx, oy = to.y + to.h / 2 - fy;
        const float along = ox * static_cast<float>(dx) + oy * static_cast<float>(dy);
        if (along <= 1) continue;
        const float across = std::abs(ox * static_cast<float>(dy) - oy * static_cast<float>(dx));
        const float score = along + 2 * across;  // straight ahead beats near but sideways
        if (!best || score < bestScore) {
            best = control;
            bestScore = score;
        }
    }
    if (best) focus_ = best;
}

// A key went down: F11, the game's own keys, typing into a field, the back key, the advert card's
// close, and the keyboard focus.
void Desktop::KeyDown(const SDL_KeyboardEvent& event, engine::Engine& engine,
                      HouseAdverts* adverts) {
    const SDL_Keycode key = event.keysym.sym;
    if (key == SDLK_F11) {
        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // The advert card covers the game: its keys are the card's, not the play's behind it.
    const bool card = adverts && adverts->CardShowing();
    if (const auto played = GameKey(key); played && !editing_ && !event.repeat && !card)
        engine.Controls().SetKey(*played, true);
    if (editing_) {
        if (key == SDLK_BACKSPACE) {
            std::string text = selectAll_ ? std::string() : editing_->Value();
            DropLastCharacter(text);
            editing_->SetValue(text);
            selectAll_ = false;
        } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_TAB) {
            StopEditing(true);
        } else if (key == SDLK_ESCAPE) {
            StopEditing(true);
        }
        return;
    }
    // A key pressed afresh is no longer one held from play (its release may have gone to
    // another window).
    if (!event.repeat) playKeys_.erase(key);
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        if (!(adverts && adverts->Back())) engine.Controls().PressBack();
    } else if (card) {
        // The card takes the keys: Enter presses its close control once it is there.
        if (key == SDLK_RETURN && adverts->CloseIn() <= 0) adverts->Back();
    } else if (engine.Controls().KeysClaimed() && GameKey(key)) {
        // The game aims and shoots with these keys now; they do not move the focus.
        playKeys_.insert(key);
        playKeyAt_ = seconds_;
    } else if (event.repeat && playKeys_.contains(key)) {
        // Still held from play: its repeats are not the focus's.
        playKeyAt_ = seconds_;
    } else if (seconds_ < playIntentUntil_ && FocusKey(key)) {
        // Pressed the moment controls came up under the play's keys: meant for the play, and
        // held on, it stays the play's until let go. A player still hammering the keys is still
        // playing: the moment lasts until he pauses.
        playKeys_.insert(key);
        playIntentUntil_ = seconds_ + PlayIntentSeconds;
    } else if (key == SDLK_TAB) {
        MoveFocus(engine, 0, 0, true, event.keysym.mod & KMOD_SHIFT);
    } else if (key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP || key == SDLK_DOWN) {
        MoveFocus(engine,
                  key == SDLK_LEFT    ? -1
                  : key == SDLK_RIGHT ? 1
                                      : 0,
                  key == SDLK_UP     ? -1
                  : key == SDLK_DOWN ? 1
                                     : 0,
                  false, false);
    } else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE) && focus_) {
        Activate(engine, *focus_);
    }
}

bool Desktop::Handle(const SDL_Event& event, engine::Engine& engine, HouseAdverts* adverts) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            // The window shows the kept picture again after it was covered, uncovered or
            // resized; a new size draws a new picture.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN ||
                event.window.event == SDL_WINDOWEVENT_RESTORED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                stale_ = true;
            // The pointer's next events land in the window's new shape, and the new surface
            // (even one SDL made again at the same place) is drawn whole.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !renderer_) {
                surface_ = nullptr;
                TakeSurface();
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The renderer lost its copy of the picture.
            uploadWhole_ = true;
            stale_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A finger comes as finger events; the mouse presses SDL makes of them are dropped.
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID)
                break;
            PointerUpOrDown(engine, adverts, event.type == SDL_MOUSEBUTTONDOWN, 0,
                            CanvasPoint(static_cast<float>(event.button.x),
                                        static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // A drag from the ball is how a shot is swiped: the game follows the held pointer.
            if (!(event.motion.state & SDL_BUTTON_LMASK) || event.motion.which == SDL_TOUCH_MOUSEID)
                break;
            PointerMove(engine, adverts, 0,
                        CanvasPoint(static_cast<float>(event.motion.x),
                                    static_cast<float>(event.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // SDL gives a finger's place as a fraction of the window.
            int width = 0, height = 0;
            SDL_GetWindowSize(window_, &width, &height);
            const SDL_FPoint at = CanvasPoint(event.tfinger.x * static_cast<float>(width),
                                              event.tfinger.y * static_cast<float>(height));
            const int pointer = Finger(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (pointer == 0) break;  // a finger that was on the screen before we listened
            if (event.type == SDL_FINGERMOTION) {
                PointerMove(engine, adverts, pointer, at);
            } else {
                PointerUpOrDown(engine, adverts, event.type == SDL_FINGERDOWN, pointer, at);
                if (event.type == SDL_FINGERUP) fingers_.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYUP:
            if (const auto key = GameKey(event.key.keysym.sym))
                engine.Controls().SetKey(*key, false);
            playKeys_.erase(event.key.keysym.sym);
            break;
        case SDL_TEXTINPUT:
            if (editing_)
                editing_->SetValue((selectAll_ ? std::string() : editing_->Value()) +
                                   event.text.text);
            selectAll_ = false;
            break;
        case SDL_KEYDOWN:
            KeyDown(event.key, engine, adverts);
            break;
        default:
            break;
    }
    return true;
}
