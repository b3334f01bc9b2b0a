// The game on a real save file that it cannot always have: held by another program when the game
// starts, or removed while the player plays. The console drives the game as a player would; the
// store's clock is moved by hand, so its retries come exactly when a test wants them.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "Playthrough.h"
#include "Support.h"
#include "engine/Store.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using support::FakeClock;
using support::TempDir;

// The save of a player who has cleared three missions, opened both match modes and bought ball 2.
void SaveProgress(const fs::path& folder) {
    auto opened = engine::OpenSqliteStore(folder, nullptr);
    engine::Store& store = *opened.store;
    store.SetInt("MaxLevel", 3);
    store.SetInt("QuickLock", 1);
    store.SetInt("MultiLock", 1);
    store.SetInt("coins", 1234);
    store.SetInt("Onetime", 10);
    store.SetInt("Gun2", 1);
    store.SetString("Name", "Ada");
    store.Commit();
}

// Another program that holds save.db locked for itself: a child process with an exclusive SQLite
// lock on the file, from its construction until Release().
class HeldSave {
public:
    explicit HeldSave(const fs::path& save) {
        if (::pipe(ready_) != 0 || ::pipe(release_) != 0) std::abort();
        child_ = ::fork();
        if (child_ < 0) std::abort();
        if (child_ == 0) Hold(save);
        ::close(ready_[1]);
        ::close(release_[0]);
        char byte = 0;
        held_ = ::read(ready_[0], &byte, 1) == 1;
        ::close(ready_[0]);
    }
    ~HeldSave() {
        if (child_ > 0) Release();
    }
    HeldSave(const HeldSave&) = delete;
    HeldSave& operator=(const HeldSave&) = delete;

    bool Held() const { return held_; }
    // Lets go of the file; true when the child held it and ended well.
    bool Release() {
        const char byte = 1;
        const bool told = ::write(release_[1], &byte, 1) == 1;
        ::close(release_[1]);
        int status = 0;
        const bool ended = ::waitpid(child_, &status, 0) == child_;
        child_ = -1;
        return told && ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    [[noreturn]] void Hold(const fs::path& save) {
        ::close(ready_[0]);
        ::close(release_[1]);
        sqlite3* db = nullptr;
        if (sqlite3_open(save.c_str(), &db) != SQLITE_OK) ::_exit(1);
        if (sqlite3_exec(db,
                         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                         "SELECT count(*) FROM prefs;",
                         nullptr, nullptr, nullptr) != SQLITE_OK)
            ::_exit(2);
        const char byte = 1;
        if (::write(ready_[1], &byte, 1) != 1) ::_exit(3);
        char got = 0;
        if (::read(release_[0], &got, 1) != 1) ::_exit(4);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        ::_exit(sqlite3_close(db) == SQLITE_OK ? 0 : 5);
    }

    int ready_[2] = {-1, -1};
    int release_[2] = {-1, -1};
    pid_t child_ = -1;
    bool held_ = false;
};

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
        // Nothing could be read, so the game starts as a new player's would, and says once, on
        // screen, that it is not saving.
        game.Run("frames 2\n");
        EXPECT_TRUE(game.Shows("text NoticeText \"Progress is not being saved\""));
        EXPECT_EQ(game.Run("pref MaxLevel\n"), "MaxLevel = (absent)\n");

        game.Run(kClearMissionOne);
        EXPECT_FALSE(game.Shows("text NoticeText \"Progress is not being saved\""))
            << "the notice goes after a few seconds and does not come back";
        EXPECT_EQ(game.Run("pref MaxLevel\npref coins\n"), "MaxLevel = 1\ncoins = 70\n");

        // The other program lets go; the next attempt reads the save before it writes.
        ASSERT_TRUE(other.Release());
        clock.now += 1s;
        game.Run("frames 2\n");  // the frame's commit reconnects, the next frame tells
        EXPECT_TRUE(game.Shows("text NoticeText \"Progress is saved again\""));
        EXPECT_EQ(game.Run("pref MaxLevel\npref MultiLock\npref Gun2\npref Name\npref coins\n"),
                  "MaxLevel = 3\nMultiLock = 1\nGun2 = 1\nName = \"Ada\"\ncoins = 70\n");

        // Back on the map, the missions the player had reached are open.
        game.Run("click FootballGameManager.Next\nwait 4.2\nframes 1\n");
        EXPECT_EQ(game.Run("scene\n"), "scene: NewMenu #2\n");
        EXPECT_TRUE(game.Shows("button MainMenuAR.OnMission_4 \"4\" enabled"));
        EXPECT_FALSE(game.Shows("image MultiMatchLock sprite=button fill=1.00"));
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("locked"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("read back"), std::string::npos) << lines[1];

    // The file itself: the earlier progress, and this run's coins, which were written last.
    auto reopened = engine::OpenSqliteStore(temp.Path(), nullptr);
    const engine::Store& saved = *reopened.store;
    EXPECT_EQ(saved.GetInt("MaxLevel"), 3);
    EXPECT_EQ(saved.GetInt("QuickLock"), 1);
    EXPECT_EQ(saved.GetInt("MultiLock"), 1);
    EXPECT_EQ(saved.GetInt("Gun2"), 1);
    EXPECT_EQ(saved.GetString("Name"), "Ada");
    EXPECT_EQ(saved.GetInt("coins"), 70);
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
