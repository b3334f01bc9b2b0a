#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Store;
}

// What the player has earned and chosen, read and written in one place: a typed view over the
// store. Every write goes by the kind its key has in Keys::Table(), the same kind the save's merge
// goes by, so a value cannot be written in a way its merge would undo:
//
//   a counter (the coins) is added to, never overwritten;
//   a best value (stars, balls owned, the records) is raised, never lowered;
//   a position ("OpenMissions", "OpenLevels") and a choice (a switch, a name, the cup's draws)
//   are set as they are.
//
// Writing a key the table knows by another kind than its own is a mistake in the calling code and
// throws std::logic_error. A key the table does not know (the stars of a mission a game adds to
// its missions table) is written the way asked. The keys and their texts are those of Keys.h.
class ProgressView {
public:
    explicit ProgressView(const engine::Store& store) : store_(&store) {}

    // A stored integer, 0 when missing; a text, "" when missing.
    std::int32_t Get(std::string_view key) const;
    std::string Text(std::string_view key) const;
    // Whether the key has been written at all.
    bool Has(std::string_view key) const;

    std::int32_t Coins() const;
    // Ball 0 is every player's own; balls 1 to Keys::LastGun are owned once bought.
    bool OwnsBall(int ball) const;
    // The ball in play, 0 to Keys::LastGun; a stored number outside that reads as the nearer end.
    int BallInPlay() const;
    // The most stars a clear of the mission has earned, 0 when never cleared.
    int MissionStars(int mission) const;

private:
    const engine::Store* store_;
};

class Progress : public ProgressView {
public:
    explicit Progress(engine::Store& store) : ProgressView(store), store_(&store) {}

    // A counter: `amount` is added to the stored value (read from the store, not from a screen's
    // copy of it). The sum stops at the largest and the smallest value the store can hold instead
    // of wrapping round, so a rich player who earns more keeps the most there is.
    void Add(std::string_view key, std::int32_t amount);
    // A best value: written only when it beats the stored one, read as the table's range takes it
    // (a number outside the range counts as the nearer end). A stored number outside the range is
    // also replaced by a value that equals that end, so the key comes to hold what it is read as.
    void Raise(std::string_view key, std::int32_t value);
    // A position or a choice: written as it is.
    void Set(std::string_view key, std::int32_t value);
    void SetText(std::string_view key, std::string_view text);

    // Pays the player (a negative amount takes coins away).
    void Pay(std::int32_t amount);
    void OwnBall(int ball);
    void PutBallInPlay(int ball);
    // Keeps the stars of a clear of the mission when they beat the best so far.
    void RaiseMissionStars(int mission, int stars);
    // What ending a cup writes: 0 under each of Keys::CupProgress.
    void EndCup();

private:
    engine::Store* store_;
};
