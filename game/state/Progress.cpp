/*
 * Reads and writes the player's values through the store, checking a write against the kind that
 * the key table gives its key. Add, Raise, Set and SetText make the check through Expect before
 * they touch the store, and the named writers such as Pay and OwnBall go through them.
 */
#include "game/state/Progress.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "engine/Store.h"
#include "game/data/Keys.h"

namespace {

// The table's entry for a key, or null for a key it does not know.
const Keys::KeyInfo* InfoOf(std::string_view key) {
    // Built once, on the first lookup. The map points at the table's own entries, so the table
    // must stay in place.
    static const auto byKey = [] {
        std::unordered_map<std::string_view, const Keys::KeyInfo*> map;
        for (const Keys::KeyInfo& info : Keys::Table()) map.emplace(info.key, &info);
        return map;
    }();
    const auto found = byKey.find(key);
    return found == byKey.end() ? nullptr : found->second;
}

// The entry of a key about to be written one way, after checking that its kind is written so.
const Keys::KeyInfo* Expect(std::string_view key, bool text,
                            std::initializer_list<Keys::Kind> kinds) {
    const Keys::KeyInfo* info = InfoOf(key);
    // An unknown key passes unchecked. Set on the coins, a Counter, throws, because Set allows
    // Position and Choice alone.
    if (info != nullptr &&
        (info->text != text || std::find(kinds.begin(), kinds.end(), info->kind) == kinds.end()))
        throw std::logic_error("\"" + std::string(key) + "\" is not written that way");
    return info;
}

constexpr int LastBall = Keys::LastGun;

}  // namespace

std::int32_t ProgressView::Get(std::string_view key) const {
    return store_->GetInt(key);
}

std::string ProgressView::Text(std::string_view key) const {
    return store_->GetString(key);
}

bool ProgressView::Has(std::string_view key) const {
    return store_->Has(key);
}

std::int32_t ProgressView::Coins() const {
    return Get(Keys::Coins);
}

bool ProgressView::OwnsBall(int ball) const {
    if (ball == 0) return true;
    // The range is tested first, so Keys::Gun is not asked for a ball number outside it.
    return ball >= Keys::FirstGun && ball <= LastBall && Get(Keys::Gun(ball)) == 1;
}

int ProgressView::BallInPlay() const {
    // Clamped here because PutBallInPlay stores the number as given.
    return std::clamp(Get(Keys::SelectedGun), 0, LastBall);
}

int ProgressView::MissionStars(int mission) const {
    return Get(Keys::MissionStars(mission));
}

void Progress::Add(std::string_view key, std::int32_t amount) {
    Expect(key, false, {Keys::Kind::Counter});
    using Limits = std::numeric_limits<std::int32_t>;
    // Summed in 64 bits, where two 32-bit values cannot overflow: 2147483600 + 100 is 2147483700,
    // stored as 2147483647.
    const std::int64_t sum = std::int64_t{store_->GetInt(key)} + amount;
    store_->SetInt(key, static_cast<std::int32_t>(
                            std::clamp<std::int64_t>(sum, Limits::min(), Limits::max())));
}

void Progress::Raise(std::string_view key, std::int32_t value) {
    const Keys::KeyInfo* info = Expect(key, false, {Keys::Kind::Best});
    const std::int32_t stored = store_->GetInt(key);
    const std::int32_t held = info != nullptr ? std::clamp(stored, info->min, info->max) : stored;
    // With a range of 0 to 3, a stored 9 is held as 3: a value of 3 replaces the 9, while 2 writes
    // nothing.
    if (value > held || (stored != held && value >= held)) store_->SetInt(key, value);
}

void Progress::Set(std::string_view key, std::int32_t value) {
    Expect(key, false, {Keys::Kind::Position, Keys::Kind::Choice});
    store_->SetInt(key, value);
}

void Progress::SetText(std::string_view key, std::string_view text) {
    Expect(key, true, {Keys::Kind::Choice});
    store_->SetString(key, text);
}

void Progress::Pay(std::int32_t amount) {
    Add(Keys::Coins, amount);
}

void Progress::OwnBall(int ball) {
    // A second call for the same ball finds the 1 and writes nothing.
    Raise(Keys::Gun(ball), 1);
}

void Progress::PutBallInPlay(int ball) {
    Set(Keys::SelectedGun, ball);
}

void Progress::RaiseMissionStars(int mission, int stars) {
    Raise(Keys::MissionStars(mission), stars);
}

void Progress::EndCup() {
    for (std::string_view key : Keys::CupProgress) Set(key, 0);
}
