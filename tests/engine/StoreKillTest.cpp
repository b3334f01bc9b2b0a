// Faults that need a real child process: a SIGKILL at any moment and a full disk while the save
// file is open or while its backup is taken. The children are fork()ed from the test and leave
// with _exit().

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Support.h"
#include "engine/Store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using support::HeldSave;
using support::TempDir;

// Shared with the child: the last frame whose Commit() returned.
struct Shared {
    std::atomic<int> committed{0};
};

Shared* MapShared() {
    void* memory =
        ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) std::abort();
    return new (memory) Shared;
}

const char* const kFrameKeys[] = {"a", "b", "c", "d", "e"};

// A text that encodes the frame and spans from a few bytes to several pages, so some frames are
// multi-page transactions that a kill can catch half written.
std::string FrameText(int frame) {
    std::string text;
    const std::string part = "frame-" + std::to_string(frame) + ";";
    for (int i = 0; i <= frame % 40 * 50; ++i) text += part;
    return text;
}

// Commits frames until killed. With `backUp`, a fresh backup follows every frame, so a kill lands
// in the middle of a rotation as often as in a commit.
[[noreturn]] void RunFrames(const fs::path& folder, Shared* shared, bool backUp = false) {
    StoreOptions options;
    options.backup_interval = {};
    auto opened = OpenSqliteStore(folder, nullptr, options);
    if (opened.refused) ::_exit(3);
    Store& store = *opened.store;
    int frame = store.GetInt("a");
    shared->committed.store(frame);
    for (;;) {
        ++frame;
        for (const char* key : kFrameKeys) store.SetInt(key, frame);
        store.SetString("text", FrameText(frame));
        store.SetInt("frame " + std::to_string(frame % 100), frame);  // new rows now and then
        store.Commit();
        if (store.PendingWrites() != 0) ::_exit(4);
        shared->committed.store(frame);
        if (backUp) store.MayBackUp();
    }
}

// The frame a store holds, after checking that it holds all of it.
int WholeFrame(const Store& store) {
    const int frame = store.GetInt("a");
    for (const char* key : kFrameKeys) EXPECT_EQ(store.GetInt(key), frame) << "key " << key;
    EXPECT_EQ(store.GetString("text"), frame > 0 ? FrameText(frame) : "");
    if (frame > 0) {
        EXPECT_EQ(store.GetInt("frame " + std::to_string(frame % 100)), frame);
    }
    return frame;
}

void Kill(pid_t child) {
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child left early with " << WEXITSTATUS(status);
}

// Kills the child after a random moment once it has committed past `before`: mid-burst, once
// frames are flowing.
void KillMidBurst(pid_t child, Shared* shared, int before, std::mt19937& random) {
    const auto limit = std::chrono::steady_clock::now() + 3s;
    while (shared->committed.load() <= before && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(100us);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 10000));
    Kill(child);
}

TEST(StoreKillTest, AKillAtAnyMomentLeavesWholeFrames) {
    TempDir temp;
    Shared* shared = MapShared();
    std::mt19937 random(std::random_device{}());
    int last = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int round = 0; round < 12; ++round) {
        const int before = shared->committed.load();
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) RunFrames(temp.Path(), shared);

        if (round % 2 == 0) {
            // Anywhere, start-up (open, check, backup) included.
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 15000));
            Kill(child);
        } else {
            KillMidBurst(child, shared, before, random);
        }
        const int committed = shared->committed.load();

        std::vector<std::string> lines;
        auto opened =
            OpenSqliteStore(temp.Path(), [&](const std::string& line) { lines.push_back(line); });
        ASSERT_FALSE(opened.refused);
        const Store& store = *opened.store;
        const int frame = store.GetInt("a");
        for (const char* key : kFrameKeys) ASSERT_EQ(store.GetInt(key), frame) << "key " << key;
        ASSERT_EQ(store.GetString("text"), frame > 0 ? FrameText(frame) : "");
        if (frame > 0) {
            ASSERT_EQ(store.GetInt("frame " + std::to_string(frame % 100)), frame);
        }
        // Every frame whose Commit() returned survived; at most the one in flight is added.
        ASSERT_GE(frame, committed);
        ASSERT_LE(frame, committed + 1);
        ASSERT_GE(frame, last);
        EXPECT_TRUE(lines.empty()) << lines.front();
        if (round % 2 == 1) {
            EXPECT_GT(frame, before) << "round " << round;
        }
        last = frame;
        shared->committed.store(frame);
    }
    EXPECT_GT(last, 0);
    // The twelve rounds take a second or two. The bound is far above that, so a slow or busy
    // machine or a sanitizer build never fails it, and only a start-up or a commit that hangs does.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2min);
    ::munmap(shared, sizeof(Shared));
}

// Kills in the middle of taking a backup: the save, and each backup read on its own, hold whole
// frames, and nothing any of them holds went back.
TEST(StoreKillTest, AKillDuringABackupRotationLeavesTheSaveAndBothBackupsWhole) {
    TempDir temp;
    Shared* shared = MapShared();
    std::mt19937 random(std::random_device{}());
    int last = 0;
    for (int round = 0; round < 10; ++round) {
        const int before = shared->committed.load();
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) RunFrames(temp.Path(), shared, true);
        KillMidBurst(child, shared, before, random);
        const int committed = shared->committed.load();

        std::vector<std::string> lines;
        {
            auto opened = OpenSqliteStore(temp.Path(),
                                          [&](const std::string& line) { lines.push_back(line); });
            const int frame = WholeFrame(*opened.store);
            ASSERT_GE(frame, committed);
            ASSERT_LE(frame, committed + 1);
            ASSERT_GE(frame, last);
            last = frame;
        }
        EXPECT_TRUE(lines.empty()) << lines.front();
        for (const char* name : {"save.db.bak", "save.db.bak2"}) {
            if (!fs::exists(temp.Path() / name)) continue;
            TempDir alone;
            fs::copy_file(temp.Path() / name, alone.Path() / "save.db");
            auto opened = OpenSqliteStore(alone.Path(),
                                          [&](const std::string& line) { lines.push_back(line); });
            EXPECT_LE(WholeFrame(*opened.store), committed + 1) << name;
            EXPECT_TRUE(lines.empty()) << name << ": " << lines.front();
        }
        shared->committed.store(last);
    }
    EXPECT_GT(last, 0);
    ::munmap(shared, sizeof(Shared));
}

// A run that could not read its save at the start, killed while it merges the save it reads at
// last and in the frames after: the file holds either the save as it was or the merged values of
// a whole frame, the coins counted on from the saved amount and the best value never lower.
TEST(StoreKillTest, AKillDuringTheReconnectMergeLeavesTheSaveOrAWholeMergedFrame) {
    TempDir temp;
    {
        auto opened = OpenSqliteStore(temp.Path(), nullptr);
        opened.store->SetInt("coins", 1000);
        opened.store->SetInt("MaxLevel", 5);
        opened.store->Commit();
    }
    Shared* shared = MapShared();
    std::mt19937 random(std::random_device{}());
    int merged = 0;
    for (int round = 0; round < 10; ++round) {
        shared->committed.store(0);
        HeldSave other(temp.Path() / "save.db");
        ASSERT_TRUE(other.Held());
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            StoreOptions options;
            options.retry_interval = {};
            auto opened = OpenSqliteStore(temp.Path(), nullptr, options);
            Store& store = *opened.store;
            store.SetKeyRules({{.key = "coins", .merge = Store::KeyRule::Merge::kCounter},
                               {.key = "MaxLevel", .merge = Store::KeyRule::Merge::kLarger}});
            const int start = store.GetInt("a");  // 0 when the save could not be read
            for (int frame = start + 1;; ++frame) {
                store.SetInt("coins", store.GetInt("coins") + 1);
                // As the game raises it: never below what it reads.
                store.SetInt("MaxLevel", std::max(store.GetInt("MaxLevel"), 1));
                store.SetInt("a", frame);
                store.Commit();
                if (store.PendingWrites() == 0) shared->committed.store(store.GetInt("a"));
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
        ASSERT_TRUE(other.Release());
        KillMidBurst(child, shared, 0, random);
        const int saved = shared->committed.load();

        std::vector<std::string> lines;
        auto opened =
            OpenSqliteStore(temp.Path(), [&](const std::string& line) { lines.push_back(line); });
        const Store& store = *opened.store;
        EXPECT_TRUE(lines.empty()) << lines.front();
        EXPECT_EQ(store.GetInt("MaxLevel"), 5);
        const int frame = store.GetInt("a");
        EXPECT_EQ(store.GetInt("coins"), 1000 + frame) << "round " << round;
        EXPECT_GE(frame, saved);
        EXPECT_LE(frame, saved + 1);
        if (frame > 0) ++merged;
        // The next round starts from a fresh save of the same values.
        opened.store.reset();
        for (const auto& entry : fs::directory_iterator(temp.Path())) fs::remove_all(entry.path());
        auto fresh = OpenSqliteStore(temp.Path(), nullptr);
        fresh.store->SetInt("coins", 1000);
        fresh.store->SetInt("MaxLevel", 5);
        fresh.store->Commit();
    }
    EXPECT_GT(merged, 0) << "no round reached the merge";
    ::munmap(shared, sizeof(Shared));
}

// A full disk while the file is open, simulated with RLIMIT_FSIZE (which binds root too): the
// commit fails, the writes stay queued and readable, it is said once, and they land when space
// comes back. In a child because the limit is per process.
TEST(StoreKillTest, FullDiskKeepsTheFrameQueuedUntilThereIsRoom) {
    TempDir temp;
    const std::string big(300000, 'g');
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto now = std::chrono::steady_clock::time_point(std::chrono::hours(1));
        StoreOptions options;
        options.clock = [&now] { return now; };
        std::vector<std::string> lines;
        auto opened = OpenSqliteStore(
            temp.Path(), [&](const std::string& line) { lines.push_back(line); }, options);
        Store& store = *opened.store;
        store.SetInt("before", 1);
        store.Commit();
        if (store.PendingWrites() != 0 || !lines.empty()) ::_exit(10);

        ::signal(SIGXFSZ, SIG_IGN);  // get EFBIG instead of dying
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = 100000;
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(11);

        for (int frame = 0; frame < 20; ++frame) {
            store.SetString("big", big);
            store.SetInt("frame", frame);
            store.Commit();
            now += 100ms;
        }
        if (store.PendingWrites() != 2) ::_exit(12);
        if (store.GetString("big") != big || store.GetInt("frame") != 19) ::_exit(13);
        if (lines.size() != 1 || lines[0].find("from memory") == std::string::npos) ::_exit(14);

        if (::setrlimit(RLIMIT_FSIZE, &old) != 0) ::_exit(15);
        now += 1s;
        store.Commit();
        if (store.PendingWrites() != 0) ::_exit(16);
        if (lines.size() != 2) ::_exit(17);
        ::_exit(0);  // no clean close: what Commit() wrote must already be safe
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    std::vector<std::string> lines;
    auto opened =
        OpenSqliteStore(temp.Path(), [&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(opened.store->GetInt("before"), 1);
    EXPECT_EQ(opened.store->GetInt("frame"), 19);
    EXPECT_EQ(opened.store->GetString("big"), big);
    EXPECT_TRUE(lines.empty());
}

// A disk that fills up at start: the backup of the clean start cannot be written, and every file
// the attempt made is gone again. The limit sits below the 32 KB index SQLite makes beside a file
// in WAL mode, and above the save itself, so the copy is made and then fails. A second connection
// keeps the live file's index in place, as another reader of save.db would.
TEST(StoreKillTest, ABackupThatFailsOnAFullDiskLeavesNoTemporaryFile) {
    TempDir temp;
    {
        auto opened = OpenSqliteStore(temp.Path(), nullptr);
        opened.store->SetInt("goals", 4);
        opened.store->Commit();
    }
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* reader = nullptr;
        if (sqlite3_open((temp.Path() / "save.db").c_str(), &reader) != SQLITE_OK) ::_exit(10);
        if (sqlite3_exec(reader, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            ::_exit(11);
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit small{};
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 20000;
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(12);

        std::vector<std::string> lines;
        auto opened =
            OpenSqliteStore(temp.Path(), [&](const std::string& line) { lines.push_back(line); });
        if (opened.store->GetInt("goals") != 4) ::_exit(13);
        if (lines.size() != 1 || lines[0].find("backup") == std::string::npos) ::_exit(14);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    for (const auto& entry : fs::directory_iterator(temp.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

}  // namespace
}  // namespace engine
