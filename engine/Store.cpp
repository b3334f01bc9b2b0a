#include "engine/Store.h"

#include <utility>

namespace engine {

std::int32_t Store::GetInt(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr) return 0;
    const auto* number = std::get_if<std::int32_t>(value);
    return number != nullptr ? *number : 0;
}

std::string Store::GetString(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr) return {};
    const auto* text = std::get_if<std::string>(value);
    return text != nullptr ? *text : std::string();
}

void Store::SetInt(std::string_view key, std::int32_t value) {
    Put(key, Value(value));
}

void Store::SetString(std::string_view key, std::string_view value) {
    Put(key, Value(std::string(value)));
}

bool Store::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

const Store::Value* Store::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void Store::Commit() {
    // The backend is asked first even when nothing is queued: a lost file is noticed (and made
    // again) whether or not the game is writing.
    if (!NeedsWrite() && pending_.empty()) return;
    if (!WriteBatch(pending_)) return;
    pending_.clear();
    if (changed_) ++revision_;
    changed_ = false;
}

void Store::SetRisingKeys(const std::vector<std::string>& keys) {
    rising_.insert(keys.begin(), keys.end());
}

void Store::Merge(std::string key, Value saved) {
    auto queued = pending_.find(key);
    if (queued == pending_.end()) {
        values_.insert_or_assign(std::move(key), std::move(saved));
        return;
    }
    // This run's own write wins, so the saved value only matters for a key that never goes
    // back, and only when it is the larger.
    if (!rising_.contains(key)) return;
    const auto* mine = std::get_if<std::int32_t>(&queued->second);
    const auto* theirs = std::get_if<std::int32_t>(&saved);
    if (mine == nullptr || theirs == nullptr || *theirs <= *mine) return;
    queued->second = saved;
    values_.insert_or_assign(std::move(key), std::move(saved));
}

void Store::Put(std::string_view key, Value value) {
    auto queued = pending_.find(std::string(key));
    if (queued != pending_.end()) {
        queued->second = value;
    } else {
        pending_.emplace(std::string(key), value);
    }
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (!(it->second == value)) changed_ = true;
        it->second = std::move(value);
    } else {
        changed_ = true;
        values_.emplace(std::string(key), std::move(value));
    }
}

}  // namespace engine
