#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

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
class Store {
public:
    using Value = std::variant<std::int32_t, std::string>;

    virtual ~Store() = default;

    // The integer under `key`, or 0 when the key is missing or holds a text.
    std::int32_t GetInt(std::string_view key) const;
    // The text under `key`, or "" when the key is missing or holds an integer.
    std::string GetString(std::string_view key) const;
    void SetInt(std::string_view key, std::int32_t value);
    void SetString(std::string_view key, std::string_view value);
    // Whether the key has been written, in this run or an earlier one. The game itself never asks;
    // the console's `pref` command does, to tell "(absent)" from a stored 0.
    bool Has(std::string_view key) const;
    const Value* Find(std::string_view key) const;

    // Sends the writes queued since the last commit to the backing file in one transaction. When
    // that fails the writes stay queued (and stay visible to reads) and the next Commit() retries.
    void Commit();
    // Writes still waiting for a successful commit.
    std::size_t PendingWrites() const { return pending_.size(); }

protected:
    Store() = default;
    // Writes a batch durably and atomically: all of it or none. Returns false on failure, leaving
    // the backing file as it was.
    virtual bool WriteBatch(const std::unordered_map<std::string, Value>& batch) = 0;
    // Fills the in-memory view, used by backends when they open.
    void Load(std::string key, Value value);

private:
    struct Hash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    std::unordered_map<std::string, Value, Hash, std::equal_to<>> values_;
    std::unordered_map<std::string, Value> pending_;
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
// that can be had (see the implementation for the exact rules). `refused` is set when another
// game process holds the folder; the caller should then stop.
struct OpenResult {
    std::unique_ptr<Store> store;
    bool refused = false;
};
OpenResult OpenSqliteStore(const std::filesystem::path& folder,
                           const std::function<void(const std::string&)>& report);

}  // namespace engine
