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
    if (pending_.empty()) return;
    if (!WriteBatch(pending_)) return;
    pending_.clear();
    if (changed_) ++revision_;
    changed_ = false;
}

void Store::Load(std::string key, Value value) {
    values_.insert_or_assign(std::move(key), std::move(value));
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
