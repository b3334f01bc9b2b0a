// The user interface model (rectangles, widgets, pointer presses), the audio model and the link
// policy: everything the screens are made of, without a backend to draw or play them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineFixture.h"
#include "engine/UiBuilder.h"

namespace enginetest {
namespace {

using engine::Button;
using engine::GameObject;
using engine::Rect;
using engine::Scene;
using engine::UiRect;
namespace ui = engine::ui;

// Compares field by field, so a mismatch names the coordinate that is off. EXPECT_FLOAT_EQ allows
// a few units in the last place, which sums of offsets may need, and a failure does not stop the
// other fields from being checked.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.w, expected.w);
    EXPECT_FLOAT_EQ(actual.h, expected.h);
}

TEST(UiTest, RectsAreRelativeToTheNearestParentWithARect) {
    Harness h;
    Scene scene(h.engine, -1, "layout");
    GameObject& screen = scene.Root("Screen");
    screen.Add<UiRect>(Rect{100, 50, 800, 600});
    GameObject& panel = screen.AddChild("Panel");
    panel.Add<UiRect>(Rect{20, 30, 200, 100});
    // A grouping object without a rectangle of its own is skipped over.
    GameObject& icon = panel.AddChild("Group").AddChild("Icon");
    icon.Add<UiRect>(Rect{5, 6, 10, 12});
    GameObject& loose = scene.Root("Loose").AddChild("Badge");
    loose.Add<UiRect>(Rect{7, 8, 9, 10});

    ExpectRect(screen.Get<UiRect>()->Canvas(), {100, 50, 800, 600});
    ExpectRect(panel.Get<UiRect>()->Canvas(), {120, 80, 200, 100});
    ExpectRect(icon.Get<UiRect>()->Canvas(), {125, 86, 10, 12});
    ExpectRect(loose.Get<UiRect>()->Canvas(), {7, 8, 9, 10});
    ExpectRect(ui::FullScreen.rect, {0, 0, 1280, 720});
}

// A screen wider than the design (1560 by 720, as a 19.5:9 phone) with a cut-out of 40 on its
// left: each anchor keeps its piece's distance to its own edge or to the middle, measured from
// the safe part, except a piece that bleeds, which covers everything.
TEST(UiTest, AnchorsKeepEachPieceByItsEdgeOrTheMiddleOfTheSafePart) {
    Harness h;
    engine::ScreenFit screen = engine::ScreenFit::For(1560, 720, {40, 0, 0, 0});
    ASSERT_FLOAT_EQ(screen.width, 1560);
    ASSERT_FLOAT_EQ(screen.safe.left, 40);
    h.engine.SetScreen(screen);
    Scene scene(h.engine, -1, "anchors");
    GameObject& root = scene.Root("Screen");
    root.Add<UiRect>(ui::FullScreen);
    const Rect design{30, 600, 200,
                      100};  // 30 from the left, 1050 from the right, 20 from the bottom
    const struct {
        engine::Place place;
        Rect expected;
    } cases[] = {
        {ui::TopLeft(design), {70, 600, 200, 100}},
        {ui::BottomRight(design), {70 + 1520 - 1280, 600, 200, 100}},
        {ui::Bottom(design), {40 + 30 + (1520 - 1280) / 2.0f, 600, 200, 100}},
        {ui::AcrossBottom({30, 600, 1220, 100}), {70, 600, 1220 + 1520 - 1280, 100}},
        {ui::FullScreen, {0, 0, 1560, 720}},
    };
    for (const auto& c : cases) {
        GameObject& piece = root.AddChild("Piece");
        piece.Add<UiRect>(c.place);
        SCOPED_TRACE(::testing::Message() << c.expected.x << "," << c.expected.w);
        ExpectRect(piece.Get<UiRect>()->Canvas(), c.expected);
    }
    // Inside a card the design size holds, so its pieces stay where they were put, whatever
    // their anchor; the card itself sits in the middle.
    GameObject& card = root.AddChild("Card");
    card.Add<UiRect>(ui::Centre({340, 160, 600, 400}));
    GameObject& close = card.AddChild("Close");
    close.Add<UiRect>(ui::BottomRight({480, 300, 100, 80}));
    ExpectRect(card.Get<UiRect>()->Canvas(), {40 + 340 + 120, 160, 600, 400});
    ExpectRect(close.Get<UiRect>()->Canvas(), {500 + 480, 460, 100, 80});
}

// The canvas keeps its height and takes the screen's shape, within 4:3 and 21:9; a screen of
// another shape has bars, and an inset over a bar takes nothing from the canvas.
TEST(UiTest, TheCanvasFollowsTheScreensShape) {
    const struct {
        float w, h;
        engine::Insets insets;
        float width, scale;
        Rect view;
        float safeLeft;
    } cases[] = {
        {1280, 720, {}, 1280, 1, {0, 0, 1280, 720}, 0},
        {640, 360, {}, 1280, 0.5f, {0, 0, 640, 360}, 0},
        {844,
         390,
         {44, 0, 44, 0},
         844 * 720 / 390.0f,
         390 / 720.0f,
         {0, 0, 844, 390},
         44 * 720 / 390.0f},
        {1024, 768, {}, 960, 768 / 720.0f, {0, 0, 1024, 768}, 0},
        {1000, 1000, {}, 960, 1000 / 960.0f, {0, 125, 1000, 750}, 0},
        {3200, 720, {100, 0, 0, 0}, 1680, 1, {760, 0, 1680, 720}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        const auto fit = engine::ScreenFit::For(c.w, c.h, c.insets);
        EXPECT_FLOAT_EQ(fit.width, c.width);
        EXPECT_FLOAT_EQ(fit.height, 720);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        ExpectRect(fit.view, c.view);
        EXPECT_NEAR(fit.safe.left, c.safeLeft, 0.01f);
    }
}

TEST(UiTest, ImageFillStaysWithinZeroToOne) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const struct {
        float set, fill;
    } cases[] = {
        {0.25f, 0.25f}, {0, 0},   {1, 1},    {-0.5f, 0},
        {1.5f, 1},      {inf, 1}, {-inf, 0}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        engine::Image image;
        // Moves the fill to a value no case expects, so a SetFill that ignored a bad input would
        // leave 0.5 behind and fail, rather than pass on a starting value that happened to match.
        image.SetFill(0.5f);
        image.SetFill(c.set);
        // An exact comparison also catches a NaN that gets through, since NaN equals nothing.
        // Infinities clamp to the nearer end, while NaN, which has no nearer end, becomes 0.
        EXPECT_EQ(image.Fill(), c.fill) << "set " << c.set;
    }
}

TEST(UiTest, ButtonRunsItsClickHandlersInOrder) {
    std::vector<std::string> heard;
    Button button;
    // OnClick hands back the button, so handlers can be chained, and a later one is added to the
    // earlier ones instead of replacing them.
    button.OnClick([&] { heard.push_back("first"); }).OnClick([&] { heard.push_back("second"); });
    button.Press();
    // The second press shows that the handlers stay attached after they have run.
    button.Press();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "first", "second"}));
}

// A behaviour whose methods a button calls; a tally is one of a kind of its own.
struct Counter : engine::Behaviour {
    // Borrowed from the test, and must be set before a press reaches the methods below, which
    // dereference it without a check.
    std::vector<std::string>* heard = nullptr;
    void Add() { heard->push_back("add"); }
    // Takes an argument and returns a value, so wiring it covers both a bound argument and a
    // method whose result is not void.
    bool AddMany(int count) {
        heard->push_back("add " + std::to_string(count));
        return true;
    }
};
// Adds nothing of its own, so its methods are still Counter's. That lets the test tell the class
// of the object from the class that declares the method.
struct Tally : Counter {};

TEST(UiTest, AButtonWiredByMethodCallsItInOrderWithItsStepsAndKnowsWhatItCalls) {
    Harness h;
    std::vector<std::string> heard;
    // Held in an optional so that the test can destroy the scene partway through while the
    // harness, the button and the list live on.
    std::optional<Scene> scene(std::in_place, h.engine, -1, "wiring");
    auto& counter = scene->Root("Counter").Add<Counter>();
    auto& tally = scene->Root("Tally").Add<Tally>();
    counter.heard = tally.heard = &heard;
    Button button;
    // The 3 is bound at wiring time and passed on at the press, which is where "add 3" below comes
    // from.
    button.OnClick(counter, &Counter::AddMany, 3)
        .Then([&] { heard.push_back("step"); })
        .Then(tally, &Counter::Add);
    button.Press();
    EXPECT_EQ(heard, (std::vector<std::string>{"add 3", "step", "add"}));
    // A step holds a class name and an optional number. The lambda has neither, so it shows as an
    // empty name with no number, and the last step reads "Tally" although it was wired with
    // &Counter::Add.
    EXPECT_EQ(button.Steps(), (std::vector<Button::Step>{
                                  {"Counter", 3}, {"", std::nullopt}, {"Tally", std::nullopt}}))
        << "a method is known by the class of the behaviour it is called on";

    // With its behaviours gone, a press runs only what does not need them.
    scene.reset();
    // Cleared so that the list shows the next press alone. Of the three steps, the two tied to a
    // behaviour drop out and the plain lambda between them still runs.
    heard.clear();
    button.Press();
    EXPECT_EQ(heard, std::vector<std::string>{"step"});

    // The name comes without its namespace and template arguments, so std::vector<int> is plain
    // "vector". A built-in type keeps its name.
    EXPECT_EQ(engine::ClassName(typeid(std::vector<int>)), "vector");
    EXPECT_EQ(engine::ClassName(typeid(int)), "int");
}

TEST(UiTest, ShowAndHideStepsSwitchAPanelWhileItIsThere) {
    Harness h;
    std::optional<Scene> scene(std::in_place, h.engine, -1, "steps");
    GameObject& panel = scene->Root("Panel");
    Button button;
    // Hide makes a step that acts when the button is pressed; building it leaves the panel as it
    // is.
    button.OnClick(ui::Hide(panel));
    button.Press();
    EXPECT_FALSE(panel.ActiveSelf());
    Button other;
    other.OnClick(ui::Show(panel));
    other.Press();
    EXPECT_TRUE(panel.ActiveSelf());
    scene.reset();
    // The panel reference dangles from here on, so nothing is read through it. The check is that
    // both presses return without touching the destroyed panel.
    button.Press();
    other.Press();
}

TEST(UiTest, ToggleTellsItsHandlersOnlyOfChanges) {
    std::vector<bool> heard;
    engine::Toggle toggle(false);
    toggle.OnValueChanged([&](bool on) { heard.push_back(on); });
    // The toggle starts off, so this is no change and nothing is recorded.
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    // Switches off silently. The next SetIsOn(true) is therefore a real change again, which is why
    // the list below holds two trues in a row with no false between them.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle.IsOn());
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
}

TEST(UiTest, InputFieldKeepsAtMostItsLimitOfCharacters) {
    const struct {
        std::size_t limit;
        // Dropped characters do not use up the limit: two control characters before "abcdef" still
        // leave "abcd" at a limit of 4. That literal is written in two pieces because a hex escape
        // would otherwise swallow the letters after it. Each broken byte becomes one replacement
        // character.
        std::string typed, kept;
    } cases[] = {
        {5, "abcdefg", "abcde"},
        {5, "abc", "abc"},
        {5, "h\u00e9llo w\u00f6rld", "h\u00e9llo"},                   // two-byte characters
        {3, "\u65e5\u672c\u8a9e\u3067\u3059", "\u65e5\u672c\u8a9e"},  // three-byte ones
        {2, "\u26bd\U0001F3C6x", "\u26bd\U0001F3C6"},                 // a four-byte one last
        {1, "", ""},
        {0, "no limit at all", "no limit at all"},
        // What a player types is kept as typed, but a one-line field holds no control characters
        // and no broken UTF-8.
        {0, "Ann\tLee\n", "AnnLee"},
        {0, "Zo\u00eb\x7f \u0085x", "Zo\u00eb x"},
        {0, "bad\xff\xc3", "bad\uFFFD\uFFFD"},
        {0, "'; DROP TABLE prefs; --", "'; DROP TABLE prefs; --"},
        {4,
         "\x01\x02"
         "abcdef",
         "abcd"},
    };
    for (const auto& c : cases) {
        engine::InputField field(c.limit);
        std::vector<std::string> heard;
        field.OnValueChanged([&](const std::string& text) { heard.push_back(text); });
        field.SetValue(c.typed);
        EXPECT_EQ(field.Value(), c.kept) << "limit " << c.limit << ", typed " << c.typed;
        // Typing the same again, or more past the limit, changes nothing and tells no one.
        field.SetValue(c.typed);
        // A field starts empty, so input that boils down to nothing is no change and is not
        // reported. Otherwise the first SetValue reports once and the repeat adds nothing, because
        // the comparison is made on the text after trimming.
        EXPECT_EQ(heard.size(), c.kept.empty() ? 0u : 1u) << "typed " << c.typed;
    }
}

TEST(UiTest, PointerPressGoesToTheTopmostControlUnderIt) {
    std::vector<std::string> clicks;
    Harness h;
    h.AddScene("Menu", [&](Scene& scene) {
        GameObject& canvas = scene.Root("Canvas");
        // The handler takes the name by value, as the parameter is gone once this helper returns
        // while the handler lives on with the button. The click list is taken by reference and is
        // declared before the harness, so it outlives the scene.
        auto button = [&](GameObject& parent, std::string name, Rect rect) -> Button& {
            return ui::PushButton(parent, name, rect, name).OnClick([&clicks, name] {
                clicks.push_back(name);
            });
        };
        button(canvas, "Play", {100, 100, 200, 80});
        button(canvas, "Covered", {400, 100, 200, 80});
        // Added after "Covered", and later siblings lie on top. The last argument makes the panel
        // block the pointer; "Glass" below has the same size but passes false, so presses go
        // through it.
        ui::Panel(canvas, "Dialog", {380, 80, 300, 150}, {0, 0, 0, 128}, true);
        button(canvas, "UnderGlass", {700, 100, 200, 80});
        ui::Panel(canvas, "Glass", {680, 80, 300, 150}, {0, 0, 0, 0}, false);
        button(canvas, "Off", {100, 300, 200, 80}).interactable = false;
        button(canvas, "Back", {400, 300, 200, 80});
        // Spans x 450 to 650 and y 320 to 400, overlapping Back, which spans x 400 to 600 and y
        // 300 to 380. The point 500, 340 lies in both and goes to Front; 420, 310 lies in Back
        // alone.
        button(canvas, "Front", {450, 320, 200, 80});
        // An icon that catches the pointer still hands the press to its button.
        Button& withIcon = button(canvas, "WithIcon", {700, 300, 200, 80});
        // Its rectangle is relative to the button, so on the canvas it covers x 710 to 750 and y
        // 310 to 350. The case that presses at 720, 320 therefore lands on the icon.
        ui::Picture(withIcon.Object(), "Icon", {10, 10, 40, 40}, "star").blocksPointer = true;
        button(canvas, "UnderHiddenDialog", {100, 500, 200, 80});
        ui::Panel(canvas, "HiddenDialog", {80, 480, 300, 150}, {0, 0, 0, 255}, true).Hidden();
    });
    h.Start();
    h.Step();

    using Kind = engine::Input::PointerEvent::Kind;
    const struct {
        const char* name;
        float downX, downY, upX, upY;
        std::vector<std::string> clicked;
    } cases[] = {
        {"plain button", 150, 120, 160, 130, {"Play"}},
        {"up outside the button it went down on", 150, 120, 350, 120, {}},
        {"down outside, up on a button", 350, 120, 150, 120, {}},
        {"button under a blocking panel", 450, 120, 450, 120, {}},
        {"button under a see-through panel", 750, 120, 750, 120, {"UnderGlass"}},
        {"button that is not interactable", 150, 320, 150, 320, {}},
        {"overlapping buttons", 500, 340, 500, 340, {"Front"}},
        {"the part of the lower button not covered", 420, 310, 420, 310, {"Back"}},
        {"icon on a button", 720, 320, 720, 320, {"WithIcon"}},
        {"button under a hidden panel", 150, 520, 150, 520, {"UnderHiddenDialog"}},
        {"empty canvas", 1200, 700, 1200, 700, {}},
    };
    for (const auto& c : cases) {
        clicks.clear();
        // Down and Up both arrive before a single frame is run, so a tap that begins and ends
        // between two frames must still count as a click.
        h.engine.Controls().Pointer({Kind::Down, c.downX, c.downY});
        h.engine.Controls().Pointer({Kind::Up, c.upX, c.upY});
        h.Step();
        EXPECT_EQ(clicks, c.clicked) << c.name;
    }
}

TEST(UiTest, OneRuleSaysWhetherAControlCanBePressedAndWhyNot) {
    Harness h;
    engine::Ref<GameObject> switchedOff, inFoldedPanel;
    h.AddScene("Menu", [&](Scene& scene) {
        GameObject& canvas = scene.Root("Canvas");
        ui::PushButton(canvas, "Play", {100, 100, 200, 80}, "Play");
        ui::PushButton(canvas, "UnderDialog", {400, 100, 200, 80}, "");
        ui::Panel(canvas, "Dialog", {380, 80, 300, 150}, {0, 0, 0, 128}, true);
        ui::PushButton(canvas, "UnderGlass", {700, 100, 200, 80}, "");
        ui::Panel(canvas, "Glass", {680, 80, 300, 150}, {0, 0, 0, 0}, false);
        ui::PushButton(canvas, "Off", {100, 300, 200, 80}, "").interactable = false;
        // Breaks two rules at once, being switched off and lying under "Lid". The table expects
        // Disabled, which fixes the order: a control's own state is reported before what covers
        // it.
        ui::PushButton(canvas, "OffAndCovered", {400, 500, 200, 80}, "").interactable = false;
        ui::Panel(canvas, "Lid", {380, 480, 300, 150}, {0, 0, 0, 128}, true);
        ui::PushButton(canvas, "Back", {400, 300, 200, 80}, "");
        ui::PushButton(canvas, "Front", {450, 320, 200, 80}, "");
        Button& withIcon = ui::PushButton(canvas, "WithIcon", {700, 300, 200, 80}, "");
        // Placed right over the point that is tested. The button's centre is 700 + 100, 300 + 40 =
        // 800, 340, and the icon covers x 780 to 820 and y 320 to 360.
        ui::Picture(withIcon.Object(), "Icon", {80, 20, 40, 40}, "star").blocksPointer = true;
        ui::PushButton(canvas, "UnderHiddenDialog", {100, 500, 200, 80}, "");
        ui::Panel(canvas, "HiddenDialog", {80, 480, 300, 150}, {0, 0, 0, 255}, true).Hidden();
        switchedOff = ui::PushButton(canvas, "Switched", {700, 500, 200, 80}, "").Object().Hidden();
        auto& folded = ui::Panel(canvas, "Folded", {900, 500, 300, 150}).Hidden();
        // This button is not hidden itself; its parent panel is. The check after the table expects
        // Hidden for it all the same, so the state of the ancestors counts.
        inFoldedPanel = ui::PushButton(folded, "InFolded", {10, 10, 100, 50}, "").Object();
        ui::Switch(canvas, "Music", {1000, 100, 200, 60}, "Music");
        ui::TextEntry(canvas, "Name", {1000, 200, 200, 60}, 8).interactable = false;
        // A button without a UiRect has no centre to test, so the covering rule cannot apply to
        // it.
        canvas.AddChild("Nowhere").Add<Button>();
        ui::Label(canvas, "Caption", {1000, 300, 200, 60}, "Caption");
    });
    h.Start();
    h.Step();

    using engine::PressCheck;
    const std::pair<const char*, PressCheck> cases[] = {
        {"Play", PressCheck::Ok},
        {"UnderDialog", PressCheck::Covered},
        {"UnderGlass", PressCheck::Ok},
        {"Off", PressCheck::Disabled},
        {"OffAndCovered", PressCheck::Disabled},
        {"Back", PressCheck::Covered},  // its centre lies under Front
        {"Front", PressCheck::Ok},
        {"WithIcon", PressCheck::Ok},  // the icon on it is part of it
        {"UnderHiddenDialog", PressCheck::Ok},
        {"Music", PressCheck::Ok},
        {"Name", PressCheck::Disabled},
        {"Nowhere", PressCheck::Ok},        // no place on the canvas, so nothing covers it
        {"Caption", PressCheck::Disabled},  // no control at all
    };
    // CanPress judges a control at its centre. For Back that is 400 + 100, 300 + 40 = 500, 340,
    // which lies within Front, hence Covered although part of Back is free.
    for (const auto& [name, expected] : cases) {
        GameObject* control = h.engine.Find(std::string("Canvas/") + name);
        // Must stop the test here, because the next line dereferences the pointer.
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(h.engine.CanPress(*control), expected) << name;
    }
    // Objects that are not live are hidden, whatever else holds.
    EXPECT_EQ(h.engine.CanPress(*switchedOff), PressCheck::Hidden);
    EXPECT_EQ(h.engine.CanPress(*inFoldedPanel), PressCheck::Hidden);
    // The pointer's point decides for the pointer: the part of Back that Front leaves free.
    GameObject& back = *h.engine.Find("Canvas/Back");
    // Left of Front's edge at x 450 and above its top at y 320, so Back is open here even though
    // CanPress refuses it at the centre.
    EXPECT_EQ(h.engine.CanPressAt(back, 420, 310), PressCheck::Ok);
    EXPECT_EQ(h.engine.CanPressAt(back, 500, 340), PressCheck::Covered);
}

TEST(UiTest, AQueuedPressIsJudgedWhenTheFrameHandlesIt) {
    std::vector<std::string> clicks;
    Harness h;
    // The Go handler captures this by reference before it is filled in below. That works because
    // the handler first runs on a press, after the scene has been built.
    engine::Ref<GameObject> overlay;
    h.AddScene("Menu", [&](Scene& scene) {
        GameObject& canvas = scene.Root("Canvas");
        ui::PushButton(canvas, "Go", {100, 100, 200, 80}, "Go").OnClick([&] {
            clicks.push_back("go");
            overlay->SetActive(true);
        });
        ui::PushButton(canvas, "Back", {400, 100, 200, 80}, "Back").OnClick([&] {
            clicks.push_back("back");
        });
        auto& music = ui::Switch(canvas, "Music", {700, 100, 200, 80}, "Music");
        music.OnValueChanged([&](bool on) { clicks.push_back(on ? "music on" : "music off"); });
        // Added last and as large as the canvas, so once active it covers the three controls made
        // before it. It starts inactive to leave them open.
        overlay = ui::Panel(canvas, "Overlay", engine::ui::FullScreen, {0, 0, 0, 128}, true);
        overlay->SetActive(false);
    });
    h.Start();
    h.Step();

    std::vector<engine::PressCheck> refusals;
    // Called with the reason when a queued press is refused. A press that goes through does not
    // call it.
    auto note = [&](engine::PressCheck why) { refusals.push_back(why); };
    GameObject& go = *h.engine.Find("Canvas/Go");
    GameObject& back = *h.engine.Find("Canvas/Back");
    GameObject& music = *h.engine.Find("Canvas/Music");
    // Both allowed when queued; the first brings up the overlay, which then covers the second.
    h.engine.QueuePress(music, note);
    h.engine.QueuePress(go, note);
    h.engine.QueuePress(back, note);
    h.Step();
    // Presses are handled in the order they were queued. Music comes before Go and still gets
    // through, while Back comes after it and meets the overlay.
    EXPECT_EQ(clicks, (std::vector<std::string>{"music on", "go"}));
    EXPECT_EQ(refusals, std::vector<engine::PressCheck>{engine::PressCheck::Covered});

    // A control switched off between the queueing and the frame is refused as hidden.
    overlay->SetActive(false);
    // The overlay is off again, so Covered can no longer be the answer and the refusal must come
    // from the button's own state.
    h.engine.QueuePress(back, note);
    back.SetActive(false);
    h.Step();
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(refusals.back(), engine::PressCheck::Hidden);
}

// A tap on a locked button tells why by whichever route it comes, and presses nothing; a tap
// that a locked button does not get (covered, hidden, open, a choice made) tells nothing.
TEST(UiTest, ATapOnALockedButtonRunsWhatItSaysWhenLockedAndNoHandler) {
    std::vector<std::string> heard;
    Harness h;
    h.AddScene("Menu", [&](Scene& scene) {
        GameObject& canvas = scene.Root("Canvas");
        auto button = [&](std::string name, Rect rect, bool open) -> Button& {
            Button& made = ui::PushButton(canvas, name, rect, name).OnClick([&heard, name] {
                heard.push_back("pressed " + name);
            });
            made.interactable = open;
            made.whenLocked = [&heard, name] { heard.push_back("locked " + name); };
            return made;
        };
        button("Locked", {100, 100, 200, 80}, false);
        button("Open", {400, 100, 200, 80}, true);
        button("Chosen", {700, 100, 200, 80}, false).choice = true;
        button("Under", {100, 300, 200, 80}, false);
        ui::Panel(canvas, "Cover", {80, 280, 300, 150}, {0, 0, 0, 128}, true);
    });
    h.Start();
    h.Step();

    using Kind = engine::Input::PointerEvent::Kind;
    const struct {
        const char* name;
        float x, y;
        std::vector<std::string> heard;
    } taps[] = {
        {"locked", 150, 120, {"locked Locked"}},
        {"open", 450, 120, {"pressed Open"}},
        {"chosen", 750, 120, {}},
        {"locked under a cover", 150, 320, {}},
    };
    for (const auto& tap : taps) {
        heard.clear();
        h.engine.Controls().Pointer({Kind::Down, tap.x, tap.y});
        h.engine.Controls().Pointer({Kind::Up, tap.x, tap.y});
        h.Step();
        EXPECT_EQ(heard, tap.heard) << tap.name;
    }

    // A press queued by the console is told the same, and still hears that it was refused.
    heard.clear();
    std::vector<engine::PressCheck> refusals;
    h.engine.QueuePress(*h.engine.Find("Canvas/Locked"),
                        [&](engine::PressCheck why) { refusals.push_back(why); });
    h.engine.QueuePress(*h.engine.Find("Canvas/Under"),
                        [&](engine::PressCheck why) { refusals.push_back(why); });
    h.Step();
    EXPECT_EQ(heard, std::vector<std::string>{"locked Locked"});
    EXPECT_EQ(refusals, (std::vector<engine::PressCheck>{engine::PressCheck::Disabled,
                                                         engine::PressCheck::Disabled}));
}

TEST(InputTest, AHeldBackKeyReadsAsNotPressedAndItsPressIsDropped) {
    engine::Input input;
    // Holds are counted: two are taken, so two releases are needed before the key reads again.
    input.HoldBackKey();
    input.HoldBackKey();
    input.PressBack();
    input.BeginFrame();
    EXPECT_FALSE(input.BackKeyDown());
    input.ReleaseBackKey();
    EXPECT_FALSE(input.BackKeyDown()) << "one hold is left";
    input.ReleaseBackKey();
    // A fresh frame would bring out a press that had merely been put off. The one made during the
    // hold must be gone.
    input.BeginFrame();
    EXPECT_FALSE(input.BackKeyDown()) << "the press while held is not kept for later";
    input.PressBack();
    input.BeginFrame();
    EXPECT_TRUE(input.BackKeyDown());
    input.ReleaseBackKey();  // one release too many holds nothing off
    input.PressBack();
    input.BeginFrame();
    EXPECT_TRUE(input.BackKeyDown());
}

TEST(UiTest, FingersHeldTogetherEachPressWhatTheyWentDownOn) {
    std::vector<std::string> clicks;
    Harness h;
    h.AddScene("Menu", [&](Scene& scene) {
        GameObject& canvas = scene.Root("Canvas");
        // The name is a pointer to a string literal, so the copy each handler keeps stays valid
        // after the loop and its temporary list are gone.
        for (const auto& [name, x] : {std::pair{"Left", 100.0f}, std::pair{"Right", 900.0f}})
            ui::PushButton(canvas, name, {x, 100, 200, 80}, name).OnClick([&clicks, name] {
                clicks.push_back(name);
            });
    });
    h.Start();
    h.Step();

    using Kind = engine::Input::PointerEvent::Kind;
    auto& input = h.engine.Controls();
    // Two fingers down, on two buttons, lifted in the order they came.
    input.Pointer({Kind::Down, 150, 120, 1});
    // The last number tells the fingers apart. Finger 2 stays down across the next frame, so the
    // button it went down on has to be remembered until its Up.
    input.Pointer({Kind::Down, 950, 120, 2});
    input.Pointer({Kind::Up, 150, 120, 1});
    h.Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"Left"});
    input.Pointer({Kind::Up, 950, 120, 2});
    h.Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Left", "Right"}));

    // A finger that slides off its button presses nothing, whatever the other finger does.
    clicks.clear();
    input.Pointer({Kind::Down, 150, 120, 1});
    input.Pointer({Kind::Down, 950, 120, 2});
    // Finger 1 went down on Left and comes up over Right. That clicks neither button, so the
    // single "Right" below is finger 2's own.
    input.Pointer({Kind::Up, 950, 120, 1});
    input.Pointer({Kind::Up, 950, 120, 2});
    h.Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"Right"});
    // An Up whose Down was never seen presses nothing.
    input.Pointer({Kind::Up, 150, 120, 3});
    h.Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"Right"});
}

TEST(UiAudioTest, SourcePlaysPausesResumesAndReplays) {
    engine::AudioSource source("whistle");
    source.Pause();  // pausing what is not playing does nothing
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.PlayCount(), 1u);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    // A source that was paused resumes, so the count stays at 1. Stop gives up the paused place,
    // which makes the Play after it a new one and the count 2.
    source.Play();  // resumes where it stopped: not a new play
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.PlayCount(), 1u);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_EQ(source.PlayCount(), 2u);
}

TEST(UiAudioTest, ListenerVolumeStaysWithinZeroToOne) {
    const struct {
        float set, volume;
    } cases[] = {
        {0.3f, 0.3f},
        {0, 0},
        {1, 1},
        {-0.5f, 0},
        {1.7f, 1},
        {std::numeric_limits<float>::infinity(), 1},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        engine::AudioSystem audio;
        // A middle value first, so that ignoring a bad input would show up as 0.5.
        audio.SetListenerVolume(0.5f);
        audio.SetListenerVolume(c.set);
        EXPECT_EQ(audio.ListenerVolume(), c.volume) << "set " << c.set;
    }
}

TEST(UiLinkTest, OpenLinkPassesOnlyAllowedLinksToThePlatform) {
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://kickoff.example/privacy", true},
        {"http://kickoff.example/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=kickoff", false},
        {"httpx://kickoff.example/", false},
        {" https://kickoff.example/", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // A new harness for each link, so the platform's list holds what this one link caused and
        // nothing from earlier cases.
        Harness h;
        h.engine.OpenLink(c.url);
        // The whole scheme has to match at the very start of the text: "httpx" and a leading space
        // are both refused. An allowed link reaches the platform unchanged.
        EXPECT_EQ(h.platform.links,
                  c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{})
            << c.url;
    }

    // A front end may widen the policy, for instance to its store's own scheme.
    Harness store(engine::EngineOptions{
        .linkAllowed = [](const std::string& url) { return url.starts_with("market://"); }});
    store.engine.OpenLink("market://details?id=kickoff");
    // The given function takes the place of the built-in rule and is not added to it, so an https
    // link, which passes by default, is refused here.
    store.engine.OpenLink("https://kickoff.example/");
    EXPECT_EQ(store.platform.links, (std::vector<std::string>{"market://details?id=kickoff"}));
}

}  // namespace
}  // namespace enginetest
