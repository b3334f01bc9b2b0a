#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "MatchPositions.h"
#include "MemoryCanvas.h"
#include "Support.h"
#include "app/Console.h"
#include "app/desktop/Canvas.h"
#include "app/desktop/Desktop.h"
#include "app/desktop/HouseAdverts.h"
#include "app/desktop/Mixer.h"
#include "app/desktop/Screenshot.h"
#include "engine/UiBuilder.h"
#include "game/boot/loadmenu.h"
#include "game/match/CustomController.h"
#include "game/play/MatchPlay.h"
#include "game/scenes/BackKey.h"
#include "game/scenes/Style.h"
#include "game/state/MainGameInfo.h"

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
    EXPECT_GT(menu.Count({540, 40, 300, 140}, Style::Pitch), 300 * 140 * 9 / 10)
        << "the pitch between the columns";
}

// Counts the pixels of a rectangle whose colour leans to green, or to red, by a clear margin.
int Leaning(const Picture& picture, const engine::Rect& rect, bool green) {
    int count = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.h); ++y)
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.w); ++x) {
            const auto c = picture.At(x, y);
            const int lean = green ? c.g - c.r : c.r - c.g;
            if (lean > 60) ++count;
        }
    return count;
}

TEST_F(Screenshots, TheSwitchesSayOnAndOffInColoursOfTheirOwnAndTheChosenGenderShowsChosen) {
    std::ostringstream err;
    Console console(session, out, err);
    std::istringstream script("wait 12\nclick MainMenu.ShowSettings\ntoggle MusicToggle off\n");
    ASSERT_EQ(console.Run(script), 0) << err.str();
    const Picture settings(Shot("settings"));
    auto area = [&](const char* name) {
        return session.Game().Find(name)->Get<engine::UiRect>()->Canvas();
    };
    // The state word at the right end of each switch, and the switch itself at its left.
    const engine::Rect sound = area("SoundToggle"), music = area("MusicToggle");
    auto word = [](engine::Rect r) { return engine::Rect{r.x + r.w - 80, r.y, 80, r.h}; };
    auto knob = [](engine::Rect r) { return engine::Rect{r.x, r.y, r.h * 1.6f, r.h}; };
    EXPECT_GT(Leaning(settings, word(sound), true), 100) << "ON in green";
    EXPECT_EQ(Leaning(settings, word(sound), false), 0);
    EXPECT_GT(Leaning(settings, word(music), false), 100) << "OFF in red";
    EXPECT_EQ(Leaning(settings, word(music), true), 0);
    EXPECT_GT(Leaning(settings, knob(sound), true), 1000) << "a switch that is on is green";
    EXPECT_EQ(Leaning(settings, knob(music), true), 0);

    std::istringstream profile(
        "click Settings.ExitButtonPressed\nclick Open.NamePanal\nframes 1\nclick "
        "NamePanal.MaleSelect\n");
    ASSERT_EQ(console.Run(profile), 0) << err.str();
    const Picture chosen(Shot("chosen"));
    // The chosen button keeps its colour, as bright as the other, and wears a white ring.
    const engine::Rect male = area("NamePanal.MaleSelect"), female = area("NamePanal.FeMaleSelect");
    // A patch left of the label, clear of the rounded corners.
    const engine::Rect patch{male.x + 20, male.y + 38, 20, 20};
    EXPECT_EQ(
        chosen.Count(
            patch, chosen.At(static_cast<int>(female.x) + 20, static_cast<int>(female.y) + 38), 8),
        20 * 20);
    EXPECT_GT(chosen.Count({male.x - 3, male.y + 20, 3, male.h - 40}, {255, 255, 255, 255}, 8),
              static_cast<int>(male.h - 40));
}

TEST(CanvasText, ATextIsCutToWhatItsBoxCouldShowBeforeItIsMeasured) {
    struct Case {
        std::string text;
        int width, height;
        std::size_t kept;  // bytes
    };
    const std::string e = "\u00e9";
    std::string manyE;
    for (int i = 0; i < 100000; ++i) manyE += e;
    const std::vector<Case> cases = {
        {"Kickoff", 210, 44, 7},
        // Eight lines of 6 pixels fit 44 pixels, each of at most 210 characters.
        {std::string(100000, 'W'), 210, 44, 8 * 210},
        {manyE, 210, 44, 8 * 210 * e.size()},
        {std::string(3000, '\n'), 100, 10, 2 * 100},
        {"Wide", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 10));
        const std::string_view kept = TextThatCanFit(c.text, c.width, c.height);
        EXPECT_EQ(kept.size(), c.kept);
        EXPECT_EQ(kept, std::string_view(c.text).substr(0, c.kept));
    }
}

TEST(CanvasText, AHugeStoredNameCostsTheMenuNoMoreThanANameTheFieldTakes) {
    // The longest text shaped for the main menu, with a short name and with one of 100,000
    // characters that only an edited save could hold: the long one costs no more than a name
    // the field takes.
    auto longestShaped = [](const std::string& name) {
        std::ostringstream out;
        Session session(std::make_unique<engine::MemoryStore>(), ShippedSettings(), {.seed = 1},
                        out);
        session.Prefs().SetString("Name", name);
        session.Frames(12 * 60);
        EXPECT_EQ(session.Game().Scenes().ActiveName(), "Menus");
        MemoryCanvas memory;
        memory.canvas.Draw(session.Game(), {});
        return memory.canvas.LongestShapedText();
    };
    // At most the field's sixteen characters of up to four bytes each, and the ellipsis.
    const std::size_t fieldsWorth = 16 * 4 + std::string("\u2026").size();
    EXPECT_LE(longestShaped(std::string(100000, 'W')), std::max(longestShaped("Ann"), fieldsWorth));

    // A text of the canvas's own box, too long for it, is shaped only as far as the box could
    // show it.
    std::ostringstream out;
    Session session(std::make_unique<engine::MemoryStore>(), ShippedSettings(),
                    {.seed = 1,
                     .buildList =
                         [](engine::SceneManager& scenes) {
                             scenes.Add("Label", [](engine::Scene& scene) {
                                 auto& screen = ui::Screen(scene, "Screen", {});
                                 ui::Label(screen, "Long", {100, 100, 210, 44},
                                           std::string(100000, 'W'), 30, Style::Ink);
                             });
                         }},
                    out);
    session.Frames(1);
    MemoryCanvas memory;
    memory.canvas.Draw(session.Game(), {});
    EXPECT_GT(memory.canvas.LongestShapedText(), 0u);
    EXPECT_LE(memory.canvas.LongestShapedText(),
              TextThatCanFit(std::string(100000, 'W'), 210, 44).size());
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
        // The window lays the game out for its shape, as it does before a player's first look.
        Frame();
    }
    // Opens a screen of the main menu through its button, and gives it a frame to start.
    void Open(const char* button) {
        session->Game().QueuePress(*session->Game().Find(button)->Get<engine::Button>());
        session->Frames(2);
    }
    // Plays the real game from the main menu to the kick-off of a quick match, as a player's
    // buttons lead there; the match play, or none if the road did not reach it.
    play::MatchPlay* KickOffAQuickMatch() {
        PlayTheGame(3);
        Open("MainMenu.Play");
        Open("ModeSelection.LoadTeams(0)");
        Open("TeamSelection.LoadTeams(4)");
        session->Frames(static_cast<std::int64_t>(8.2 * 60));
        Open("SetupTeams.StartMatch");
        return session->Game().FindFirst<play::MatchPlay>();
    }
    // Ends the match a few seconds from now on its score, whatever the keys do meanwhile: the
    // opponents are put through on goal, and the clock runs out while their goal is celebrated.
    void EndOnAGoalAgainst(play::MatchPlay& match) {
        match.Place(support::ThroughOnGoal(1));
        session->Game().FindFirst<CustomController>()->timeLeft = 1;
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
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = desktop->WindowId();
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    // A key going down, or held so long that it repeats, or let go.
    void Key(SDL_Keycode key, Uint32 type = SDL_KEYDOWN, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&event);
    }
    // A finger at a canvas point, as SDL reports it: a fraction of the window. The letterbox
    // bands are alike on both sides, so the window is as wide as the canvas's far corner and its
    // near corner's offset together.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        const SDL_Point near = desktop->WindowPoint(0, 0);
        const SDL_Point far = desktop->WindowPoint(
            engine::CanvasWidth, engine::CanvasHeight + HouseAdverts::BannerHeight);
        const SDL_Point at = desktop->WindowPoint(x, y);
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = static_cast<float>(at.x) / static_cast<float>(near.x + far.x);
        event.tfinger.y = static_cast<float>(at.y) / static_cast<float>(near.y + far.y);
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

TEST_F(Window, FingersHeldTogetherEachPressTheirOwnButton) {
    Finger(SDL_FINGERDOWN, 70, 200, 140);  // on First
    Finger(SDL_FINGERDOWN, 90, 200, 340);  // on Second, while First is still held
    Finger(SDL_FINGERUP, 70, 200, 140);
    Frame();
    Frame();
    EXPECT_EQ(pressed, std::vector<std::string>{"first"});

    // The mouse clicks SDL makes of a finger are the same touch, not a press of their own.
    Finger(SDL_FINGERUP, 90, 200, 340);
    const SDL_Point second = desktop->WindowPoint(200, 340);
    Mouse(SDL_MOUSEBUTTONDOWN, second.x, second.y, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEBUTTONUP, second.x, second.y, SDL_TOUCH_MOUSEID);
    Frame();
    Frame();
    EXPECT_EQ(pressed, (std::vector<std::string>{"first", "second"}));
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

// A player holding the arrows as the match ends, and pressing Space for one last shot: the
// held keys repeat while the result dialog comes up, and must not walk its buttons for Space to
// press. Let go and pressed again, they move the focus as ever.
TEST_F(Window, KeysHeldAsTheMatchEndsDoNotReachTheResultDialog) {
    play::MatchPlay* match = nullptr;
    ASSERT_NO_FATAL_FAILURE(match = KickOffAQuickMatch());
    ASSERT_NE(match, nullptr);
    EndOnAGoalAgainst(*match);
    Key(SDLK_RIGHT);
    Key(SDLK_UP);
    Frame();
    while (!match->Over()) {
        session->Frames(30);
        Key(SDLK_RIGHT, SDL_KEYDOWN, true);
        Frame();
    }
    const auto showing = [&] {
        const auto* result = session->Game().FindFirst<CustomController>();
        return result && (result->WinDialogue->ActiveInHierarchy() ||
                          result->DefeatDialogue->ActiveInHierarchy());
    };
    ASSERT_TRUE(showing());
    for (int i = 0; i < 12; ++i) {
        Key(i % 2 ? SDLK_RIGHT : SDLK_UP, SDL_KEYDOWN, true);
        Frame();
        EXPECT_EQ(desktop->Focused(), nullptr) << "a held key's repeat " << i;
    }
    Key(SDLK_SPACE);
    Frame();
    Frame();
    EXPECT_TRUE(showing()) << "Space pressed nothing";
    EXPECT_EQ(session->Game().Scenes().ActiveName(), "Football_Match");

    // Let go and pressed again at once, as a player still steering does, an arrow and Space are
    // still the play's; a moment later they are the dialog's.
    Key(SDLK_RIGHT, SDL_KEYUP);
    Key(SDLK_UP, SDL_KEYUP);
    Key(SDLK_SPACE, SDL_KEYUP);
    Key(SDLK_RIGHT);
    Frame();
    EXPECT_EQ(desktop->Focused(), nullptr) << "an arrow pressed afresh as the dialog came up";
    Key(SDLK_SPACE);
    Frame();
    Key(SDLK_RIGHT, SDL_KEYUP);
    Key(SDLK_SPACE, SDL_KEYUP);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_TRUE(showing());
    Key(SDLK_RIGHT);
    Frame();
    EXPECT_NE(desktop->Focused(), nullptr) << "pressed afresh a moment later, an arrow moves it";
}

// A player who taps Space to shoot, with no key held, as the match ends: the taps that come
// just after the whistle are still shots, not presses of the result dialog's buttons, and none
// can reach one that the keys had not reached before.
TEST_F(Window, SpaceTappedAtTheWhistleDoesNotPressTheResultDialog) {
    play::MatchPlay* match = nullptr;
    ASSERT_NO_FATAL_FAILURE(match = KickOffAQuickMatch());
    ASSERT_NE(match, nullptr);
    EndOnAGoalAgainst(*match);
    const auto tap = [&](SDL_Keycode key) {
        Key(key);
        Frame();
        Key(key, SDL_KEYUP);
        Frame();
    };
    while (!match->Over()) {
        session->Frames(30);
        tap(SDLK_SPACE);
    }
    const auto* result = session->Game().FindFirst<CustomController>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->WinDialogue->ActiveInHierarchy() ||
                result->DefeatDialogue->ActiveInHierarchy());
    // Taps every fifth of a second for two seconds, well past the moment, are one burst of play.
    for (int i = 0; i < 10; ++i)
        for (SDL_Keycode key : {SDLK_SPACE, SDLK_RIGHT, SDLK_DOWN, SDLK_TAB, SDLK_RETURN}) {
            tap(key);
            EXPECT_EQ(desktop->Focused(), nullptr) << SDL_GetKeyName(key) << " in tap " << i;
        }
    EXPECT_EQ(session->Game().Scenes().ActiveName(), "Football_Match");
    EXPECT_TRUE(result->WinDialogue->ActiveInHierarchy() ||
                result->DefeatDialogue->ActiveInHierarchy());
    // Once the keys rest a moment, they are the dialog's.
    for (int i = 0; i < 40; ++i) Frame();
    tap(SDLK_RIGHT);
    EXPECT_NE(desktop->Focused(), nullptr);
}

// While the advert card covers the game, the arrows and Space are the card's: nothing behind it
// reads them as held or pressed. Once it is closed they reach the game again.
TEST_F(Window, TheAdvertCardKeepsTheGamesKeysFromThePlayBehindIt) {
    double now = 0;
    const GameSettings settings = ShippedSettings();
    HouseAdverts adverts{settings, 3, [&now] { return now; }, [](const std::string&) {}};
    for (int i = 0; i < 20 && !adverts.CardShowing(); ++i) {
        adverts.LoadInterstitial();
        now += 2.5;
        adverts.ShowInterstitial();
    }
    ASSERT_TRUE(adverts.CardShowing());
    const engine::Input& input = session->Game().Controls();
    using Played = engine::Input::Key;
    Key(SDLK_RIGHT);
    Key(SDLK_SPACE);
    desktop->Frame(*session, &adverts, 1.0f / 60);
    EXPECT_FALSE(input.KeyHeld(Played::Right));
    EXPECT_FALSE(input.KeyPressed(Played::Space));
    Key(SDLK_RIGHT, SDL_KEYUP);
    Key(SDLK_SPACE, SDL_KEYUP);
    now += 3;
    ASSERT_TRUE(adverts.Back()) << "closed once its close control is there";
    ASSERT_FALSE(adverts.CardShowing());
    Key(SDLK_RIGHT);
    desktop->Frame(*session, &adverts, 1.0f / 60);
    EXPECT_TRUE(input.KeyHeld(Played::Right));
}

TEST_F(Window, TheKeysPassOverTheLockedMissionsOfTheLevelPicker) {
    PlayTheGame(0);
    Open("Load.Levels");
    const auto reached = TabWalk();
    EXPECT_EQ(reached, (std::set<std::string>{"MissionsController.LoadLevels(1)",
                                              "MissionsController.Back"}));
}

// A tap on the name field shows the blinking caret where the typing goes, and nothing blinks
// in a field nobody types into.
TEST_F(Window, ATappedFieldShowsItsBlinkingCaret) {
    PlayTheGame(0);
    Open("Open.NamePanal");
    const engine::Rect field =
        session->Game().Find("InputPlayerName")->Get<engine::UiRect>()->Canvas();
    // Where the caret of the empty field stands, just inside its left edge.
    const auto caret = [&] {
        const auto& drawing = desktop->Drawing();
        const std::vector<std::uint32_t> picture = drawing.ReadPicture();
        const float scale = drawing.PictureScale();
        std::vector<std::uint32_t> patch;
        for (int y = static_cast<int>((field.y + field.h * 0.3f) * scale);
             y < static_cast<int>((field.y + field.h * 0.7f) * scale); ++y)
            for (int x = static_cast<int>((field.x + 14) * scale);
                 x < static_cast<int>((field.x + 20) * scale); ++x)
                patch.push_back(picture[static_cast<std::size_t>(y * drawing.PictureWidth() + x)]);
        return patch;
    };
    const auto blinks = [&] {
        std::set<std::vector<std::uint32_t>> seen;
        for (int i = 0; i < 90; ++i) {
            Frame();
            seen.insert(caret());
        }
        return seen.size() > 1;
    };
    Frame();
    EXPECT_FALSE(blinks()) << "not tapped yet";
    const SDL_Point at = desktop->WindowPoint(field.x + field.w / 2, field.y + field.h / 2);
    Mouse(SDL_MOUSEBUTTONDOWN, at.x, at.y);
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, at.x, at.y);
    Frame();
    EXPECT_TRUE(blinks()) << "tapped";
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
        const engine::Rect game = desktop->GameAreaNow();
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

// What the window itself shows, whatever its shape: the kept picture in the letterbox, black bars
// round it, and a click landing on the canvas point it shows. The picture is drawn into the
// window's own pixels, so a new size must find its new pixels drawn whole.
TEST_F(WindowAndWhole, TheWindowShowsThePictureWholeAtAnySizeWithoutBars) {
    PlayTheGame(1);
    // The game and its advert strip take the window's shape: beside each other on a wide
    // window, one above the other on a taller one, with no bars (but for rounding to a pixel).
    const struct {
        int width, height;
        bool beside;
    } sizes[] = {
        {1280, 720, true}, {1280, 1000, false}, {1000, 700, false}, {1280, 720, true},  // and back
    };
    for (const auto& size : sizes) {
        SDL_SetWindowSize(desktop->Window(), size.width, size.height);
        for (int i = 0; i < 3; ++i) Frame();
        const engine::Rect strip = desktop->AdvertStripNow();
        EXPECT_EQ(strip.x > 0, size.beside) << size.width << "x" << size.height;
        const SDL_Point corner = desktop->WindowPoint(0, 0);
        const SDL_Point far = desktop->WindowPoint(strip.x + strip.w, strip.y + strip.h);
        EXPECT_NEAR(corner.x, 0, 1) << size.width << "x" << size.height;
        EXPECT_NEAR(corner.y, 0, 1) << size.width << "x" << size.height;
        EXPECT_NEAR(far.x, size.width, 1) << size.width << "x" << size.height;
        EXPECT_NEAR(far.y, size.height, 1) << size.width << "x" << size.height;
        // A point of the window leads back to the canvas point it shows, within a window point.
        const SDL_Point at = desktop->WindowPoint(900, 450);
        const SDL_FPoint back =
            desktop->CanvasPoint(static_cast<float>(at.x), static_cast<float>(at.y));
        EXPECT_NEAR(back.x, 900, 1) << size.width << "x" << size.height;
        EXPECT_NEAR(back.y, 450, 1) << size.width << "x" << size.height;

        SDL_Surface* window = SDL_GetWindowSurface(desktop->Window());
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->w, size.width);
        std::vector<std::uint32_t> shown(static_cast<std::size_t>(window->w) *
                                         static_cast<std::size_t>(window->h));
        SDL_ConvertPixels(window->w, window->h, window->format->format, window->pixels,
                          window->pitch, SDL_PIXELFORMAT_RGB888, shown.data(), window->w * 4);
        const Canvas& drawing = desktop->Drawing();
        const std::vector<std::uint32_t> picture = drawing.ReadPicture();
        int wrong = 0, lit = 0;
        for (int y = 0; y < window->h; ++y)
            for (int x = 0; x < window->w; ++x) {
                const std::uint32_t pixel =
                    shown[static_cast<std::size_t>(y * window->w + x)] & 0xFFFFFF;
                const int px = x - corner.x, py = y - corner.y;
                const bool inside = px >= 0 && py >= 0 && px < drawing.PictureWidth() &&
                                    py < drawing.PictureHeight();
                const std::uint32_t meant =
                    inside ? picture[static_cast<std::size_t>(py * drawing.PictureWidth() + px)]
                           : 0;
                wrong += pixel != meant;
                lit += pixel != 0;
            }
        EXPECT_EQ(wrong, 0) << size.width << "x" << size.height;
        EXPECT_GT(lit, window->w * window->h / 2) << "the menu, not a black window";
        EXPECT_EQ(DifferencesFromAWholeDrawing(), 0) << size.width << "x" << size.height;
    }
}

// The screen or panel the back key would act on now, as its table names it.
std::string BackRow(Session& session) {
    const BackKey::Found found = session.Game().FindFirst<BackKey>()->Topmost();
    return found.step ? session.Game().Scenes().ActiveName() + "/" + found.panel->Name() : "";
}

const std::string MainMenuRow = "Menus/MainMenu";

// The screens the main menu opens, the controls a player presses on the way in, and where each
// press of Escape leads on the way out.
const struct MenuScreen {
    std::vector<const char*> way;
    std::string reached;
    std::vector<std::string> out;
} MenuScreens[] = {
    {{"MainMenu.Play", "ModeSelection.LoadTeams(0)"},
     "Menus/TeamSelection",
     {"Menus/ModeSelection", MainMenuRow}},
    {{"MainMenu.LoadNewMenu"}, "NewMenu/MainMenuAR", {MainMenuRow}},
    {{"Load.Levels", "MissionsController.LoadLevels(1)"},
     "Levels/LevelPanels0",
     {"Levels/MissionsController", MainMenuRow}},
    {{"Load.Garage", "Open.GaragePanel"}, "Garage/GaragePanel", {"Garage/MainPanel", MainMenuRow}},
    {{"Open.BallSelection"}, "Menus/BallSelection", {MainMenuRow}},
    {{"MainMenu.ShowSettings"}, "Menus/Settings", {MainMenuRow}},
    {{"Open.NamePanal"}, "Menus/NamePanal", {MainMenuRow}},
    {{"Open.Exit"}, "Menus/Exit", {MainMenuRow}},
};

// As a new player: into every screen from the main menu with the mouse, or with Tab and Enter,
// and out again with Escape alone, one screen at a time.
TEST_F(Window, FromTheMainMenuIntoEveryScreenAndOutWithEscapeAlone) {
    PlayTheGame(1);
    const std::string& menu = MainMenuRow;
    auto click = [&](const char* name) {
        const auto* object = session->Game().Find(name);
        ASSERT_NE(object, nullptr) << name;
        const engine::Rect r = object->Get<engine::UiRect>()->Canvas();
        const SDL_Point at = desktop->WindowPoint(r.x + r.w / 2, r.y + r.h / 2);
        Mouse(SDL_MOUSEBUTTONDOWN, at.x, at.y);
        Mouse(SDL_MOUSEBUTTONUP, at.x, at.y);
        Frame();
        Frame();
    };
    auto tabTo = [&](const char* name) {
        for (int i = 0; i < 40 && !(desktop->Focused() && desktop->Focused()->Name() == name);
             ++i) {
            Key(SDLK_TAB);
            Frame();
        }
        ASSERT_NE(desktop->Focused(), nullptr) << name;
        ASSERT_EQ(desktop->Focused()->Name(), name);
        Key(SDLK_RETURN);
        Frame();
        Frame();
    };
    // Escape until the main menu shows again, each press one screen back.
    auto escapeHome = [&](const std::vector<std::string>& steps) {
        for (const std::string& step : steps) {
            Key(SDLK_ESCAPE);
            Frame();
            session->Frames(2);
            EXPECT_EQ(BackRow(*session), step);
        }
    };
    for (const bool mouse : {true, false}) {
        for (const MenuScreen& screen : MenuScreens) {
            SCOPED_TRACE(screen.reached + (mouse ? " by the mouse" : " by the keys"));
            for (const char* control : screen.way) {
                if (mouse) {
                    click(control);
                } else {
                    tabTo(control);
                }
            }
            ASSERT_EQ(BackRow(*session), screen.reached);
            escapeHome(screen.out);
        }
    }
    // On the main menu Escape asks whether to leave, and again says no.
    escapeHome({"Menus/Exit", menu});

    // In a mission Escape pauses and resumes; the pause's own button leads out.
    click("MainMenu.LoadNewMenu");
    click("MainMenuAR.OnMission_2");
    session->Frames(static_cast<std::int64_t>(8.2 * 60));
    ASSERT_EQ(BackRow(*session), "2.Shoot/FootballGameManager");
    escapeHome(
        {"2.Shoot/LevelPausePanel", "2.Shoot/FootballGameManager", "2.Shoot/LevelPausePanel"});
    click("FootballGameManager.Menu");
    session->Frames(static_cast<std::int64_t>(4.2 * 60));
    ASSERT_EQ(BackRow(*session), "NewMenu/MainMenuAR");
    escapeHome({menu});

    // So does the match, whose pause leads home.
    click("MainMenu.Play");
    click("ModeSelection.LoadTeams(0)");
    click("TeamSelection.LoadTeams(4)");
    session->Frames(static_cast<std::int64_t>(8.2 * 60));
    ASSERT_EQ(BackRow(*session), "Football_Match/StartPanel");
    click("SetupTeams.StartMatch");
    escapeHome({"Football_Match/PauseDialogue", "Football_Match/CustomController",
                "Football_Match/PauseDialogue"});
    click("CustomController.Home");
    EXPECT_EQ(BackRow(*session), menu);
}

// The window lays the game out for its shape: a phone on its side keeps the whole height for the
// game with the advert strip beside it, a tablet has the strip below; a resize or a rotation
// lays it out again at the next frame, and the main menu's buttons stay on the game.
TEST(DesktopLayout, TheGameTakesTheWindowsShapeWithTheStripBesideOrBelow) {
    [[maybe_unused]] const IgnoreSystemLeaks ignore;
    std::string why;
    auto desktop = Desktop::Open({.offscreen = true, .width = 844, .height = 390}, why);
    ASSERT_NE(desktop, nullptr) << why;
    std::ostringstream out;
    Session session(std::make_unique<engine::MemoryStore>(), ShippedSettings(), {.seed = 1}, out);
    session.Frames(12 * 60);
    const struct {
        int w, h;
        bool beside;
        float scale;  // window pixels per canvas unit
    } shapes[] = {{844, 390, true, 390 / 720.0f},
                  {1024, 768, false, 768 / 810.0f},
                  {1920, 1080, true, 1080 / 720.0f}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(::testing::Message() << shape.w << "x" << shape.h);
        SDL_SetWindowSize(desktop->Window(), shape.w, shape.h);
        desktop->Frame(session, nullptr, 1.0f / 60);
        const engine::ScreenFit& fit = session.Game().Screen();
        const engine::Rect game = desktop->GameAreaNow(), strip = desktop->AdvertStripNow();
        EXPECT_NEAR(fit.scale, shape.scale, 0.01f);
        EXPECT_FLOAT_EQ(game.w, fit.width);
        EXPECT_FLOAT_EQ(game.h, 720);
        if (shape.beside) {
            EXPECT_FLOAT_EQ(strip.x, game.w);
            EXPECT_FLOAT_EQ(strip.h, 720);
            EXPECT_NEAR((game.w + strip.w) * fit.scale, static_cast<float>(shape.w), 1);
        } else {
            EXPECT_FLOAT_EQ(strip.y, 720);
            EXPECT_FLOAT_EQ(strip.w, game.w);
            EXPECT_NEAR(game.w * fit.scale, static_cast<float>(shape.w), 1);
        }
        const engine::Rect quit =
            session.Game().Find("MainMenu/Open.Exit")->Get<engine::UiRect>()->Canvas();
        EXPECT_LE(quit.x + quit.w, game.w) << "the top right button lies on the game";
        EXPECT_GT(quit.x + quit.w, game.w - 40) << "... at its right edge";
    }
}

// A link opened from the menu in the window, through an opener that takes five seconds: the
// frame that opens it ends while the opener still runs, and the frames after it collect the
// opener once it has ended, so no zombie is left behind.
TEST(DesktopLinks, ASlowOpenerNeitherHoldsUpTheFrameNorLeavesAZombie) {
    [[maybe_unused]] const IgnoreSystemLeaks ignore;
    std::string why;
    auto desktop = Desktop::Open({.offscreen = true}, why);
    ASSERT_NE(desktop, nullptr) << why;
    const support::TempDir dir;
    const auto opener = dir.Path() / "slow-opener";
    std::ofstream(opener) << "#!/bin/sh\n"
                             "printf '%s\\n' \"$#\" \"$1\" > \"$0.args\"\n"
                             "echo $$ > \"$0.pid\"\n"
                             "exec sleep 5\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);

    DesktopPlatform platform(opener.string());
    std::ostringstream out;
    const GameSettings settings = ShippedSettings();
    Session session(std::make_unique<engine::MemoryStore>(), settings,
                    {.seed = 1, .platform = &platform}, out);
    session.Frames(12 * 60);
    auto* rate = session.Game().Find("MainMenu/MainMenu.Rate");
    ASSERT_NE(rate, nullptr);
    session.Game().QueuePress(*rate->Get<engine::Button>());
    desktop->Frame(session, nullptr, 1.0f / 60, &platform);
    ASSERT_EQ(platform.RunningOpeners(), 1u);

    auto slurp = [](const std::filesystem::path& path) {
        std::ifstream file(path);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    // The opener writes its id first thing; give it the time a loaded machine may need to
    // start.
    std::string pid;
    for (int i = 0; i < 500 && pid.empty(); ++i) {
        SDL_Delay(10);
        pid = slurp(dir.Path() / "slow-opener.pid");
    }
    ASSERT_FALSE(pid.empty()) << "the opener never started";
    const pid_t child = std::stoi(pid);
    EXPECT_EQ(::kill(child, 0), 0) << "the frame waited for the opener to end";
    EXPECT_EQ(slurp(dir.Path() / "slow-opener.args"), "1\n" + settings.links.storePage + "\n")
        << "the link is the opener's one argument";
    desktop->Frame(session, nullptr, 1.0f / 60, &platform);
    EXPECT_EQ(platform.RunningOpeners(), 1u) << "a running opener is left to run";

    ASSERT_EQ(::kill(child, SIGTERM), 0);
    for (int i = 0; i < 500 && platform.RunningOpeners() > 0; ++i) {
        SDL_Delay(10);
        desktop->Frame(session, nullptr, 1.0f / 60, &platform);
    }
    EXPECT_EQ(platform.RunningOpeners(), 0u);
    errno = 0;
    EXPECT_EQ(::waitpid(child, nullptr, WNOHANG), -1) << "the opener was collected";
    EXPECT_EQ(errno, ECHILD);
}

TEST(CanvasTextures, ABallDrawnAtEverySizeDoesNotKeepThemAll) {
    // A mission draws the ball, the figures and the net at new sizes from every spot; the cache
    // of pictures must not keep every size a long session has seen.
    Canvas canvas;
    std::string problem;
    ASSERT_TRUE(canvas.Ready(problem)) << problem;
    std::size_t most = 0;
    // Small pictures, but more sizes of them than the cache keeps.
    for (int w = 4; w < 34; ++w)
        for (int h = 4; h < 34; ++h) {
            canvas.DrawSprite({"Ball3", "ball"},
                              {100, 100, static_cast<float>(w), static_cast<float>(h)}, {});
            most = std::max(most, canvas.CachedTextures());
        }
    EXPECT_LE(most, 600u);
    EXPECT_GT(canvas.CachedTextures(), 0u) << "the pictures drawn lately are kept";
}

// The device is opened off the game thread; a frame's Sync takes it once it is open, and from
// then on the game's sound reaches the mixer. SDL's dummy driver stands in for a sound card.
TEST(MixerOutput, TheDeviceOpenedOnItsOwnThreadIsTakenUpByAFrameAndPlaysTheGamesSound) {
    [[maybe_unused]] const IgnoreSystemLeaks ignore;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    support::NullPlatform platform;
    support::FakeAdverts adverts;
    engine::MemoryStore store;
    engine::Engine game(store, platform, adverts);
    engine::Ref<engine::AudioSource> crowd;
    game.Scenes().Add("Stadium", [&](engine::Scene& scene) {
        crowd = ui::Sound(scene.Root("Stadium"), "Crowd", "crowd", true);
    });
    game.Start();
    Mixer mixer;
    {
        AudioDevice device(mixer);
        for (int frame = 0; frame < 2000 && !device.Open(); ++frame) {
            device.Sync(game);
            SDL_Delay(1);
        }
        ASSERT_TRUE(device.Open()) << device.Problem();
        crowd->Play();
        device.Sync(game);
        EXPECT_EQ(mixer.Voices(), 1u);
    }
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}

TEST(MixerOutput, FollowsTheListenerVolumeExceptForSourcesThatIgnoreIt) {
    support::NullPlatform platform;
    support::FakeAdverts adverts;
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
    support::FakeAdverts adverts;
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
    Adverts() { std::filesystem::create_directories(dir); }
    ~Adverts() override { std::filesystem::remove_all(dir); }

    // Saves a picture of the game with the card drawn over it, and returns its file.
    std::filesystem::path Shot(const char* name) {
        const auto file = dir / name;
        EXPECT_EQ(
            SaveScreenshot(session.Game(), file, [&](Canvas& canvas) { adverts.DrawCard(canvas); }),
            "");
        return file;
    }

    GameSettings settings = ShippedSettings();
    double now = 0;
    std::vector<std::string> opened;
    HouseAdverts adverts{settings, 3, [this] { return now; },
                         [this](const std::string& url) { opened.push_back(url); }};
    std::ostringstream out;
    Session session{std::make_unique<engine::MemoryStore>(), settings, {.seed = 2}, out};
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kickoff-card-" + std::to_string(::getpid()));
};

TEST_F(Adverts, TheCardCoversTheGameAndShowsItsCloseControlOnlyAfterTwoSeconds) {
    for (int i = 0; i < 20 && !adverts.CardShowing(); ++i) {
        adverts.LoadInterstitial();
        now += 2.5;
        adverts.ShowInterstitial();
    }
    ASSERT_TRUE(adverts.CardShowing());
    session.Frames(12 * 60);
    const Picture early(Shot("early.png"));
    now += 2.1;
    const Picture late(Shot("late.png"));
    // The card hides the menu: its own colour over the whole screen, the install button in gold.
    EXPECT_GT(early.Count({0, 0, 1280, 100}, {18, 28, 48, 255}, 30), 1280 * 100 * 8 / 10);
    const auto install = HouseAdverts::InstallControl();
    EXPECT_GT(early.Count({install.x + 20, install.y + 10, install.w - 40, 20}, Style::Accent, 40),
              1000);
    // Only after two seconds does the close control appear.
    EXPECT_FALSE(early.SameIn(late, HouseAdverts::CloseControl()));
    EXPECT_TRUE(early.SameIn(late, install));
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
    for (int i = 0; i < 20 && !adverts.CardShowing(); ++i) {
        adverts.LoadInterstitial();
        now += 2.5;
        adverts.ShowInterstitial();
    }
    ASSERT_TRUE(adverts.CardShowing());
    EXPECT_FALSE(adverts.ShowInterstitial()) << "a shown interstitial is used up";
    const auto close = HouseAdverts::CloseControl();
    const float cx = close.x + close.w / 2, cy = close.y + close.h / 2;
    EXPECT_TRUE(adverts.Press(cx, cy, Desktop::AdvertStrip()));
    EXPECT_TRUE(adverts.Back());
    EXPECT_TRUE(adverts.CardShowing()) << "no way out in the first two seconds";
    EXPECT_TRUE(adverts.Press(10, 700, Desktop::AdvertStrip())) << "the card covers the game";
    EXPECT_TRUE(opened.empty());

    const auto install = HouseAdverts::InstallControl();
    adverts.Press(install.x + 10, install.y + 10, Desktop::AdvertStrip());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].starts_with("https://"));

    now += 2;
    adverts.Press(cx, cy, Desktop::AdvertStrip());
    EXPECT_FALSE(adverts.CardShowing());
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(adverts.Interstitial(), engine::AdvertState::None) << "the game may ask for the next";
}

TEST_F(Adverts, ARewardedAdvertHasNoWayOutBeforeItsEndAndOnlyItsEndEarnsTheReward) {
    using State = engine::AdvertState;
    for (int i = 0; i < 20 && !adverts.CardShowing(); ++i) {
        adverts.LoadRewarded();
        EXPECT_EQ(adverts.Rewarded(), State::Loading);
        now += 2.5;
        adverts.ShowRewarded();
    }
    ASSERT_TRUE(adverts.CardShowing());
    EXPECT_EQ(adverts.Rewarded(), State::Showing);
    EXPECT_FALSE(adverts.ShowInterstitial()) << "one card at a time";
    const Picture playing(Shot("playing.png"));

    // Four seconds in: the close control and the back key do nothing, and nothing is earned.
    now += 4;
    const auto close = HouseAdverts::CloseControl();
    EXPECT_TRUE(
        adverts.Press(close.x + close.w / 2, close.y + close.h / 2, Desktop::AdvertStrip()));
    EXPECT_TRUE(adverts.Back());
    EXPECT_TRUE(adverts.CardShowing());
    EXPECT_FALSE(adverts.TakeReward());

    // At its end the reward is earned once, and only then can the card be closed.
    now += 1;
    const Picture watched(Shot("watched.png"));
    EXPECT_TRUE(adverts.TakeReward());
    EXPECT_FALSE(adverts.TakeReward());
    EXPECT_TRUE(adverts.CardShowing());
    EXPECT_FALSE(playing.SameIn(watched, close)) << "the close control appears";
    EXPECT_FALSE(playing.SameIn(watched, {0, 40, 1280, 40})) << "the heading says it is earned";
    EXPECT_TRUE(adverts.Back());
    EXPECT_FALSE(adverts.CardShowing());
    EXPECT_EQ(adverts.Rewarded(), State::None);
    EXPECT_FALSE(adverts.TakeReward());
}

}  // namespace
