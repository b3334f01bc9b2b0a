#include "game/play/FreeKick.h"

namespace play {

namespace {
// Longer than any shot takes to be decided, the physics' own limit on a ball's flight included.
constexpr int LongestSteps = 8 * 60;
}  // namespace

FreeKick::FreeKick(const Missions::Layout& layout) {
    if (layout.defenders > 0)
        wall_ = std::make_unique<Wall>(physics_, layout.defenders, layout.wallJumps);
    if (layout.keeper) keeper_ = std::make_unique<Keeper>(physics_, layout.keeperStyle);
}

FreeKick::Spot FreeKick::DrawSpot(const Missions::Layout& layout, engine::Random& random) {
    float x = random.Range(layout.minX, layout.maxX);
    const float y = random.Range(layout.minY, layout.maxY);
    if (layout.bothSides && random.Range(0, 2) == 0) x = -x;
    const float shift =
        layout.wallShift > 0 ? random.Range(-layout.wallShift, layout.wallShift) : 0;
    const float cheat = layout.keeperStyle.cheat;
    const float guess = layout.keeper && cheat > 0 ? random.Range(-cheat, cheat) : 0;
    // A keeper who stands off the middle leaves the far side looking open to tempt the shot
    // there, and when he guesses, he guesses that side; standing in the middle, either.
    const float guesses = layout.keeper ? layout.keeperStyle.guesses : 0;
    int side = 0;
    if (guesses > 0 && random.Range(0.0f, 1.0f) < guesses)
        side = guess > 0 ? -1 : guess < 0 ? 1 : (random.Range(0, 2) == 0 ? -1 : 1);
    return {x, y, shift, guess, side};
}

void FreeKick::Place(const Spot& spot) {
    physics_.PlaceBall(spot.x, spot.y);
    if (wall_) wall_->Ready(spot.x, spot.y, spot.wallShift);
    if (keeper_) keeper_->Ready(spot.x, spot.y, spot.keeperShift, spot.keeperGuess);
}

void FreeKick::Kick(const Shot& shot) {
    physics_.Kick(shot);
    if (wall_) wall_->Kicked();
}

void FreeKick::Step() {
    if (wall_) wall_->Step();
    if (keeper_) keeper_->Step();
    physics_.Step();
}

Snapshot FreeKick::Now() const {
    Snapshot now;
    now.ball = physics_.Ball();
    if (wall_)
        for (const int index : wall_->Defenders())
            now.defenders.push_back(physics_.BlockerAt(index));
    if (keeper_) {
        now.keeper = physics_.BlockerAt(keeper_->Index());
        now.keeperDive = keeper_->Diving();
    }
    return now;
}

Outcome FreeKick::Play(const Spot& spot, const Shot& shot) {
    Place(spot);
    Kick(shot);
    // At most 480 steps, so the loop ends even when no outcome comes; the result is then None.
    for (int i = 0; i < LongestSteps && physics_.Result() == Outcome::None; ++i) Step();
    return physics_.Result();
}

}  // namespace play
