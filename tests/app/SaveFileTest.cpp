// The game on a real save file that it cannot always have: held by another program when the game
// starts, or removed while the player plays. The console drives the game as a player would; the
// store's clock is moved by hand, so its retries come exactly when a test wants them.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Playthrough.h"
#include "Support.h"
#include "engine/Store.h"
#include "game/scenes/SaveNotice.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using support::FakeClock;
using support::HeldSave;
using support::TempDir;

// The save of a player who has cleared three missions (the first with three stars), opened both
// match modes, bought ball 2, had the shop's first-run coins and switched the music off.
void SaveProgress(const fs::path& folder) {
    auto opened = engine::OpenSqliteStore(folder, nullptr);
    engine::Store& store = *opened.store;
    store.SetInt("MaxLevel", 3);
    store.SetInt("QuickLock", 1);
    store.SetInt("MultiLock", 1);
    store.SetInt("coins", 1234);
    store.SetInt("Onetime", 10);
    store.SetInt("Gun2", 1);
    store.SetInt("MissionStars1", 3);
    store.SetInt("isMusicOn", 0);
    store.SetString("Name", "Ada");
    store.Commit();
}

// Mission 1 from the main menu, played to its clear: four goals a cooldown apart.
const char* const kClearMissionOne =
    "wait 12\nclick MainMenu.LoadNewMenu\nframes 1\nclick MainMenuAR.OnMission_1\nwait 8.2\n"
    "contact Goal Ball\nwait 1.1\ncontact Goal Ball\nwait 1.1\ncontact Goal Ball\nwait 1.1\n"
    "contact Goal Ball\n";

TEST(SaveFileTest, ASaveHeldByAnotherProgramAtTheStartIsKeptAndNothingGoesBackwards) {
    TempDir temp;
    SaveProgress(temp.Path());
    HeldSave other(temp.Path() / "save.db");
    ASSERT_TRUE(other.Held());

    FakeClock clock;
    std::vector<std::string> lines;
    auto opened = engine::OpenSqliteStore(
        temp.Path(), [&](const std::string& line) { lines.push_back(line); }, clock.Options());
    ASSERT_FALSE(opened.refused);
    {
        GameConsole game(4, std::move(opened.store));
        // Nothing could be read, and the game says on screen that it is not saving. It does not
        // take the player for a new one: no first-run switches, no first-run coins in the shop.
        game.Run("frames 2\n");
        EXPECT_TRUE(game.Shows("text NoticeText \"Progress is not being saved\""));
        EXPECT_EQ(game.Run("pref MaxLevel\npref isMusicOn\n"),
                  "MaxLevel = (absent)\nisMusicOn = (absent)\n");
        game.Run("wait 12\nclick Open.BallSelection\nframes 1\n");
        EXPECT_EQ(game.Run("pref coins\npref Onetime\n"), "coins = (absent)\nOnetime = (absent)\n");
        game.Run("back\nframes 1\n");

        game.Run(kClearMissionOne);
        EXPECT_FALSE(game.Shows("text NoticeText \"Progress is not being saved\""));
        EXPECT_TRUE(game.Shows("button NoticeIcon \"!\" enabled"))
            << "the line shrinks to an icon that stays while saving fails";
        game.Run("click NoticeIcon\n");
        EXPECT_TRUE(game.Shows("text NoticeText \"Progress is not being saved\""))
            << "pressing the icon shows the line again";
        EXPECT_EQ(game.Run("pref MaxLevel\npref coins\n"), "MaxLevel = 1\ncoins = 70\n");

        // The other program lets go; the next attempt reads the save before it writes.
        ASSERT_TRUE(other.Release());
        clock.now += 1s;
        game.Run("frames 2\n");  // the frame's commit reconnects, the next frame tells
        EXPECT_TRUE(game.Shows("text NoticeText \"Progress is saved again\""));
        EXPECT_FALSE(game.Shows("button NoticeIcon \"!\" enabled"));
        // The saved values are the base and the run's are applied to them: the 70 coins earned
        // on top of the 1234 saved, the better of the stars, the music as the player left it.
        EXPECT_EQ(game.Run("pref MaxLevel\npref MultiLock\npref Gun2\npref Name\npref coins\n"
                           "pref MissionStars1\npref isMusicOn\npref Onetime\n"),
                  "MaxLevel = 3\nMultiLock = 1\nGun2 = 1\nName = \"Ada\"\ncoins = 1304\n"
                  "MissionStars1 = 3\nisMusicOn = 0\nOnetime = 10\n");

        // Back on the map, the missions the player had reached are open.
        game.Run("click FootballGameManager.Next\nwait 4.2\nframes 1\n");
        EXPECT_EQ(game.Run("scene\n"), "scene: NewMenu #2\n");
        EXPECT_TRUE(game.Shows("button MainMenuAR.OnMission_4 \"4\" enabled"));
        EXPECT_FALSE(game.Shows("image MultiMatchLock sprite=button fill=1.00"));
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("locked"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("read back"), std::string::npos) << lines[1];

    // The file itself: the earlier progress with this run's coins added.
    auto reopened = engine::OpenSqliteStore(temp.Path(), nullptr);
    const engine::Store& saved = *reopened.store;
    EXPECT_EQ(saved.GetInt("MaxLevel"), 3);
    EXPECT_EQ(saved.GetInt("QuickLock"), 1);
    EXPECT_EQ(saved.GetInt("MultiLock"), 1);
    EXPECT_EQ(saved.GetInt("Gun2"), 1);
    EXPECT_EQ(saved.GetString("Name"), "Ada");
    EXPECT_EQ(saved.GetInt("coins"), 1304);
    EXPECT_EQ(saved.GetInt("isMusicOn"), 0);
}

// A damaged save at the start comes back from its backup, and the player is told once, on screen,
// from when the progress is. Backups follow the play: after a scene change, at most once a minute.
TEST(SaveFileTest, ADamagedSaveComesBackFromItsBackupAndTheScreenSaysSoOnce) {
    TempDir temp;
    SaveProgress(temp.Path());
    { auto opened = engine::OpenSqliteStore(temp.Path(), nullptr); }  // backs the progress up
    const fs::path bak = temp.Path() / "save.db.bak2";
    ASSERT_TRUE(fs::exists(bak));
    {
        std::ofstream junk(temp.Path() / "save.db", std::ios::binary | std::ios::trunc);
        junk << std::string(4096, 'z');
    }
    struct stat info {};
    ASSERT_EQ(::stat(bak.c_str(), &info), 0);
    const std::string line = "text NoticeText \"" + SaveNotice::RestoredLine(info.st_mtime) + "\"";
    EXPECT_NE(line.find(" progress from "), std::string::npos) << line;

    FakeClock clock;
    auto opened = engine::OpenSqliteStore(temp.Path(), nullptr, clock.Options());
    GameConsole game(4, std::move(opened.store));
    game.Run("frames 2\n");
    EXPECT_TRUE(game.Shows(line));
    EXPECT_EQ(game.Run("pref coins\npref MaxLevel\n"), "coins = 1234\nMaxLevel = 3\n");
    game.Run("wait 12\n");  // on to the main menu
    EXPECT_FALSE(game.Shows(line)) << "the line goes after a few seconds";
    EXPECT_FALSE(game.Shows("button NoticeIcon \"!\" enabled")) << "saving works: no icon";

    // The first switches stored since the start's backup reach a backup at the next scene change
    // a minute on, not before.
    const auto newest = [&temp] {
        const fs::path a = temp.Path() / "save.db.bak", b = temp.Path() / "save.db.bak2";
        return fs::last_write_time(a) > fs::last_write_time(b) ? a : b;
    };
    const fs::path before = newest();
    const auto taken = fs::last_write_time(before);
    game.Run("click MainMenu.LoadNewMenu\nframes 1\nclick MainMenuAR.Menu\nframes 1\n");
    EXPECT_EQ(fs::last_write_time(newest()), taken) << "less than a minute since the last";
    clock.now += 61s;
    game.Run("click MainMenu.LoadNewMenu\nframes 1\n");
    ASSERT_NE(newest(), before);
    EXPECT_FALSE(game.Shows(line)) << "told once";
    TempDir alone;
    fs::copy_file(newest(), alone.Path() / "save.db");
    auto backup = engine::OpenSqliteStore(alone.Path(), nullptr);
    EXPECT_EQ(backup.store->GetInt("isSoundsOn"), 1);
    EXPECT_EQ(backup.store->GetInt("coins"), 1234);
}

// Numbers a save holds outside what their keys can hold (a damaged file, another program's
// writes) are held to the nearer end before the game uses them: a cup stage of INT_MIN no longer
// reaches the opponent's skill, where it overflowed.
TEST(SaveFileTest, NumbersReadFromTheSaveAreHeldToTheRangeOfTheirKeys) {
    TempDir temp;
    {
        auto opened = engine::OpenSqliteStore(temp.Path(), nullptr);
        engine::Store& store = *opened.store;
        for (const auto& [key, value] : std::vector<std::pair<const char*, std::int32_t>>{
                 {"CurrentRound", INT32_MIN},
                 {"MissionStars7", -58},
                 {"Onetime", 60},
                 {"coins", -5},
                 {"OpenLevels", 1000},
                 {"SelectedGun", 99},
                 {"MultiLock", 1},
                 {"IsTeamSlectedForTournament", 1},
                 {"MyTeam", 2},
             })
            store.SetInt(key, value);
        store.SetString("CurrentOpponent", "Frostvale");
        store.Commit();
    }
    auto opened = engine::OpenSqliteStore(temp.Path(), nullptr);
    GameConsole game(4, std::move(opened.store));
    EXPECT_EQ(game.Run("pref CurrentRound\npref MissionStars7\npref Onetime\npref coins\n"
                       "pref OpenLevels\npref SelectedGun\npref MultiLock\n"),
              "CurrentRound = -1\nMissionStars7 = 0\nOnetime = 10\ncoins = 0\nOpenLevels = 10\n"
              "SelectedGun = 7\nMultiLock = 1\n");
    // On to the cup's next match, whose opponent's skill is reckoned from the stage.
    game.Run(
        "wait 12\nclick MainMenu.LoadNewMenu\nframes 1\nclick ModeSelection.LoadTeams(1)\n"
        "frames 1\nclick Matches.Play\nwait 8.1\nframes 2\n");
    EXPECT_TRUE(game.Shows("image Opponent sprite=Frostvale fill=1.00"));
    EXPECT_EQ(game.Run("pref CurrentRound\n"), "CurrentRound = -1\n");
}

TEST(SaveFileTest, ASaveFolderRemovedWhilePlayingComesBackWithTheProgress) {
    TempDir temp;
    const fs::path folder = temp.Path() / "kickoff";
    FakeClock clock;
    std::vector<std::string> lines;
    {
        auto opened = engine::OpenSqliteStore(
            folder, [&](const std::string& line) { lines.push_back(line); }, clock.Options());
        GameConsole game(4, std::move(opened.store));
        game.Run(kClearMissionOne);
        EXPECT_EQ(game.Run("pref MaxLevel\npref coins\n"), "MaxLevel = 1\ncoins = 70\n");

        fs::remove_all(folder);
        clock.now += 1s;
        game.Run("click FootballGameManager.Next\nframes 1\n");
        EXPECT_TRUE(fs::exists(folder / "save.db"));
        EXPECT_FALSE(game.Shows("text NoticeText \"Progress is not being saved\""))
            << "made again at once, nothing was lost";
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("removed while playing"), std::string::npos) << lines[0];
    }
    EXPECT_EQ(lines.size(), 1u);
    auto reopened = engine::OpenSqliteStore(folder, nullptr);
    EXPECT_EQ(reopened.store->GetInt("MaxLevel"), 1);
    EXPECT_EQ(reopened.store->GetInt("coins"), 70);
    EXPECT_EQ(reopened.store->GetInt("nextlevelplay"), 1) << "written after the folder came back";
}

}  // namespace
