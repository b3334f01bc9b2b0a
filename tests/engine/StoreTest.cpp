// The store's behaviour and the faults it survives (damaged file, unwritable folder, a second
// game). Kills at any moment and a full disk are in StoreKillTest.cpp, since they need child
// processes.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Support.h"
#include "engine/Store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using support::FakeClock;
using support::HeldSave;
using support::TempDir;

// Binary mode hands back the bytes unchanged. A file that cannot be opened gives an empty string
// rather than an error, so a test that indexes into the result checks its size first.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream closes on return, so a store opened next sees every byte,
// but the parent folder must exist already and a failed write is not reported.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Big-endian 32-bit field of the SQLite file header (user_version is at 60).
std::uint32_t HeaderField(const std::string& file, std::size_t offset) {
    // The first byte ends up highest: bytes 0, 0, 0, 1 give 1, and 0, 0, 1, 2 give 258. The cast
    // to unsigned char keeps a byte of 0x80 or more from being sign-extended over the bits above
    // it. A file too short for the field makes at() throw.
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(file.at(offset + i));
    }
    return value;
}

// The order is whatever the directory iterator yields, so a test that expects several copies has
// to sort what it compares.
std::vector<fs::path> DamagedCopies(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. Names with -wal are skipped, so a log kept beside a damaged file does not
        // count as a second copy.
        if (name.rfind("save.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Collects the report lines of one store.
struct Lines {
    std::vector<std::string> lines;
    // The returned function holds a pointer to this object, so a Lines must outlive the store it
    // is given to and must not be moved meanwhile. That is why tests declare it before the store:
    // a store may still report while it is being destroyed.
    std::function<void(const std::string&)> Sink() {
        return [this](const std::string& line) {
            // This check is not fatal, so a line that breaks the rule is still recorded and the
            // counts in the tests stay right.
            EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << line;
            lines.push_back(line);
        };
    }
};

// ---------------------------------------------------------------------------------------------
// The in-memory contract, shared by both backends.

TEST(MemoryStoreTest, MissingKeysReadZeroAndEmpty) {
    MemoryStore store;
    EXPECT_EQ(store.GetInt("nope"), 0);
    EXPECT_EQ(store.GetString("nope"), "");
    // The getters answer the same for an absent key as for a stored zero or empty text. Only Has
    // and Find tell the two apart.
    EXPECT_FALSE(store.Has("nope"));
    EXPECT_EQ(store.Find("nope"), nullptr);
    EXPECT_EQ(store.PendingWrites(), 0u);
}

// A key holds one value of one type. Writing the other type drops the old value, and the getter of
// the dropped type goes back to its default instead of converting.
TEST(MemoryStoreTest, WritesAreVisibleAtOnceAndReplaceTheOtherType) {
    MemoryStore store;
    // Zero is written first on purpose: the key must exist although GetInt reads the same as
    // before.
    store.SetInt("k", 0);
    EXPECT_TRUE(store.Has("k"));
    EXPECT_EQ(store.GetInt("k"), 0);
    store.SetInt("k", -7);
    EXPECT_EQ(store.GetInt("k"), -7);
    store.SetString("k", "seven");
    EXPECT_EQ(store.GetInt("k"), 0);
    EXPECT_EQ(store.GetString("k"), "seven");
    // Fatal, because the next line dereferences the pointer. std::get there would throw if the
    // value still held an integer.
    ASSERT_NE(store.Find("k"), nullptr);
    EXPECT_EQ(std::get<std::string>(*store.Find("k")), "seven");
    store.SetInt("k", 3);
    EXPECT_EQ(store.GetString("k"), "");
    EXPECT_EQ(store.GetInt("k"), 3);
}

TEST(MemoryStoreTest, PendingCountsKeysAndCommitClearsThem) {
    MemoryStore store;
    store.SetInt("a", 1);
    store.SetInt("a", 2);
    store.SetString("b", "x");
    // Two writes to "a" and one to "b" make two pending keys: a later write to a key replaces the
    // queued one rather than adding to it.
    EXPECT_EQ(store.PendingWrites(), 2u);
    store.Commit();
    EXPECT_EQ(store.PendingWrites(), 0u);
    EXPECT_EQ(store.GetInt("a"), 2);
    store.Commit();  // nothing to do
    EXPECT_EQ(store.PendingWrites(), 0u);
}

// What one frame writes, and whether its commit counts as a change of what the store holds.
struct RevisionCase {
    // Printed with a failure, to tell which row of the table broke.
    const char* name;
    std::function<void(Store&)> frame;
    // True when the commit must raise Revision by exactly one, false when it must leave it alone.
    bool changes;
};

TEST(MemoryStoreTest, RevisionMovesOnlyForCommitsThatChangeAValue) {
    const RevisionCase cases[] = {
        {"a new key", [](Store& s) { s.SetInt("fresh", 0); }, true},
        {"the same integer again", [](Store& s) { s.SetInt("coins", 70); }, false},
        {"another integer", [](Store& s) { s.SetInt("coins", 71); }, true},
        {"the same text again", [](Store& s) { s.SetString("name", "Ada"); }, false},
        {"another text", [](Store& s) { s.SetString("name", "Bo"); }, true},
        {"a text where an integer was", [](Store& s) { s.SetString("coins", "70"); }, true},
        {"a change and its undoing",
         [](Store& s) {
             // The value ends where it began, yet the commit is still expected to count as a
             // change. A caller may therefore take an unmoved revision as "nothing changed", but
             // not a moved one as proof that some value differs.
             s.SetInt("coins", 5);
             s.SetInt("coins", 70);
         },
         true},
        {"nothing", [](Store&) {}, false},
    };
    for (const auto& c : cases) {
        // Each case gets its own store with the same two committed values, so no row depends on
        // what an earlier one wrote.
        MemoryStore store;
        store.SetInt("coins", 70);
        store.SetString("name", "Ada");
        store.Commit();
        // Taken after the setup commit and compared only as a difference, so the test does not
        // rely on the number a store starts from.
        const auto before = store.Revision();
        c.frame(store);
        EXPECT_EQ(store.Revision(), before) << c.name << ": nothing moves before the commit";
        store.Commit();
        EXPECT_EQ(store.Revision(), before + (c.changes ? 1 : 0)) << c.name;
        // The queue is empty by now, so even a case that changed something must not move the
        // revision a second time.
        store.Commit();
        EXPECT_EQ(store.Revision(), before + (c.changes ? 1 : 0)) << c.name << ", committed again";
    }
}

// ---------------------------------------------------------------------------------------------
// The SQLite store when all goes well.

TEST(SqliteStoreTest, CreatesTheFolderAndKeepsValuesAcrossRuns) {
    TempDir temp;
    const fs::path folder = temp.Path() / "deep" / "er" / "kickoff";
    // The length is given because building from the pointer alone would stop at the zero byte and
    // leave just "a".
    const std::string nul_text("a\0b", 3);
    // Used as key and as value: the quote would end an SQL literal if either were pasted into the
    // statement text.
    const std::string nasty = "'); DROP TABLE prefs; --";
    Lines report;
    {
        // The block ends this store's life before the folder is opened again. While it lives the
        // folder is locked, and the second open would be refused.
        auto opened = OpenSqliteStore(folder, report.Sink());
        ASSERT_FALSE(opened.refused);
        Store& store = *opened.store;
        EXPECT_TRUE(fs::is_directory(folder));
        store.SetInt("min", INT32_MIN);
        store.SetInt("max", INT32_MAX);
        store.SetInt("zero", 0);
        store.SetString("empty", "");
        store.SetString("unicode", "Épée ⚽ 球");
        store.SetString("nul", nul_text);
        store.SetString(nasty, nasty);
        // Committed as text first and as an integer in a later commit, so the file already holds
        // the text when the type changes. The second run checks that the old text does not come
        // back on loading.
        store.SetString("later int", "was text");
        store.Commit();
        EXPECT_EQ(store.PendingWrites(), 0u);
        store.SetInt("later int", 5);  // replaces the text in the next frame
        store.Commit();
    }
    {
        auto opened = OpenSqliteStore(folder, report.Sink());
        Store& store = *opened.store;
        EXPECT_EQ(store.GetInt("min"), INT32_MIN);
        EXPECT_EQ(store.GetInt("max"), INT32_MAX);
        // Has is asked here, since the getters would give zero and "" even if the two keys had
        // been lost.
        EXPECT_TRUE(store.Has("zero"));
        EXPECT_TRUE(store.Has("empty"));
        EXPECT_FALSE(store.Has("absent"));
        EXPECT_EQ(store.GetString("unicode"), "Épée ⚽ 球");
        EXPECT_EQ(store.GetString("nul"), nul_text);
        EXPECT_EQ(store.GetString(nasty), nasty);
        EXPECT_EQ(store.GetInt("later int"), 5);
        EXPECT_EQ(store.GetString("later int"), "");
    }
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(report.lines.empty()) << report.lines.front();
}

TEST(SqliteStoreTest, FileIsWalWithUserVersionAndABackupIsTaken) {
    TempDir temp;
    {
        auto opened = OpenSqliteStore(temp.Path(), nullptr);
        opened.store->SetInt("goals", 3);
        opened.store->Commit();
    }
    const std::string save = ReadFile(temp.Path() / "save.db");
    ASSERT_GE(save.size(), 100u);
    EXPECT_EQ(save.substr(0, 16), std::string("SQLite format 3\0", 16));
    EXPECT_EQ(save[18], 2) << "WAL journal mode";
    EXPECT_EQ(HeaderField(save, 60), 2u) << "user_version";
    EXPECT_TRUE(fs::exists(temp.Path() / "kickoff.lock"));

    // The backup is taken at the next clean start, so it holds what the last run saved.
    { auto opened = OpenSqliteStore(temp.Path(), nullptr); }
    const std::string backup = ReadFile(temp.Path() / "save.db.bak");
    ASSERT_GE(backup.size(), 100u);
    EXPECT_EQ(backup[18], 1) << "the backup is a plain single file";
    EXPECT_EQ(HeaderField(backup, 60), 2u);
    EXPECT_FALSE(fs::exists(temp.Path() / "save.db.bak.tmp"));
}

// A copy killed half way leaves its temporary file and whatever SQLite kept beside it. A start
// clears them all, so no old log is ever replayed into the next copy.
// A save from before the rows had sums opens with every value, gets its sums, and from then on a
// changed value in it is seen like in any other.
TEST(SqliteStoreTest, ASaveOfTheFirstLayoutGetsItsChecksAndKeepsEveryValue) {
    TempDir temp;
    const fs::path save = temp.Path() / "save.db";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
                               "NULL CHECK (kind IN (0, 1)), int_value INTEGER, text_value TEXT) "
                               "WITHOUT ROWID;"
                               "INSERT INTO prefs VALUES ('coins', 0, 1234, NULL), "
                               "('Name', 1, NULL, 'Ada');"
                               "PRAGMA user_version = 1;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    Lines report;
    {
        auto opened = OpenSqliteStore(temp.Path(), report.Sink());
        EXPECT_EQ(opened.store->GetInt("coins"), 1234);
        EXPECT_EQ(opened.store->GetString("Name"), "Ada");
        opened.store->SetInt("coins", 1300);
        opened.store->Commit();
    }
    EXPECT_TRUE(report.lines.empty()) << report.lines.front();
    EXPECT_EQ(HeaderField(ReadFile(save), 60), 2u);
    {
        auto opened = OpenSqliteStore(temp.Path(), report.Sink());
        EXPECT_EQ(opened.store->GetInt("coins"), 1300);
    }
    EXPECT_TRUE(report.lines.empty()) << report.lines.front();
    // A value changed behind the store's back, checks and all, is damage now.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET int_value = 99999 WHERE key = 'coins'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    auto opened = OpenSqliteStore(temp.Path(), report.Sink());
    ASSERT_EQ(report.lines.size(), 1u);
    EXPECT_TRUE(Contains(report.lines[0], "fails its check")) << report.lines[0];
    EXPECT_NE(opened.store->GetInt("coins"), 99999);
}

TEST(SqliteStoreTest, LeftoversOfAnInterruptedCopyAreRemovedAtStart) {
    TempDir temp;
    { auto opened = OpenSqliteStore(temp.Path(), nullptr); }
    std::vector<fs::path> leftovers;
    for (const char* copy : {"save.db.tmp", "save.db.bak.tmp", "save.db.bak2.tmp"}) {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
            leftovers.push_back(temp.Path() / (std::string(copy) + suffix));
            WriteFile(leftovers.back(), std::string(600, 'w'));
        }
    }
    Lines report;
    auto opened = OpenSqliteStore(temp.Path(), report.Sink());
    for (const auto& leftover : leftovers) EXPECT_FALSE(fs::exists(leftover)) << leftover;
    EXPECT_TRUE(report.lines.empty()) << report.lines.front();
}

TEST(SqliteStoreTest, CommitWithNothingQueuedLeavesTheFileAlone) {
    TempDir temp;
    auto opened = OpenSqliteStore(temp.Path(), nullptr);
    opened.store->SetInt("a", 1);
    opened.store->Commit();
    // The log is looked at while the store is open, since SQLite normally removes it when the last
    // connection closes. file_size would throw if it were missing.
    const auto wal = temp.Path() / "save.db-wal";
    const auto size = fs::file_size(wal);
    const auto time = fs::last_write_time(wal);
    // Size and time are both compared afterwards: a log that is written again in place can keep
    // its size, but its time would move.
    for (int i = 0; i < 1000; ++i) opened.store->Commit();
    EXPECT_EQ(fs::file_size(wal), size);
    EXPECT_EQ(fs::last_write_time(wal), time);
}

// ---------------------------------------------------------------------------------------------
// A damaged save file.

// Writes `count` keys with texts long enough to fill several pages, over two runs so that the
// second run's clean start backs up the first run's values; `extra` is written after the backup.
void MakeSaveWithBackup(const fs::path& folder, int count) {
    {
        auto opened = OpenSqliteStore(folder, nullptr);
        // The letter follows the key number and wraps after 26, so key0 and key26 hold 'a' and
        // key27 holds 'b'. With 300 keys of 200 characters the texts alone take 60000 bytes,
        // enough for the tests that cut or scribble over pages.
        for (int i = 0; i < count; ++i) {
            opened.store->SetString("key" + std::to_string(i),
                                    std::string(200, static_cast<char>('a' + i % 26)));
        }
        opened.store->SetInt("goals", 42);
        opened.store->Commit();
    }
    {
        auto opened = OpenSqliteStore(folder, nullptr);
        opened.store->SetInt("extra", 1);  // after the backup: lost with the damaged file
        opened.store->Commit();
    }
    // A fatal check inside a helper returns only from the helper. The calling test goes on, and
    // its own checks then fail as well.
    ASSERT_TRUE(fs::exists(folder / "save.db.bak"));
}

// The texts are worked out with the same formula as in MakeSaveWithBackup, so the two must change
// together and take the same count. The absent "extra" proves that the values came from the backup
// and not from what was left of the damaged file.
void ExpectBackupValues(const Store& store, int count) {
    EXPECT_EQ(store.GetInt("goals"), 42);
    EXPECT_FALSE(store.Has("extra"));
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(store.GetString("key" + std::to_string(i)),
                  std::string(200, static_cast<char>('a' + i % 26)));
    }
}

TEST(SqliteStoreDamageTest, NotADatabaseIsKeptAsideAndTheGameStartsEmpty) {
    TempDir temp;
    const std::string junk(10000, 'x');
    // There is no backup in this folder, so the only thing the store can fall back on is an empty
    // one.
    WriteFile(temp.Path() / "save.db", junk);
    Lines report;
    {
        auto opened = OpenSqliteStore(temp.Path(), report.Sink());
        ASSERT_FALSE(opened.refused);
        ASSERT_EQ(report.lines.size(), 1u);
        EXPECT_TRUE(Contains(report.lines[0], "damaged")) << report.lines[0];
        EXPECT_TRUE(Contains(report.lines[0], "empty store")) << report.lines[0];
        // The store that replaces the junk must be a working one: it accepts a write, and the
        // reopening further down finds it saved.
        EXPECT_EQ(opened.store->GetInt("goals"), 0);
        opened.store->SetInt("goals", 1);
        opened.store->Commit();
        EXPECT_EQ(opened.store->PendingWrites(), 0u);
    }
    auto copies = DamagedCopies(temp.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), junk);
    // The report has to name the copy that was kept, so a player can find it.
    EXPECT_TRUE(Contains(report.lines[0], copies[0].filename().string()));

    // The replacement file is sound, so this start adds no second line to the report.
    auto opened = OpenSqliteStore(temp.Path(), report.Sink());
    EXPECT_EQ(opened.store->GetInt("goals"), 1);
    EXPECT_EQ(report.lines.size(), 1u);
}

TEST(SqliteStoreDamageTest, TruncatedFileIsKeptAsideAndTheBackupRestored) {
    TempDir temp;
    MakeSaveWithBackup(temp.Path(), 300);
    const fs::path save = temp.Path() / "save.db";
    const std::string whole = ReadFile(save);
    // Makes sure that half the file is many pages. The header lies in the half that is kept, so
    // the file still starts like a database and the damage shows only in the pages that are gone.
    ASSERT_GT(whole.size(), 40000u);
    const std::string half = whole.substr(0, whole.size() / 2);
    WriteFile(save, half);

    Lines report;
    auto opened = OpenSqliteStore(temp.Path(), report.Sink());
    ASSERT_EQ(report.lines.size(), 1u);
    EXPECT_TRUE(Contains(report.lines[0], "restored the backup")) << report.lines[0];
    ExpectBackupValues(*opened.store, 300);
    auto copies = DamagedCopies(temp.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), half);
}

TEST(SqliteStoreDamageTest, FileFailingTheIntegrityCheckIsKeptAsideAndTheBackupRestored) {
    TempDir temp;
    MakeSaveWithBackup(temp.Path(), 300);
    const fs::path save = temp.Path() / "save.db";
    std::string bytes = ReadFile(save);
    // HeaderField reads four bytes and the page size is the upper two. With 4096-byte pages in WAL
    // mode the field is 0x10000202, and the shift leaves 0x1000, which is 4096. SQLite writes a
    // 65536-byte page as 1, which the next check would reject.
    const std::size_t page = HeaderField(bytes, 16) >> 16;  // page size, 2 bytes at offset 16
    ASSERT_GE(page, 512u);
    // Pages count from 1, so with 4096-byte pages page 3 covers offsets 8192 to 12287. The loop
    // starts 8 bytes into it and stops at its end, well inside a file of more than six pages.
    ASSERT_GT(bytes.size(), page * 6);
    // Scribble over the cell contents of page 3 but leave the header and the page count alone.
    for (std::size_t i = 2 * page + 8; i < 3 * page; ++i) bytes[i] = static_cast<char>(i * 7);
    WriteFile(save, bytes);

    Lines report;
    auto opened = OpenSqliteStore(temp.Path(), report.Sink());
    ASSERT_EQ(report.lines.size(), 1u);
    EXPECT_TRUE(Contains(report.lines[0], "damaged")) << report.lines[0];
    EXPECT_TRUE(Contains(report.lines[0], "restored the backup")) << report.lines[0];
    ExpectBackupValues(*opened.store, 300);
    ASSERT_EQ(DamagedCopies(temp.Path()).size(), 1u);
    EXPECT_EQ(ReadFile(DamagedCopies(temp.Path())[0]), bytes);
}

TEST(SqliteStoreDamageTest, EmptiedOrMissingFileComesBackFromTheBackup) {
    for (bool remove : {false, true}) {
        TempDir temp;
        MakeSaveWithBackup(temp.Path(), 10);
        if (remove) {
            fs::remove(temp.Path() / "save.db");
        } else {
            // SQLite takes a file of no bytes for a valid new database, so no error from it would
            // give this loss away. The store has to notice the empty file itself.
            WriteFile(temp.Path() / "save.db", "");
        }
        Lines report;
        auto opened = OpenSqliteStore(temp.Path(), report.Sink());
        // A missing save is a loss worth reporting only because a backup lies beside it. A first
        // start in a new folder reports nothing.
        ASSERT_EQ(report.lines.size(), 1u);
        EXPECT_TRUE(Contains(report.lines[0], remove ? "missing" : "empty")) << report.lines[0];
        EXPECT_TRUE(Contains(report.lines[0], "restored the backup")) << report.lines[0];
        ExpectBackupValues(*opened.store, 10);
    }
}

TEST(SqliteStoreDamageTest, EarlierDamagedCopiesAreNeverOverwritten) {
    TempDir temp;
    const fs::path save = temp.Path() / "save.db";
    std::vector<std::string> junks;
    for (int i = 0; i < 3; ++i) {  // all within the same second, most likely
        // The rounds use 'p', 'q' and 'r', so the contents differ and junks is already in sorted
        // order for the comparison at the end.
        junks.push_back(std::string(5000, static_cast<char>('p' + i)));
        // Overwrites the fresh save that the previous round's store left. That store is already
        // closed, as it lived only inside the loop body.
        WriteFile(save, junks.back());
        Lines report;
        auto opened = OpenSqliteStore(temp.Path(), report.Sink());
        EXPECT_EQ(report.lines.size(), 1u);
    }
    std::vector<std::string> kept;
    for (const auto& copy : DamagedCopies(temp.Path())) kept.push_back(ReadFile(copy));
    // Sorting removes the directory order, which is not defined. Equality with junks then proves
    // both that there are three copies and that each kept its own bytes.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, junks);
}

TEST(SqliteStoreDamageTest, DamagedBackupTooMeansAnEmptyStore) {
    TempDir temp;
    MakeSaveWithBackup(temp.Path(), 10);
    WriteFile(temp.Path() / "save.db", std::string(8192, 'z'));
    WriteFile(temp.Path() / "save.db.bak", std::string(8192, 'y'));
    WriteFile(temp.Path() / "save.db.bak2", std::string(8192, 'x'));
    Lines report;
    {
        auto opened = OpenSqliteStore(temp.Path(), report.Sink());
        ASSERT_EQ(report.lines.size(), 1u);
        EXPECT_TRUE(Contains(report.lines[0], "backup is unusable")) << report.lines[0];
        EXPECT_TRUE(Contains(report.lines[0], "empty store")) << report.lines[0];
        EXPECT_FALSE(opened.store->Has("goals"));
        opened.store->SetInt("fresh", 1);
        opened.store->Commit();
        EXPECT_EQ(opened.store->PendingWrites(), 0u);
    }
    auto opened = OpenSqliteStore(temp.Path(), report.Sink());
    EXPECT_EQ(opened.store->GetInt("fresh"), 1);
    EXPECT_EQ(report.lines.size(), 1u);
}

TEST(SqliteStoreDamageTest, SaveFromANewerGameIsLeftUntouched) {
    TempDir temp;
    {
        auto opened = OpenSqliteStore(temp.Path(), nullptr);
        opened.store->SetInt("goals", 9);
        opened.store->Commit();
    }
    const fs::path save = temp.Path() / "save.db";
    std::string bytes = ReadFile(save);
    // The field is big-endian over bytes 60 to 63 and held 1, so its upper three bytes are zero
    // and changing the last one gives exactly 99.
    bytes[63] = 99;  // user_version = 99
    WriteFile(save, bytes);
    Lines report;
    {
        auto opened = OpenSqliteStore(temp.Path(), report.Sink());
        ASSERT_EQ(report.lines.size(), 1u);
        EXPECT_TRUE(Contains(report.lines[0], "newer")) << report.lines[0];
        // The game can still write and read its values, but they stay in memory: the file is
        // compared byte for byte after the store has closed.
        opened.store->SetInt("goals", 1);
        opened.store->Commit();
        EXPECT_EQ(opened.store->GetInt("goals"), 1);
    }
    EXPECT_EQ(ReadFile(save), bytes);
    EXPECT_TRUE(DamagedCopies(temp.Path()).empty());
}

// A layout number below every one a Kickoff ever wrote means the file is someone else's: it is
// set aside like any other foreign file, and the backup comes back.
TEST(SqliteStoreDamageTest, SaveWithANegativeLayoutIsAForeignFile) {
    for (std::uint32_t layout : {0xffffffffu, 0x80000000u}) {  // -1 and the lowest int
        TempDir temp;
        MakeSaveWithBackup(temp.Path(), 10);
        const fs::path save = temp.Path() / "save.db";
        std::string bytes = ReadFile(save);
        // Splits the number into big-endian bytes. The shift binds tighter than the &, so
        // 0x80000000 gives 0x80 for the first byte and zero for the other three.
        for (std::size_t i = 0; i < 4; ++i)
            bytes[60 + i] = static_cast<char>(layout >> (24 - 8 * i) & 0xff);
        WriteFile(save, bytes);
        // A log left beside the file could be replayed over the patched header. Removing a file
        // that does not exist is not an error here.
        fs::remove(temp.Path() / "save.db-wal");

        Lines report;
        auto opened = OpenSqliteStore(temp.Path(), report.Sink());
        ASSERT_FALSE(opened.refused);
        ASSERT_EQ(report.lines.size(), 1u);
        EXPECT_TRUE(Contains(report.lines[0], "not a Kickoff save")) << report.lines[0];
        EXPECT_TRUE(Contains(report.lines[0], "restored the backup")) << report.lines[0];
        ExpectBackupValues(*opened.store, 10);
        ASSERT_EQ(DamagedCopies(temp.Path()).size(), 1u);
        EXPECT_EQ(ReadFile(DamagedCopies(temp.Path())[0]), bytes);
    }
}

// A file SQLite opens read-only because its header asks for a newer writer (the write version,
// byte 18, damaged) would keep every later run from saving: with the file and folder writable it
// is damage, set aside like any other.
TEST(SqliteStoreDamageTest, SaveThatOpensReadOnlyThoughWritableIsSetAside) {
    TempDir temp;
    MakeSaveWithBackup(temp.Path(), 10);
    const fs::path save = temp.Path() / "save.db";
    std::string bytes = ReadFile(save);
    bytes[18] = 0x77;
    WriteFile(save, bytes);
    Lines report;
    {
        auto opened = OpenSqliteStore(temp.Path(), report.Sink());
        ASSERT_EQ(report.lines.size(), 1u);
        EXPECT_TRUE(Contains(report.lines[0], "read-only")) << report.lines[0];
        EXPECT_TRUE(Contains(report.lines[0], "restored the backup")) << report.lines[0];
        EXPECT_TRUE(opened.store->Saving());
        ExpectBackupValues(*opened.store, 10);
        opened.store->SetInt("after", 1);
        opened.store->Commit();
        EXPECT_EQ(opened.store->PendingWrites(), 0u);
    }
    ASSERT_EQ(DamagedCopies(temp.Path()).size(), 1u);
    EXPECT_EQ(ReadFile(DamagedCopies(temp.Path())[0]), bytes);
    auto opened = OpenSqliteStore(temp.Path(), report.Sink());
    EXPECT_EQ(opened.store->GetInt("after"), 1);
    EXPECT_EQ(report.lines.size(), 1u);
}

// An entry of the wrong kind where a file should be can never be saved through: it is set aside
// under a new name and the game goes on saving, from the backup when the save itself was lost.
TEST(SqliteStoreDamageTest, EntriesThatAreNotFilesAreSetAsideAndSavingGoesOn) {
    struct Case {
        const char* entry;
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"save.db", "is a folder", [](const fs::path& p) { fs::create_directories(p / "inner"); }},
        {"save.db", "is not a file",
         [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"save.db", "is a link to nothing",
         [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone", p); }},
        {"kickoff.lock", "is a folder", [](const fs::path& p) { fs::create_directories(p); }},
    };
    for (const Case& c : cases) {
        TempDir temp;
        MakeSaveWithBackup(temp.Path(), 3);
        const fs::path entry = temp.Path() / c.entry;
        fs::remove(entry);
        c.make(entry);
        const bool save = std::string(c.entry) == "save.db";
        Lines report;
        {
            auto opened = OpenSqliteStore(temp.Path(), report.Sink());
            ASSERT_FALSE(opened.refused) << c.entry << " " << c.what;
            ASSERT_EQ(report.lines.size(), 1u) << c.entry << " " << c.what;
            EXPECT_TRUE(Contains(report.lines[0], c.what)) << report.lines[0];
            EXPECT_TRUE(
                Contains(report.lines[0], std::string("kept it as ") + c.entry + ".damaged-"))
                << report.lines[0];
            EXPECT_EQ(Contains(report.lines[0], "restored the backup"), save) << report.lines[0];
            EXPECT_TRUE(opened.store->Saving()) << c.what;
            if (save) {
                ExpectBackupValues(*opened.store, 3);
            } else {
                EXPECT_EQ(opened.store->GetInt("extra"), 1) << "the save itself was sound";
            }
            opened.store->SetInt("after", 1);
            opened.store->Commit();
            EXPECT_EQ(opened.store->PendingWrites(), 0u);
        }
        EXPECT_TRUE(fs::is_regular_file(entry)) << c.entry << " " << c.what;
        auto opened = OpenSqliteStore(temp.Path(), report.Sink());
        EXPECT_EQ(opened.store->GetInt("after"), 1) << c.entry << " " << c.what;
        EXPECT_EQ(report.lines.size(), 1u) << c.entry << " " << c.what;
    }
}

// Seeded byte flips over a real save with a backup, each on a fresh copy of the folder. A flip
// may leave every value as it was, or be reported (and the backup restored); it may never change
// or remove a value without a word. PRAGMA integrity_check alone lets a changed value through.
TEST(SqliteStoreDamageTest, EveryFlippedByteIsRepairedOrReportedNeverPassedOn) {
    TempDir made;
    const fs::path source = made.Path() / "kickoff";
    // A player's save: numbers small and large, texts, across a few pages.
    std::vector<std::pair<std::string, Store::Value>> values;
    for (int i = 0; i < 40; ++i) values.emplace_back("Level" + std::to_string(i), i % 4);
    values.emplace_back("coins", 1234);
    values.emplace_back("Onetime", 10);
    values.emplace_back("Name", std::string("Ada Lovelace"));
    for (int i = 0; i < 6; ++i)
        values.emplace_back("Text" + std::to_string(i),
                            std::string(300, static_cast<char>('a' + i)));
    for (int run = 0; run < 2; ++run) {  // the second start backs the first run's values up
        auto opened = OpenSqliteStore(source, nullptr);
        for (const auto& [key, value] : values) {
            if (const auto* number = std::get_if<std::int32_t>(&value)) {
                opened.store->SetInt(key, *number);
            } else {
                opened.store->SetString(key, std::get<std::string>(value));
            }
        }
        opened.store->Commit();
    }
    const std::string save = ReadFile(source / "save.db");
    ASSERT_FALSE(fs::exists(source / "save.db-wal"));
    const std::string backup = ReadFile(source / "save.db.bak");
    const std::string backup2 = ReadFile(source / "save.db.bak2");

    std::mt19937 random(23);
    int silent = 0, reported = 0;
    for (int flip = 0; flip < 120; ++flip) {
        TempDir temp;
        std::string bytes = save;
        std::size_t at = random() % bytes.size();  // a used byte: free space is zeros
        while (bytes[at] == 0) at = random() % bytes.size();
        bytes[at] = static_cast<char>(bytes[at] ^ (1 + random() % 255));
        WriteFile(temp.Path() / "save.db", bytes);
        WriteFile(temp.Path() / "save.db.bak", backup);
        WriteFile(temp.Path() / "save.db.bak2", backup2);
        Lines report;
        auto opened = OpenSqliteStore(temp.Path(), report.Sink());
        if (!report.lines.empty()) {
            ++reported;
            continue;
        }
        bool same = true;
        for (const auto& [key, value] : values) {
            const Store::Value* found = opened.store->Find(key);
            same = same && found != nullptr && *found == value;
        }
        if (!same) {
            ++silent;
            ADD_FAILURE() << "byte " << at << " changed a value without a word";
        }
    }
    EXPECT_EQ(silent, 0);
    EXPECT_GT(reported, 0) << "some flips hit the rows";
}

// An integer a backup holds, read from a copy of it on its own.
std::int32_t BackedUp(const fs::path& backup, const char* key) {
    TempDir alone;
    fs::copy_file(backup, alone.Path() / "save.db");
    auto opened = OpenSqliteStore(alone.Path(), nullptr);
    return opened.store->GetInt(key);
}

std::int64_t ModifiedAt(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mtime;
}

// Backups come after a scene change at most once a minute, and only when the save changed since
// the last; they go to two slots in turn, so the newer is kept while the older is replaced. A
// damaged save comes back from the newest backup that passes its checks, and the store tells
// when that backup was taken, once.
TEST(SqliteStoreBackupTest, FreshBackupsTakeTurnsAndTheNewestGoodOneIsRestored) {
    TempDir temp;
    const fs::path bak = temp.Path() / "save.db.bak", bak2 = temp.Path() / "save.db.bak2";
    FakeClock clock;
    Lines report;
    {
        auto opened = OpenSqliteStore(temp.Path(), report.Sink(), clock.Options());
        Store& store = *opened.store;
        EXPECT_TRUE(fs::exists(bak)) << "the start's backup";
        store.SetInt("coins", 100);
        store.Commit();
        clock.now += std::chrono::seconds(59);
        store.MayBackUp();
        EXPECT_FALSE(fs::exists(bak2)) << "less than a minute after the last";
        clock.now += std::chrono::seconds(1);
        store.MayBackUp();
        ASSERT_TRUE(fs::exists(bak2));
        EXPECT_EQ(BackedUp(bak2, "coins"), 100);
        EXPECT_EQ(BackedUp(bak, "coins"), 0);

        clock.now += std::chrono::minutes(2);
        store.MayBackUp();
        EXPECT_EQ(BackedUp(bak, "coins"), 0) << "nothing changed: the older copy stays";

        store.SetInt("coins", 250);
        store.Commit();
        store.MayBackUp();
        EXPECT_EQ(BackedUp(bak, "coins"), 250) << "the older slot takes the new copy";
        EXPECT_EQ(BackedUp(bak2, "coins"), 100) << "the newer one is kept";
        EXPECT_FALSE(store.TakeRestored());
    }
    EXPECT_TRUE(report.lines.empty()) << report.lines.front();

    struct Case {
        const char* what;
        bool newestDamaged;
        std::int32_t coins;
        const fs::path& from;
    };
    for (const Case& c : {Case{"the save damaged", false, 250, bak},
                          Case{"the newest backup damaged too", true, 100, bak2}}) {
        TempDir copy;
        for (const fs::path& file : {temp.Path() / "save.db", bak, bak2}) {
            // With their times, which tell the newer backup from the older.
            fs::copy_file(file, copy.Path() / file.filename());
            fs::last_write_time(copy.Path() / file.filename(), fs::last_write_time(file));
        }
        WriteFile(copy.Path() / "save.db", std::string(4096, 'z'));
        if (c.newestDamaged) WriteFile(copy.Path() / "save.db.bak", std::string(4096, 'y'));
        const std::int64_t taken = ModifiedAt(copy.Path() / c.from.filename());
        Lines lines;
        auto opened = OpenSqliteStore(copy.Path(), lines.Sink());
        ASSERT_EQ(lines.lines.size(), 1u) << c.what;
        EXPECT_TRUE(Contains(lines.lines[0], "restored the backup")) << lines.lines[0];
        EXPECT_EQ(opened.store->GetInt("coins"), c.coins) << c.what;
        EXPECT_EQ(opened.store->TakeRestored(), std::optional<std::int64_t>(taken)) << c.what;
        EXPECT_FALSE(opened.store->TakeRestored()) << "told once: " << c.what;
    }
}

// ---------------------------------------------------------------------------------------------
// A save folder that cannot be written. Tests run as root, where permissions stop
// nothing, so each case blocks the way with what stops root too (a file where the folder should
// be, another program's lock on the save), then clears it to show the retry lands what was queued.

enum class Block { kFolderUnderAFile, kSaveHeldByAnotherProgram };

// The parameter picks which path is blocked. A new Block value needs a case in the switch below
// and an entry in the instantiation, or it is not tested.
class SqliteStoreUnwritableTest : public testing::TestWithParam<Block> {};

TEST_P(SqliteStoreUnwritableTest, PlaysFromMemoryAndSavesWhenItCanAgain) {
    TempDir temp;
    fs::path folder = temp.Path() / "kickoff";
    fs::path blocker;
    std::unique_ptr<HeldSave> held;
    switch (GetParam()) {
        case Block::kFolderUnderAFile:
            blocker = temp.Path() / "data";
            folder = blocker / "kickoff";
            WriteFile(blocker, "a file where a folder should be");
            break;
        case Block::kSaveHeldByAnotherProgram:
            fs::create_directories(folder);
            held = std::make_unique<HeldSave>(folder / "save.db");
            ASSERT_TRUE(held->Held());
            break;
    }
    FakeClock clock;
    Lines report;
    {
        auto opened = OpenSqliteStore(folder, report.Sink(), clock.Options());
        ASSERT_FALSE(opened.refused);
        Store& store = *opened.store;
        ASSERT_EQ(report.lines.size(), 1u);
        EXPECT_TRUE(Contains(report.lines[0], "from memory")) << report.lines[0];

        // Many frames while it cannot save: reads see the new values, nothing is said again.
        for (int frame = 1; frame <= 100; ++frame) {
            store.SetInt("frame", frame);
            if (frame == 10) store.SetString("name", "Ada");
            store.Commit();
            clock.now += std::chrono::milliseconds(50);  // five seconds in all: four retries
        }
        clock.now += std::chrono::seconds(1);
        const auto revision = store.Revision();
        store.Commit();  // one more failed attempt, just now
        EXPECT_EQ(store.PendingWrites(), 2u);
        EXPECT_EQ(store.Revision(), revision) << "nothing reached the file";
        EXPECT_EQ(store.GetInt("frame"), 100);
        EXPECT_EQ(store.GetString("name"), "Ada");
        EXPECT_EQ(report.lines.size(), 1u);

        // The way is clear now, but the next attempt waits for the retry interval.
        if (held) {
            ASSERT_TRUE(held->Release());
        } else {
            fs::remove_all(blocker);
        }
        clock.now += std::chrono::milliseconds(1);
        store.SetInt("frame", 101);
        store.Commit();
        EXPECT_EQ(store.PendingWrites(), 2u);

        clock.now += std::chrono::seconds(1);
        store.Commit();
        EXPECT_EQ(store.PendingWrites(), 0u);
        EXPECT_EQ(store.Revision(), revision + 1) << "what was queued reached the file";
        ASSERT_EQ(report.lines.size(), 2u);
        EXPECT_TRUE(Contains(report.lines[1], "saving works again")) << report.lines[1];

        store.SetInt("after", 1);  // back to saving at every commit
        store.Commit();
        EXPECT_EQ(store.PendingWrites(), 0u);
    }
    auto opened = OpenSqliteStore(folder, report.Sink());
    EXPECT_EQ(opened.store->GetInt("frame"), 101);
    EXPECT_EQ(opened.store->GetString("name"), "Ada");
    EXPECT_EQ(opened.store->GetInt("after"), 1);
    EXPECT_EQ(report.lines.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Blocks, SqliteStoreUnwritableTest,
                         testing::Values(Block::kFolderUnderAFile,
                                         Block::kSaveHeldByAnotherProgram));

TEST(SqliteStoreUnwritableTest, DamagedFileMetWhenSavingWorksAgainIsSetAside) {
    TempDir temp;
    const std::string junk(5000, 'j');
    WriteFile(temp.Path() / "save.db", junk);
    HeldSave other(temp.Path() / "save.db");
    ASSERT_TRUE(other.Held());
    FakeClock clock;
    Lines report;
    {
        auto opened = OpenSqliteStore(temp.Path(), report.Sink(), clock.Options());
        ASSERT_EQ(report.lines.size(), 1u);
        EXPECT_TRUE(Contains(report.lines[0], "locked")) << report.lines[0];
        opened.store->SetInt("goals", 5);
        opened.store->Commit();
        EXPECT_EQ(opened.store->PendingWrites(), 1u);

        ASSERT_TRUE(other.Release());
        clock.now += std::chrono::seconds(1);
        opened.store->SetString("name", "Ada");
        opened.store->Commit();
        EXPECT_EQ(opened.store->PendingWrites(), 0u);
        ASSERT_EQ(report.lines.size(), 3u);
        EXPECT_TRUE(Contains(report.lines[1], "file is not a database")) << report.lines[1];
        EXPECT_TRUE(Contains(report.lines[2], "saving works again")) << report.lines[2];
    }
    ASSERT_EQ(DamagedCopies(temp.Path()).size(), 1u);
    EXPECT_EQ(ReadFile(DamagedCopies(temp.Path())[0]), junk);
    auto opened = OpenSqliteStore(temp.Path(), report.Sink());
    EXPECT_EQ(opened.store->GetInt("goals"), 5);
    EXPECT_EQ(opened.store->GetString("name"), "Ada");
    EXPECT_EQ(report.lines.size(), 3u);
}

using Rule = Store::KeyRule;

// The rules of the merge tests: an amount, a best value, two keys that are one position, a choice.
std::vector<Rule> MergeRules() {
    return {
        {.key = "coins", .merge = Rule::Merge::kCounter, .min = 0},
        {.key = "MaxLevel", .merge = Rule::Merge::kLarger, .min = 0, .max = 10},
        {.key = "Gun2", .merge = Rule::Merge::kLarger, .min = 0, .max = 1},
        {.key = "Gun4", .merge = Rule::Merge::kLarger, .min = 0, .max = 1},
        {.key = "OpenMissions", .merge = Rule::Merge::kLarger, .min = 0, .max = 3, .group = 1},
        {.key = "OpenLevels", .merge = Rule::Merge::kLarger, .min = 0, .max = 10, .group = 1},
        {.key = "isMusicOn", .min = 0, .max = 1},
        {.key = "CurrentRound", .min = -1, .max = 5},
    };
}

// A save that could not be read at the start (another program held it) is read when saving works
// again: every key this run left alone keeps what was saved, and every key it wrote follows its
// rule, with what the run did applied to the saved values rather than written over them.
TEST(SqliteStoreUnwritableTest, ASaveUnreadAtTheStartIsMergedWhenSavingWorksAgain) {
    TempDir temp;
    {
        auto opened = OpenSqliteStore(temp.Path(), nullptr);
        Store& saved = *opened.store;
        saved.SetInt("MaxLevel", 3);
        saved.SetInt("OpenMissions", 2);
        saved.SetInt("OpenLevels", 7);
        saved.SetInt("Gun2", 1);
        saved.SetInt("coins", 1234);
        saved.SetInt("isMusicOn", 0);
        saved.SetInt("CurrentRound", 3);
        saved.SetString("Name", "Ada");
        saved.SetInt("Gender", 1);
        saved.Commit();
    }
    HeldSave other(temp.Path() / "save.db");
    ASSERT_TRUE(other.Held());

    FakeClock clock;
    Lines report;
    {
        auto opened = OpenSqliteStore(temp.Path(), report.Sink(), clock.Options());
        Store& store = *opened.store;
        store.SetKeyRules(MergeRules());
        EXPECT_FALSE(store.Saving());
        EXPECT_FALSE(store.KnowsSave());
        EXPECT_FALSE(store.Has("MaxLevel")) << "nothing could be read";
        store.SetInt("MaxLevel", 1);
        store.SetInt("OpenLevels", 9);  // further into the first mission than the save's second
        store.SetInt("Gun4", 1);
        store.SetInt("coins", 300);  // earned 300, then spent 250
        store.Commit();
        store.SetInt("coins", 50);
        store.SetInt("isMusicOn", 1);
        store.SetInt("CurrentRound", 0);
        store.SetString("Name", "Bo");
        store.Commit();

        ASSERT_TRUE(other.Release());
        clock.now += std::chrono::seconds(1);
        store.Commit();
        EXPECT_TRUE(store.Saving());
        EXPECT_TRUE(store.KnowsSave());
        EXPECT_EQ(store.PendingWrites(), 0u);
        EXPECT_EQ(store.GetInt("coins"), 1284) << "what the game reads is the merged value";
        ASSERT_EQ(report.lines.size(), 2u);
        EXPECT_TRUE(Contains(report.lines[1], "read back the progress saved")) << report.lines[1];
    }
    auto opened = OpenSqliteStore(temp.Path(), report.Sink());
    const Store& store = *opened.store;
    struct Expected {
        const char* key;
        std::int32_t value;
    };
    for (const auto& [key, value] : {
             Expected{"MaxLevel", 3},      // best: the saved value is larger
             Expected{"OpenMissions", 2},  // one position: the save's is further on...
             Expected{"OpenLevels", 7},    // ...so both its keys come from the save
             Expected{"Gun2", 1},          // not written in this run
             Expected{"Gun4", 1},          // written only in this run
             Expected{"coins", 1284},      // 1234 saved + 300 earned - 250 spent
             Expected{"isMusicOn", 1},     // a choice made in this run
             Expected{"CurrentRound", 0},  // a choice, even when lower
             Expected{"Gender", 1},        // not written in this run
         }) {
        EXPECT_EQ(store.GetInt(key), value) << key;
    }
    EXPECT_EQ(store.GetString("Name"), "Bo");
    EXPECT_EQ(report.lines.size(), 2u);
}

// A store whose saved values arrive late, as a backend's do when its file comes back.
class LateStore final : public Store {
public:
    LateStore() { AwaitSaved(); }
    using Store::MergeSaved;

protected:
    bool WriteBatch(const std::unordered_map<std::string, Value>&) override { return true; }
};

// Each rule on its own: the saved values, what the run did before they arrived, the result.
TEST(StoreMergeTest, EachKindOfKeyMeetsTheSavedValueByItsRule) {
    struct Write {
        const char* key;
        std::int32_t value;
    };
    struct Case {
        const char* what;
        Store::Rows saved;
        std::vector<Write> run;
        std::vector<Write> expected;
    };
    const std::vector<Case> cases = {
        {"coins earned in the run are added to the saved amount",
         {{"coins", 1234}},
         {{"coins", 70}},
         {{"coins", 1304}}},
        {"coins earned and spent in the run: the balance of the two is applied",
         {{"coins", 1000}},
         {{"coins", 700}, {"coins", 200}},
         {{"coins", 1200}}},
        {"a sum past what the key holds stops at its end",
         {{"coins", INT32_MAX - 5}},
         {{"coins", 100}},
         {{"coins", INT32_MAX}}},
        {"a best value keeps the larger, whichever side has it",
         {{"MaxLevel", 2}, {"Gun2", 0}},
         {{"MaxLevel", 5}, {"Gun2", 1}},
         {{"MaxLevel", 5}, {"Gun2", 1}}},
        {"a level cleared in the run moves the position on within the saved mission",
         {{"OpenMissions", 2}, {"OpenLevels", 3}},
         {{"OpenMissions", 2}, {"OpenLevels", 5}},
         {{"OpenMissions", 2}, {"OpenLevels", 5}}},
        {"a tenth level cleared opens the next mission and sets the levels back to 1",
         {{"OpenMissions", 1}, {"OpenLevels", 9}},
         {{"OpenMissions", 2}, {"OpenLevels", 1}},
         {{"OpenMissions", 2}, {"OpenLevels", 1}}},
        {"a position behind the saved one takes nothing from the run, not even its levels",
         {{"OpenMissions", 2}, {"OpenLevels", 3}},
         {{"OpenLevels", 8}},
         {{"OpenMissions", 2}, {"OpenLevels", 3}}},
        {"a position the save never had is the run's, both keys written",
         {},
         {{"OpenLevels", 4}},
         {{"OpenMissions", 0}, {"OpenLevels", 4}}},
        {"a choice is the run's, even when it is lower",
         {{"isMusicOn", 1}, {"CurrentRound", 3}},
         {{"isMusicOn", 0}, {"CurrentRound", 1}},
         {{"isMusicOn", 0}, {"CurrentRound", 1}}},
        {"a key without a rule is the run's", {{"Other", 9}}, {{"Other", 2}}, {{"Other", 2}}},
    };
    for (const Case& c : cases) {
        LateStore store;
        store.SetKeyRules(MergeRules());
        for (const auto& [key, value] : c.run) store.SetInt(key, value);
        store.MergeSaved(c.saved);
        for (const auto& [key, value] : c.expected) {
            EXPECT_EQ(store.GetInt(key), value) << c.what << ": " << key;
            EXPECT_TRUE(store.Has(key)) << c.what << ": " << key;
        }
        // What the game reads is what the next commit writes.
        EXPECT_GE(store.PendingWrites(), c.run.empty() ? 0u : 1u) << c.what;
    }
}

// Every integer read from the save is held to its key's range before the game sees it, however
// the run started; keys without a range and texts are read as saved.
TEST(StoreMergeTest, SavedNumbersOutsideTheirRangeAreMovedToTheNearerEnd) {
    for (const bool rulesFirst : {true, false}) {
        LateStore store;
        if (rulesFirst) store.SetKeyRules(MergeRules());
        store.MergeSaved({{"CurrentRound", INT32_MIN},
                          {"MaxLevel", 200},
                          {"coins", -40},
                          {"Gun2", 1},
                          {"Other", INT32_MIN},
                          {"OpenLevels", Store::Value(std::string("ten"))}});
        // A store opened before the game names its keys has read its file already.
        if (!rulesFirst) store.SetKeyRules(MergeRules());
        EXPECT_EQ(store.GetInt("CurrentRound"), -1) << rulesFirst;
        EXPECT_EQ(store.GetInt("MaxLevel"), 10) << rulesFirst;
        EXPECT_EQ(store.GetInt("coins"), 0) << rulesFirst;
        EXPECT_EQ(store.GetInt("Gun2"), 1) << rulesFirst;
        EXPECT_EQ(store.GetInt("Other"), INT32_MIN) << rulesFirst;
        EXPECT_EQ(store.GetString("OpenLevels"), "ten") << rulesFirst;
        EXPECT_EQ(store.PendingWrites(), 0u) << "reading writes nothing back";
    }
}

// The same save comes back when the game writes nothing while it cannot be had.
TEST(SqliteStoreUnwritableTest, ASaveUnreadAtTheStartComesBackWithNothingWritten) {
    TempDir temp;
    {
        auto opened = OpenSqliteStore(temp.Path(), nullptr);
        opened.store->SetInt("MaxLevel", 3);
        opened.store->Commit();
    }
    HeldSave other(temp.Path() / "save.db");
    ASSERT_TRUE(other.Held());
    FakeClock clock;
    auto opened = OpenSqliteStore(temp.Path(), nullptr, clock.Options());
    Store& store = *opened.store;
    store.Commit();
    EXPECT_FALSE(store.Has("MaxLevel"));
    ASSERT_TRUE(other.Release());
    store.Commit();
    EXPECT_FALSE(store.Has("MaxLevel")) << "tried again before the retry interval";
    clock.now += std::chrono::seconds(1);
    store.Commit();
    EXPECT_TRUE(store.Saving());
    EXPECT_EQ(store.GetInt("MaxLevel"), 3);
}

// The save folder, or the save file alone, removed while the game runs: the store notices within a
// second, not at every frame, says so once, and makes the file again with everything it holds,
// whether the game is writing or idle, and at the latest when it quits.
TEST(SqliteStoreUnwritableTest, ASaveRemovedWhilePlayingIsMadeAgainFromMemory) {
    enum class When { kWriting, kIdle, kQuitting };
    struct Case {
        bool wholeFolder;
        When when;
    };
    for (const auto& [wholeFolder, when] :
         {Case{true, When::kWriting}, Case{true, When::kIdle}, Case{false, When::kIdle},
          Case{true, When::kQuitting}}) {
        // The number printed is the position in When: 0 for writing, 1 for idle and 2 for
        // quitting.
        SCOPED_TRACE(std::string(wholeFolder ? "folder" : "file") + " removed, case " +
                     std::to_string(static_cast<int>(when)));
        TempDir temp;
        const fs::path folder = temp.Path() / "kickoff";
        const fs::path save = folder / "save.db";
        FakeClock clock;
        Lines report;
        {
            auto opened = OpenSqliteStore(folder, report.Sink(), clock.Options());
            Store& store = *opened.store;
            store.SetString("name", "Ada");
            store.SetInt("goals", 1);
            store.Commit();
            // Moves past the one-second interval so that the next commit checks a file that is
            // still there. This must report nothing, and it starts a new interval at a known
            // moment.
            clock.now += std::chrono::seconds(5);
            store.Commit();
            ASSERT_TRUE(report.lines.empty()) << report.lines.front();

            if (wholeFolder) {
                fs::remove_all(folder);
            } else {
                // The log and its index go with the save, so nothing is left to rebuild it from
                // but the store's memory. Names that do not exist are skipped without an error.
                for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save.string() + suffix);
            }
            // In the quitting case there is no commit after the removal. The store's destruction
            // alone has to notice the loss and make the file again.
            if (when != When::kQuitting) {
                if (when == When::kWriting) store.SetInt("goals", 2);
                // No time has passed since the last check, so the loss goes unnoticed here. On
                // POSIX systems a write through a file that is still open does not fail when its
                // name is deleted, so errors alone would not reveal it.
                store.Commit();
                clock.now += std::chrono::milliseconds(500);
                store.Commit();
                EXPECT_FALSE(fs::exists(save)) << "looked again within a second";
                // The two half seconds add up to the full interval, so this is the first commit
                // that may look again.
                clock.now += std::chrono::milliseconds(500);
                store.Commit();
                EXPECT_TRUE(fs::exists(save));
                EXPECT_EQ(store.PendingWrites(), 0u);
                EXPECT_TRUE(store.Saving());
                ASSERT_EQ(report.lines.size(), 1u);
                EXPECT_TRUE(Contains(report.lines[0], "was removed while playing"))
                    << report.lines[0];
                store.SetInt("after", 1);
                store.Commit();
                EXPECT_EQ(store.PendingWrites(), 0u);
            }
        }
        // Checked after the block because in the quitting case the line is reported only while the
        // store is being destroyed.
        EXPECT_EQ(report.lines.size(), 1u);
        auto opened = OpenSqliteStore(folder, report.Sink());
        EXPECT_EQ(opened.store->GetString("name"), "Ada");
        // Only the writing case changed "goals" after the removal, and "after" was not written in
        // the quitting case, so it reads as zero there.
        EXPECT_EQ(opened.store->GetInt("goals"), when == When::kWriting ? 2 : 1);
        EXPECT_EQ(opened.store->GetInt("after"), when == When::kQuitting ? 0 : 1);
        EXPECT_EQ(report.lines.size(), 1u) << report.lines.back();
    }
}

TEST(SqliteStoreUnwritableTest, WritesStillQueuedAtQuittingAreReported) {
    TempDir temp;
    const fs::path blocker = temp.Path() / "data";
    WriteFile(blocker, "file");
    Lines report;
    {
        auto opened = OpenSqliteStore(blocker / "kickoff", report.Sink());
        opened.store->SetInt("a", 1);
        opened.store->Commit();
    }
    // One line comes from the failed start and the second from the store's destruction, which is
    // why the count is taken after the block.
    ASSERT_EQ(report.lines.size(), 2u);
    EXPECT_TRUE(Contains(report.lines[1], "lost")) << report.lines[1];
}

// ---------------------------------------------------------------------------------------------
// A second game on the same folder.

TEST(SqliteStoreLockTest, SecondStoreInTheSameProcessIsRefused) {
    // Needs its own test beside the one with two processes: some file locks, such as POSIX record
    // locks, do not conflict within one process and would let the second store in.
    TempDir temp;
    Lines first_report, second_report;
    auto first = OpenSqliteStore(temp.Path(), first_report.Sink());
    ASSERT_FALSE(first.refused);
    {
        auto second = OpenSqliteStore(temp.Path(), second_report.Sink());
        EXPECT_TRUE(second.refused);
        // A refused opening still hands out a store, so the game can run on it without testing for
        // null.
        ASSERT_NE(second.store, nullptr);
        ASSERT_EQ(second_report.lines.size(), 1u);
        EXPECT_TRUE(Contains(second_report.lines[0], "another Kickoff")) << second_report.lines[0];
        // The holder named in the report is this very process, as both stores live in it.
        EXPECT_TRUE(Contains(second_report.lines[0], "pid " + std::to_string(::getpid())));
        second.store->SetInt("from second", 1);
        second.store->Commit();
    }
    // The second store has been closed by now. That must not have released the first one's lock or
    // disturbed its file, so the first must still be able to save.
    first.store->SetInt("from first", 1);
    first.store->Commit();
    first.store.reset();  // releases the folder

    auto third = OpenSqliteStore(temp.Path(), first_report.Sink());
    EXPECT_FALSE(third.refused);
    EXPECT_EQ(third.store->GetInt("from first"), 1);
    // Shows that the refused store kept its write to itself, even though it was committed and the
    // store closed normally.
    EXPECT_FALSE(third.store->Has("from second"));
    EXPECT_TRUE(first_report.lines.empty());
}

TEST(SqliteStoreLockTest, SecondProcessIsRefusedAndWritesNothing) {
    TempDir temp;
    auto first = OpenSqliteStore(temp.Path(), nullptr);
    first.store->SetInt("goals", 1);
    first.store->Commit();
    // Both files are read while the first store is open, since its latest commit may be only in
    // the log. A stray write could show up in either one.
    const std::string before = ReadFile(temp.Path() / "save.db");
    const std::string wal_before = ReadFile(temp.Path() / "save.db-wal");

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Lines report;
        auto second = OpenSqliteStore(temp.Path(), report.Sink());
        // The child's checks cannot reach the parent's test result, so they travel as an exit
        // code: 0 for success, 1 if it was not refused, 2 if the report was wrong. A wrong report
        // replaces a 1.
        int code = 0;
        if (!second.refused) code = 1;
        if (report.lines.size() != 1 || !Contains(report.lines[0], "already using")) code = 2;
        second.store->SetInt("goals", 2);
        second.store->Commit();
        // Closed by hand because _exit runs no destructors, and closing must not touch the files
        // either. Skipping the others is wanted: the child holds copies of first and temp, whose
        // clean-up would act on the folder the parent still uses.
        second.store.reset();
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFile(temp.Path() / "save.db"), before);
    EXPECT_EQ(ReadFile(temp.Path() / "save.db-wal"), wal_before);
    EXPECT_EQ(first.store->GetInt("goals"), 1);
}

}  // namespace
}  // namespace engine
