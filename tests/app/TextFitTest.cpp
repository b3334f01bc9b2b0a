// Every text fits: the game is walked to every screen and panel (every row of the back key's
// table, and the screens whose texts change with the game: each mission, each ball, every team,
// a name as long as the field takes, every stage of the cup) and each is drawn on the desktop's
// canvas with the game's own font. A text fails where it does not fit its box at its size, where
// a word is wider than its box (the canvas would draw the whole text smaller), where a button's
// label comes closer than a few pixels to the button's edge, where it runs past the card it is
// on or lies under a picture or another text, and where a control pokes out of its card.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MemoryCanvas.h"
#include "Playthrough.h"
#include "Routes.h"
#include "app/Layout.h"
#include "engine/UiBuilder.h"
#include "game/art/Art.h"
#include "game/data/Levels.h"
#include "game/data/Teams.h"
#include "game/play/MatchPlay.h"
#include "game/scenes/ScreenNote.h"
#include "game/scenes/Style.h"
#include "game/tournament/SetupTeams.h"

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Rect;

// How close a button's label may come to the button's sides, and to its top and bottom.
constexpr float LabelSideMargin = 6;
constexpr float LabelEndMargin = 2;

bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float Slack = 0.5f;  // rounding to whole pixels
    return inner.x >= outer.x - Slack && inner.y >= outer.y - Slack &&
           inner.x + inner.w <= outer.x + outer.w + Slack &&
           inner.y + inner.h <= outer.y + outer.h + Slack;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect CanvasRect(const GameObject& object) {
    const auto* rect = object.Get<engine::UiRect>();
    return rect ? rect->Canvas() : Rect{};
}

bool IsAncestor(const GameObject* ancestor, const GameObject* object) {
    for (const GameObject* at = object; at; at = at->Parent())
        if (at == ancestor) return true;
    return false;
}

// The screen or dialog an object is part of: its nearest ancestor that covers the whole canvas.
// Only what shares a layer can collide; a dialog lies over its screen on purpose.
const GameObject* Layer(const GameObject& object) {
    const engine::ScreenFit& screen = object.Game().Screen();
    for (const GameObject* at = &object; at; at = at->Parent()) {
        const Rect r = CanvasRect(*at);
        if (r.w >= screen.width && r.h >= screen.height) return at;
    }
    return nullptr;
}

// The nearest button a text is the label of, or is drawn on.
const GameObject* ButtonOf(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->Parent())
        if (at->Get<engine::Button>()) return at;
    return nullptr;
}

// The card a widget is on, and the part of it that is drawn.
const GameObject* CardOf(const GameObject& object) {
    for (const GameObject* at = object.Parent(); at; at = at->Parent()) {
        const auto* image = at->Get<engine::Image>();
        if (image && image->sprite.name == "panel") return at;
    }
    return nullptr;
}
Rect VisibleCard(const GameObject& card) {
    const Rect r = CanvasRect(card);
    const Rect face = art::PanelFace(r.w, r.h);
    return {r.x + face.x, r.y + face.y, face.w, face.h};
}

// A picture that hides what it is drawn over.
bool Opaque(const GameObject& object) {
    const auto* image = object.Get<engine::Image>();
    if (!image || image->color.a < 200) return false;
    return !image->sprite.empty() || image->fillWhenEmpty;
}

// Everything wrong with the texts of the screen shown now, one line each.
std::vector<std::string> Misfits(const engine::Engine& game) {
    const engine::ScreenFit& screen = game.Screen();
    MemoryCanvas memory(screen);
    std::vector<Canvas::PlacedText> texts;
    memory.canvas.onText = [&](const Canvas::PlacedText& text) {
        if (text.object) texts.push_back(text);
    };
    memory.canvas.Draw(game, {});
    std::vector<const GameObject*> drawn;
    std::map<const GameObject*, std::size_t> order;
    game.ForEachLive([&](GameObject& object) {
        if (object.Get<engine::UiRect>()) {
            order[&object] = drawn.size();
            drawn.push_back(&object);
        }
        return true;
    });

    std::vector<std::string> misfits;
    auto fail = [&](const GameObject& object, const std::string& text, const std::string& why) {
        misfits.push_back(object.Path() + " \"" + text + "\": " + why);
    };
    for (const Canvas::PlacedText& text : texts) {
        const GameObject& object = *text.object;
        if (text.drawnPixels < text.pixels)
            fail(object, text.text,
                 "a word is wider than its box at " + std::to_string(text.pixels) +
                     " px, so it is drawn at " + std::to_string(text.drawnPixels));
        if (text.ink.h > text.box.h + 0.5f)
            fail(object, text.text,
                 std::to_string(text.lines) + " lines, taller than its box (" +
                     std::to_string(static_cast<int>(text.ink.h)) + " for " +
                     std::to_string(static_cast<int>(text.box.h)) + ")");
        if (!Inside(text.ink, {0, 0, screen.width, screen.height}))
            fail(object, text.text, "runs off the screen");
        if (const GameObject* button = ButtonOf(object)) {
            const Rect r = CanvasRect(*button);
            const Rect inner{r.x + LabelSideMargin, r.y + LabelEndMargin, r.w - 2 * LabelSideMargin,
                             r.h - 2 * LabelEndMargin};
            if (!Inside(text.ink, inner))
                fail(object, text.text, "runs up to or past the edge of " + button->Name());
        }
        if (const GameObject* card = CardOf(object); card && !Inside(text.ink, VisibleCard(*card)))
            fail(object, text.text, "runs past its card " + card->Name());
        // Whatever is drawn later in the same layer lies over it.
        const GameObject* layer = Layer(object);
        for (std::size_t i = order.at(&object) + 1; i < drawn.size(); ++i) {
            const GameObject& over = *drawn[i];
            if (Layer(over) != layer || IsAncestor(&over, &object) || !Opaque(over)) continue;
            if (Overlap(text.ink, CanvasRect(over)))
                fail(object, text.text, "lies under " + over.Name());
        }
    }
    for (std::size_t a = 0; a < texts.size(); ++a)
        for (std::size_t b = a + 1; b < texts.size(); ++b) {
            const GameObject &first = *texts[a].object, &second = *texts[b].object;
            if (Layer(first) != Layer(second) || IsAncestor(&first, &second) ||
                IsAncestor(&second, &first))
                continue;
            if (Overlap(texts[a].ink, texts[b].ink))
                fail(first, texts[a].text, "runs into the text of " + second.Name());
        }
    for (const GameObject* object : drawn) {
        if (!object->Get<engine::Button>() && !object->Get<engine::Toggle>() &&
            !object->Get<engine::InputField>())
            continue;
        if (const GameObject* card = CardOf(*object);
            card && !Inside(CanvasRect(*object), VisibleCard(*card)))
            misfits.push_back(object->Path() + ": pokes out of its card " + card->Name());
    }
    return misfits;
}

// A screen to check, and the way to it.
struct Shown {
    std::string name;
    routes::Route route;
};

// The screens on the roads through the menus, and the name and the coins at their widest.
void MenuScreens(std::vector<Shown>& screens) {
    using routes::Menu;
    for (const auto& [row, route] : routes::Routes())
        screens.push_back({row.first + "/" + row.second, route});

    const std::string wide(16, 'W');
    screens.push_back({"the card with a name as wide as the field takes",
                       {"set Name \"" + wide + "\"\nset Gender 1\n" + Menu}});
    screens.push_back({"the card with a name of words", {"set Name \"Zoe the Striker\"\n" + Menu}});
    screens.push_back({"the profile with a name as wide as the field takes",
                       {Menu + "click Open.NamePanal\nframes 1\ntype InputPlayerName " + wide +
                        "\nclick NamePanal.MaleSelect\n"}});
    screens.push_back({"the mode panel with the most coins there are",
                       {"set coins 2147483647\n" + Menu + "click MainMenu.Play\nframes 1\n"}});
}

// Every mission, a goal and a miss in one, and every ball in the shop and in the garage.
void MissionAndBallScreens(std::vector<Shown>& screens) {
    using routes::Garage;
    using routes::Menu;
    for (int mission = 1; mission <= 7; ++mission)
        screens.push_back({"mission " + std::to_string(mission), {routes::PlayMission(mission)}});
    screens.push_back(
        {"a goal in a mission", {routes::PlayMission(1) + "shoot 0 0.8 0.1\nwait 1.5\n"}});
    screens.push_back({"a miss in a mission", {routes::PlayMission(1) + "shoot 80 1\nwait 1.5\n"}});
    for (int ball = 0; ball < 8; ++ball) {
        const std::string pages = [&] {
            std::string lines;
            for (int i = 0; i < ball; ++i) lines += "click BallSelection.NextBtn\n";
            return lines;
        }();
        screens.push_back({"ball " + std::to_string(ball) + " in the shop",
                           {"set coins 2147483647\n" + Menu +
                            "click Open.BallSelection\nframes 1\n" + pages + "frames 1\n"}});
        std::string garagePages;
        for (int i = 0; i < ball; ++i) garagePages += "click InAppsMenu.NextBtn\n";
        screens.push_back({"ball " + std::to_string(ball) + " in the garage",
                           {"set coins 2147483647\n" + Garage +
                            "click Open.GaragePanel\nframes 1\n" + garagePages + "frames 1\n"}});
    }
}

// Every team's kick-off and crown, the cup won and lost at every stage, a match's banners and a
// result with goal after goal.
void MatchScreens(std::vector<Shown>& screens) {
    using routes::Menu;
    for (const Team& team : Teams()) {
        const std::string number = std::to_string(team.number);
        screens.push_back({"the kick-off of " + std::string(team.name),
                           {Menu +
                            "click MainMenu.Play\nclick ModeSelection.LoadTeams(0)\nclick "
                            "TeamSelection.LoadTeams(" +
                            number + ")\nwait 8.1\nframes 2\n"}});
        screens.push_back({"the champions " + std::string(team.name),
                           {routes::Match, [name = std::string(team.name)](engine::Engine& game) {
                                auto* setup = game.FindFirst<SetupTeams>();
                                setup->championTeam->text = name;
                                setup->champion->SetActive(true);
                            }}});
    }
    for (int stage = 1; stage <= 4; ++stage) {
        const std::string cupMatch = "set CurrentRound " + std::to_string(stage) + "\n" +
                                     routes::Cup +
                                     "click Matches.Play\nwait 8.1\nframes 2\nclick "
                                     "SetupTeams.StartMatch\nwait 1\n";
        screens.push_back({"the cup lost at stage " + std::to_string(stage),
                           {cupMatch, [](engine::Engine& game) {
                                routes::Result(game, &CustomController::Defeat);
                            }}});
        screens.push_back({"a cup match won at stage " + std::to_string(stage),
                           {cupMatch, [](engine::Engine& game) {
                                routes::Result(game, &CustomController::Victory);
                            }}});
    }
    screens.push_back({"a goal and the golden goal in a match",
                       {routes::Match, [](engine::Engine& game) {
                            auto* play = game.FindFirst<play::MatchPlay>();
                            play->goalBanner->SetActive(true);
                            play->goldenGoal->SetActive(true);
                        }}});
    screens.push_back({"the cup's bracket at the final", {"set CurrentRound 4\n" + routes::Cup}});
    // A result with goal after goal.
    screens.push_back(
        {"a match won with many goals", {routes::Match, [](engine::Engine& game) {
                                             routes::Result(game, &CustomController::Victory);
                                             game.Find("WinDialogue")
                                                 ->FindChild("Card")
                                                 ->FindChild("Scorers")
                                                 ->Get<engine::Text>()
                                                 ->text =
                                                 "Harbor City 1', 2', 2', 3', 4', 5', 6'   "
                                                 "Ravenmoor 1', 3', 4', 5', 7'";
                                         }}});
}

// The longest reason a lock gives, every level's start panel, and a free kick level's ends.
void LevelScreens(std::vector<Shown>& screens) {
    using routes::Garage;
    screens.push_back({"the longest reason of a lock",
                       {routes::Levels, [](engine::Engine& game) {
                            game.FindFirst<ScreenNote>()->Say(
                                "Clear level 10 of Cup nights to open Stadium lights");
                        }}});
    // Every level's start panel, its target and what it plays against, with every level open.
    const std::string allOpen =
        "set OpenMissions 3\nset OpenLevels 10\nset FMlevels 9\nset FPlevels 9\n";
    for (const Levels::Level& level : Levels::All()) {
        const std::string number = std::to_string(level.number);
        std::string open;
        if (const int mission = Levels::MissionNumber(level.set); mission > 0)
            open = routes::Levels +
                   "click "
                   "MissionsController.LoadLevels(" +
                   std::to_string(mission) + ")\nclick LevelController.GamePlay(" + number + ")\n";
        else
            open = Garage + "click Open.ModeSelection\n" +
                   (level.set == Levels::Set::FreeKicks
                        ? "click InAppsMenu.FirstMod\n"
                        : "click Open.MapSelection\nclick InAppsMenu.SelectLevel\n") +
                   "click LevelButtons.Play(" + number + ")\n";
        screens.push_back({std::string(Levels::Title(level.set)) + " level " + number,
                           {allOpen + open + "frames 1\n"}});
    }
    screens.push_back({"free kicks cleared",
                       {routes::FreeKickLevel +
                        "click LevelReferee.StartLevel\nshoot 7 0.75 0.12\nwait 5\nshoot -7 "
                        "0.75 0.12\nwait 3\n"}});
    screens.push_back(
        {"free kicks out of time",
         {routes::FreeKickLevel + "click LevelReferee.StartLevel\nshoot 7 0.75 0.12\nwait 61\n"}});
    screens.push_back({"the shot result of a free kick",
                       {routes::FreeKickLevel + "click LevelReferee.StartLevel\nshoot 25 0.9 "
                                                "0.1\nwait 1.5\n"}});
}

// Every screen and panel, and the variants whose texts differ.
std::vector<Shown> Screens() {
    std::vector<Shown> screens;
    MenuScreens(screens);
    MissionAndBallScreens(screens);
    MatchScreens(screens);
    LevelScreens(screens);
    return screens;
}

// Opens `screen` in a fresh game laid out for `fit` and expects `check` to find nothing there.
void ExpectNoMisfits(const Shown& screen, const engine::ScreenFit& fit,
                     std::vector<std::string> (*check)(const engine::Engine&)) {
    GameConsole game(4);
    game.session.Game().SetScreen(fit);
    game.Run(screen.route.script);
    if (screen.route.then) screen.route.then(game.session.Game());
    game.Run("frames 1\n");
    std::ostringstream list;
    const auto misfits = check(game.session.Game());
    for (const std::string& misfit : misfits) list << "\n  " << misfit;
    EXPECT_TRUE(misfits.empty()) << list.str();
}

TEST(TextFit, EveryTextOfEveryScreenFitsItsBoxAtItsSize) {
    for (const Shown& screen : Screens()) {
        SCOPED_TRACE(screen.name);
        ExpectNoMisfits(screen, engine::ScreenFit{}, Misfits);
    }
}

// The check itself, on a screen made to fail it in every way it knows and once where it must
// not.
TEST(TextFit, TheCheckFindsEveryKindOfMisfit) {
    std::ostringstream out;
    Session session(std::make_unique<engine::MemoryStore>(), support::ShippedSettings(),
                    {.seed = 1,
                     .buildList =
                         [](engine::SceneManager& scenes) {
                             scenes.Add("Misfits", [](engine::Scene& scene) {
                                 auto& screen = ui::Screen(scene, "Screen", Style::Night);
                                 ui::Label(screen, "Fits", {900, 600, 300, 50}, "Fits well", 30);
                                 ui::Label(screen, "Tall", {40, 120, 200, 40},
                                           "Far too many words for one line", 30);
                                 ui::Label(screen, "Wide", {40, 200, 100, 60}, "Unbreakable", 30);
                                 ui::PushButton(screen, "Tight", {40, 300, 190, 70}, "Free game 1");
                                 ui::Label(screen, "Under", {600, 40, 300, 60}, "Covered", 30);
                                 ui::Picture(screen, "Padlock", {700, 40, 60, 60}, "lock");
                                 auto& card = ui::Picture(screen, "Card", {600, 200, 400, 300},
                                                          "panel", Style::Card)
                                                  .Object();
                                 ui::PushButton(card, "Off", {100, 260, 200, 60}, "Off");
                             });
                         }},
                    out);
    session.Frames(1);
    const auto misfits = Misfits(session.Game());
    std::string all;
    for (const std::string& misfit : misfits) all += misfit + "\n";
    auto found = [&](const std::string& what) { return all.find(what) != std::string::npos; };
    EXPECT_TRUE(found("Screen/Tall \"Far too many words for one line\": ")) << all;
    EXPECT_TRUE(found("Screen/Wide \"Unbreakable\": a word is wider than its box")) << all;
    EXPECT_TRUE(found("Screen/Tight \"Free game 1\": ")) << all;
    EXPECT_TRUE(found("Screen/Under \"Covered\": lies under Padlock")) << all;
    EXPECT_TRUE(found("Screen/Card/Off: pokes out of its card Card")) << all;
    EXPECT_FALSE(found("Screen/Fits")) << all;
}

// A small screen's picture (a phone's browser at one device pixel to a CSS pixel draws the game
// at under half its size) hints its font a little wider for its size, so a line that fits a
// larger picture wraps there. At every size the wrapped text is drawn smaller until its lines fit
// the box, and is never cut off at its foot; at the canvas's own size the line fits as it is.
TEST(TextFit, AWrappedTextIsDrawnSmallerRatherThanPastItsBox) {
    const Rect box{20, 60, 600, 40};  // a mission's task line
    const std::string task = "A defender may stand in the way. Beat him.";
    struct Case {
        float scale;
        bool keepsSize;
    };
    // A phone sideways at one and at three device pixels to a CSS pixel, and the canvas's own.
    for (const Case& c : {Case{844.0f / 1751, false}, Case{2532.0f / 1751, false}, Case{1, true}}) {
        SCOPED_TRACE(c.scale);
        MemoryCanvas memory;
        std::vector<Canvas::PlacedText> placed;
        memory.canvas.onText = [&](const Canvas::PlacedText& text) { placed.push_back(text); };
        memory.canvas.Begin(static_cast<int>(1280 * c.scale), static_cast<int>(720 * c.scale),
                            c.scale);
        memory.canvas.DrawText(task, box, 24, Style::Ink, Canvas::Align::Left);
        memory.canvas.Finish();
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_TRUE(Inside(placed[0].ink, box))
            << placed[0].lines << " lines, " << placed[0].ink.h << " high";
        if (c.keepsSize) {
            EXPECT_EQ(placed[0].drawnPixels, placed[0].pixels);
        }
    }
}

// --- Every screen suits a finger and an eye on a phone ------------------------------------------
//
// At each of the screen sizes below, in the screen's own units (CSS pixels, points): the game
// draws the whole screen, every control that can be pressed is a finger's size with room between
// it and the next, every text is large enough to read, and every text fits.

constexpr float Finger = 48;     // the least width and height of a control
constexpr float Apart = 8;       // the least room between two controls
constexpr float Readable = 12;   // the least size of a text
constexpr float Unused = 0.02f;  // the most of the screen the game may leave undrawn

// Where the screen's pieces are too small, too close or do not fit, one line each.
std::vector<std::string> PhoneMisfits(const engine::Engine& game) {
    std::vector<std::string> misfits;
    const engine::ScreenFit& screen = game.Screen();
    const float screenArea =
        (screen.view.w + 2 * screen.view.x) * (screen.view.h + 2 * screen.view.y);
    if (screen.view.w * screen.view.h < (1 - Unused) * screenArea)
        misfits.push_back("the view leaves more than 2% of the screen unused");
    std::vector<const LayoutEntry*> controls;
    const auto layout = LayOutScreen(game);
    for (const LayoutEntry& entry : layout) {
        if (!entry.object) continue;  // a picture the play reports, no control nor text
        const std::string name = entry.object->Path();
        const Rect& r = entry.at;
        if (entry.kind == "text" && entry.textSize < Readable - 0.05f)
            misfits.push_back(name + ": text of " + std::to_string(entry.textSize) + " px");
        // A control under a dialog's backdrop cannot be pressed until the dialog goes.
        if (!entry.pressable || game.CanPress(*entry.object) == engine::PressCheck::Covered)
            continue;
        if (r.w < Finger - 0.05f || r.h < Finger - 0.05f)
            misfits.push_back(name + ": " + std::to_string(static_cast<int>(r.w)) + "x" +
                              std::to_string(static_cast<int>(r.h)) + ", smaller than a finger");
        const engine::Rect safe = screen.Safe();
        if (r.x < screen.ToScreenX(safe.x) - 0.5f || r.y < screen.ToScreenY(safe.y) - 0.5f ||
            r.x + r.w > screen.ToScreenX(safe.x + safe.w) + 0.5f ||
            r.y + r.h > screen.ToScreenY(safe.y + safe.h) + 0.5f)
            misfits.push_back(name + ": outside the safe part of the screen");
        controls.push_back(&entry);
    }
    for (std::size_t a = 0; a < controls.size(); ++a)
        for (std::size_t b = a + 1; b < controls.size(); ++b) {
            const Rect &p = controls[a]->at, &q = controls[b]->at;
            const float dx = std::max(q.x - (p.x + p.w), p.x - (q.x + q.w));
            const float dy = std::max(q.y - (p.y + p.h), p.y - (q.y + q.h));
            if (std::max(dx, dy) < Apart - 0.05f)
                misfits.push_back(controls[a]->object->Path() + " and " +
                                  controls[b]->object->Path() + " are " +
                                  std::to_string(static_cast<int>(std::max(dx, dy))) + " apart");
        }
    for (std::string& misfit : Misfits(game)) misfits.push_back(std::move(misfit));
    return misfits;
}

// Every screen and panel of the back key's table, each mission, a match, the dialogs, and a
// level's start panel and result.
std::vector<Shown> PhoneScreens() {
    std::vector<Shown> screens;
    for (const auto& [row, route] : routes::Routes())
        screens.push_back({row.first + "/" + row.second, route});
    for (int mission = 1; mission <= 7; ++mission)
        screens.push_back({"mission " + std::to_string(mission), {routes::PlayMission(mission)}});
    screens.push_back(
        {"a goal in a mission", {routes::PlayMission(1) + "shoot 0 0.8 0.1\nwait 1.5\n"}});
    screens.push_back({"the shot result of a free kick",
                       {routes::FreeKickLevel + "click LevelReferee.StartLevel\nshoot 25 0.9 "
                                                "0.1\nwait 1.5\n"}});
    return screens;
}

// A screen's size and the edges its cut-outs take, in its own units.
struct PhoneScreen {
    float w, h;
    engine::Insets insets;
    std::string name;
};

class PhoneFit : public ::testing::TestWithParam<PhoneScreen> {};

TEST_P(PhoneFit, EveryScreenSuitsAFingerAndAnEye) {
    const PhoneScreen& phone = GetParam();
    for (const Shown& screen : PhoneScreens()) {
        SCOPED_TRACE(screen.name);
        ExpectNoMisfits(screen, engine::ScreenFit::For(phone.w, phone.h, phone.insets),
                        PhoneMisfits);
    }
}

// The check itself, at 640x360 (two canvas units a pixel), on a screen made to fail it in every
// way it knows, and where it must not: a control a finger's size, apart from the next.
TEST(PhoneFit, TheCheckFindsEveryKindOfMisfit) {
    std::ostringstream out;
    Session session(std::make_unique<engine::MemoryStore>(), support::ShippedSettings(),
                    {.seed = 1,
                     .buildList =
                         [](engine::SceneManager& scenes) {
                             scenes.Add("Misfits", [](engine::Scene& scene) {
                                 auto& screen = ui::Screen(scene, "Screen", Style::Night);
                                 ui::PushButton(screen, "Big", {40, 40, 200, 96}, "Big");
                                 ui::PushButton(screen, "Slim", {40, 300, 200, 90}, "Slim");
                                 ui::PushButton(screen, "Near", {256, 40, 200, 96}, "Near");
                                 ui::PushButton(screen, "Close", {470, 40, 200, 96}, "Close");
                                 ui::Label(screen, "Small", {40, 500, 300, 40}, "Small", 22);
                                 ui::Label(screen, "Large", {400, 500, 300, 40}, "Large", 24);
                             });
                         }},
                    out);
    session.Game().SetScreen(engine::ScreenFit::For(640, 360));
    session.Frames(1);
    std::string all;
    for (const std::string& misfit : PhoneMisfits(session.Game())) all += misfit + "\n";
    auto found = [&](const std::string& what) { return all.find(what) != std::string::npos; };
    EXPECT_TRUE(found("Screen/Slim: 100x45, smaller than a finger")) << all;
    EXPECT_TRUE(found("Screen/Near and Screen/Close are 7 apart")) << all;
    EXPECT_TRUE(found("Screen/Small: text of 11")) << all;
    EXPECT_FALSE(found("Screen/Big")) << all;
    EXPECT_FALSE(found("Screen/Large")) << all;

    // A letterbox is a misfit too: a square screen shows the canvas with bars.
    session.Game().SetScreen(engine::ScreenFit::For(600, 600));
    all.clear();
    for (const std::string& misfit : PhoneMisfits(session.Game())) all += misfit + "\n";
    EXPECT_TRUE(found("the view leaves more than 2% of the screen unused")) << all;
}

// Four screens; the game's part of two phones whose advert strip stands beside the game (200
// units of the width: 100 px at 360 px high, 108 at 390); and a phone whose notch and rounded
// corners take its sides and whose home bar takes the foot of its screen.
INSTANTIATE_TEST_SUITE_P(
    Screens, PhoneFit,
    ::testing::Values(PhoneScreen{640, 360, {}, "640x360"}, PhoneScreen{844, 390, {}, "844x390"},
                      PhoneScreen{932, 430, {}, "932x430"}, PhoneScreen{1024, 768, {}, "1024x768"},
                      PhoneScreen{540, 360, {}, "640x360besideitsstrip"},
                      PhoneScreen{736, 390, {}, "844x390besideitsstrip"},
                      PhoneScreen{844, 390, {47, 0, 47, 21}, "844x390notched"}),
    [](const auto& screen) { return screen.param.name; });

}  // namespace
