/*
 * Checks the exit dialog, the settings panel and finally the whole game on a save of its own, by
 * what a player would notice: panels shown, clicks heard, links opened, sound and music. The two
 * panel fixtures register a scene whose builder fills their member pointers, so these stay null
 * until Start has run. The settings tests must put their choices in the store before Start,
 * because the panel applies them as it begins. The console tests send text commands instead and
 * read the printed answers, across two runs that share one folder.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "Support.h"
#include "app/Console.h"
#include "engine/Engine.h"
#include "engine/Store.h"
#include "game/data/Keys.h"
#include "game/menus/Exit.h"
#include "game/menus/MenuFixture.h"
#include "game/menus/Settings.h"
#include "game/state/GameConstants.h"

namespace {

// The main menu with the exit dialog over it, and the game's back key.
class ExitTest : public menustest::MenuTest {
protected:
    // The dialog begins shown and the main menu hidden, so closing the dialog is a visible change
    // on both. Starting here, not in each test, works because no test needs anything set up before
    // the scene exists.
    ExitTest() {
        h.AddScene("Menus", [this](engine::Scene& scene) {
            auto& canvas = scene.Root("Canvas");
            AddClickSound(canvas);
            mainMenu = &canvas.AddChild("MainMenu").Hidden();
            dialog = &canvas.AddChild("Exit").Add<Exit>();
            dialog->MM = mainMenu;
            // A local copy lets the button's handler hold the dialog itself, without going through
            // the fixture.
            Exit* exit = dialog;
            AddButton(dialog->Object(), "Exit.No", [exit] { exit->No(); });
            AddBackKey(scene);
        });
        Start();
        h.Step();
    }

    engine::GameObject* mainMenu = nullptr;
    Exit* dialog = nullptr;
};

// The back key must take the No path: the dialog gives way to the menu, and a quit count of zero
// rules out Yes.
TEST_F(ExitTest, BackKeyAnswersNoWithAClick) {
    PressBack();
    EXPECT_FALSE(dialog->Object().ActiveSelf());
    EXPECT_TRUE(mainMenu->ActiveSelf());
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(h.platform.quits, 0);
}

// The harness's platform only counts the quit, so the test process lives on to check it.
TEST_F(ExitTest, YesClicksAndQuits) {
    dialog->Yes();
    EXPECT_EQ(h.platform.quits, 1);
    EXPECT_EQ(Clicks(), 1u);
}

TEST_F(ExitTest, HotGamesOpensOnlyTheThreeGames) {
    struct Case {
        int number;
        std::vector<std::string> links;
    };
    // 0, 4 and -1 lie just outside the valid 1 to 3: they open nothing, yet still click.
    const std::vector<Case> cases{{0, {}},
                                  {1, {GameConstants::Game1}},
                                  {2, {GameConstants::Game2}},
                                  {3, {GameConstants::Game3}},
                                  {4, {}},
                                  {-1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Links pile up from case to case and must be cleared, while the click count runs on and
        // is compared with its value before the call. For number 2, the third case, it goes from 2
        // to 3.
        h.platform.links.clear();
        const unsigned before = Clicks();
        dialog->HotGames(c.number);
        EXPECT_EQ(h.platform.links, c.links);
        EXPECT_EQ(Clicks(), before + 1);
    }
    EXPECT_TRUE(dialog->Object().ActiveSelf());
}

// The settings panel over a hidden main menu, with its toggles and its close button wired to it as
// the menu scene wires them, the game's back key, and the background music already playing when
// the panel starts.
class AudioSettingsTest : public menustest::MenuTest {
protected:
    // Only registers the scene. Start is left to StartWith, as the stored choices differ from test
    // to test.
    AudioSettingsTest() {
        h.AddScene("Menus", [this](engine::Scene& scene) {
            auto& canvas = scene.Root("Canvas");
            AddClickSound(canvas);
            mainMenu = &canvas.AddChild("MainMenu").Hidden();
            music = &canvas.AddChild("BGMusic").Add<engine::AudioSource>("theme", true);
            auto& panel = canvas.AddChild("Settings");
            settings = &panel.Add<Settings>();
            sound = &panel.AddChild("Sound").Add<engine::Toggle>();
            musicToggle = &panel.AddChild("Music").Add<engine::Toggle>();
            Settings* s = settings;
            // With the handlers attached here, a later SetIsOn in a test reaches Settings just as
            // the player's own switch would.
            sound->OnValueChanged([s](bool on) { s->SoundToggleChanged(on); });
            musicToggle->OnValueChanged([s](bool on) { s->MusicToggleChanged(on); });
            settings->BGMusic = music->Object();
            settings->MM = mainMenu;
            settings->SoundToggle = sound->Object();
            settings->MusicToggle = musicToggle->Object();
            AddButton(panel, "Settings.ExitButtonPressed", [s] { s->ExitButtonPressed(); });
            AddBackKey(scene);
        });
    }
    // An empty optional leaves its key absent, which is a different case from a stored 0.
    void StartWith(std::optional<int> soundStored, std::optional<int> musicStored) {
        if (soundStored) h.store.SetInt(Keys::IsSoundsOn, *soundStored);
        if (musicStored) h.store.SetInt(Keys::IsMusicOn, *musicStored);
        Start();
        // The source exists only after Start, and the panel starts in the frame stepped next, so
        // the music has to be set playing between the two.
        music->Play();
        h.Step();
    }
    float Volume() { return h.engine.Audio().ListenerVolume(); }

    engine::GameObject* mainMenu = nullptr;
    engine::AudioSource* music = nullptr;
    Settings* settings = nullptr;
    engine::Toggle* sound = nullptr;
    engine::Toggle* musicToggle = nullptr;
};

// What the store holds before the start, and whether sound and music should then be on.
struct StoredAudio {
    std::optional<int> sound, music;
    bool soundOn, musicOn;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StoredAudio. Without it a failing case would be named by its raw bytes.
void PrintTo(const StoredAudio& c, std::ostream* os) {
    *os << "isSoundsOn " << (c.sound ? std::to_string(*c.sound) : std::string("absent"))
        << ", isMusicOn " << (c.music ? std::to_string(*c.music) : std::string("absent"));
}

// Kept apart from AudioSettingsTest so that the plain TEST_F cases below can use that fixture
// without a parameter.
class AudioSettingsStart : public AudioSettingsTest,
                           public ::testing::WithParamInterface<StoredAudio> {};

TEST_P(AudioSettingsStart, AppliesAndRewritesTheStoredChoices) {
    const StoredAudio& c = GetParam();
    StartWith(c.sound, c.music);
    EXPECT_EQ(Volume(), c.soundOn ? 1.0f : 0.0f);
    EXPECT_EQ(music->IsPlaying(), c.musicOn);
    // Muting the game leaves the music to its own switch.
    EXPECT_EQ(music->ignoreListenerVolume, !c.soundOn);
    // Presence is asserted first, so that a missing key cannot pass for a stored 0.
    ASSERT_TRUE(h.store.Has(Keys::IsSoundsOn));
    ASSERT_TRUE(h.store.Has(Keys::IsMusicOn));
    EXPECT_EQ(h.store.GetInt(Keys::IsSoundsOn), c.soundOn ? 1 : 0);
    EXPECT_EQ(h.store.GetInt(Keys::IsMusicOn), c.musicOn ? 1 : 0);
    EXPECT_EQ(sound->IsOn(), c.soundOn);
    EXPECT_EQ(musicToggle->IsOn(), c.musicOn);
    // Bringing the toggles into line with the store is not a press, so it must stay silent.
    EXPECT_EQ(Clicks(), 0u);
}

// Only a stored 0 means off; an absent key or another number means on and is written back as 1. So
// {-2, 1} ends with volume 1 and isSoundsOn 1, while {0, absent} ends with volume 0 and the music
// playing, marked to ignore the volume.
INSTANTIATE_TEST_SUITE_P(Stored, AudioSettingsStart,
                         ::testing::Values(StoredAudio{std::nullopt, std::nullopt, true, true},
                                           StoredAudio{std::nullopt, 0, true, false},
                                           StoredAudio{0, std::nullopt, false, true},
                                           StoredAudio{1, 0, true, false},
                                           StoredAudio{0, 1, false, true},
                                           StoredAudio{5, 5, true, true},
                                           StoredAudio{-2, 1, true, true}));

// Sound off sets the listener volume to 0, which would silence the music too if its source were
// not marked to ignore it.
TEST_F(AudioSettingsTest, TogglingSoundKeepsTheMusicAudible) {
    StartWith(1, 1);
    ASSERT_EQ(Volume(), 1.0f);
    sound->SetIsOn(false);
    EXPECT_EQ(Volume(), 0.0f);
    EXPECT_EQ(h.store.GetInt(Keys::IsSoundsOn), 0);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->ignoreListenerVolume);
    sound->SetIsOn(true);
    EXPECT_EQ(Volume(), 1.0f);
    EXPECT_EQ(h.store.GetInt(Keys::IsSoundsOn), 1);
    // Switching the sound back on does not take the mark off the music.
    EXPECT_TRUE(music->ignoreListenerVolume);
}

TEST_F(AudioSettingsTest, TogglingMusicPausesAndResumesIt) {
    StartWith(1, 1);
    musicToggle->SetIsOn(false);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(h.store.GetInt(Keys::IsMusicOn), 0);
    const unsigned plays = music->PlayCount();
    musicToggle->SetIsOn(true);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(h.store.GetInt(Keys::IsMusicOn), 1);
    // Resumed where it stopped, not started over.
    EXPECT_EQ(music->PlayCount(), plays);
}

TEST_F(AudioSettingsTest, BackKeyClosesThePanelWithoutAClick) {
    StartWith(1, 1);
    PressBack();
    EXPECT_FALSE(settings->Object().ActiveSelf());
    EXPECT_TRUE(mainMenu->ActiveSelf());
    EXPECT_EQ(Clicks(), 0u);
}

// The game on a save folder of its own, driven through the console; a new run on the same
// folder is a restart.
class AudioOnASave : public ::testing::Test {
protected:
    struct Run {
        // The message callback drops what the store reports, and the fixed seed keeps random draws
        // the same from run to run.
        explicit Run(const std::filesystem::path& folder)
            : session{engine::OpenSqliteStore(folder, [](const std::string&) {}).store,
                      support::ShippedSettings(),
                      {.seed = 3},
                      out},
              console{session, out, err} {}
        // Both streams are emptied first, so the result holds the output of these lines alone. The
        // session itself carries on between calls.
        std::string operator()(const std::string& lines) {
            out.str("");
            err.str("");
            std::istringstream in(lines);
            EXPECT_EQ(console.Run(in), 0) << err.str();
            return out.str();
        }
        // The listener volume and the music, the two things the switches decide.
        std::string Heard() {
            std::istringstream audio((*this)("audio\n"));
            std::string line, heard;
            while (std::getline(audio, line)) {
                if (line.starts_with("volume") || line.starts_with("source BGMusic"))
                    heard += line + "\n";
            }
            return heard;
        }
        // Members are built in this order: session is given out, and console is given session and
        // both streams, so the streams have to come first.
        std::ostringstream out, err;
        Session session;
        Console console;
    };
    // No ignores-volume here: the mark stays once sound has been off, so this text fits only a run
    // that was never muted.
    static constexpr const char* On = "volume: 1\nsource BGMusic playing\n";
    static constexpr const char* Off = "volume: 0\nsource BGMusic paused ignores-volume\n";
    support::TempDir folder;
};

TEST_F(AudioOnASave, ANewPlayerHearsTheGameAndHisChoicesOutliveARestart) {
    {
        // The enclosing block destroys this run, and its hold on the save, before the second one
        // opens the same folder.
        Run run(folder.Path());
        run("wait 12\n");
        EXPECT_EQ(run.Heard(), On);
        // Both keys already hold 1, although the test has not opened the settings yet.
        EXPECT_EQ(run("pref isSoundsOn\npref isMusicOn\n"), "isSoundsOn = 1\nisMusicOn = 1\n");
        // Opening the settings shows both switches on and silences nothing.
        const std::string panel = run("click MainMenu.ShowSettings\nframes 1\nscreen\n");
        EXPECT_NE(panel.find("toggle SoundToggle on"), std::string::npos) << panel;
        EXPECT_NE(panel.find("toggle MusicToggle on"), std::string::npos) << panel;
        EXPECT_EQ(run.Heard(), On);

        run("toggle SoundToggle off\ntoggle MusicToggle off\nframes 1\n");
        EXPECT_EQ(run.Heard(), Off);
    }
    // The player turned both off: the next run on the same save keeps them off.
    Run again(folder.Path());
    again("wait 12\n");
    EXPECT_EQ(again("pref isSoundsOn\npref isMusicOn\n"), "isSoundsOn = 0\nisMusicOn = 0\n");
    // Heard before the panel is opened, so the stored choices must take effect without a visit to
    // the settings.
    EXPECT_EQ(again.Heard(), Off);
    const std::string panel = again("click MainMenu.ShowSettings\nframes 1\nscreen\n");
    EXPECT_NE(panel.find("toggle SoundToggle off"), std::string::npos) << panel;
    EXPECT_NE(panel.find("toggle MusicToggle off"), std::string::npos) << panel;
}

}  // namespace
