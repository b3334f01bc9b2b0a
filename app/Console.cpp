#include "app/Console.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iomanip>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include "app/Layout.h"
#include "game/SharedState.h"
#include "game/play/Actions.h"
#include "game/play/MatchPlay.h"
#include "game/play/Shooter.h"
#include "game/play/ShotPlay.h"

namespace {

using engine::GameObject;

std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string Fixed2(float value) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << value;
    return out.str();
}

double ParseSeconds(const std::string& word) {
    return ParseNumber<double>(word, "number of seconds", 0, LongestWaitSeconds);
}

// The live objects with a component of type T whose path ends with `name`.
template <class T>
std::vector<T*> FindLive(const engine::Engine& engine, const std::string& name) {
    std::vector<T*> found;
    engine.ForEachLive([&](GameObject& object) {
        if (auto* component = object.Get<T>()) {
            const std::string path = object.Path();
            if (path == name || path.ends_with("/" + name)) found.push_back(component);
        }
        return true;
    });
    return found;
}

template <class T>
T& FindOne(const engine::Engine& engine, const std::string& name, const char* kind) {
    auto found = FindLive<T>(engine, name);
    if (found.empty()) throw std::invalid_argument(std::string("no ") + kind + " named " + name);
    if (found.size() > 1) {
        std::string paths;
        for (auto* component : found)
            paths += (paths.empty() ? "" : ", ") + component->Object().Path();
        throw std::invalid_argument("ambiguous name " + name + ": " + paths);
    }
    return *found.front();
}

// Why a press was refused, after the control's name.
std::string RefusalReason(engine::PressCheck why) {
    switch (why) {
        case engine::PressCheck::Hidden:
            return " is hidden";
        case engine::PressCheck::Disabled:
            return " is disabled";
        case engine::PressCheck::Covered:
            return " is covered";
        case engine::PressCheck::Ok:
            break;
    }
    return " was not pressed";
}

std::string RefusalReason(play::Refusal why) {
    switch (why) {
        case play::Refusal::Disabled:
            return RefusalReason(engine::PressCheck::Disabled);
        case play::Refusal::Covered:
            return RefusalReason(engine::PressCheck::Covered);
        case play::Refusal::Hidden:
            return RefusalReason(engine::PressCheck::Hidden);
        case play::Refusal::NoPlay:
        case play::Refusal::NotNow:
            break;
    }
    return " was not pressed";
}

// The match being played, or an error naming the command that needs one.
play::MatchPlay& TheMatch(const engine::Engine& engine, const std::string& command) {
    auto* match = engine.FindFirst<play::MatchPlay>();
    if (!match) throw std::invalid_argument(command + ": no match is being played");
    return *match;
}

// How many bytes the well-formed UTF-8 character at the start of `text` takes, or 0 when the
// first byte does not start one: a stray continuation byte, an overlong form (which a lax reader
// could take for an ASCII control), a UTF-16 surrogate, or a value past U+10FFFF.
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char least = 0x80, most = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) least = 0xA0;
        if (lead == 0xED) most = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) least = 0x90;
        if (lead == 0xF4) most = 0x8F;
    }
    if (length == 0 || text.size() < length) return 0;
    if (byte(1) < least || byte(1) > most) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

void AppendHex(std::string& out, unsigned char byte) {
    constexpr std::string_view kHex = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
}

void AppendEscaped(std::string& out, std::string_view text, bool quoting) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const std::size_t length = Utf8Length(text.substr(i));
            // The C1 controls, U+0080 to U+009F, are written C2 80 to C2 9F.
            const bool c1 =
                length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
            if (length == 0 || c1) {
                // Each byte on its own: a C1 control shows both of its bytes.
                for (std::size_t k = 0; k < std::max<std::size_t>(length, 1); ++k)
                    AppendHex(out, static_cast<unsigned char>(text[i + k]));
                i += std::max<std::size_t>(length, 1);
            } else {
                out.append(text, i, length);
                i += length;
            }
            continue;
        }
        if (quoting && (c == '"' || c == '\\')) {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            AppendHex(out, byte);
        } else {
            out += c;
        }
        ++i;
    }
}

}  // namespace

std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    AppendEscaped(quoted, text, true);
    return quoted + "\"";
}

std::string Escaped(std::string_view text) {
    std::string escaped;
    AppendEscaped(escaped, text, false);
    return escaped;
}

std::vector<Word> SplitWords(std::string_view line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string word;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\' && i < line.size()) {
                    const char e = line[i++];
                    word += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    word += d;
                }
            }
            if (!closed) throw std::invalid_argument("unclosed quote");
            words.push_back({std::move(word), true});
        } else {
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            words.push_back({std::string(line.substr(start, i - start)), false});
        }
    }
    return words;
}

std::string DescribeScreen(const engine::Engine& engine) {
    std::ostringstream out;
    std::function<void(GameObject&, int)> walk = [&](GameObject& object, int depth) {
        if (!object.ActiveSelf()) return;
        int childDepth = depth;
        if (object.Get<engine::UiRect>()) {
            out << std::string(static_cast<std::size_t>(depth) * 2, ' ');
            const std::string& name = object.Name();
            if (auto* button = object.Get<engine::Button>()) {
                out << "button " << name << ' ' << Quote(button->Label()) << ' '
                    << (button->Chosen()       ? "chosen"
                        : button->interactable ? "enabled"
                                               : "disabled");
            } else if (auto* toggle = object.Get<engine::Toggle>()) {
                out << "toggle " << name << ' ' << (toggle->IsOn() ? "on" : "off");
            } else if (auto* input = object.Get<engine::InputField>()) {
                out << "input " << name << ' ' << Quote(input->Value());
            } else if (auto* text = object.Get<engine::Text>()) {
                out << "text " << name << ' ' << Quote(text->text);
            } else if (auto* image = object.Get<engine::Image>(); image && !image->sprite.empty()) {
                out << "image " << name << " sprite=" << image->sprite.name
                    << " fill=" << Fixed2(image->Fill());
            } else {
                out << "panel " << name;
            }
            out << '\n';
            childDepth = depth + 1;
        }
        for (const auto& child : object.Children()) walk(*child, childDepth);
    };
    for (GameObject* root : engine.Roots()) walk(*root, 0);
    return out.str();
}

std::string DescribeAudio(engine::Engine& engine) {
    std::ostringstream out;
    out << "volume: " << Number(engine.Audio().ListenerVolume()) << '\n';
    engine.ForEachLive([&](GameObject& object) {
        for (const auto& component : object.Components()) {
            auto* source = dynamic_cast<engine::AudioSource*>(component.get());
            if (!source) continue;
            out << "source " << object.Name() << ' ' << (source->IsPlaying() ? "playing" : "paused")
                << (source->ignoreListenerVolume ? " ignores-volume" : "") << '\n';
        }
        return true;
    });
    return out.str();
}

namespace {

using Call = Console::Call;

// The commands' handlers, in the order of the table below. Each is handed its line with the
// arity already checked against its row.

void Wait(const Call& call) {
    call.session.Frames(std::llround(ParseSeconds(call[1]) * 60.0));
}

void Frames(const Call& call) {
    call.session.Frames(ParseNumber<std::int64_t>(call[1], "number of frames", 0, MostFrames));
}

void Scene(const Call& call) {
    const auto& scenes = call.session.Game().Scenes();
    call.out << "scene: " << scenes.ActiveName() << " #" << scenes.ActiveIndex() << '\n';
}

void Pref(const Call& call) {
    const auto* value = call.session.Prefs().Find(call[1]);
    call.out << Escaped(call[1]) << " = ";
    if (!value)
        call.out << "(absent)";
    else if (const auto* number = std::get_if<std::int32_t>(value))
        call.out << *number;
    else
        call.out << Quote(std::get<std::string>(*value));
    call.out << '\n';
}

void Set(const Call& call) {
    // A quoted value is a text; anything else must be a 32-bit integer.
    if (call.line[2].quoted)
        call.session.Prefs().SetString(call[1], call[2]);
    else
        call.session.Prefs().SetInt(
            call[1], ParseNumber(call[2], "integer", std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

void Click(const Call& call) {
    engine::Engine& game = call.session.Game();
    auto& button = FindOne<engine::Button>(game, call[1], "button");
    // The engine judges the press in the frame's UI events, when it judges the player's own
    // presses, so a control that the frame's starts close or cover is refused there too.
    // The answer goes to a shared cell, so the callback stays harmless should the engine
    // keep it past this command.
    auto refusal = std::make_shared<std::optional<play::Refusal>>();
    play::Perform(game, play::action::Press{button.Object()},
                  [refusal](play::Refusal why) { *refusal = why; });
    call.Tick();
    if (*refusal) throw std::invalid_argument(call[1] + RefusalReason(**refusal));
}

void Type(const Call& call) {
    engine::Engine& game = call.session.Game();
    auto& field = FindOne<engine::InputField>(game, call[1], "input field");
    // Typing needs the field a player could tap now: the same rule as a press.
    if (const auto why = game.CanPress(field.Object()); why != engine::PressCheck::Ok)
        throw std::invalid_argument(call[1] + RefusalReason(why));
    std::string text;
    for (std::size_t i = 2; i < call.line.size(); ++i) text += (i > 2 ? " " : "") + call[i];
    field.SetValue(text);
    field.EndEdit();
    call.Tick();
}

// Whether the word at `at` says on or off; anything else fails with the command's usage.
bool OnOff(const Call& call, std::size_t at) {
    if (call[at] != "on" && call[at] != "off") call.Usage();
    return call[at] == "on";
}

void Toggle(const Call& call) {
    const bool on = OnOff(call, 2);
    engine::Engine& game = call.session.Game();
    auto& toggle = FindOne<engine::Toggle>(game, call[1], "toggle");
    if (const auto why = game.CanPress(toggle.Object()); why != engine::PressCheck::Ok)
        throw std::invalid_argument(call[1] + RefusalReason(why));
    toggle.SetIsOn(on);
    call.Tick();
}

void Contact(const Call& call) {
    engine::Engine& game = call.session.Game();
    GameObject* object = game.Find(call[1]);
    if (!object) throw std::invalid_argument("no object named " + call[1]);
    GameObject* other = game.FindWithTag(call[2]);
    if (!other) throw std::invalid_argument("no object tagged " + call[2]);
    game.QueueContact(*object, *other);
    call.Tick();
}

// The shot that the words after the command describe: ANGLE POWER [LIFT [CURVE]].
play::Shot ParseShot(const Call& call) {
    if (call.Arguments() < 2 || call.Arguments() > 4) call.Usage();
    auto number = [&](std::size_t at, const char* what, float least, float most) {
        return ParseNumber<float>(call[at], what, least, most);
    };
    play::Shot shot;
    shot.angle = number(1, "angle", -90, 90);
    shot.power = number(2, "power", 0, 1);
    if (call.Arguments() > 2) shot.lift = number(3, "lift", 0, 1);
    if (call.Arguments() > 3) shot.curve = number(4, "curve", -1, 1);
    return shot;
}

// The shooting mission being played, or the penalty shoot-out of a match; otherwise an error.
play::ShotPlay& TheShotPlay(const engine::Engine& engine) {
    auto* play = engine.FindFirst<play::ShotPlay>();
    if (!play) throw std::invalid_argument("no shooting mission or shoot-out is being played");
    return *play;
}

// Takes a player's action as the keys, the stick or a finger would, and fails with `notNow` when
// the play cannot take it now. Refused for want of a play, it names the command.
void Act(const Call& call, const play::Action& action, const std::string& notNow) {
    std::optional<play::Refusal> refusal;
    play::Perform(call.session.Game(), action, [&refusal](play::Refusal why) { refusal = why; });
    if (refusal == play::Refusal::NoPlay)
        throw std::invalid_argument(call[0] + ": no match is being played");
    if (refusal) throw std::invalid_argument(notNow);
}

// In a match, alone, the controlled player's shot; otherwise a mission's kick.
void Shoot(const Call& call) {
    engine::Engine& game = call.session.Game();
    if (call.Arguments() == 0 && game.FindFirst<play::MatchPlay>()) {
        Act(call, play::action::Shoot{}, "shoot: the match is not being played");
    } else {
        const play::Shot kick = ParseShot(call);
        TheShotPlay(game);
        Act(call, play::action::Shoot{kick}, "the ball is not ready for a shot yet");
    }
    call.Tick();
}

void Aim(const Call& call) {
    engine::Engine& game = call.session.Game();
    const play::Shot kick = ParseShot(call);
    TheShotPlay(game);
    if (auto* shooter = game.FindFirst<play::Shooter>()) shooter->ShowAim(kick);
    call.Tick();
}

// A finger's swipe from (X1, Y1) to (X2, Y2) over MS milliseconds, through the input a finger's
// own presses take: down, a move every frame along the straight line, and up where it ends.
void Swipe(const Call& call) {
    // In the screen's units, as layout gives them; the finger goes to the canvas point there.
    const engine::ScreenFit& screen = call.session.Game().Screen();
    auto number = [&](std::size_t at, const char* what, float most) {
        return ParseNumber<float>(call[at], what, 0, most);
    };
    const float right = screen.view.x * 2 + screen.view.w,
                bottom = screen.view.y * 2 + screen.view.h;
    auto x = [&](std::size_t at) {
        return (number(at, "x", right) - screen.view.x) / screen.scale;
    };
    auto y = [&](std::size_t at) {
        return (number(at, "y", bottom) - screen.view.y) / screen.scale;
    };
    const float x1 = x(1), y1 = y(2), x2 = x(3), y2 = y(4);
    const float ms = number(5, "milliseconds", 10000);
    engine::Input& input = call.session.Game().Controls();
    using Kind = engine::Input::PointerEvent::Kind;
    const int frames = std::max(1, static_cast<int>(std::lround(ms / 1000 * 60)));
    input.Pointer({Kind::Down, x1, y1});
    call.Tick();
    for (int frame = 1; frame <= frames; ++frame) {
        const float f = static_cast<float>(frame) / static_cast<float>(frames);
        input.Pointer({Kind::Move, x1 + (x2 - x1) * f, y1 + (y2 - y1) * f});
        call.Tick();
    }
    input.Pointer({Kind::Up, x2, y2});
    call.Tick();
}

void Pass(const Call& call) {
    Act(call, play::action::Pass{}, "pass: the match is not being played");
    call.Tick();
}

void Move(const Call& call) {
    auto part = [&](std::size_t at) { return ParseNumber<float>(call[at], "direction", -1, 1); };
    const engine::Vec2 direction{part(1), part(2)};
    // Still is no way at all: the man goes back to the keys, the stick and a finger.
    const bool still = direction.x == 0 && direction.y == 0;
    Act(call, play::action::Steer{still ? std::nullopt : std::optional(direction)}, "");
    call.Tick();
}

void Autoplay(const Call& call) {
    const bool on = OnOff(call, 1);
    TheMatch(call.session.Game(), call[0]).autoplay = on;
}

void Score(const Call& call) {
    // Asked before anything is printed, so that outside a match only the error is shown.
    const std::string line = TheMatch(call.session.Game(), call[0]).ScoreLine();
    call.out << "score: " << line << '\n';
}

void Match(const Call& call) {
    call.out << TheMatch(call.session.Game(), call[0]).Report();
}

void Adverts(const Call& call) {
    RecordingAdverts& adverts = call.session.Adverts();
    if (call.Arguments() == 2 && call[1] == "fill") {
        adverts.fills = OnOff(call, 2);
        return;
    }
    if (call.Arguments() != 0) call.Usage();
    if (adverts.Forgotten() != 0)
        call.out << "earlier requests not kept: " << adverts.Forgotten() << '\n';
    for (const auto& request : adverts.Requests()) call.out << request << '\n';
    if (const auto left = adverts.RewardedLeft())
        call.out << "rewarded advert on screen: " << Fixed2(static_cast<float>(*left))
                 << " s to its end\n";
}

void Shot(const Call& call) {
    if (!call.console.shot) throw std::invalid_argument("this console cannot draw");
    if (const std::string problem = call.console.shot(call[1]); !problem.empty())
        throw std::invalid_argument(problem);
}

constexpr Console::Arity None{0, 0}, One{1, 1}, Two{2, 2};

// The help of `wait` and `frames` states these limits in words.
static_assert(LongestWaitSeconds == 86400 && MostFrames == 5184000);

// Every command the console knows. A command is one row: its name, how it is written, how many
// words may follow the name, its handler (a function above, or a lambda for a line or two) and
// its help.
constexpr Console::Command Commands[] = {
    {"wait", "wait SECONDS", One, Wait,
     "advance the game by that much real time, in frames of 1/60 s; 0 to 86400 (a day)"},
    {"frames", "frames N", One, Frames, "advance the game by N frames, 0 to 5184000 (a day)"},
    {"scene", "scene", None, Scene, "the scene loaded now"},
    {"pref", "pref KEY", One, Pref, "a stored value"},
    {"set", "set KEY 42 | set KEY \"text\"", Two, Set, "write the store as the game would"},
    {"shared", "shared", None, [](const Call& call) { call.out << FormatSharedState(); },
     "the game's shared records"},
    {"timescale", "timescale", None,
     [](const Call& call) {
         call.out << "timescale: " << Number(call.session.Game().Clock().timeScale) << '\n';
     },
     "the global time scale"},
    {"screen", "screen", None,
     [](const Call& call) { call.out << DescribeScreen(call.session.Game()); },
     "the visible UI, one widget a line"},
    {"layout", "layout", None,
     [](const Call& call) { call.out << DescribeLayout(call.session.Game()); },
     "where things are, in the screen's units (see --screen): view X Y W H (the part of the "
     "screen the game draws), then one a line: button NAME at X Y W H enabled|disabled, toggle "
     "NAME at X Y W H, field NAME at X Y W H, text NAME at X Y W H size S (S: the font's size on "
     "the screen), and in a shooting play its pictures, image NAME at X Y W H (Ball, Goal for the "
     "goal's mouth, Keeper, Wall)"},
    {"click", "click NAME", One, Click,
     "press a button (NAME may be a path, Parent/Child) as a player would: one covered or "
     "disabled is refused; one frame"},
    {"back", "back", None,
     [](const Call& call) {
         play::Perform(call.session.Game(), play::action::Back{});
         call.Tick();
     },
     "the back key goes down for one frame"},
    {"type",
     "type NAME TEXT...",
     {1, Console::AnyNumber},
     Type,
     "type into an input field and finish editing; one frame"},
    {"toggle", "toggle NAME on|off", Two, Toggle, "switch a toggle; one frame"},
    {"contact", "contact OBJECT TAG", Two, Contact,
     "a physics contact begins between OBJECT and an object tagged TAG"},
    {"shoot",
     "shoot ANGLE POWER [LIFT [CURVE]] | shoot",
     {0, 4},
     Shoot,
     "in a mission, kick the ball as a swipe would: ANGLE in degrees from the middle of the goal "
     "(negative left), POWER and LIFT 0..1, CURVE -1..1 (negative bends left); the same for the "
     "player's kick in a match's penalty shoot-out; in a match, alone: the controlled player "
     "shoots if he has the ball; one frame"},
    {"aim",
     "aim ANGLE POWER [LIFT [CURVE]]",
     {2, 4},
     Aim,
     "show the aim guide for that shot without taking it"},
    {"swipe",
     "swipe X1 Y1 X2 Y2 MS",
     {5, 5},
     Swipe,
     "a finger goes down at X1 Y1, moves every frame along the line to X2 Y2 for MS milliseconds "
     "and lifts there, as a player's swipe; screen units, as layout gives them"},
    {"pass", "pass", None, Pass,
     "in a match: the controlled player passes if he has the ball; one frame"},
    {"move", "move DX DY", Two, Move,
     "in a match: steer the controlled player (-1..1 each) until changed; move 0 0 hands him "
     "back to the keys; one frame"},
    {"autoplay", "autoplay on|off", One, Autoplay,
     "in a match: the computer plays the player's side too"},
    {"score", "score", None, Score,
     "the score of the match, the player's goals first, and the penalties once a shoot-out has "
     "begun: score: 2-2 (4-3 on penalties)"},
    {"match", "match", None, Match,
     "the match as the player sees it, in metres, his side attacking towards +x, one line each:\n"
     "  match: clock 4:37 score 1-0 phase play\n"
     "  pitch 64 32 goal 6            (length, width, goal width)\n"
     "  ball 12.30 -4.50 height 0.00 holder 3\n"
     "  man 0 side 0 at -30.00 0.00 keeper\n"
     "  man 3 side 0 at 11.80 -4.20 controlled\n"
     "  man 5 side 1 at 20.00 3.10\n"
     "phase: kickoff, play, goal, golden, shootout or over; holder: a man's number or -1; men 0-4 "
     "are the player's side, 5-9 the opponents, each side's keeper first; in the golden goal the "
     "clock counts down its two minutes. In a shoot-out a last line follows:\n"
     "  penalties 2-1 taken 3-2 kicker 0 ready\n"
     "(goals, kicks taken, the side to kick or -1 once decided; ready: the player's kick waits for "
     "shoot ANGLE POWER [LIFT [CURVE]])"},
    {"audio", "audio", None,
     [](const Call& call) { call.out << DescribeAudio(call.session.Game()); },
     "the listener volume and the audio sources"},
    {"adverts",
     "adverts | adverts fill on|off",
     {0, 2},
     Adverts,
     "the advert requests made so far (the last 100, after the count of those before them), and "
     "the rewarded advert on screen (it ends, watched, after its seconds have passed); with "
     "fill, whether the adverts asked for from now on find one"},
    {"shot", "shot FILE.png", One, Shot, "save the current frame as a picture"},
    {"quit", "quit", None, [](const Call& call) { call.console.Finish(); }, "end the run"},
};

// The help's layout: the usage in a column of its own, the text wrapped beside it.
constexpr std::size_t HelpIndent = 2, HelpColumn = 24, HelpWidth = 96;

// One row of the help: its usage, then its text from HelpColumn on, broken between words so that
// no line runs past HelpWidth, and wherever the text has a line end (for an example).
void AppendHelp(std::string& out, const Console::Command& command) {
    std::string line = std::string(HelpIndent, ' ') + std::string(command.usage);
    // A usage too long for its column has the text start on the line below.
    if (line.size() + 2 > HelpColumn) {
        out += line + '\n';
        line.clear();
    }
    line.resize(HelpColumn, ' ');
    bool first = true;
    std::string_view text = command.help;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of(" \n"), text.size());
        const std::string_view word = text.substr(0, end);
        const bool lineEnds = end < text.size() && text[end] == '\n';
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!first && line.size() + 1 + word.size() > HelpWidth) {
            out += line + '\n';
            line = std::string(HelpColumn, ' ');
            first = true;
        }
        if (!first) line += ' ';
        line += word;
        first = false;
        if (lineEnds) {
            out += line + '\n';
            line = std::string(HelpColumn, ' ');
            first = true;
        }
    }
    out += line + '\n';
}

const Console::Command* FindCommand(std::string_view name) {
    for (const auto& command : Commands)
        if (command.name == name) return &command;
    return nullptr;
}

}  // namespace

void Console::Call::Usage() const {
    throw std::invalid_argument("usage: " + std::string(command.usage));
}

std::span<const Console::Command> Console::Table() {
    return Commands;
}

std::string Console::Help() {
    std::string help = "Commands (one a line; '#' starts a comment):\n";
    for (const auto& command : Commands) AppendHelp(help, command);
    return help;
}

namespace {

// Far past any command, even one that stores a whole edited save value. A stream without line ends
// (a device, a binary file) would otherwise grow one line without bound.
constexpr std::size_t MaxLineBytes = 1024 * 1024;

// Reads one line into `line`, without its end. False at the end of the stream, or when the line
// runs past MaxLineBytes (`tooLong` tells which).
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    for (std::istream::int_type c; (c = in.get()) != std::istream::traits_type::eof();) {
        if (c == '\n') return true;
        if (line.size() == MaxLineBytes) {
            tooLong = true;
            return false;
        }
        line.push_back(static_cast<char>(c));
    }
    return !line.empty();
}

}  // namespace

int Console::Run(std::istream& in) {
    bool ok = true;
    std::string line;
    bool tooLong = false;
    while (!finished_ && ReadLine(in, line, tooLong)) ok = Execute(line) && ok;
    if (tooLong) {
        // What follows is no script; reading on would only spin through it.
        err_ << "error: a line longer than " << MaxLineBytes
             << " bytes; the rest of the input is not read\n";
        ok = false;
    }
    return ok ? 0 : 1;
}

bool Console::Execute(std::string_view line) {
    try {
        // No command, key, name or text has any use for a NUL, and an error message could not
        // carry one past it; the line is refused whole, shown escaped.
        if (line.find('\0') != std::string_view::npos)
            throw std::invalid_argument("a command may not hold a NUL byte: " + Quote(line));
        const auto words = SplitWords(line);
        if (!words.empty()) Dispatch(words);
        out_.flush();
        if (session_.Device().quitRequested) finished_ = true;
        return true;
    } catch (const std::exception& e) {
        out_.flush();
        // The reason often repeats what was typed; it reaches the terminal escaped.
        err_ << "error: " << Escaped(e.what()) << '\n';
        return false;
    }
}

void Console::Dispatch(const std::vector<Word>& line) {
    const Command* command = FindCommand(line[0].text);
    if (!command) throw std::invalid_argument("unknown command: " + line[0].text);
    const Call call{line, *command, *this, session_, out_};
    if (call.Arguments() < command->arity.least || call.Arguments() > command->arity.most)
        call.Usage();
    command->handler(call);
}
