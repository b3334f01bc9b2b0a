#include "engine/Store.h"

#include <algorithm>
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
    // clear() keeps the bucket array, and every later clear() walks all of it: after one large
    // batch (a whole view written again) a frame's few writes would pay for it at each commit.
    constexpr std::size_t kKeptBuckets = 1024;
    if (pending_.bucket_count() > kKeptBuckets) {
        // A new map, not `= {}`: assigning an empty list clears and keeps the buckets.
        pending_ = decltype(pending_)();
    } else {
        pending_.clear();
    }
    if (changed_) ++revision_;
    changed_ = false;
}

void Store::SetKeyRules(const std::vector<KeyRule>& rules) {
    for (const KeyRule& rule : rules) {
        // Values read before the rules came are held to them too, without a write to the file.
        if (auto it = values_.find(rule.key); it != values_.end()) {
            if (auto* number = std::get_if<std::int32_t>(&it->second))
                *number = std::clamp(*number, rule.min, rule.max);
        }
        const auto [at, added] = rule_index_.try_emplace(rule.key, rules_.size());
        if (added) {
            rules_.push_back(rule);
        } else {
            rules_[at->second] = rule;
        }
    }
}

const Store::KeyRule* Store::RuleOf(std::string_view key) const {
    auto it = rule_index_.find(key);
    return it == rule_index_.end() ? nullptr : &rules_[it->second];
}

void Store::MergeSaved(Rows saved) {
    const bool merging = awaiting_;
    awaiting_ = false;
    // The groups this run wrote a key of, and what the run held under each of their keys.
    std::unordered_set<int> groups;
    std::unordered_map<std::string, std::int32_t> run;
    if (merging) {
        for (const KeyRule& rule : rules_) {
            if (rule.merge != KeyRule::Merge::kLarger || rule.group == 0) continue;
            if (pending_.contains(rule.key)) groups.insert(rule.group);
            run.emplace(rule.key, GetInt(rule.key));
        }
    }
    std::unordered_map<std::string, std::int32_t> file;  // the saved values of grouped keys
    for (auto& [key, value] : saved) {
        const KeyRule* rule = RuleOf(key);
        auto* number = std::get_if<std::int32_t>(&value);
        if (rule != nullptr && number != nullptr)
            *number = std::clamp(*number, rule->min, rule->max);
        auto queued = pending_.find(key);
        if (!merging || queued == pending_.end()) {
            values_.insert_or_assign(key, value);
            continue;
        }
        if (rule == nullptr) continue;  // this run's own write wins
        const auto* mine = std::get_if<std::int32_t>(&queued->second);
        if (mine == nullptr || number == nullptr) continue;
        std::int32_t merged = *mine;
        switch (rule->merge) {
            case KeyRule::Merge::kRun:
                continue;
            case KeyRule::Merge::kCounter: {
                // The run started the key from what it read then (nothing: 0), so the difference
                // is what the run earned and spent.
                const auto from = counted_from_.find(key);
                const std::int64_t sum = std::int64_t{*number} + *mine -
                                         (from != counted_from_.end() ? from->second : 0);
                merged =
                    static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, rule->min, rule->max));
                break;
            }
            case KeyRule::Merge::kLarger:
                if (rule->group != 0) continue;  // decided with its group below
                merged = std::max(*mine, *number);
                break;
        }
        queued->second = Value(merged);
        values_.insert_or_assign(key, Value(merged));
    }
    counted_from_.clear();
    if (groups.empty()) return;
    for (const auto& [key, value] : saved) {
        const auto* number = std::get_if<std::int32_t>(&value);
        if (number != nullptr && run.contains(key)) file.emplace(key, *number);
    }
    MergeGroups(groups, file, run);
}

void Store::MergeGroups(const std::unordered_set<int>& groups,
                        const std::unordered_map<std::string, std::int32_t>& file,
                        const std::unordered_map<std::string, std::int32_t>& run) {
    const auto of = [](const std::unordered_map<std::string, std::int32_t>& side,
                       const std::string& key) {
        auto it = side.find(key);
        return it == side.end() ? 0 : it->second;
    };
    for (int group : groups) {
        std::vector<const KeyRule*> members;
        for (const KeyRule& rule : rules_) {
            if (rule.merge == KeyRule::Merge::kLarger && rule.group == group)
                members.push_back(&rule);
        }
        bool savedLarger = false;
        for (const KeyRule* rule : members) {
            const std::int32_t theirs = of(file, rule->key), mine = of(run, rule->key);
            if (theirs != mine) {
                savedLarger = theirs > mine;
                break;
            }
        }
        // The whole group is written from one side, so the file never holds half of each.
        for (const KeyRule* rule : members) {
            const Value value(of(savedLarger ? file : run, rule->key));
            pending_.insert_or_assign(rule->key, value);
            values_.insert_or_assign(rule->key, value);
        }
    }
}

void Store::Put(std::string_view key, Value value) {
    if (awaiting_) {
        const KeyRule* rule = RuleOf(key);
        if (rule != nullptr && rule->merge == KeyRule::Merge::kCounter &&
            !counted_from_.contains(rule->key)) {
            counted_from_.emplace(rule->key, GetInt(key));
        }
    }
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
