/*
 * Checks the game's text console from two sides. Inside the test process, a console is fed lines
 * from a string and answers into string streams, so a test can compare its text, its status and
 * the state of the session behind it. From outside, the built program is started through a shell
 * with its input and outputs in files, and its exit status and both outputs are compared. The
 * first group shares a small scene of its own, whose widgets report presses and changes into one
 * list, so a refused command shows up as a list that did not grow. Further tests cover the word
 * splitter, the escaping of text and the repeatability of a seed.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "Playthrough.h"
#include "Routes.h"
#include "Support.h"
#include "app/Console.h"
#include "app/Layout.h"
#include "engine/UiBuilder.h"
#include "game/data/GameSettings.h"

namespace {

namespace ui = engine::ui;

using support::ShippedSettings;

// A console over a session with a scene of the test's own, to show how commands find and press.
class ConsoleCommands : public ::testing::Test {
protected:
    // Reports a contact by the other object's tag, not its name. The pointer has no initial value:
    // Build sets it straight after adding the behaviour, and it must be set before a contact
    // arrives.
    struct Recorder : engine::Behaviour {
        std::vector<std::string>* seen;
        void OnContactBegin(const engine::Contact& contact) override {
            seen->push_back("contact with " + contact.otherTag);
        }
    };

    // The build list gives the session the one scene "Panels" in place of the game's own scenes.
    // Both lambdas hold a pointer to this fixture, and the session and the console are given its
    // streams.
    ConsoleCommands()
        : session(std::make_unique<engine::MemoryStore>(), ShippedSettings(),
                  {.seed = 1,
                   .deterministicLoads = true,
                   .buildList =
                       [this](engine::SceneManager& scenes) {
                           scenes.Add("Panels", [this](engine::Scene& scene) { Build(scene); });
                       }},
                  out),
          console(session, out, err) {}

    // Two buttons share the name Go under different panels, so that the bare name is ambiguous
    // while a path is not. The other widgets each stand for a case that a command must accept or
    // refuse.
    void Build(engine::Scene& scene) {
        auto& screen = ui::Screen(scene, "Screen", {});
        auto& left = ui::Panel(screen, "Left", {0, 0, 640, 720});
        ui::PushButton(left, "Go", {10, 10, 100, 50}, "Go").OnClick([this] {
            seen.push_back("left go");
        });
        auto& right = ui::Panel(screen, "Right", {640, 0, 640, 720});
        ui::PushButton(right, "Go", {10, 10, 100, 50}, "Go").OnClick([this] {
            seen.push_back("right go");
        });
        ui::PushButton(right, "Locked", {10, 80, 100, 50}, "Locked").interactable = false;
        ui::Switch(right, "Music", {10, 150, 100, 50}, "Music").OnValueChanged([this](bool on) {
            seen.push_back(on ? "music on" : "music off");
        });
        // The 5 is the field's limit in characters; a longer name typed into it is cut.
        ui::TextEntry(right, "Name", {10, 220, 300, 50}, 5);
        ui::Panel(right, "Hidden", {10, 300, 100, 50}).Hidden();
        // The next three widgets exist to be covered. They span x 10 to 290 and y 400 to 450
        // within the right panel, and Cover spans x 0 to 300 and y 380 to 480, so it hides them
        // entirely. Moving any of them out of that area would make the "is covered" cases fail.
        ui::PushButton(right, "Under", {10, 400, 100, 50}, "Under").OnClick([this] {
            seen.push_back("under");
        });
        ui::Switch(right, "UnderSwitch", {120, 400, 80, 50}, "Sound");
        ui::TextEntry(right, "UnderName", {210, 400, 80, 50}, 5);
        ui::Panel(right, "Cover", {0, 380, 300, 100}, {0, 0, 0, 128}, true);
        // Gives the audio command a source to list, with the flag it prints as "ignores-volume".
        ui::Sound(screen, "ClickSound", "click").ignoreListenerVolume = true;
        // Goal and Ball are plain objects for the contact command. They are no widgets, so the
        // screen listing leaves them out.
        screen.AddChild("Goal").Add<Recorder>().seen = &seen;
        screen.AddChild("Ball").SetTag("Ball");
    }

    // Runs the lines and returns what they printed on standard output.
    std::string Run(const std::string& lines) {
        // Empties standard output alone. The error stream keeps growing from run to run, so a test
        // that compares errors after several runs must clear it first.
        out.str("");
        std::istringstream in(lines);
        status = console.Run(in);
        return out.str();
    }

    // The order matters: members are built from top to bottom and destroyed from bottom to top.
    // The streams and the list therefore exist before the session and the console that use them,
    // and outlive both.
    std::ostringstream out, err;
    std::vector<std::string> seen;
    Session session;
    Console console;
    // Neither 0 nor 1, so a status read before the first Run cannot pass for a result.
    int status = -1;
};

// Each level of depth adds two spaces. The hidden panel is absent, yet the widgets under Cover are
// listed, and Under even reads "enabled": the listing tells a widget's own state, not whether a
// press would reach it.
TEST_F(ConsoleCommands, ScreenListsTheVisibleWidgetsByDepth) {
    EXPECT_EQ(Run("screen\n"),
              "panel Screen\n"
              "  panel Left\n"
              "    button Go \"Go\" enabled\n"
              "  panel Right\n"
              "    button Go \"Go\" enabled\n"
              "    button Locked \"Locked\" disabled\n"
              "    toggle Music off\n"
              "    input Name \"\"\n"
              "    button Under \"Under\" enabled\n"
              "    toggle UnderSwitch off\n"
              "    input UnderName \"\"\n"
              "    panel Cover\n");
}

// A path may start part of the way down, as in Left/Go, or at the top, as in Screen/Right/Go.
TEST_F(ConsoleCommands, ClickFindsAButtonByNameOrPathAndRefusesWhatAPlayerCouldNotPress) {
    EXPECT_EQ(Run("click Left/Go\nclick Screen/Right/Go\n"), "");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"left go", "right go"}));

    // Pairs of a line and the error it must give. Hidden is a panel that does not show, so a
    // search for a button does not find it at all, unlike Locked and Under, which are found and
    // then refused.
    const std::pair<const char*, const char*> refused[] = {
        {"click Go", "error: ambiguous name Go: Screen/Left/Go, Screen/Right/Go"},
        {"click Locked", "error: Locked is disabled"},
        {"click Under", "error: Under is covered"},
        {"toggle UnderSwitch on", "error: UnderSwitch is covered"},
        {"type UnderName Ann", "error: UnderName is covered"},
        {"click Hidden", "error: no button named Hidden"},
        {"click", "error: usage: click NAME"},
    };
    for (const auto& [line, message] : refused) {
        err.str("");
        Run(std::string(line) + "\n");
        EXPECT_EQ(status, 1) << line;
        EXPECT_EQ(err.str(), std::string(message) + "\n") << line;
    }
    // Still the two presses made at the start: no refused line reached a callback.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ConsoleCommands, StoreCommandsTellIntegersTextsAndAbsentKeys) {
    // Quotes decide the type that is stored: 42 becomes an integer and prints bare, while "42"
    // becomes a text and prints with its quotes.
    EXPECT_EQ(
        Run("pref coins\nset coins 42\npref coins\nset Name \"Ann \\\"Kick\\\" Lee\"\npref Name\n"
            "set Quote \"42\"\npref Quote\n"),
        "coins = (absent)\ncoins = 42\nName = \"Ann \\\"Kick\\\" Lee\"\nQuote = \"42\"\n");
    EXPECT_EQ(status, 0);

    // In turn: a digit string with a tail, one more than the largest 32-bit integer (2147483647),
    // a missing value and a quote left open. The valid pref line that follows does not bring the
    // status back to 0.
    for (const char* bad :
         {"set coins 4x", "set coins 2147483648", "set coins", "set Name \"open"}) {
        Run(std::string(bad) + "\npref coins\n");
        EXPECT_EQ(status, 1) << bad;
    }
    EXPECT_EQ(session.Prefs().GetInt("coins"), 42) << "a refused write changes nothing";
}

TEST_F(ConsoleCommands, InputCommandsActAsAPlayerWould) {
    // The second "on" finds the toggle already on, so the callback runs once for the two lines.
    Run("toggle Music on\ntoggle Music on\ntype Name Robertino Carlos\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"music on"})) << "a toggle tells only of changes";
    // Robertino is cut after five characters, which leaves Rober.
    EXPECT_NE(Run("screen\n").find("input Name \"Rober\""), std::string::npos)
        << "cut to the field's limit";

    Run("contact Goal Ball\n");
    EXPECT_EQ(seen.back(), "contact with Ball");
    // No object in the scene is called Keeper, so the command fails.
    Run("contact Goal Keeper\n");
    EXPECT_EQ(status, 1);
}

TEST_F(ConsoleCommands, AudioTimescaleAndCommentsPrintAsDocumented) {
    // A comment line and an empty line print nothing, and a # after a command ends that command's
    // words. The source is listed as paused because nothing has played it.
    EXPECT_EQ(Run("# a comment\n\naudio   # and another\ntimescale\n"),
              "volume: 1\nsource ClickSound paused ignores-volume\ntimescale: 1\n");
    session.Game().SetTimeScale(0);
    EXPECT_EQ(Run("timescale\n"), "timescale: 0\n");
}

// A long run asks for adverts without end; the record keeps the last requests and counts the
// rest, so that it takes no more memory after a day than after a minute.
TEST_F(ConsoleCommands, TheAdvertRecordKeepsTheLastRequestsAndCountsTheRest) {
    RecordingAdverts& adverts = session.Adverts();
    // Both rounds use one session, so the second adds to the record of the first. The first makes
    // 3 + 1 = 4 requests; the second starts from those 4 and reaches 4 + 5000 + 1 = 5005.
    for (const int made : {3, 5000}) {
        SCOPED_TRACE(made);
        // Kept and forgotten requests together are the number ever made, whatever the record has
        // dropped.
        const std::size_t before = adverts.Requests().size() + adverts.Forgotten();
        for (int i = 0; i < made; ++i) adverts.ShowInterstitial();
        adverts.LoadBanner();
        const std::string listed = Run("adverts\n");
        const std::size_t total = before + static_cast<std::size_t>(made) + 1;
        EXPECT_EQ(adverts.Requests().size(), std::min(total, RecordingAdverts::KeptRequests));
        EXPECT_EQ(adverts.Forgotten() + adverts.Requests().size(), total);
        // The line about earlier requests appears only once something has been dropped.
        const std::string counted =
            total > RecordingAdverts::KeptRequests
                ? "earlier requests not kept: " + std::to_string(adverts.Forgotten()) + "\n"
                : "";
        std::string expected = counted;
        // Counts from 1 because the newest entry is the banner, added below. In the second round
        // the first round's banner must have dropped out of the record, which holds as long as no
        // more than 5001 requests are kept.
        for (std::size_t line = 1; line < adverts.Requests().size(); ++line)
            expected += "show interstitial: nothing loaded\n";
        expected += "load banner\n";
        EXPECT_EQ(listed, expected);
    }
}

TEST_F(ConsoleCommands, AFailedCommandDoesNotStopTheRun) {
    // Three failing lines come before two good ones: the good ones still run and print, but the
    // status stays 1 to the end.
    EXPECT_EQ(Run("frames -1\nwait soon\nfrobnicate\nset coins 7\npref coins\n"), "coins = 7\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.str(),
              "error: bad number of frames: -1\n"
              "error: bad number of seconds: soon\n"
              "error: unknown command: frobnicate\n");
}

TEST_F(ConsoleCommands, NumbersOutOfTheirRangeAreErrorsAndRunNothing) {
    struct Bad {
        std::string command;
        std::string error;
    };
    // Many of these lie just past a limit. 86400.5 is half a second over a day, and 5184001 is one
    // frame over a day at 60 frames a second (86400 x 60 = 5184000). Others are hard to read as
    // numbers: 1e400 is too large for a double and 1e39 for a float, and nan compares false with
    // both ends of a range, so a check that looks only for values outside it would let nan
    // through.
    const std::vector<Bad> cases = {
        {"wait 1e300", "bad number of seconds: 1e300"},
        {"wait 86400.5", "bad number of seconds: 86400.5"},
        {"wait 1e400", "bad number of seconds: 1e400"},
        {"wait -0.5", "bad number of seconds: -0.5"},
        {"wait nan", "bad number of seconds: nan"},
        {"wait inf", "bad number of seconds: inf"},
        {"wait +1", "bad number of seconds: +1"},
        {"frames 5184001", "bad number of frames: 5184001"},
        {"frames 99999999999999999999", "bad number of frames: 99999999999999999999"},
        {"frames 1.5", "bad number of frames: 1.5"},
        {"set coins 2147483648", "bad integer: 2147483648"},
        {"set coins 1e3", "bad integer: 1e3"},
        {"shoot 90.5 0.5", "bad angle: 90.5"},
        {"shoot 0 1.01", "bad power: 1.01"},
        {"shoot 0 0.5 nan", "bad lift: nan"},
        {"aim 0 0.5 0 -inf", "bad curve: -inf"},
        {"move 0 1e39", "bad direction: 1e39"},
        {"move -1.5 0", "bad direction: -1.5"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.command);
        // Taken before the command, so that a refused wait, shot or move that still ran a frame
        // would be noticed.
        const auto frames = session.Game().Clock().frameCount;
        err.str("");
        EXPECT_EQ(Run(c.command + "\n"), "");
        EXPECT_EQ(status, 1);
        EXPECT_EQ(err.str(), "error: " + c.error + "\n");
        EXPECT_EQ(session.Game().Clock().frameCount, frames);
    }
    // No "set coins" above succeeded, so the key still reads as 0.
    EXPECT_EQ(session.Prefs().GetInt("coins"), 0);

    // The ends of each range are accepted.
    const auto frames = session.Game().Clock().frameCount;
    // At 60 frames a second, 0.5 seconds are 30 frames, and the two zeros add none, hence the 30
    // expected below. The integer is the lowest that 32 bits hold.
    Run("wait 0\nframes 0\nwait 0.5\nset coins -2147483648\n");
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(session.Game().Clock().frameCount, frames + 30);
    EXPECT_EQ(session.Prefs().GetInt("coins"), -2147483648);
}

TEST_F(ConsoleCommands, AWrongNumberOfWordsFailsWithTheCommandsUsageAndRunsNothing) {
    // Goes through the console's own table, so a command added there is tested without a change
    // here.
    for (const Console::Command& command : Console::Table()) {
        std::vector<std::size_t> wrong;
        // One word too few and one too many are tried, where such a count exists. A command that
        // takes exactly one word is run with none and with two. The guard keeps a least of 0 from
        // being lowered below zero.
        if (command.arity.least > 0) wrong.push_back(command.arity.least - 1);
        if (command.arity.most != Console::AnyNumber) wrong.push_back(command.arity.most + 1);
        // A command with neither limit would have no wrong count to try and would slip through
        // unnoticed, so the table may not hold one.
        ASSERT_FALSE(wrong.empty()) << command.name << " takes any number of words";
        for (const std::size_t count : wrong) {
            std::string line(command.name);
            // Words after the name are what is counted. Each is a plain 1, and the error must be
            // the usage, not a complaint about a value.
            for (std::size_t i = 0; i < count; ++i) line += " 1";
            SCOPED_TRACE(line);
            const auto frames = session.Game().Clock().frameCount;
            err.str("");
            EXPECT_EQ(Run(line + "\n"), "");
            EXPECT_EQ(status, 1);
            EXPECT_EQ(err.str(), "error: usage: " + std::string(command.usage) + "\n");
            EXPECT_EQ(session.Game().Clock().frameCount, frames);
        }
    }
}

TEST_F(ConsoleCommands, ErrorsShowControlBytesEscapedNeverRaw) {
    // Octal escapes, because a hexadecimal one would run on into the "2J" after it.
    const std::string lines = std::string("fo\x1b[31mo\n") +      // a colour change
                              std::string("x\0y\n", 4) +          // a NUL
                              "click \"Go\x1b]0;title\x07\"\n" +  // a terminal title, quoted
                              "\302\2332J\n" +                    // the C1 CSI: clear the screen
                              "\2332J\n" +                        // the same as a lone byte
                              "\300\2332J\n";                     // an overlong ESC
    // The NUL line is built with an explicit length of 4, because a plain C string would end at
    // the NUL. In the last line the bytes c0 9b carry the bits 00000 and 011011, which make 1b,
    // the escape character, in a longer form than UTF-8 allows.
    EXPECT_EQ(Run(lines), "");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.str(),
              "error: unknown command: fo\\x1b[31mo\n"
              "error: a command may not hold a NUL byte: \"x\\x00y\"\n"
              "error: no button named Go\\x1b]0;title\\x07\n"
              "error: unknown command: \\xc2\\x9b2J\n"
              "error: unknown command: \\x9b2J\n"
              "error: unknown command: \\xc0\\x9b2J\n");
    EXPECT_EQ(seen, std::vector<std::string>{}) << "nothing was pressed";
}

// What a command echoes of its own line reaches the terminal escaped, as the errors do, and a
// command that fails prints nothing of its answer before its error.
TEST_F(ConsoleCommands, EchoedKeysAreEscapedAndAFailedCommandLeavesNoHalfLine) {
    // The key is echoed by pref both when it is absent and when it is set, so both answers are
    // checked. Writing and reading under the same raw key shows that escaping touches what is
    // printed, not what is stored.
    EXPECT_EQ(Run("pref \"k\x1b[2J\"\nset \"k\x1b[2J\" 7\npref \"k\x1b[2J\"\n"),
              "k\\x1b[2J = (absent)\nk\\x1b[2J = 7\n");
    EXPECT_EQ(status, 0);
    // No match exists in this scene, so score must fail without having written the start of its
    // line.
    EXPECT_EQ(Run("score\n"), "");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.str(), "error: score: no match is being played\n");
}

// On a phone's screen, a swipe from where layout says the ball is kicks it: swipe takes the
// screen's units that layout gives.
TEST(ConsolePhone, ASwipeFromWhereLayoutShowsTheBallKicksIt) {
    GameConsole game(4);
    game.session.Game().SetScreen(ParseScreen("844x390"));
    game.Run(routes::PlayMission(1));
    // Asks for a fresh layout on each call and reads the ball's four numbers from it. The prefix
    // "image Ball at " is 14 characters long, which is where the numbers begin.
    auto ball = [&] {
        std::istringstream lines(game.Run("layout\n"));
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("image Ball at ")) {
                std::istringstream words(line.substr(14));
                engine::Rect r;
                words >> r.x >> r.y >> r.w >> r.h;
                return r;
            }
        // A fatal assertion cannot be used in a lambda that returns a value, so the failure is
        // recorded and an empty rectangle returned.
        ADD_FAILURE() << "no ball in the layout";
        return engine::Rect{};
    };
    const engine::Rect before = ball();
    ASSERT_LT(before.x + before.w, 844.0f) << "on the screen, in its units";
    const float x = before.x + before.w / 2, y = before.y + before.h / 2;
    // Starts at the ball's centre and ends 150 units higher, since y grows downwards. The wait
    // gives the ball time to move before the layout is read again.
    game.Run("swipe " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x) +
             " " + std::to_string(y - 150) + " 150\nwait 0.6\n");
    const engine::Rect after = ball();
    EXPECT_TRUE(after.x != before.x || after.y != before.y) << "the ball was kicked";
}

TEST(ConsoleSplitWords, QuotesAndEscapes) {
    // A # inside quotes is text and one outside starts a comment, so the line has three words:
    // set, Name and the quoted one with its inner quotes unescaped.
    const auto words = SplitWords(R"(set Name "a \"b\" # c"   # trailing)");
    ASSERT_EQ(words.size(), 3u);
    // The flag beside the text says that the word was quoted, which is how a quoted number can be
    // told from a bare one.
    EXPECT_EQ(words[2], (Word{R"(a "b" # c)", true}));
    EXPECT_FALSE(words[1].quoted);
    EXPECT_THROW(SplitWords("set Name \"open"), std::invalid_argument);
    EXPECT_EQ(Quote("tab\there\x01"), R"("tab\there\x01")");
    // Well-formed UTF-8 stays as it is; what a terminal could act on is escaped.
    EXPECT_EQ(Quote("\u2640 caf\u00e9 \u00a0"), "\"\u2640 caf\u00e9 \u00a0\"");
    // In order: the delete character, the control U+0085, a surrogate (U+D800), a value past the
    // last code point (U+110000) and a three-byte sequence cut after two bytes. Every byte is
    // escaped singly.
    EXPECT_EQ(Quote("\x7f\xc2\x85\xed\xa0\x80\xf4\x90\x80\x80\xe2\x82"),
              R"("\x7f\xc2\x85\xed\xa0\x80\xf4\x90\x80\x80\xe2\x82")");
    // Escaped changes control bytes alone. Quotes and backslashes stay as they are, so unlike
    // Quote its result is for reading, not for typing back.
    EXPECT_EQ(Escaped("a \"b\" \\ \x1b"), R"(a "b" \ \x1b)");
}

TEST(ConsoleSeed, TheSameSeedRepeatsTheRunToTheFrame) {
    // Describes the screen after every frame until the first scene is left. The result therefore
    // holds both what was shown and how long the boot took. The limit of 720 frames ends a boot
    // that gets stuck.
    auto bootFrames = [](std::uint64_t seed) {
        std::ostringstream out;
        // Unlike the fixture above, this leaves deterministicLoads unset, so that the loading
        // times come from the seed.
        Session session(std::make_unique<engine::MemoryStore>(), ShippedSettings(), {.seed = seed},
                        out);
        std::vector<std::string> bars;
        for (int frame = 0; frame < 12 * 60 && session.Game().Scenes().ActiveIndex() == 0;
             ++frame) {
            session.Frames(1);
            bars.push_back(DescribeScreen(session.Game()));
        }
        return bars;
    };
    const auto first = bootFrames(7);
    EXPECT_EQ(first, bootFrames(7));
    EXPECT_NE(first, bootFrames(8)) << "another seed draws other durations";
    // The boot takes from 9 to 11 seconds, 540 to 660 frames, with one frame of slack at each end.
    // That is why tests that need the main menu wait 12 seconds.
    EXPECT_GE(first.size(), 9u * 60 - 1);
    EXPECT_LE(first.size(), 11u * 60 + 1);
}

// The program itself, as a player or a script runs it.
struct Program {
    // The program's exit status, or -1 if the command did not end by exiting.
    int status;
    std::string out, err;
};

// Runs the program to its end and returns what it left. The arguments reach a shell as they are,
// so a caller must quote paths and empty values itself. The folder carries this process's id,
// which keeps test processes that run side by side apart; calls within one process reuse the name
// one after another.
Program RunKickoff(const std::string& arguments, const std::string& input = "") {
    const auto dir =
        std::filesystem::temp_directory_path() / ("kickoff-console-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The unnamed stream closes at the end of this statement, so the input is on disk before the
    // program starts.
    std::ofstream(dir / "in") << input;
    // A program that hangs fails its test (status 124) instead of holding up the whole suite.
    const std::string command = std::string("timeout -k 5 60 '") + KICKOFF_BINARY + "' " +
                                arguments + " <'" + (dir / "in").string() + "' >'" +
                                (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    // This is a raw wait status, not an exit code; the macros below take it apart.
    const int raw = std::system(command.c_str());
    auto slurp = [](const std::filesystem::path& path) {
        std::ifstream file(path);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    Program result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "out"), slurp(dir / "err")};
    // Both outputs have been copied into the result by now, so the folder can go.
    std::filesystem::remove_all(dir);
    return result;
}

TEST(KickoffProgram, BootsIntoTheMainMenu) {
    const auto run = RunKickoff("--console --memory-store", "scene\nwait 12\nscene\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "scene: Boot #0\nscene: Menus #1\n");
}

// The convention the tests below rely on: 0 for success, 1 when a command or the run fails, 2 when
// the arguments or the settings are refused.
TEST(KickoffProgram, ExitStatusesTellSuccessFailureAndMisuse) {
    const auto help = RunKickoff("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* flag :
         {"--console", "--script", "--seed", "--save-dir", "--memory-store", "--config"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;

    EXPECT_EQ(RunKickoff("--no-such-flag").status, 2);
    EXPECT_EQ(RunKickoff("--seed many").status, 2);

    const auto failed = RunKickoff("--console --memory-store", "click Nothing\nscene\n");
    EXPECT_EQ(failed.status, 1);
    // The scene line after the failed click still ran.
    EXPECT_EQ(failed.out, "scene: Boot #0\n");
    EXPECT_EQ(failed.err, "error: no button named Nothing\n");
}

// The console as a phone: `--screen` lays the game out for that screen, `layout` prints the view
// and every control and text in its units, one a line in its own form, and a screen size that is
// not WxH is a misuse.
TEST(KickoffProgram, TheConsoleIsAPhoneOfTheScreenItIsGiven) {
    const auto run = RunKickoff("--console --memory-store --screen 844x390",
                                "wait 12\nclick MainMenu.ShowSettings\nlayout\nclick "
                                "Settings.ExitButtonPressed\nclick Open.NamePanal\nlayout\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string first;
    // Takes the first layout's view line out of the stream. The second layout prints another,
    // which is why "view" is still among the forms and kinds below.
    std::getline(lines, first);
    EXPECT_EQ(first, "view 0 0 844 390");
    // Positions may be negative, but the patterns for widths and heights allow no minus sign.
    const std::regex forms[] = {
        std::regex(R"(view 0 0 844 390)"),
        std::regex(R"(button \S+ at [-\d.]+ [-\d.]+ [\d.]+ [\d.]+ (enabled|disabled))"),
        std::regex(R"(toggle \S+ at [-\d.]+ [-\d.]+ [\d.]+ [\d.]+)"),
        std::regex(R"(field \S+ at [-\d.]+ [-\d.]+ [\d.]+ [\d.]+)"),
        std::regex(R"(text \S+ at [-\d.]+ [-\d.]+ [\d.]+ [\d.]+ size [\d.]+)"),
    };
    std::set<std::string> kinds;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(std::any_of(std::begin(forms), std::end(forms), [&](const std::regex& form) {
            return std::regex_match(line, form);
        })) << line;
        // The first word of a line is its kind. The settings screen supplies the toggles and the
        // name panel the field, so both layouts are needed to see every kind.
        kinds.insert(line.substr(0, line.find(' ')));
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"view", "button", "toggle", "field", "text"}));
    EXPECT_NE(run.out.find("button Settings.ExitButtonPressed at "), std::string::npos);
    EXPECT_NE(run.out.find("toggle SoundToggle at "), std::string::npos);
    EXPECT_NE(run.out.find("field InputPlayerName at "), std::string::npos);

    // In turn: no height, an empty height, a width of zero, a third number and a negative width.
    for (const char* bad : {"844", "844x", "0x390", "844x390x2", "-844x390"})
        EXPECT_EQ(RunKickoff(std::string("--console --memory-store --screen ") + bad).status, 2)
            << bad;
}

TEST(KickoffProgram, HelpListsEveryCommandWithItsUsageAndText) {
    const auto help = RunKickoff("--help");
    ASSERT_EQ(help.status, 0);
    // The help as one line, so that a text reads the same wherever it was broken.
    const auto flatten = [](std::string_view text) {
        std::string flat;
        std::istringstream words{std::string(text)};
        for (std::string word; words >> word;) flat += " " + word;
        return flat;
    };
    const std::string flat = flatten(help.out);
    std::set<std::string_view> names;
    for (const Console::Command& command : Console::Table()) {
        SCOPED_TRACE(command.name);
        EXPECT_TRUE(names.insert(command.name).second) << "two rows of one name";
        // A usage is the command's name alone or the name followed by a space, so a longer word
        // that merely begins with the name does not count.
        EXPECT_TRUE(command.usage.starts_with(std::string(command.name) + " ") ||
                    command.usage == command.name);
        // The usage starts a line, and its text follows it.
        EXPECT_NE(help.out.find("\n  " + std::string(command.usage)), std::string::npos);
        EXPECT_NE(flat.find(flatten(command.usage) + flatten(command.help)), std::string::npos)
            << help.out;
    }
}

TEST(KickoffProgram, ABadSettingsFileStopsTheGameWithItsLine) {
    const auto file = std::filesystem::temp_directory_path() / "kickoff-bad-settings.toml";
    std::ifstream shipped(std::filesystem::path(KICKOFF_SOURCE_DIR) / "config" / "kickoff.toml");
    std::string text(std::istreambuf_iterator<char>(shipped), {});
    const auto at = text.find("https://kickoffgames.example/privacy");
    // If the shipped settings no longer hold this link, the test stops here, since replacing at
    // npos would throw.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string("https://kickoffgames.example/privacy").size(),
                 "file:///etc/passwd");
    std::ofstream(file) << text;
    const auto run =
        RunKickoff("--console --memory-store --config '" + file.string() + "'", "scene\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(file.string() + ":10:"), std::string::npos) << run.err;
    std::filesystem::remove(file);
}

TEST(KickoffProgram, ASettingsFileThatIsNoSmallRegularFileStopsTheGameAtOnce) {
    // A device that never ends, a pipe nobody writes, a folder and an oversized file: each is
    // refused before it is read, so the game neither fills the memory nor waits for ever.
    const support::TempDir dir;
    const auto fifo = dir.Path() / "pipe.toml";
    // Opening a pipe for reading blocks until someone opens it for writing, so the game must look
    // at the kind of file before it opens it in the ordinary way.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto large = dir.Path() / "large.toml";
    // One long comment, which is valid as settings: its size, MaxSettingsBytes plus three, is the
    // one reason to refuse it.
    std::ofstream(large) << "# " << std::string(MaxSettingsBytes, 'x') << "\n";
    for (const auto& [file, reason] :
         {std::pair<std::filesystem::path, std::string>{"/dev/zero", "is a device"},
          {fifo, "is a pipe"},
          {dir.Path(), "is a folder"},
          {large, "is larger than a settings file may be"}}) {
        SCOPED_TRACE(file.string());
        const auto run =
            RunKickoff("--console --memory-store --config '" + file.string() + "'", "scene\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // Searching backwards from position 0 can match only at the start, so this checks how the
        // message begins. The line given is 1 for a file refused as a whole.
        EXPECT_EQ(run.err.rfind("kickoff: " + file.string() + ":1: " + reason, 0), 0u) << run.err;
    }
}

TEST(KickoffProgram, ASettingsFileNestedThousandsDeepStopsTheGameWithItsLine) {
    // 31,000 dotted levels (62 KB) ran the settings parser out of stack.
    const support::TempDir dir;
    const auto file = dir.Path() / "deep.toml";
    std::string key = "a";
    for (int level = 1; level < 31000; ++level) key += ".a";
    std::ofstream(file) << "# settings\n" << key << " = 1\n";
    const auto run =
        RunKickoff("--console --memory-store --config '" + file.string() + "'", "scene\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "kickoff: " + file.string() + ":2: too deeply nested\n");
}

TEST(KickoffProgram, AnEmptyNameOrAFolderForAScriptIsMisuse) {
    // Each of these once fell back to a default, or ran nothing, and succeeded.
    const support::TempDir dir;
    for (const auto& [arguments, error] : std::vector<std::pair<std::string, std::string>>{
             {"--save-dir ''", "kickoff: --save-dir: an empty name is not allowed\n"},
             {"--config ''", "kickoff: --config: an empty name is not allowed\n"},
             {"--screenshot ''", "kickoff: --screenshot: an empty name is not allowed\n"},
             {"--script ''", "kickoff: --script: an empty name is not allowed\n"},
             {"--script '" + dir.Path().string() + "'",
              "kickoff: cannot read script " + dir.Path().string() + ": it is a folder\n"},
         }) {
        SCOPED_TRACE(arguments);
        const auto run = RunKickoff("--console --memory-store " + arguments, "scene\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // Compares the error up to the hint about --help. Without a hint, find gives npos and the
        // whole text is compared.
        EXPECT_EQ(run.err.substr(0, run.err.find("Try kickoff --help.")), error);
    }
}

// The refusal names the process that holds the save folder's lock, not whichever process last
// wrote its number into the lock file: here a child of the test holds the lock, and the file
// still names a run long gone.
TEST(KickoffProgram, ASecondGameOnTheSaveFolderNamesTheHolderOfTheLock) {
    const support::TempDir dir;
    const auto lock = dir.Path() / "kickoff.lock";
    std::ofstream(lock) << "1\n";
    // The child sends one byte through ready once it has tried to take the lock, and holds it
    // until the parent closes release. Close-on-exec keeps the program started below from
    // inheriting either pipe.
    int ready[2], release[2];
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(release, O_CLOEXEC), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    // The child keeps to plain system calls and leaves by _exit, so it does not run the test
    // program's exit handlers or flush its buffers a second time.
    if (holder == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        // The lock belongs to this open file, so the descriptor stays open until the child exits.
        const int fd = ::open(lock.c_str(), O_RDWR);
        const char locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
        [[maybe_unused]] const ssize_t told = ::write(ready[1], &locked, 1);
        char end;
        // Nothing is ever written here: the read returns at end of file, when the last writing end
        // closes. The child had to close its own copy above, or it would wait for itself.
        [[maybe_unused]] const ssize_t got = ::read(release[0], &end, 1);  // until released
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char locked = 'n';
    // Waits until the child has answered, so the program cannot start before the lock is held. As
    // the parent has closed its writing end, a child that dies early gives 0 bytes here, not an
    // endless wait.
    ASSERT_EQ(::read(ready[0], &locked, 1), 1);
    ASSERT_EQ(locked, 'y');

    // Uses a real save folder in place of the memory store, since the lock lies in that folder.
    const auto run = RunKickoff("--console --save-dir '" + dir.Path().string() + "'", "scene\n");
    ::close(release[1]);
    ::close(ready[0]);
    int status = 0;
    ::waitpid(holder, &status, 0);
    // The arguments are in order, so this is a failed run, not misuse.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("another Kickoff (pid " + std::to_string(holder) + ") is already using"),
              std::string::npos)
        << run.err;
}

TEST(KickoffProgram, AWaitTooLongForTheGameIsRefusedAtOnce) {
    // Out of range, these ran no frame at all and succeeded, or ran on for ever.
    const auto run = RunKickoff("--console --memory-store",
                                "wait 1e300\nwait 1e17\nframes 9223372036854775807\nscene\n");
    // 1e17 seconds are 6e18 frames, which a signed 64-bit count still holds, so a check for
    // overflow alone would not refuse them. The last number is the largest such count itself.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "scene: Boot #0\n");
    EXPECT_EQ(run.err,
              "error: bad number of seconds: 1e300\n"
              "error: bad number of seconds: 1e17\n"
              "error: bad number of frames: 9223372036854775807\n");

    // A seed is written in plain decimal digits: no sign, base prefix or exponent.
    // 18446744073709551616 is 2 to the power 64, one more than 64 bits hold; the value accepted
    // below is the largest that fits.
    for (const char* seed : {"-1", "18446744073709551616", "0x10", "+5", "1e3"}) {
        SCOPED_TRACE(seed);
        const auto refused =
            RunKickoff(std::string("--console --memory-store --seed '") + seed + "'");
        EXPECT_EQ(refused.status, 2);
        EXPECT_NE(refused.err.find(std::string("bad seed: ") + seed), std::string::npos)
            << refused.err;
    }
    EXPECT_EQ(RunKickoff("--console --memory-store --seed 18446744073709551615").status, 0);
}

// A stream with no line ends, such as a device, is no script: the game stops reading it instead
// of growing one line without bound.
TEST(KickoffProgram, AnInputWithoutLineEndsIsRefusedNotHeldInMemory) {
    const auto run = RunKickoff("--console --memory-store --script /dev/zero");
    EXPECT_EQ(run.status, 1);
    // Exactly one error: reading stops at the limit of 2 to the power 20 bytes, and what was read
    // is not run as a command.
    EXPECT_EQ(run.err,
              "error: a line longer than 1048576 bytes; the rest of the input is not read\n");
    const auto last = RunKickoff("--console --memory-store", "scene");
    EXPECT_EQ(last.status, 0) << "a last line without its end still runs";
    EXPECT_EQ(last.out, "scene: Boot #0\n");
}

TEST(KickoffProgram, AScriptFileRunsLikeStandardInput) {
    const auto script = std::filesystem::temp_directory_path() / "kickoff-script.txt";
    std::ofstream(script) << "# boot and look\nwait 12\nscene\n";
    // Here --script is given without --console and is enough to run the commands.
    const auto run = RunKickoff("--memory-store --script '" + script.string() + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "scene: Menus #1\n");
    std::filesystem::remove(script);
}

}  // namespace
