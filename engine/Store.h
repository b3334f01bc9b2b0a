#pragma once

#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// The persistent key-value store: signed 32-bit integers and texts under text keys.
//
// Reads are served from memory, so they are cheap enough to do every frame. Writes change the
// in-memory view at once and are queued; Commit() hands all writes queued since the last commit to
// the backing file in one transaction. The engine calls Commit() once at the end of every frame, so
// a crash never leaves part of a frame's writes on disk.
//
// A key holds one value. Writing an integer under a key that held a text replaces it (and the other
// way round); reading the other type then gives the missing value, 0 or "".
//
// Not thread-safe: use a store from one thread (the game thread).
class Store {
public:
    using Value = std::variant<std::int32_t, std::string>;
    using Rows = std::vector<std::pair<std::string, Value>>;

    virtual ~Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The integer under `key`, or 0 when the key is missing or holds a text.
    std::int32_t GetInt(std::string_view key) const;
    // The text under `key`, or "" when the key is missing or holds an integer.
    std::string GetString(std::string_view key) const;
    void SetInt(std::string_view key, std::int32_t value);
    void SetString(std::string_view key, std::string_view value);
    // Whether the key has been written, in this run or an earlier one. The console's `pref` command
    // asks, to tell "(absent)" from a stored 0; so does the game's first run, to tell a new player
    // from one who stored a 0.
    bool Has(std::string_view key) const;
    // The value under `key`, or nullptr when it is missing. The pointer is valid until the next
    // write to the store.
    const Value* Find(std::string_view key) const;

    // Sends the writes queued since the last commit to the backing file in one transaction. When
    // that fails the writes stay queued (and stay visible to reads) and a later Commit() retries.
    // With nothing queued it does not touch the backing file, unless that file was lost and has to
    // be written again, or could not be read yet.
    void Commit();
    // Writes still waiting for a successful commit (one per key: a later write to a key replaces
    // the queued one).
    std::size_t PendingWrites() const { return pending_.size(); }
    // Whether writes reach durable storage now. False while the store plays from memory because
    // its file cannot be reached or written. A store kept in memory on purpose says true: it
    // loses nothing it was asked to keep.
    virtual bool Saving() const { return true; }

    // What the game tells the store about one of its keys, once at start-up; the store knows no
    // key of its own. `merge` says how the saved value and this run's meet when the values an
    // earlier run saved can only be read after this run has written some of its own (the save
    // file could not be reached at the start): every key this run has not written keeps the saved
    // value, and a key it has written follows its rule. [`min`, `max`] is what the key can hold:
    // an integer read from the save file outside it is moved to the nearer bound before anyone
    // reads it, so no stored number takes the game outside the values it was written for (one
    // read before the rules were set is held to them when they are).
    struct KeyRule {
        enum class Merge {
            kRun,      // this run's value: a choice the player made in the run
            kCounter,  // the saved value plus what this run added to the key or took from it
            kLarger,   // the larger of the two: how far the player has come, what they own
        };
        std::string key;
        Merge merge = Merge::kRun;
        std::int32_t min = INT32_MIN;
        std::int32_t max = INT32_MAX;
        // kLarger keys that share a nonzero group are one value: the saved values and this run's
        // are compared key by key in the order the rules were given (the first key that differs
        // decides), and every key of the group comes from the larger side, never one alone.
        int group = 0;
    };
    void SetKeyRules(const std::vector<KeyRule>& rules);
    // Whether the values earlier runs saved are in memory, or there were none to read. False
    // while the save file could not be read yet: the game must not take the player for a new one
    // then, since what it would grant or store as a newcomer's would land over the saved values.
    bool KnowsSave() const { return !awaiting_; }
    // A moment at which a fresh backup of the save is welcome (the engine calls it after each
    // scene change); a backend that keeps backups takes one when its last is old enough.
    virtual void MayBackUp() {}
    // When the save was found damaged and a backup was put in its place in this run, the time
    // (seconds since the epoch) that backup was taken; asking clears it, so the game tells the
    // player once. Empty when nothing was restored since the last ask.
    std::optional<std::int64_t> TakeRestored() { return std::exchange(restored_, std::nullopt); }
    // Counts the commits that changed what the store holds: it goes up when a commit reaches the
    // backing file with at least one key whose value differs from before. Writing a value a key
    // already holds changes nothing. A front end that copies the file elsewhere (the browser's,
    // into its persistent storage) copies when this moves.
    std::uint64_t Revision() const { return revision_; }

protected:
    struct Hash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    using ValueMap = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;

    Store() = default;
    // Writes a batch durably and atomically: all of it or none. Returns false on failure, leaving
    // the backing file as it was.
    virtual bool WriteBatch(const std::unordered_map<std::string, Value>& batch) = 0;
    // Takes the values read from the backing file into the in-memory view, each integer held to
    // its key's range. A key with a write still queued follows its rule (SetKeyRules), and a merged
    // value replaces the queued write; any other key takes the saved value.
    void MergeSaved(Rows saved);
    // Says that the saved values could not be read yet; MergeSaved() ends the wait.
    void AwaitSaved() { awaiting_ = true; }
    // Tells the game, through TakeRestored(), that a backup taken at `taken` was restored.
    void SetRestored(std::int64_t taken) { restored_ = taken; }
    // Whether the backing file has to be reached even with nothing queued: it was lost and has to
    // be made again from memory, or it could not be read yet. Asked at every Commit(), so it has
    // to be cheap.
    virtual bool NeedsWrite() { return false; }
    // The whole in-memory view, for a backend that has to write everything again.
    const ValueMap& Values() const { return values_; }

private:
    void Put(std::string_view key, Value value);
    const KeyRule* RuleOf(std::string_view key) const;
    void MergeGroups(const std::unordered_set<int>& groups,
                     const std::unordered_map<std::string, std::int32_t>& file,
                     const std::unordered_map<std::string, std::int32_t>& run);

    ValueMap values_;
    std::unordered_map<std::string, Value> pending_;
    std::vector<KeyRule> rules_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> rule_index_;
    // While awaiting the saved values: what each counter held before this run first wrote it.
    std::unordered_map<std::string, std::int32_t> counted_from_;
    bool awaiting_ = false;
    std::optional<std::int64_t> restored_;
    bool changed_ = false;  // a queued write changed a value since the last successful commit
    std::uint64_t revision_ = 0;
};

// A store that keeps everything in memory and forgets it with the process. For tests and for
// `--memory-store`.
class MemoryStore final : public Store {
protected:
    bool WriteBatch(const std::unordered_map<std::string, Value>&) override { return true; }
};

// Opens the SQLite-backed store in `folder` (created when missing). Never throws and never fails:
// every fault it meets (a damaged file, a folder it cannot write, a second game on the same
// folder) is reported through `report` in one line, and the game goes on with the best store
// that can be had. `refused` is set when another game process holds the folder; the caller should
// then stop. The store keeps a copy of `report` and may call it later from Commit() (once when
// saving starts failing, once when it works again, once when it finds its file removed).
//
// Files in `folder`:
//   save.db                      the store (SQLite, WAL journal, synchronous=NORMAL)
//   save.db-wal, save.db-shm     SQLite's write-ahead log and its index
//   save.db.bak, save.db.bak2    copies of save.db taken in turn, at each clean start and at
//                                most once per `backup_interval` after a scene change (MayBackUp);
//                                each is read back and checked before it replaces the older one
//   save.db.damaged-<time>[-N]   a damaged save.db set aside (with its -wal, if any); never reused
//   kickoff.lock                 advisory lock (flock) held for the life of the store; holds the
//                                pid of the game that owns the folder
//
// Rules:
//   * Every row carries a check sum and the file a seal over the whole set of rows, both checked
//     at every open, so a changed value or a lost row is damage and never reaches the game.
//   * save.db is not a database, is truncated/emptied, fails PRAGMA integrity_check or a check
//     sum, holds data the game cannot read, opens read-only though it and its folder can be
//     written (a damaged header), is not a file (a folder, a pipe, a link to nothing), or carries
//     a layout number (user_version) below 0: it is set aside as save.db.damaged-<time>, and the
//     store starts from the newest backup that passes every check, else empty. TakeRestored()
//     then tells when that backup was taken.
//     When this happens in the middle of a run (on a retry), the whole in-memory view is written to
//     the new file.
//   * save.db is missing but save.db.bak exists (e.g. a kill in the middle of the above): the
//     backup is restored.
//   * The folder cannot be created or written, or the save file cannot be opened (another program
//     holds it) or written: the game plays on from memory. Commit() keeps the writes queued and
//     tries again at most once per `retry_interval` (default 1 s) of wall time; when saving works
//     again everything queued lands in one transaction. When the file could not be read at the
//     start, it is read first then: every key this run has not written takes the saved value,
//     and every key it has written follows its rule (SetKeyRules), so the progress of earlier
//     runs is neither lost nor overwritten by a run that started from nothing. Destroying the store
//     makes one last attempt and reports how many changes are lost if that fails too.
//   * save.db is removed while the game runs (with its folder or alone), or another file put in
//     its place: Commit() notices within `check_interval` (default 1 s) of wall time, says so
//     once, makes the folder and the file again and writes the whole in-memory view to it.
//   * save.db was written by a newer game (user_version above ours): it is left untouched and the
//     game plays from memory without saving.
//   * kickoff.lock is not a file (a folder, a link to nothing): it is set aside as
//     kickoff.lock.damaged-<time> and a new one taken.
//   * Another process holds kickoff.lock: `refused` is set and the store returned is an empty
//     MemoryStore; nothing is written to the folder.
struct OpenResult {
    std::unique_ptr<Store> store;  // never null
    bool refused = false;
};

struct StoreOptions {
    // The shortest wall time between two attempts to reach the save file after a failure.
    std::chrono::steady_clock::duration retry_interval = std::chrono::seconds(1);
    // The shortest wall time between two looks at whether the save file is still there.
    std::chrono::steady_clock::duration check_interval = std::chrono::seconds(1);
    // The shortest wall time between two backups taken while playing (see MayBackUp).
    std::chrono::steady_clock::duration backup_interval = std::chrono::minutes(1);
    // The clock the intervals are measured on. Empty means std::chrono::steady_clock::now;
    // tests put a fake clock here.
    std::function<std::chrono::steady_clock::time_point()> clock;
};

OpenResult OpenSqliteStore(const std::filesystem::path& folder,
                           const std::function<void(const std::string&)>& report);
OpenResult OpenSqliteStore(const std::filesystem::path& folder,
                           const std::function<void(const std::string&)>& report,
                           const StoreOptions& options);

}  // namespace engine
