#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

#include "Support.h"
#include "app/desktop/Desktop.h"
#include "app/desktop/HouseAdverts.h"
#include "app/desktop/Mixer.h"
#include "app/desktop/Screenshot.h"
#include "engine/UiBuilder.h"
#include "game/core/MainGameInfo.h"
#include "game/core/loadmenu.h"
#include "game/scenes/Style.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

namespace ui = engine::ui;

// The system libraries behind an SDL window (display, input and GPU drivers, loaded and unloaded
// by SDL) keep allocations they never free. They are not ours to mend, so the leak checker looks
// away while a window is open; every other check of the sanitizers still runs.
struct IgnoreSystemLeaks {
#if defined(__SANITIZE_ADDRESS__)
    IgnoreSystemLeaks() {
        __lsan_disable();
    }
    ~IgnoreSystemLeaks() {
        __lsan_enable();
    }
#endif
};

using support::ShippedSettings;

// A saved screenshot, read back pixel by pixel.
class Picture {
public:
    explicit Picture(const std::filesystem::path& file) : surface_(IMG_Load(file.c_str())) {
        if (surface_) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surface_);
            surface_ = rgba;
        }
    }
    ~Picture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    engine::Color At(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        const std::uint8_t* p = row + 4 * x;
        return {p[0], p[1], p[2], p[3]};
    }
    // How many pixels of the rectangle are within `tolerance` of a colour.
    int Count(const engine::Rect& rect, engine::Color color, int tolerance = 24) const {
        int count = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.h); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.w); ++x) {
                const auto c = At(x, y);
                if (std::abs(c.r - color.r) <= tolerance && std::abs(c.g - color.g) <= tolerance &&
                    std::abs(c.b - color.b) <= tolerance)
                    ++count;
            }
        return count;
    }
    bool SameIn(const Picture& other, const engine::Rect& rect) const {
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.h); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.w); ++x)
                if (!(At(x, y) == other.At(x, y))) return false;
        return true;
    }

private:
    SDL_Surface* surface_;
};

class Screenshots : public ::testing::Test {
protected:
    std::filesystem::path Shot(const std::string& name) {
        const auto file = dir / (name + ".png");
        EXPECT_EQ(SaveScreenshot(session.Game(), file), "");
        return file;
    }
    ~Screenshots() override { std::filesystem::remove_all(dir); }

    std::ostringstream out;
    Session session{std::make_unique<engine::MemoryStore>(), ShippedSettings(), {.seed = 11}, out};
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kickoff-shots-" + std::to_string(::getpid()));
    bool made = std::filesystem::create_directories(dir);
};

TEST_F(Screenshots, TheBootScreenAtHalfWayShowsAHalfFullBarAndFiftyPercent) {
    auto* boot = session.Game().FindFirst<loadmenu>();
    ASSERT_NE(boot, nullptr);
    for (int i = 0; i < 600 && boot->Loadingpercent->text != "50%"; ++i) session.Frames(1);
    ASSERT_EQ(boot->Loadingpercent->text, "50%");
    const Picture half(Shot("half"));
    ASSERT_TRUE(half.Loaded());
    EXPECT_EQ(half.Width(), 1280);
    EXPECT_EQ(half.Height(), 720);

    // The bar runs from x 240 to 1040 at y 560..590; at 50% its left half is lit.
    const engine::Rect lit{250, 565, 380, 20}, unlit{660, 565, 370, 20};
    EXPECT_GT(half.Count(lit, Style::Accent), 380 * 20 * 9 / 10);
    EXPECT_LT(half.Count(unlit, Style::Accent), 370 * 20 / 20);
    EXPECT_GT(half.Count(unlit, Style::Track), 370 * 20 * 9 / 10);

    // The percentage is drawn as the text says: another text draws other pixels, the same one the
    // same pixels.
    const engine::Rect percent = boot->Loadingpercent->Object().Get<engine::UiRect>()->Canvas();
    EXPECT_GT(half.Count(percent, Style::Ink, 40), 50) << "ink where the text is";
    boot->Loadingpercent->text = "49%";
    EXPECT_FALSE(half.SameIn(Picture(Shot("other")), percent));
    boot->Loadingpercent->text = "50%";
    EXPECT_TRUE(half.SameIn(Picture(Shot("again")), percent));
}

TEST_F(Screenshots, TheMainMenuShowsItsTitle) {
    session.Frames(12 * 60);
    ASSERT_EQ(session.Game().Scenes().ActiveName(), "Menus");
    const Picture menu(Shot("menu"));
    auto* title = session.Game().Find("MainMenu/Title");
    ASSERT_NE(title, nullptr);
    const engine::Rect area = title->Get<engine::UiRect>()->Canvas();
    EXPECT_GT(menu.Count(area, Style::Accent, 40), 2000) << "the title's letters";
    EXPECT_GT(menu.Count({840, 200, 110, 300}, Style::Pitch), 110 * 300 * 9 / 10)
        << "the pitch beside the buttons";
}

// The window, opened on SDL's offscreen driver so it needs no display.
class Window : public ::testing::Test {
protected:
    struct BackWatcher : engine::Behaviour {
        int* backs;
        void OnUpdate() override {
            if (Controls().BackKeyDown()) ++*backs;
        }
    };

    void SetUp() override {
        ignore = std::make_unique<IgnoreSystemLeaks>();
        std::string why;
        desktop = Desktop::Open({.offscreen = true}, why);
        ASSERT_NE(desktop, nullptr) << why;
        session = std::make_unique<Session>(
            std::make_unique<engine::MemoryStore>(), ShippedSettings(),
            SessionOptions{.seed = 1,
                           .buildList =
                               [this](engine::SceneManager& scenes) {
                                   scenes.Add("Buttons", [this](engine::Scene& scene) {
                                       auto& screen = ui::Screen(scene, "Screen", {});
                                       screen.Add<BackWatcher>().backs = &backs;
                                       ui::PushButton(screen, "First", {100, 100, 200, 80}, "First")
                                           .OnClick([this] { pressed.push_back("first"); });
                                       ui::PushButton(screen, "Second", {100, 300, 200, 80},
                                                      "Second")
                                           .OnClick([this] { pressed.push_back("second"); });
                                   });
                               }},
            out);
        Frame();
    }
    void Frame() { desktop->Frame(*session, nullptr, 1.0f / 60); }
    // Puts the real game in the window in place of the test's scene, and plays it to the main
    // menu.
    void PlayTheGame(std::int32_t maxLevel) {
        session.reset();
        auto store = std::make_unique<engine::MemoryStore>();
        store->SetInt("MaxLevel", maxLevel);
        session = std::make_unique<Session>(std::move(store), ShippedSettings(),
                                            SessionOptions{.seed = 4}, out);
        session->Frames(12 * 60);
        ASSERT_EQ(session->Game().Scenes().ActiveName(), "Menus");
    }
    // Opens a screen of the main menu through its button, and gives it a frame to start.
    void Open(const char* button) {
        session->Game().QueuePress(*session->Game().Find(button)->Get<engine::Button>());
        session->Frames(2);
    }
    // The names of the controls that the Tab key walks through, going round twice.
    std::set<std::string> TabWalk() {
        std::set<std::string> reached;
        for (int i = 0; i < 30; ++i) {
            Key(SDLK_TAB);
            Frame();
            if (!desktop->Focused()) break;
            EXPECT_EQ(session->Game().CanPress(*desktop->Focused()), engine::PressCheck::Ok)
                << desktop->Focused()->Name();
            reached.insert(desktop->Focused()->Name());
        }
        return reached;
    }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    void Key(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }

    void TearDown() override {
        session.reset();
        desktop.reset();
        ignore.reset();
    }

    std::unique_ptr<IgnoreSystemLeaks> ignore;
    std::ostringstream out;
    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<Session> session;
    std::vector<std::string> pressed;
    int backs = 0;
};

TEST_F(Window, AClickPressesTheButtonUnderIt) {
    // Window coordinates go through the renderer's letterboxing to canvas coordinates.
    const SDL_Point first = desktop->WindowPoint(200, 140);
    Mouse(SDL_MOUSEBUTTONDOWN, first.x, first.y);
    Mouse(SDL_MOUSEBUTTONUP, first.x, first.y);
    Frame();
    Frame();
    EXPECT_EQ(pressed, std::vector<std::string>{"first"});

    // Down on one button and up on another presses neither.
    const SDL_Point second = desktop->WindowPoint(200, 340);
    Mouse(SDL_MOUSEBUTTONDOWN, first.x, first.y);
    Mouse(SDL_MOUSEBUTTONUP, second.x, second.y);
    Frame();
    Frame();
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(Window, KeysMoveTheFocusPressAndGoBack) {
    Key(SDLK_TAB);
    Frame();
    ASSERT_NE(desktop->Focused(), nullptr);
    EXPECT_EQ(desktop->Focused()->Name(), "First");
    Key(SDLK_DOWN);
    Frame();
    EXPECT_EQ(desktop->Focused()->Name(), "Second");
    Key(SDLK_RETURN);
    Frame();
    Frame();
    EXPECT_EQ(pressed, std::vector<std::string>{"second"});

    Key(SDLK_ESCAPE);
    Frame();
    Frame();
    EXPECT_EQ(backs, 1) << "Escape is the back key, down for one frame";
}

TEST_F(Window, TheKeysPassOverWhatTheMapKeepsClosedAndReachNothingUnderItsOverlay) {
    PlayTheGame(1);
    Open("MainMenu.LoadNewMenu");
    ASSERT_EQ(session->Game().Scenes().ActiveName(), "NewMenu");
    const auto reached = TabWalk();
    EXPECT_EQ(reached.count("MainMenuAR.OnMission_1"), 1u);
    EXPECT_EQ(reached.count("MainMenuAR.OnMission_2"), 1u);
    EXPECT_EQ(reached.count("MainMenuAR.Menu"), 1u);
    for (const char* closed : {"MainMenuAR.OnMission_3", "MainMenuAR.OnMission_7",
                               "ModeSelection.LoadTeams(0)", "ModeSelection.LoadTeams(1)"})
        EXPECT_EQ(reached.count(closed), 0u) << closed;

    // Mission 2 from the keyboard, and in the same frame Tab and Enter again: the second press
    // is judged after the first has brought up the loading overlay, and refused.
    for (int i = 0; i < 30 && desktop->Focused()->Name() != "MainMenuAR.OnMission_2"; ++i) {
        Key(SDLK_TAB);
        Frame();
    }
    Key(SDLK_RETURN);
    Key(SDLK_TAB);
    Key(SDLK_RETURN);
    Frame();
    Frame();
    ASSERT_NE(session->Game().Find("NewMenu/Loading"), nullptr);
    EXPECT_EQ(session->Game().Scenes().ActiveName(), "NewMenu");
    // Under the overlay no key reaches anything.
    EXPECT_EQ(desktop->Focused(), nullptr);
    for (SDL_Keycode key : {SDLK_TAB, SDLK_TAB, SDLK_TAB, SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT}) {
        Key(key);
        Frame();
        EXPECT_EQ(desktop->Focused(), nullptr);
        Key(SDLK_RETURN);
        Key(SDLK_SPACE);
        Frame();
    }
    EXPECT_EQ(GlobalInfo::MainGameInfo::currentMission, 1);
    session->Frames(8 * 60);
    EXPECT_EQ(session->Game().Scenes().ActiveName(), "2.Shoot");
}

TEST_F(Window, TheKeysPassOverTheLockedMissionsOfTheLevelPicker) {
    PlayTheGame(0);
    Open("Load.Levels");
    Open("Open.MissionsController");
    const auto reached = TabWalk();
    EXPECT_EQ(reached, (std::set<std::string>{"MissionsController.LoadLevels(1)",
                                              "MissionsController.Back"}));
}

TEST_F(Window, AStillScreenShowsNothingNewUntilAPressOrAChange) {
    Frame();
    const std::uint64_t shown = desktop->Presented();
    const auto& drawing = desktop->Drawing();
    const std::int64_t whole =
        static_cast<std::int64_t>(drawing.PictureWidth()) * drawing.PictureHeight();
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(desktop->Presented(), shown) << "a second of a screen where nothing moves";

    // The press shows in the frame that handles it, and only the button is drawn again.
    const SDL_Point first = desktop->WindowPoint(200, 140);
    Mouse(SDL_MOUSEBUTTONDOWN, first.x, first.y);
    Frame();
    EXPECT_EQ(desktop->Presented(), shown + 1);
    EXPECT_GT(drawing.RedrawnPixels(), 0);
    EXPECT_LT(drawing.RedrawnPixels(), whole / 20);
    Mouse(SDL_MOUSEBUTTONUP, first.x, first.y);
    Frame();
    EXPECT_EQ(desktop->Presented(), shown + 2) << "the button let go";
    Frame();
    EXPECT_EQ(desktop->Presented(), shown + 2);

    // A change the game makes shows in the frame that makes it.
    engine::Text& label = *session->Game().Find("Second")->Get<engine::Text>();
    label.text = "Changed";
    Frame();
    EXPECT_EQ(desktop->Presented(), shown + 3);
    Frame();
    EXPECT_EQ(desktop->Presented(), shown + 3);

    // A hidden window draws nothing; shown again, it shows the game as it is.
    SDL_HideWindow(desktop->Window());
    label.text = "Hidden";
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(desktop->Presented(), shown + 3);
    SDL_ShowWindow(desktop->Window());
    Frame();
    EXPECT_EQ(desktop->Presented(), shown + 4);
}

TEST_F(Window, InputWakesTheWaitForTheNextFrame) {
    // A window that looks at a still screen only every ten seconds.
    desktop.reset();
    std::string why;
    desktop = Desktop::Open({.offscreen = true, .stillRate = 0.1}, why);
    ASSERT_NE(desktop, nullptr) << why;
    Frame();
    Frame();
    const std::uint64_t shown = desktop->Presented();
    const SDL_Point first = desktop->WindowPoint(200, 140);
    Mouse(SDL_MOUSEBUTTONDOWN, first.x, first.y);
    const Uint64 start = SDL_GetTicks64();
    desktop->WaitForFrame();
    EXPECT_LT(SDL_GetTicks64() - start, 5000u) << "the press did not wait for the still frame";
    Frame();
    EXPECT_EQ(desktop->Presented(), shown + 1) << "and the frame it woke shows the press";
}

TEST(FramePacing, ANewPictureCallsForTheNextFrameAtTheDisplaysRateAndAStillOneForASlowFrame) {
    FramePacer pacer(60, 30);
    EXPECT_EQ(pacer.Due(), 0) << "the first frame at once";
    struct Case {
        double at;
        bool changed;
        double earliest, due;
    };
    for (const Case& c : {Case{10.0, true, 10.0 + 1 / 60.0, 10.0 + 1 / 60.0},
                          Case{10.1, false, 10.1 + 1 / 60.0, 10.1 + 1 / 30.0},
                          Case{10.2, false, 10.2 + 1 / 60.0, 10.2 + 1 / 30.0},
                          Case{10.3, true, 10.3 + 1 / 60.0, 10.3 + 1 / 60.0}}) {
        pacer.Ran(c.at, c.changed);
        EXPECT_DOUBLE_EQ(pacer.Earliest(), c.earliest) << c.at;
        EXPECT_DOUBLE_EQ(pacer.Due(), c.due) << c.at;
    }
}

// The window, with what a canvas of the test's own draws whole for comparison.
class WindowAndWhole : public Window {
protected:
    // How many pixels of the window's picture differ from the game drawn whole now.
    int DifferencesFromAWholeDrawing() {
        const Canvas& shown = desktop->Drawing();
        Canvas canvas;
        canvas.Begin(shown.PictureWidth(), shown.PictureHeight(), shown.PictureScale());
        const engine::Rect game = Desktop::GameArea();
        canvas.Clip(&game);
        canvas.Draw(session->Game(), {});
        canvas.Clip(nullptr);
        canvas.Finish();
        const std::vector<std::uint32_t> whole = canvas.ReadPicture();
        const std::vector<std::uint32_t> kept = shown.ReadPicture();
        if (whole.size() != kept.size() || whole.empty()) return -1;
        int differ = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) differ += whole[i] != kept[i];
        return differ;
    }
};

TEST_F(WindowAndWhole, WhatIsRedrawnInPartsIsWhatAWholeDrawingShows) {
    PlayTheGame(3);
    const auto& drawing = desktop->Drawing();
    const std::int64_t whole =
        static_cast<std::int64_t>(drawing.PictureWidth()) * drawing.PictureHeight();
    // Each step leads somewhere and then plays a while in the window, mostly in parts.
    const struct {
        std::vector<const char*> presses;
        int framesBefore;  // of the game alone, after the presses
        bool still;        // nothing moves there: after its first frames nothing is drawn
        const char* where;
    } road[] = {
        {{}, 0, false, "the main menu with its running figures"},
        {{"Open.Exit"}, 0, true, "the exit dialog"},
        {{"Exit.No"}, 0, false, "the menu again"},
        {{"MainMenu.Play", "ModeSelection.LoadTeams(0)", "TeamSelection.LoadTeams(2)"},
         9 * 60,
         true,
         "the kick-off panel"},
        {{"SetupTeams.StartMatch"}, 0, false, "the match in play"},
        {{"CustomController.Pause"}, 0, true, "the paused match"},
        {{"CustomController.Resume"}, 0, false, "the match again"},
    };
    for (const auto& step : road) {
        for (const char* press : step.presses) {
            ASSERT_NE(session->Game().Find(press), nullptr) << press;
            Open(press);
        }
        session->Frames(step.framesBefore);
        int inParts = 0;
        std::uint64_t presented = 0;
        for (int i = 0; i < 90; ++i) {
            if (i == 2) presented = desktop->Presented();
            Frame();
            if (drawing.RedrawnPixels() > 0 && drawing.RedrawnPixels() < whole / 2) ++inParts;
        }
        if (step.still)
            EXPECT_EQ(desktop->Presented(), presented) << step.where;
        else
            EXPECT_GT(inParts, 0) << step.where;
        EXPECT_EQ(DifferencesFromAWholeDrawing(), 0) << step.where;
    }
}

TEST(MixerOutput, FollowsTheListenerVolumeExceptForSourcesThatIgnoreIt) {
    support::NullPlatform platform;
    support::NullAdverts adverts;
    engine::MemoryStore store;
    engine::Engine game(store, platform, adverts);
    engine::Ref<engine::AudioSource> crowd, music;
    game.Scenes().Add("Stadium", [&](engine::Scene& scene) {
        auto& root = scene.Root("Stadium");
        crowd = ui::Sound(root, "Crowd", "crowd", true);
        music = ui::Sound(root, "Music", "music", true);
        music->ignoreListenerVolume = true;
    });
    game.Start();

    Mixer mixer;
    auto loudness = [&] {
        mixer.Sync(game);
        std::vector<float> buffer(2 * 4800, 0.0f);
        mixer.Mix(buffer.data(), 4800);
        double sum = 0;
        for (float sample : buffer) sum += static_cast<double>(sample) * sample;
        return std::sqrt(sum / static_cast<double>(buffer.size()));
    };
    EXPECT_EQ(loudness(), 0.0) << "nothing plays yet";
    crowd->Play();
    EXPECT_GT(loudness(), 0.01);
    game.Audio().SetListenerVolume(0);
    EXPECT_EQ(loudness(), 0.0) << "the listener volume mutes the crowd";
    music->Play();
    EXPECT_GT(loudness(), 0.01) << "the music ignores the listener volume";
    music->Pause();
    EXPECT_EQ(loudness(), 0.0);
    game.Audio().SetListenerVolume(1);
    const double full = loudness();
    crowd->volume = 0.5f;
    EXPECT_NEAR(loudness(), full / 2, full * 0.15);
}

TEST(MixerOutput, AClipThatEndsStopsItsSource) {
    support::NullPlatform platform;
    support::NullAdverts adverts;
    engine::MemoryStore store;
    engine::Engine game(store, platform, adverts);
    engine::Ref<engine::AudioSource> click;
    game.Scenes().Add("Menu", [&](engine::Scene& scene) {
        click = ui::Sound(scene.Root("Menu"), "Click", "click");
    });
    game.Start();
    Mixer mixer;
    click->Play();
    mixer.Sync(game);
    std::vector<float> buffer(2 * Mixer::SampleRate, 0.0f);
    mixer.Mix(buffer.data(), Mixer::SampleRate);  // a second: far longer than a click
    mixer.Sync(game);
    EXPECT_FALSE(click->IsPlaying());
}

class Adverts : public ::testing::Test {
protected:
    GameSettings settings = ShippedSettings();
    double now = 0;
    std::vector<std::string> opened;
    HouseAdverts adverts{settings, 3, [this] { return now; },
                         [this](const std::string& url) { opened.push_back(url); }};
};

TEST_F(Adverts, TheCardCoversTheGameAndShowsItsCloseControlOnlyAfterTwoSeconds) {
    for (int i = 0; i < 20 && !adverts.InterstitialShowing(); ++i) {
        adverts.LoadInterstitial();
        now += 2.5;
        adverts.ShowInterstitial();
    }
    ASSERT_TRUE(adverts.InterstitialShowing());
    std::ostringstream out;
    Session session(std::make_unique<engine::MemoryStore>(), settings, {.seed = 2}, out);
    session.Frames(12 * 60);
    const auto dir =
        std::filesystem::temp_directory_path() / ("kickoff-card-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto shot = [&](const char* name) {
        const auto file = dir / name;
        EXPECT_EQ(SaveScreenshot(session.Game(), file,
                                 [&](Canvas& canvas) { adverts.DrawInterstitial(canvas); }),
                  "");
        return file;
    };
    const Picture early(shot("early.png"));
    now += 2.1;
    const Picture late(shot("late.png"));
    // The card hides the menu: its own colour over the whole screen, the install button in gold.
    EXPECT_GT(early.Count({0, 0, 1280, 100}, {18, 28, 48, 255}, 30), 1280 * 100 * 8 / 10);
    const auto install = HouseAdverts::InstallControl();
    EXPECT_GT(early.Count({install.x + 20, install.y + 10, install.w - 40, 20}, Style::Accent, 40),
              1000);
    // Only after two seconds does the close control appear.
    EXPECT_FALSE(early.SameIn(late, HouseAdverts::CloseControl()));
    EXPECT_TRUE(early.SameIn(late, install));
    std::filesystem::remove_all(dir);
}

TEST_F(Adverts, LoadsTakeAMomentAndSomeFindNoAdvert) {
    int filled = 0, shownAtOnce = 0;
    for (int i = 0; i < 40; ++i) {
        adverts.LoadInterstitial();
        if (adverts.ShowInterstitial()) ++shownAtOnce;
        now += 2.5;
        if (adverts.ShowInterstitial()) {
            ++filled;
            now += 3;
            adverts.Back();
        }
    }
    EXPECT_EQ(shownAtOnce, 0) << "nothing shows before it has loaded";
    EXPECT_GT(filled, 20);
    EXPECT_LT(filled, 40) << "like a network, some requests find no advert";
}

TEST_F(Adverts, TheCardClosesOnlyAfterTwoSecondsAndOpensItsLinkOnlyOnAPress) {
    for (int i = 0; i < 20 && !adverts.InterstitialShowing(); ++i) {
        adverts.LoadInterstitial();
        now += 2.5;
        adverts.ShowInterstitial();
    }
    ASSERT_TRUE(adverts.InterstitialShowing());
    EXPECT_FALSE(adverts.ShowInterstitial()) << "a shown interstitial is used up";
    const auto close = HouseAdverts::CloseControl();
    const float cx = close.x + close.w / 2, cy = close.y + close.h / 2;
    EXPECT_TRUE(adverts.Press(cx, cy, Desktop::AdvertStrip()));
    EXPECT_TRUE(adverts.Back());
    EXPECT_TRUE(adverts.InterstitialShowing()) << "no way out in the first two seconds";
    EXPECT_TRUE(adverts.Press(10, 700, Desktop::AdvertStrip())) << "the card covers the game";
    EXPECT_TRUE(opened.empty());

    const auto install = HouseAdverts::InstallControl();
    adverts.Press(install.x + 10, install.y + 10, Desktop::AdvertStrip());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].starts_with("https://"));

    now += 2;
    adverts.Press(cx, cy, Desktop::AdvertStrip());
    EXPECT_FALSE(adverts.InterstitialShowing());
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
