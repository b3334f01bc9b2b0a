// The SQLite-backed Store. See Store.h for the files it keeps and the rules it follows on faults.
//
// Durability: the file is in WAL journal mode with synchronous=NORMAL. A commit then appends the
// frame's pages to save.db-wal with write() but without fsync, so it costs tens of microseconds.
// That is durable across a kill of the process (the data is in the kernel's page cache the moment
// write() returns) and always atomic (a torn tail of the WAL fails its checksum and is ignored on
// the next open), which is what a phone game needs. Only a power cut or OS crash can lose the last
// few frames, and even then the file stays consistent.
//
// Every key and text reaches SQLite as a bound parameter of a prepared statement. The only SQL
// built from strings is made of our own constants (the schema, PRAGMA user_version = <int>).

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/LockHolder.h"
#include "engine/Store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Batch = std::unordered_map<std::string, Store::Value>;
using Report = std::function<void(const std::string&)>;

// Bump when the layout changes and append the step from the previous version to kMigrations.
constexpr int kSchemaVersion = 2;
// kMigrations[v] takes a file from user_version v to v + 1. Version 0 is an empty file.
constexpr const char* kMigrations[kSchemaVersion] = {
    // 0 -> 1
    "CREATE TABLE prefs("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind INTEGER NOT NULL CHECK (kind IN (0, 1)),"  // 0: int_value holds it, 1: text_value
    "  int_value INTEGER,"
    "  text_value TEXT"
    ") WITHOUT ROWID;",
    // 1 -> 2: a check sum on every row (RowSum) and one over the whole set of rows, so a changed
    // byte or a lost row is seen when the file is read; Migrate() fills them in.
    "ALTER TABLE prefs ADD COLUMN sum INTEGER NOT NULL DEFAULT 0;"
    "CREATE TABLE seal("
    "  id INTEGER PRIMARY KEY CHECK (id = 1),"
    "  rows INTEGER NOT NULL,"  // how many rows prefs holds
    "  sum INTEGER NOT NULL"    // the wrapping sum of their sums
    ");"
    "INSERT INTO seal VALUES (1, 0, 0);",
};
constexpr int kKindInt = 0;
constexpr int kKindText = 1;

constexpr const char* kSaveName = "save.db";
constexpr const char* kLockName = "kickoff.lock";
// The backups, taken in turn: a new one replaces the older of the two.
constexpr const char* kBackupNames[] = {"save.db.bak", "save.db.bak2"};

// How a report of a save that cannot be reached yet ends.
constexpr const char* kPlayingOn = "; playing on from memory, will keep trying to save";

// What went wrong with the save file.
enum class Fault {
    kNone,
    kDamaged,     // its contents cannot be used: set it aside
    kUnwritable,  // it cannot be reached or written now: play from memory, retry later
    kNewer,       // written by a newer game: leave it alone, play from memory
};

struct Attempt {
    Fault fault = Fault::kNone;
    std::string why;
};

Fault Classify(int rc);

Attempt Failed(sqlite3* db, int rc);

Fault Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_MISMATCH:
        case SQLITE_ERROR:  // our fixed SQL only fails like this on a layout that is not ours
            return Fault::kDamaged;
        default:  // SQLITE_CANTOPEN, SQLITE_READONLY, SQLITE_IOERR, SQLITE_FULL, SQLITE_BUSY, ...
            return Fault::kUnwritable;
    }
}

Attempt Failed(sqlite3* db, int rc) {
    const std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const Fault fault = Classify(rc);
    return {fault, fault == Fault::kDamaged ? "is damaged (" + message + ")" : message};
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

std::string Errno(int error) {
    return std::strerror(error);
}

// Local time formatted as `format`, e.g. 20240131-235959 for the names of damaged copies.
std::string TimeStamp(std::time_t when, const char* format = "%Y%m%d-%H%M%S") {
    std::tm parts{};
    localtime_r(&when, &parts);
    char text[64];
    std::strftime(text, sizeof text, format, &parts);
    return text;
}

std::string Changes(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " change" : " changes");
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Why the entry at `path` cannot be the file it should be (a folder, a pipe, a link to nothing),
// or "" when it is a file or missing.
std::string NotAFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status entry = fs::symlink_status(path, ec);
    if (!fs::exists(entry) || fs::is_regular_file(entry)) return {};
    if (fs::is_symlink(entry)) {
        const fs::file_status target = fs::status(path, ec);
        if (!fs::exists(target)) return "is a link to nothing";
        if (fs::is_regular_file(target)) return {};
    }
    return fs::is_directory(fs::status(path, ec)) ? "is a folder, not a file" : "is not a file";
}

// A name beside `path` that nothing has yet: <path>.damaged-<time>[-N], with none of SQLite's
// companion files (-wal, -journal) under it either.
fs::path UnusedName(const fs::path& path) {
    const std::string stamp = TimeStamp(std::time(nullptr));
    for (int n = 1;; ++n) {
        std::string suffix = ".damaged-" + stamp;
        if (n > 1) {
            // Appended piecewise: g++ 12 warns falsely about "-" + std::to_string(n) here.
            suffix += '-';
            suffix += std::to_string(n);
        }
        const fs::path target = WithSuffix(path, suffix);
        if (!Exists(target) && !Exists(WithSuffix(target, "-wal")) &&
            !Exists(WithSuffix(target, "-journal"))) {
            return target;
        }
    }
}

// The row check: FNV-1a over the key, the kind and the value, so a changed byte anywhere in a row
// (its key included) gives another sum.
std::uint64_t RowSum(std::string_view key, const Store::Value& value) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](const void* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= static_cast<const unsigned char*>(data)[i];
            hash *= 1099511628211ull;
        }
    };
    mix(key.data(), key.size());
    const unsigned char kind = std::holds_alternative<std::int32_t>(value) ? 0 : 1;
    mix(&kind, 1);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        const auto bits = static_cast<std::uint32_t>(*number);
        const unsigned char bytes[4] = {
            static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
            static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
        mix(bytes, sizeof bytes);
    } else {
        const std::string& text = std::get<std::string>(value);
        mix(text.data(), text.size());
    }
    return hash;
}

void RemoveQuietly(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

// Removes a temporary copy and every file SQLite may keep beside it: its rollback journal, and the
// log and its index while the copy is still in WAL mode. A log left behind would be replayed into
// the next copy made under the same name.
void RemoveCopy(const fs::path& temp) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        RemoveQuietly(WithSuffix(temp, suffix));
}

// Makes renames in `folder` durable.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Runs one of our constant statements.
int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs a constant query and reads column 0 of its first row.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out.assign(text != nullptr ? text : "",
                   static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

int QueryInt(sqlite3* db, const char* sql, int& out) {
    std::string text;
    int rc = QueryText(db, sql, text);
    if (rc == SQLITE_OK) out = std::atoi(text.c_str());
    return rc;
}

// The sum of every row in the file, as its seal should hold them.
struct Sums {
    std::unordered_map<std::string, std::uint64_t> rows;
    std::uint64_t total = 0;  // the wrapping sum of the rows' sums
};

// Reads every row of a file at our layout and checks each against its sum and the whole set
// against the seal, so a changed value, a lost row or one too many is damage, never a value
// passed on. `rows` (when given) gets the values, `sums` (when given) what the seal covers.
Attempt ReadRows(sqlite3* db, Store::Rows* rows, Sums* sums) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value, sum FROM prefs", -1,
                                &stmt, nullptr);
    if (rc != SQLITE_OK) return Failed(db, rc);
    Sums found;
    std::int64_t count = 0;
    std::string bad;
    while (bad.empty() && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto text = [&](int column) {
            const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            return std::string(data != nullptr ? data : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
        };
        const int kind = sqlite3_column_int(stmt, 1);
        std::optional<Store::Value> value;
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
            bad = "holds values this game cannot read";
        } else if (kind == kKindInt && sqlite3_column_type(stmt, 2) == SQLITE_INTEGER) {
            const sqlite3_int64 number = sqlite3_column_int64(stmt, 2);
            if (number < INT32_MIN || number > INT32_MAX)
                bad = "holds values this game cannot read";
            value = Store::Value(static_cast<std::int32_t>(number));
        } else if (kind == kKindText && sqlite3_column_type(stmt, 3) == SQLITE_TEXT) {
            value = Store::Value(text(3));
        } else {
            bad = "holds values this game cannot read";
        }
        if (!bad.empty()) break;
        std::string key = text(0);
        const std::uint64_t sum = RowSum(key, *value);
        if (sqlite3_column_type(stmt, 4) != SQLITE_INTEGER ||
            static_cast<std::uint64_t>(sqlite3_column_int64(stmt, 4)) != sum) {
            bad = "is damaged (a value fails its check)";
            break;
        }
        ++count;
        found.total += sum;
        if (sums != nullptr) found.rows.emplace(key, sum);
        if (rows != nullptr) rows->emplace_back(std::move(key), std::move(*value));
    }
    sqlite3_finalize(stmt);
    if (!bad.empty()) return {Fault::kDamaged, bad};
    if (rc != SQLITE_DONE) return Failed(db, rc);

    rc = sqlite3_prepare_v2(db, "SELECT rows, sum FROM seal WHERE id = 1", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Failed(db, rc);
    rc = sqlite3_step(stmt);
    const bool sealed = rc == SQLITE_ROW && sqlite3_column_int64(stmt, 0) == count &&
                        static_cast<std::uint64_t>(sqlite3_column_int64(stmt, 1)) == found.total;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Failed(db, rc);
    if (!sealed) return {Fault::kDamaged, "is damaged (keys lost or added: the seal fails)"};
    if (sums != nullptr) *sums = std::move(found);
    return {};
}

// Whether a file opened on its own passes every check: SQLite's own over its structure, a layout
// this game reads, and at our layout the checks over every row and the whole set. `why` gets the
// reason it fails.
bool Sound(sqlite3* db, std::string& why) {
    std::string check;
    int version = 0;
    int rc = QueryText(db, "PRAGMA integrity_check(1)", check);
    if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version", version);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return false;
    }
    if (check != "ok" || version < 1 || version > kSchemaVersion) {
        why = check != "ok" ? check : "layout " + std::to_string(version);
        return false;
    }
    if (version < kSchemaVersion) return true;  // an older layout has no sums to check
    const Attempt rows = ReadRows(db, nullptr, nullptr);
    why = rows.why;
    return rows.fault == Fault::kNone;
}

// Copies the whole database `source` into a new rollback-journal file at `target` with the online
// backup API, through a temporary name and an atomic rename, so `target` is always either the old
// file or a complete new one.
bool CopyDatabase(sqlite3* source, const fs::path& target, std::string& why, bool check = false) {
    const fs::path temp = WithSuffix(target, ".tmp");
    RemoveCopy(temp);
    sqlite3* copy = nullptr;
    int rc =
        sqlite3_open_v2(temp.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
        if (backup == nullptr) {
            rc = sqlite3_errcode(copy);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            int finish = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finish : rc;
        }
    }
    // The copy inherits WAL mode from the live file; turn it into a plain single file so it can
    // be read (and checked) on its own. The default synchronous=FULL fsyncs its commits.
    if (rc == SQLITE_OK) {
        std::string mode;
        rc = QueryText(copy, "PRAGMA journal_mode=DELETE", mode);
    }
    if (rc != SQLITE_OK) why = copy != nullptr ? sqlite3_errmsg(copy) : sqlite3_errstr(rc);
    // A backup is read back before it takes a slot: a bad copy must never replace a good one.
    if (rc == SQLITE_OK && check && !Sound(copy, why)) {
        why = "the copy fails its check: " + why;
        rc = SQLITE_CORRUPT;
    }
    int closed = sqlite3_close(copy);
    if (rc == SQLITE_OK && closed != SQLITE_OK) {
        rc = closed;
        why = sqlite3_errstr(closed);
    }
    if (rc != SQLITE_OK) {
        RemoveCopy(temp);
        return false;
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        why = ec.message();
        RemoveCopy(temp);
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

// Which file a path names: its device and inode. A file removed and made again gets another.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;
};

FileId Identify(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return {info.st_dev, info.st_ino, true};
}

FileId Identify(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return {};
    return {info.st_dev, info.st_ino, true};
}

// Whether `path` no longer names the file `id` was taken from: nothing is there any more, or
// another file is. A path that cannot be looked at for another reason counts as unchanged.
bool Vanished(const fs::path& path, const FileId& id) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return errno == ENOENT || errno == ENOTDIR;
    return id.known && (info.st_dev != id.device || info.st_ino != id.inode);
}

class SqliteStore final : public Store {
public:
    enum class Status { kOnline, kOffline, kRefused, kDisabled };

    SqliteStore(fs::path folder, Report report, StoreOptions options)
        : folder_(std::move(folder)),
          save_(folder_ / kSaveName),
          backups_{folder_ / kBackupNames[0], folder_ / kBackupNames[1]},
          report_(std::move(report)),
          options_(std::move(options)) {}

    ~SqliteStore() override {
        if (state_ != Status::kDisabled) {
            // One last look and one last try at quitting time, whatever the intervals say: a file
            // removed a moment ago is still made again.
            next_attempt_ = Clock::time_point::min();
            next_check_ = Clock::time_point::min();
            Commit();
            if (resync_) {
                Say("save: " + save_.string() +
                    " could not be made again; the progress of this run is lost");
            } else if (PendingWrites() > 0) {
                Say("save: lost " + Changes(PendingWrites()) +
                    " made in this run that could not be saved");
            }
        }
        CloseDatabase(false);
        if (lock_fd_ >= 0) ::close(lock_fd_);  // releases the flock
    }

    // The first open. Returns false when another game holds the folder.
    bool Start() {
        std::string line;
        state_ = Connect(line);
        Say(line);
        switch (state_) {
            case Status::kRefused:
                return false;
            case Status::kOffline:
                failing_ = true;
                next_attempt_ = Now() + options_.retry_interval;
                AwaitSaved();
                break;
            case Status::kOnline:
                TakeBackup();
                break;
            case Status::kDisabled:
                break;
        }
        return true;
    }

    bool Saving() const override { return state_ == Status::kOnline && !failing_; }

    // A fresh backup at most once per backup interval, and only when a commit changed the file
    // since the last one.
    void MayBackUp() override {
        if (!Saving() || Revision() == backed_up_ || Now() < next_backup_) return;
        TakeBackup();
    }

protected:
    // Whether Commit() has to reach the file with nothing queued. Besides that, it looks, at most
    // once per check interval, whether save.db is still the file the store has open. A save folder
    // removed while the game runs would otherwise take every later commit into a file that no
    // longer has a name, and the progress would be gone at exit.
    bool NeedsWrite() override {
        // A save that could not be read at the start is sought again even while the game writes
        // nothing, so the player's progress comes back as soon as the file can be had.
        if (resync_ || (!loaded_ && state_ == Status::kOffline)) return true;
        if (state_ != Status::kOnline) return false;
        const Clock::time_point now = Now();
        if (now < next_check_) return false;
        next_check_ = now + options_.check_interval;
        if (!Vanished(save_, save_id_)) return false;
        Say("save: " + save_.string() + " was removed while playing; making it again from memory");
        CloseDatabase(true);  // nothing to checkpoint into a file that is gone
        if (!Exists(save_)) {
            // The log and index of the file that is gone; replayed into the new file, they would
            // damage it.
            RemoveQuietly(WithSuffix(save_, "-wal"));
            RemoveQuietly(WithSuffix(save_, "-shm"));
        }
        if (lock_fd_ >= 0 && Vanished(folder_ / kLockName, Identify(lock_fd_))) {
            // The lock went with its folder: hold the one at the new path instead.
            ::close(lock_fd_);
            lock_fd_ = -1;
        }
        state_ = Status::kOffline;
        remade_ = true;
        resync_ = true;
        return true;
    }

    bool WriteBatch(const Batch& batch) override {
        if (state_ == Status::kDisabled) return false;
        Clock::time_point now{};
        if (failing_) {
            now = Now();
            if (now < next_attempt_) return false;
            next_attempt_ = now + options_.retry_interval;
        }
        std::string why;
        bool merged = false;
        if (state_ != Status::kOnline) {
            std::string line;
            const bool was_loaded = loaded_;
            Status status = Connect(line);
            if (status == Status::kDisabled) {
                state_ = status;
                Say(line);
                return false;
            }
            if (status != Status::kOnline) {
                if (!failing_) {
                    Say(line);
                    failing_ = true;
                    next_attempt_ = Now() + options_.retry_interval;
                }
                return false;
            }
            state_ = Status::kOnline;
            merged = !was_loaded;
            if (!line.empty()) {
                // A damaged file was met on the way and replaced by the backup or an empty file,
                // which lack what this run committed earlier: write the whole view once.
                Say(line);
                resync_ = true;
            }
        }
        int rc = resync_ ? Write(Values(), why) : Write(batch, why);
        if (rc != SQLITE_OK) {
            if (!failing_) {
                Say("save: cannot write " + save_.string() + " (" + why +
                    "); playing on from memory, will keep trying to save");
                failing_ = true;
                next_attempt_ = Now() + options_.retry_interval;
            }
            if (Classify(rc) == Fault::kDamaged) {
                // Reopen on the next try, which checks the file and sets it aside.
                CloseDatabase(true);
                state_ = Status::kOffline;
            }
            return false;
        }
        resync_ = false;
        if (failing_) {
            failing_ = false;
            Say("save: saving works again; " +
                (merged ? "read back the progress saved in " + save_.string() + " and added " +
                              Changes(batch.size()) + " kept in memory"
                        : Changes(batch.size()) + " kept in memory are now saved in " +
                              save_.string()));
        }
        return true;
    }

private:
    // Reports one line (SQLite messages, integrity_check's above all, may hold line breaks).
    void Say(std::string line) const {
        if (line.empty() || !report_) return;
        for (char& c : line) {
            if (c == '\n' || c == '\r') c = ' ';
        }
        report_(line);
    }

    Clock::time_point Now() const { return options_.clock ? options_.clock() : Clock::now(); }

    // Reaches the save file: creates the folder, takes the lock, opens, checks, repairs and
    // migrates save.db, and the first time it gets that far merges it into memory (see
    // Store::MergeSaved: what this run wrote while the file could not be reached meets it by rule).
    // `line` gets the one line to report, or stays empty when all went well.
    // Makes the save folder, takes its lock (reporting a repaired lock in `damage`) and removes
    // what a copy killed half way left. Anything but kOnline comes with its report in `line`.
    Status PrepareFolder(std::string& line, std::string& damage) {
        std::error_code ec;
        fs::create_directories(folder_, ec);
        if (!ec && !fs::is_directory(folder_, ec))
            ec = std::make_error_code(std::errc::not_a_directory);
        if (ec) {
            line = "save: cannot create the save folder " + folder_.string() + " (" + ec.message() +
                   ")" + kPlayingOn;
            return Status::kOffline;
        }
        if (lock_fd_ < 0) {
            std::string why;
            Status status = TakeLock(why, damage);
            if (status == Status::kRefused) {
                line = "save: another Kickoff" + why + " is already using the save folder " +
                       folder_.string() + "; quit it first";
                return Status::kRefused;
            }
            if (status != Status::kOnline) {
                line = "save: cannot lock the save folder " + folder_.string() + " (" + why + ")" +
                       kPlayingOn;
                return Status::kOffline;
            }
        }
        // Leftovers of a copy killed half way; the real files are untouched.
        RemoveCopy(WithSuffix(save_, ".tmp"));
        for (const fs::path& backup : backups_) RemoveCopy(WithSuffix(backup, ".tmp"));
        return Status::kOnline;
    }

    Status Connect(std::string& line) {
        std::string damage;  // the report line being built while repairing
        if (const Status status = PrepareFolder(line, damage); status != Status::kOnline)
            return status;

        // A file this run saw removed is made again new; otherwise a missing or empty file beside
        // a backup means the save was wiped.
        bool fresh_ok = remade_ || (!Exists(backups_[0]) && !Exists(backups_[1]));
        bool try_backup = true;
        for (int round = 0;; ++round) {
            Attempt attempt;
            if (const std::string odd = NotAFile(save_); !odd.empty()) {
                // Nothing can ever be saved through a folder, a pipe or a dangling link: it is
                // damage like any other, set aside so the save can be made again.
                attempt = {Fault::kDamaged, odd};
            } else if (!Exists(save_) && !fresh_ok) {
                attempt = {Fault::kDamaged, "is missing"};
            } else {
                attempt = OpenSave(!loaded_, fresh_ok);
            }
            if (attempt.fault == Fault::kNone) {
                line = damage;
                remade_ = false;
                return Status::kOnline;
            }
            if (attempt.fault == Fault::kNewer) {
                CloseDatabase(true);
                line = "save: " + save_.string() + " " + attempt.why +
                       "; playing from memory, nothing will be saved";
                return Status::kDisabled;
            }
            if (attempt.fault == Fault::kUnwritable || round == 2) {
                CloseDatabase(false);
                line = (damage.empty() ? "save: cannot open " + save_.string()
                                       : damage + ", but cannot open the new file") +
                       " (" + attempt.why + ")" + kPlayingOn;
                return Status::kOffline;
            }
            // Damaged: set the file aside, then start again from the backup or from nothing.
            CloseDatabase(true);
            damage += (damage.empty() ? "save: " : "; then ") + save_.string() + " " + attempt.why;
            if (Exists(save_) || Exists(WithSuffix(save_, "-wal"))) {
                std::string kept, why;
                if (!SetAside(kept, why)) {
                    line = damage + " and cannot be set aside (" + why + ")" + kPlayingOn;
                    return Status::kOffline;
                }
                damage += "; kept it as " + kept;
            }
            std::string why;
            std::int64_t taken = 0;
            if (try_backup && RestoreBackup(why, taken)) {
                damage += "; restored the backup taken " + why;
                // What memory holds is newer than any backup once the save has been read, and
                // goes back into the file; only a backup read in place of the save is news.
                if (!loaded_) SetRestored(taken);
            } else {
                damage += "; " + (try_backup ? why : std::string("the backup was bad too")) +
                          ", starting from an empty store";
            }
            try_backup = false;
            fresh_ok = true;
        }
    }

    // Takes the folder's lock. A lock that is not a file (a folder, a dangling link) could never
    // be taken: it is set aside and `damage` starts the report with that.
    Status TakeLock(std::string& why, std::string& damage) {
        const fs::path path = folder_ / kLockName;
        if (const std::string odd = NotAFile(path); !odd.empty()) {
            const fs::path kept = UnusedName(path);
            std::error_code ec;
            fs::rename(path, kept, ec);
            if (ec) {
                why = path.filename().string() + " " + odd +
                      " and cannot be set aside: " + ec.message();
                return Status::kOffline;
            }
            damage =
                "save: " + path.string() + " " + odd + "; kept it as " + kept.filename().string();
        }
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            why = Errno(errno);
            return Status::kOffline;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int error = errno;
            if (error == EWOULDBLOCK) {
                const pid_t pid = FlockHolder(fd);
                why = pid > 0 ? " (pid " + std::to_string(pid) + ")" : "";
                ::close(fd);
                return Status::kRefused;
            }
            ::close(fd);
            why = Errno(error);
            return Status::kOffline;
        }
        // For whoever looks into the folder; a refused game asks the kernel for the holder.
        // Failures here do not matter.
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) == 0) {
            [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
        }
        lock_fd_ = fd;
        return Status::kOnline;
    }

    Attempt Fail(int rc) const { return Failed(db_, rc); }

    // Opens save.db into db_, checks it, brings its layout up to date, prepares the statements
    // and, when `load`, fills the in-memory view. `fresh_ok`: an empty file is fine (else it means
    // the save was wiped, since a backup exists).
    Attempt OpenSave(bool load, bool fresh_ok) {
        int rc = sqlite3_open_v2(save_.c_str(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) return Fail(rc);
        sqlite3_extended_result_codes(db_, 1);

        // Read-only checks first, so a damaged file is set aside exactly as it was found.
        int version = 0;
        if ((rc = QueryInt(db_, "PRAGMA user_version", version)) != SQLITE_OK) return Fail(rc);
        // SQLite opens a file read-only when it cannot write it, or when the file's header asks
        // for a newer writer than itself. With the file and its folder writable, only a damaged
        // header does that, and left alone it would keep every later run from saving.
        if (sqlite3_db_readonly(db_, "main") == 1 && ::access(save_.c_str(), W_OK) == 0 &&
            ::access(folder_.c_str(), W_OK) == 0) {
            return {Fault::kDamaged, "is damaged (it opens read-only though it can be written)"};
        }
        if (version > kSchemaVersion) {
            return {Fault::kNewer, "was written by a newer Kickoff (layout " +
                                       std::to_string(version) + ", this one knows up to " +
                                       std::to_string(kSchemaVersion) + ")"};
        }
        std::string check;
        if ((rc = QueryText(db_, "PRAGMA integrity_check(1)", check)) != SQLITE_OK) return Fail(rc);
        if (check != "ok") return {Fault::kDamaged, "is damaged (" + check + ")"};
        int objects = 0;
        if ((rc = QueryInt(db_, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK) {
            return Fail(rc);
        }
        if (version == 0 && objects > 0) {
            return {Fault::kDamaged, "is not a Kickoff save (unknown tables)"};
        }
        // No Kickoff ever wrote a layout below 0, and there is no step to migrate from one.
        if (version < 0) {
            return {Fault::kDamaged,
                    "is not a Kickoff save (layout " + std::to_string(version) + ")"};
        }
        if (version == 0 && !fresh_ok) return {Fault::kDamaged, "is empty"};

        std::string mode;
        if ((rc = QueryText(db_, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return Fail(rc);
        if (mode != "wal") return {Fault::kUnwritable, "cannot use WAL journal mode"};
        if ((rc = Exec(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return Fail(rc);

        if (version < kSchemaVersion && (rc = Migrate(version)) != SQLITE_OK) {
            Attempt failed = Fail(rc);
            Exec(db_, "ROLLBACK");
            return failed;
        }
        if ((rc = Prepare()) != SQLITE_OK) return Fail(rc);
        // Every row is read and checked at every open, so the sums of what the file holds are
        // known for the seal the next commit writes.
        Rows rows;
        Attempt reading = ReadRows(db_, load ? &rows : nullptr, &sums_);
        if (reading.fault != Fault::kNone) return reading;
        if (load) {
            MergeSaved(std::move(rows));
            loaded_ = true;
        }
        save_id_ = Identify(save_);
        next_check_ = Now() + options_.check_interval;
        return {};
    }

    int Migrate(int from) {
        int rc = Exec(db_, "BEGIN IMMEDIATE");
        for (int v = from; rc == SQLITE_OK && v < kSchemaVersion; ++v)
            rc = Exec(db_, kMigrations[v]);
        if (rc == SQLITE_OK) rc = Seal();
        if (rc == SQLITE_OK) {
            const std::string set = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
            rc = Exec(db_, set.c_str());
        }
        if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT");
        return rc;
    }

    // Gives every row its sum and the seal the sum of them all, for a file that had none.
    int Seal() {
        sqlite3_stmt* read = nullptr;
        int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, int_value, text_value FROM prefs", -1,
                                    &read, nullptr);
        std::vector<std::pair<std::string, std::uint64_t>> rows;
        while (rc == SQLITE_OK && (rc = sqlite3_step(read)) == SQLITE_ROW) {
            const auto text = [read](int column) {
                const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(read, column));
                return std::string(data != nullptr ? data : "",
                                   static_cast<std::size_t>(sqlite3_column_bytes(read, column)));
            };
            std::string key = text(0);
            const Value value =
                sqlite3_column_int(read, 1) == kKindInt
                    ? Value(static_cast<std::int32_t>(sqlite3_column_int64(read, 2)))
                    : Value(text(3));
            const std::uint64_t sum = RowSum(key, value);
            rows.emplace_back(std::move(key), sum);
            rc = SQLITE_OK;
        }
        sqlite3_finalize(read);
        if (rc != SQLITE_DONE && rc != SQLITE_OK) return rc;
        sqlite3_stmt* write = nullptr;
        rc = sqlite3_prepare_v2(db_, "UPDATE prefs SET sum = ?2 WHERE key = ?1", -1, &write,
                                nullptr);
        std::uint64_t total = 0;
        for (auto it = rows.begin(); rc == SQLITE_OK && it != rows.end(); ++it) {
            sqlite3_bind_text(write, 1, it->first.data(), static_cast<int>(it->first.size()),
                              SQLITE_STATIC);
            sqlite3_bind_int64(write, 2, static_cast<sqlite3_int64>(it->second));
            rc = Step(write);
            total += it->second;
        }
        sqlite3_finalize(write);
        if (rc != SQLITE_OK) return rc;
        const std::string seal = "UPDATE seal SET rows = " + std::to_string(rows.size()) +
                                 ", sum = " + std::to_string(static_cast<std::int64_t>(total)) +
                                 " WHERE id = 1";
        return Exec(db_, seal.c_str());
    }

    int Prepare() {
        struct {
            sqlite3_stmt** stmt;
            const char* sql;
        } const statements[] = {
            {&begin_, "BEGIN IMMEDIATE"},
            {&commit_, "COMMIT"},
            {&rollback_, "ROLLBACK"},
            {&put_,
             "INSERT OR REPLACE INTO prefs(key, kind, int_value, text_value, sum) "
             "VALUES (?1, ?2, ?3, ?4, ?5)"},
            {&seal_, "UPDATE seal SET rows = ?1, sum = ?2 WHERE id = 1"},
        };
        for (const auto& s : statements) {
            int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
            if (rc != SQLITE_OK) return rc;
        }
        return SQLITE_OK;
    }

    // Writes the batch in one transaction. Returns the SQLite result code.
    template <typename Map>
    int Write(const Map& batch, std::string& why) {
        // The sums change only once the transaction is in.
        std::vector<std::pair<const std::string*, std::uint64_t>> sums;
        sums.reserve(batch.size());
        std::uint64_t total = sums_.total;
        std::size_t rows = sums_.rows.size();
        int rc = Step(begin_);
        for (auto it = batch.begin(); rc == SQLITE_OK && it != batch.end(); ++it) {
            const std::string& key = it->first;
            const std::uint64_t sum = RowSum(key, it->second);
            if (auto old = sums_.rows.find(key); old != sums_.rows.end()) {
                total -= old->second;
            } else {
                ++rows;
            }
            total += sum;
            sums.emplace_back(&key, sum);
            sqlite3_bind_int64(put_, 5, static_cast<sqlite3_int64>(sum));
            sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (const auto* number = std::get_if<std::int32_t>(&it->second)) {
                sqlite3_bind_int(put_, 2, kKindInt);
                sqlite3_bind_int(put_, 3, *number);
                sqlite3_bind_null(put_, 4);
            } else {
                const std::string& text = std::get<std::string>(it->second);
                sqlite3_bind_int(put_, 2, kKindText);
                sqlite3_bind_null(put_, 3);
                sqlite3_bind_text(put_, 4, text.data(), static_cast<int>(text.size()),
                                  SQLITE_STATIC);
            }
            rc = Step(put_);
            sqlite3_clear_bindings(put_);
        }
        if (rc == SQLITE_OK) {
            sqlite3_bind_int64(seal_, 1, static_cast<sqlite3_int64>(rows));
            sqlite3_bind_int64(seal_, 2, static_cast<sqlite3_int64>(total));
            rc = Step(seal_);
        }
        if (rc == SQLITE_OK) rc = Step(commit_);
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(db_);
            if (!sqlite3_get_autocommit(db_)) Step(rollback_);
            return rc;
        }
        for (const auto& [key, sum] : sums) sums_.rows.insert_or_assign(*key, sum);
        sums_.total = total;
        return rc;
    }

    int Step(sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
    }

    // `keep_wal`: leave save.db-wal as it is (for a file about to be set aside).
    void CloseDatabase(bool keep_wal) {
        for (sqlite3_stmt** stmt : {&begin_, &commit_, &rollback_, &put_, &seal_}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        if (db_ == nullptr) return;
        if (keep_wal) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

    // Renames save.db (and its -wal) to an unused save.db.damaged-<time>[-N]. `kept` gets the
    // new file name.
    bool SetAside(std::string& kept, std::string& why) {
        const fs::path target = UnusedName(save_);
        std::error_code ec;
        // An empty log holds nothing worth keeping.
        const fs::path wal = WithSuffix(save_, "-wal");
        if (Exists(wal) && fs::file_size(wal, ec) == 0 && !ec) RemoveQuietly(wal);
        ec.clear();
        // The log first: a save.db left without it is still damaged and is set aside next time,
        // whereas a log left without its save.db would be replayed into the next new one.
        for (const char* suffix : {"-wal", "-journal", ""}) {
            const fs::path from = WithSuffix(save_, suffix);
            if (Exists(from)) fs::rename(from, WithSuffix(target, suffix), ec);
            if (ec) {
                why = ec.message();
                return false;
            }
        }
        RemoveQuietly(WithSuffix(save_, "-shm"));
        SyncFolder(folder_);
        kept = target.filename().string();
        return true;
    }

    // The backups that exist, the newest first.
    std::vector<const fs::path*> BackupsByAge() const {
        std::vector<std::pair<std::pair<std::int64_t, long>, const fs::path*>> found;
        for (const fs::path& backup : backups_) {
            struct stat info {};
            if (::stat(backup.c_str(), &info) == 0)
                found.push_back({{info.st_mtim.tv_sec, info.st_mtim.tv_nsec}, &backup});
        }
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<const fs::path*> paths;
        for (const auto& [when, path] : found) paths.push_back(path);
        return paths;
    }

    // Copies the live file into the older backup slot (or an empty one), so the newer backup is
    // kept whatever becomes of this copy.
    void TakeBackup() {
        const auto slots = BackupsByAge();
        const fs::path& target =
            slots.size() < 2
                ? (slots.empty() || slots[0] != &backups_[0] ? backups_[0] : backups_[1])
                : *slots[1];
        std::string why;
        if (!CopyDatabase(db_, target, why, true)) {
            Say("save: cannot write the backup " + target.string() + " (" + why +
                "); going on without a fresh one");
        }
        // Whatever came of it, the next try waits its time: a full disk is not tried every scene.
        backed_up_ = Revision();
        next_backup_ = Now() + options_.backup_interval;
    }

    // Puts a copy of the newest backup that passes every check in place of save.db. On success
    // `note` says when that backup was taken and `taken` holds the time, else `note` says why
    // none could be used.
    bool RestoreBackup(std::string& note, std::int64_t& taken) {
        const auto slots = BackupsByAge();
        if (slots.empty()) {
            note = "no backup";
            return false;
        }
        std::string why;
        for (const fs::path* backup : slots) {
            sqlite3* source = nullptr;
            const int rc = sqlite3_open_v2(backup->c_str(), &source, SQLITE_OPEN_READONLY, nullptr);
            const bool ok =
                rc == SQLITE_OK && Sound(source, why) && CopyDatabase(source, save_, why);
            sqlite3_close(source);
            if (!ok) continue;
            struct stat info {};
            if (::stat(backup->c_str(), &info) == 0) {
                taken = info.st_mtime;
                note = TimeStamp(info.st_mtime, "%Y-%m-%d %H:%M:%S");
            } else {
                taken = std::time(nullptr);
                note = "at an unknown time";
            }
            return true;
        }
        note = "the backup is unusable too" + (why.empty() ? "" : " (" + why + ")");
        return false;
    }

    const fs::path folder_;
    const fs::path save_;
    const fs::path backups_[2];
    const Report report_;
    const StoreOptions options_;

    Status state_ = Status::kOffline;
    bool failing_ = false;  // the outage has been reported; attempts wait for next_attempt_
    bool resync_ = false;   // the file was replaced in this run: the next write writes everything
    bool loaded_ = false;   // the saved values have been read into memory
    bool remade_ = false;   // the file was removed under the store and is to be made again
    Clock::time_point next_attempt_{};
    Clock::time_point next_check_{};
    FileId save_id_;
    int lock_fd_ = -1;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* seal_ = nullptr;
    Sums sums_;                    // what the file's seal covers, row by row
    std::uint64_t backed_up_ = 0;  // the revision the newest backup holds
    Clock::time_point next_backup_{};
};

}  // namespace

OpenResult OpenSqliteStore(const fs::path& folder, const Report& report) {
    return OpenSqliteStore(folder, report, StoreOptions{});
}

OpenResult OpenSqliteStore(const fs::path& folder, const Report& report,
                           const StoreOptions& options) {
    auto store = std::make_unique<SqliteStore>(folder, report, options);
    if (!store->Start()) return {std::make_unique<MemoryStore>(), true};
    return {std::move(store), false};
}

}  // namespace engine
