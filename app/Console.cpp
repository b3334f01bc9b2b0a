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

#include "game/SharedState.h"
#include "game/play/MatchPlay.h"
#include "game/play/MissionPlay.h"
#include "game/play/Shooter.h"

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

void Expect(const std::vector<std::string>& words, std::size_t count, const char* usage) {
    if (words.size() != count) throw std::invalid_argument(std::string("usage: ") + usage);
}

// A shot from the words after the command: ANGLE POWER [LIFT [CURVE]].
play::Shot ParseShot(const std::vector<std::string>& words, const char* usage) {
    if (words.size() < 3 || words.size() > 5)
        throw std::invalid_argument(std::string("usage: ") + usage);
    auto number = [&](std::size_t at, const char* what, float least, float most) {
        return ParseNumber<float>(words[at], what, least, most);
    };
    play::Shot shot;
    shot.angle = number(1, "angle", -90, 90);
    shot.power = number(2, "power", 0, 1);
    if (words.size() > 3) shot.lift = number(3, "lift", 0, 1);
    if (words.size() > 4) shot.curve = number(4, "curve", -1, 1);
    return shot;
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

// The help text below states these limits in words.
static_assert(LongestWaitSeconds == 86400 && MostFrames == 5184000);

const char* Console::Commands() {
    return "Commands (one a line; '#' starts a comment):\n"
           "  wait SECONDS          advance the game by that much real time, in frames of 1/60 s;\n"
           "                        0 to 86400 (a day)\n"
           "  frames N              advance the game by N frames, 0 to 5184000 (a day)\n"
           "  scene                 the scene loaded now\n"
           "  pref KEY              a stored value\n"
           "  set KEY 42 | set KEY \"text\"   write the store as the game would\n"
           "  shared                the game's shared records\n"
           "  timescale             the global time scale\n"
           "  screen                the visible UI, one widget a line\n"
           "  click NAME            press a button (NAME may be a path, Parent/Child) as a "
           "player\n"
           "                        would: one covered or disabled is refused; one frame\n"
           "  back                  the back key goes down for one frame\n"
           "  type NAME TEXT...     type into an input field and finish editing; one frame\n"
           "  toggle NAME on|off    switch a toggle; one frame\n"
           "  contact OBJECT TAG    a physics contact begins between OBJECT and an object tagged "
           "TAG\n"
           "  shoot ANGLE POWER [LIFT [CURVE]]   kick the ball as a swipe would: ANGLE in "
           "degrees\n"
           "                        from the middle of the goal (negative left), POWER and LIFT "
           "0..1,\n"
           "                        CURVE -1..1 (negative bends left); one frame\n"
           "  aim ANGLE POWER [LIFT [CURVE]]     show the aim guide for that shot without "
           "taking it\n"
           "  shoot                 in a match: the controlled player shoots if he has the ball; "
           "one frame\n"
           "  pass                  in a match: the controlled player passes if he has the ball; "
           "one frame\n"
           "  move DX DY            in a match: steer the controlled player (-1..1 each) until "
           "changed;\n"
           "                        move 0 0 hands him back to the keys; one frame\n"
           "  autoplay on|off       in a match: the computer plays the player's side too\n"
           "  score                 the score of the match, the player's goals first\n"
           "  audio                 the listener volume and the audio sources\n"
           "  adverts               the advert requests made so far, and the rewarded advert "
           "on\n"
           "                        screen (it ends, watched, after its seconds have passed)\n"
           "  adverts fill on|off   whether the adverts asked for from now on find one\n"
           "  shot FILE.png         save the current frame as a picture\n"
           "  quit                  end the run\n";
}

void Console::Tick() {
    session_.Frames(1);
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
    engine::Engine& game = session_.Game();
    std::vector<std::string> words;
    for (const auto& word : line) words.push_back(word.text);
    const std::string& command = words[0];

    if (command == "wait") {
        Expect(words, 2, "wait SECONDS");
        session_.Frames(std::llround(ParseSeconds(words[1]) * 60.0));
    } else if (command == "frames") {
        Expect(words, 2, "frames N");
        session_.Frames(ParseNumber<std::int64_t>(words[1], "number of frames", 0, MostFrames));
    } else if (command == "scene") {
        Expect(words, 1, "scene");
        out_ << "scene: " << game.Scenes().ActiveName() << " #" << game.Scenes().ActiveIndex()
             << '\n';
    } else if (command == "pref") {
        Expect(words, 2, "pref KEY");
        const auto* value = session_.Prefs().Find(words[1]);
        out_ << words[1] << " = ";
        if (!value)
            out_ << "(absent)";
        else if (const auto* number = std::get_if<std::int32_t>(value))
            out_ << *number;
        else
            out_ << Quote(std::get<std::string>(*value));
        out_ << '\n';
    } else if (command == "set") {
        Expect(words, 3, "set KEY 42 | set KEY \"text\"");
        // A quoted value is a text; anything else must be a 32-bit integer.
        if (line[2].quoted)
            session_.Prefs().SetString(words[1], words[2]);
        else
            session_.Prefs().SetInt(
                words[1], ParseNumber(words[2], "integer", std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max()));
    } else if (command == "shared") {
        Expect(words, 1, "shared");
        out_ << FormatSharedState();
    } else if (command == "timescale") {
        Expect(words, 1, "timescale");
        out_ << "timescale: " << Number(game.Clock().timeScale) << '\n';
    } else if (command == "screen") {
        Expect(words, 1, "screen");
        out_ << DescribeScreen(game);
    } else if (command == "click") {
        Expect(words, 2, "click NAME");
        auto& button = FindOne<engine::Button>(game, words[1], "button");
        // The engine judges the press in the frame's UI events, when it judges the player's own
        // presses, so a control that the frame's starts close or cover is refused there too.
        // The answer goes to a shared cell, so the callback stays harmless should the engine
        // keep it past this command.
        auto refusal = std::make_shared<std::optional<engine::PressCheck>>();
        game.QueuePress(button.Object(), [refusal](engine::PressCheck why) { *refusal = why; });
        Tick();
        if (*refusal) throw std::invalid_argument(words[1] + RefusalReason(**refusal));
    } else if (command == "back") {
        Expect(words, 1, "back");
        game.Controls().PressBack();
        Tick();
    } else if (command == "type") {
        if (words.size() < 2) throw std::invalid_argument("usage: type NAME TEXT...");
        auto& field = FindOne<engine::InputField>(game, words[1], "input field");
        // Typing needs the field a player could tap now: the same rule as a press.
        if (const auto why = game.CanPress(field.Object()); why != engine::PressCheck::Ok)
            throw std::invalid_argument(words[1] + RefusalReason(why));
        std::string text;
        for (std::size_t i = 2; i < words.size(); ++i) text += (i > 2 ? " " : "") + words[i];
        field.SetValue(text);
        field.EndEdit();
        Tick();
    } else if (command == "toggle") {
        Expect(words, 3, "toggle NAME on|off");
        if (words[2] != "on" && words[2] != "off")
            throw std::invalid_argument("usage: toggle NAME on|off");
        auto& toggle = FindOne<engine::Toggle>(game, words[1], "toggle");
        if (const auto why = game.CanPress(toggle.Object()); why != engine::PressCheck::Ok)
            throw std::invalid_argument(words[1] + RefusalReason(why));
        toggle.SetIsOn(words[2] == "on");
        Tick();
    } else if (command == "contact") {
        Expect(words, 3, "contact OBJECT TAG");
        GameObject* object = game.Find(words[1]);
        if (!object) throw std::invalid_argument("no object named " + words[1]);
        GameObject* other = game.FindWithTag(words[2]);
        if (!other) throw std::invalid_argument("no object tagged " + words[2]);
        game.QueueContact(*object, *other);
        Tick();
    } else if (command == "shoot" && words.size() == 1 && game.FindFirst<play::MatchPlay>()) {
        if (!TheMatch(game, command).Shoot())
            throw std::invalid_argument("shoot: the match is not being played");
        Tick();
    } else if (command == "pass") {
        Expect(words, 1, "pass");
        if (!TheMatch(game, command).Pass())
            throw std::invalid_argument("pass: the match is not being played");
        Tick();
    } else if (command == "move") {
        Expect(words, 3, "move DX DY");
        auto part = [&](const std::string& word) {
            return ParseNumber<float>(word, "direction", -1, 1);
        };
        const play::match::Vec direction{part(words[1]), part(words[2])};
        TheMatch(game, command).Steer(direction);
        Tick();
    } else if (command == "autoplay") {
        Expect(words, 2, "autoplay on|off");
        if (words[1] != "on" && words[1] != "off")
            throw std::invalid_argument("usage: autoplay on|off");
        TheMatch(game, command).autoplay = words[1] == "on";
    } else if (command == "score") {
        Expect(words, 1, "score");
        const auto& match = TheMatch(game, command);
        out_ << "score: " << match.PlayerGoals() << '-' << match.OpponentGoals() << '\n';
    } else if (command == "shoot" || command == "aim") {
        const char* usage = command == "shoot" ? "shoot ANGLE POWER [LIFT [CURVE]]"
                                               : "aim ANGLE POWER [LIFT [CURVE]]";
        const play::Shot kick = ParseShot(words, usage);
        auto* mission = game.FindFirst<play::MissionPlay>();
        if (!mission) throw std::invalid_argument("no shooting mission is being played");
        if (command == "aim") {
            if (auto* shooter = game.FindFirst<play::Shooter>()) shooter->ShowAim(kick);
        } else if (!mission->Shoot(kick)) {
            throw std::invalid_argument("the ball is not ready for a shot yet");
        }
        Tick();
    } else if (command == "audio") {
        Expect(words, 1, "audio");
        out_ << DescribeAudio(game);
    } else if (command == "adverts") {
        RecordingAdverts& adverts = session_.Adverts();
        if (words.size() == 3 && words[1] == "fill" && (words[2] == "on" || words[2] == "off")) {
            adverts.fills = words[2] == "on";
            return;
        }
        Expect(words, 1, "adverts | adverts fill on|off");
        for (const auto& request : adverts.requests) out_ << request << '\n';
        if (const auto left = adverts.RewardedLeft())
            out_ << "rewarded advert on screen: " << Fixed2(static_cast<float>(*left))
                 << " s to its end\n";
    } else if (command == "shot") {
        Expect(words, 2, "shot FILE.png");
        if (!shot) throw std::invalid_argument("this console cannot draw");
        if (const std::string problem = shot(words[1]); !problem.empty())
            throw std::invalid_argument(problem);
    } else if (command == "quit") {
        Expect(words, 1, "quit");
        finished_ = true;
    } else {
        throw std::invalid_argument("unknown command: " + command);
    }
}
