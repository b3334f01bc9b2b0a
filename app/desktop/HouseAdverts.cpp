#include "app/desktop/HouseAdverts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

constexpr engine::Color Card{18, 28, 48, 255};
constexpr engine::Color Track{40, 54, 80, 255};
constexpr engine::Color Gold{250, 196, 40, 255};
constexpr engine::Color Ink{245, 245, 245, 255};
constexpr engine::Color Muted{170, 180, 200, 255};

// The host of a link, to say where its button leads.
std::string HostOf(const std::string& url) {
    const auto start = url.find("://");
    if (start == std::string::npos) return url;
    const auto end = url.find('/', start + 3);
    return url.substr(start + 3, end == std::string::npos ? std::string::npos : end - start - 3);
}

// What every card shows: the card over the whole game, a heading, the game advertised and the
// button to its store page, and in the corner the close control, or the seconds until it comes.
void DrawGameCard(Canvas& canvas, const std::string& heading, engine::Color headingColor,
                  const std::string& page, double closeIn) {
    // Over everything the window shows, whatever its shape.
    canvas.FillRect({0, 0, static_cast<float>(canvas.PictureWidth()) / canvas.PictureScale(),
                     static_cast<float>(canvas.PictureHeight()) / canvas.PictureScale()},
                    Card);
    canvas.DrawText(heading, {0, 40, 1280, 40}, 24, headingColor);
    canvas.DrawSprite({"trophy"}, {540, 130, 200, 200}, Gold);
    canvas.DrawText("A new game from the makers of Kickoff", {40, 350, 1200, 70}, 40, Ink);
    canvas.DrawText("Free on the store: " + HostOf(page), {140, 430, 1000, 50}, 28, Muted);
    canvas.DrawSprite({"button"}, HouseAdverts::InstallControl(), Gold);
    canvas.DrawText("Get it", HouseAdverts::InstallControl(), 40, {20, 24, 32, 255});
    if (closeIn > 0)
        canvas.DrawText(std::to_string(static_cast<int>(std::ceil(closeIn))),
                        HouseAdverts::CloseControl(), 40, Muted);
    else
        canvas.DrawSprite({"close"}, HouseAdverts::CloseControl(), Ink);
}

}  // namespace

// Keeps the first appearance of each link, in this order, so a page named by several settings
// takes one turn. The first link is always added, so the list has at least one entry.
std::vector<std::string> HouseAdverts::Pages(const GameSettings& settings) {
    std::vector<std::string> pages;
    const auto& links = settings.links;
    for (const std::string* link : {&links.adAnimal, &links.adFreeFire, &links.adMonster,
                                    &links.mapAdMonster, &links.Game1, &links.Game2, &links.Game3})
        if (std::find(pages.begin(), pages.end(), *link) == pages.end()) pages.push_back(*link);
    return pages;
}

HouseAdverts::HouseAdverts(const GameSettings& settings, std::uint64_t seed,
                           std::function<double()> now,
                           std::function<void(const std::string&)> open)
    : games_(Pages(settings)),
      bannerUnit_(settings.adverts.bannerUnit),
      interstitialUnit_(settings.adverts.interstitialUnit),
      rewardedUnit_(settings.adverts.rewardedUnit),
      random_(seed),
      now_(std::move(now)),
      open_(std::move(open)) {}

// A request during a load changes nothing, while one on a Ready slot drops the waiting advert and
// loads afresh. The game follows from the unit's hash plus a running count: with hash 7 and 3
// games, successive requests pick 1, 2, 0.
void HouseAdverts::Request(Slot& slot, const std::string& unit) {
    if (slot.state == State::Loading || games_.empty()) return;
    // Like a network: each request takes a wait of its own, and now and then one finds no advert.
    slot.state = State::Loading;
    slot.readyAt = now_() + random_.Range(0.5f, 2.0f);
    // Drawn now rather than when the load ends, so that Update and StateOf give the same answer.
    slot.fills = random_.Range(0, 5) != 0;
    // Each advert unit goes through the maker's games in its own order.
    slot.game = (std::hash<std::string>{}(unit) + slot.requests++) % games_.size();
}

void HouseAdverts::LoadBanner() {
    Request(banner_, bannerUnit_);
}
void HouseAdverts::LoadInterstitial() {
    Request(interstitial_, interstitialUnit_);
}

void HouseAdverts::LoadRewarded() {
    Request(rewarded_, rewardedUnit_);
}

void HouseAdverts::Update() {
    for (Slot* slot : {&banner_, &interstitial_, &rewarded_})
        if (slot->state == State::Loading && now_() >= slot->readyAt)
            slot->state = slot->fills ? State::Ready : State::NoFill;
    // The reward is earned the moment the advert has played to its end, before the player closes
    // it; there is no closing it sooner.
    if (showing_ && showingKind_ == Kind::Rewarded && !watched_ && CloseIn() <= 0) {
        // Stays set while the card is open, so a reward already taken through TakeReward is not
        // granted again by the next Update.
        watched_ = true;
        earned_ = true;
    }
}

bool HouseAdverts::Show(Slot& slot, Kind kind) {
    // Counts a load whose time has just come, which would otherwise still be Loading and be
    // refused.
    Update();
    if (slot.state != State::Ready || showing_) return false;
    slot.state = State::Idle;  // a shown advert is used up
    showing_ = true;
    showingKind_ = kind;
    shownAt_ = now_();
    // A copy, because the emptied slot may load again while the card is up, which changes
    // slot.game.
    showingGame_ = slot.game;
    return true;
}

bool HouseAdverts::ShowInterstitial() {
    return Show(interstitial_, Kind::Interstitial);
}

bool HouseAdverts::ShowRewarded() {
    // A refused show returns before the flags are cleared, so a reward not yet taken survives it.
    if (!Show(rewarded_, Kind::Rewarded)) return false;
    watched_ = false;
    earned_ = false;
    return true;
}

bool HouseAdverts::TakeReward() {
    Update();
    // Reading clears the flag, so one watched advert pays out once.
    return std::exchange(earned_, false);
}

engine::AdvertState HouseAdverts::StateOf(const Slot& slot, Kind kind) const {
    // Comes before the slot's own state, which is Idle or already a new load while its advert is
    // on screen.
    if (showing_ && showingKind_ == kind) return engine::AdvertState::Showing;
    switch (slot.state) {
        case State::Idle:
            return engine::AdvertState::None;
        case State::Loading:
            // A load whose time has come counts as finished even before the next Update.
            if (now_() < slot.readyAt) return engine::AdvertState::Loading;
            return slot.fills ? engine::AdvertState::Ready : engine::AdvertState::NoFill;
        case State::Ready:
            return engine::AdvertState::Ready;
        case State::NoFill:
            return engine::AdvertState::NoFill;
    }
    return engine::AdvertState::None;
}

engine::AdvertState HouseAdverts::Interstitial() const {
    return StateOf(interstitial_, Kind::Interstitial);
}

engine::AdvertState HouseAdverts::Rewarded() const {
    return StateOf(rewarded_, Kind::Rewarded);
}

// Seconds until the open card may be closed, held at 0 afterwards. A card shown at 10 with a
// length of 5 gives 3 at time 12 and 0 at time 20. It means something only while a card is
// showing.
double HouseAdverts::CloseIn() const {
    const double length = showingKind_ == Kind::Rewarded ? RewardedSeconds : InterstitialCloseDelay;
    return std::max(0.0, shownAt_ + length - now_());
}

// Used for both drawing and hit testing, so the picture and the area that reacts move together.
engine::Rect HouseAdverts::CloseControl() {
    return {1130, 30, 120, 120};
}
engine::Rect HouseAdverts::InstallControl() {
    return {440, 520, 400, 96};
}

void HouseAdverts::DrawBanner(Canvas& canvas, const engine::Rect& strip) const {
    if (!BannerShown()) return;
    canvas.FillRect(strip, Card);
    if (strip.h > strip.w) {
        // Standing beside the game: the ball on top, the words below it, the mark at the foot.
        const float icon = strip.w - 40;
        canvas.DrawSprite({"Ball0", "ball"}, {strip.x + 20, strip.y + 40, icon, icon}, {});
        canvas.DrawText("More games from Kickoff Games",
                        {strip.x + 10, strip.y + icon + 60, strip.w - 20, 200}, 30, Ink);
        canvas.DrawText("Ad", {strip.x, strip.y + strip.h - 60, strip.w, 40}, 24, Muted);
        return;
    }
    canvas.DrawSprite({"Ball0", "ball"}, {strip.x + 20, strip.y + 10, strip.h - 20, strip.h - 20},
                      {});
    canvas.DrawText("More games from Kickoff Games",
                    {strip.x + strip.h + 10, strip.y, 700, strip.h}, 30, Ink, Canvas::Align::Left);
    canvas.DrawText("Ad", {strip.x + strip.w - 80, strip.y, 60, strip.h}, 24, Muted);
}

void HouseAdverts::DrawCard(Canvas& canvas) const {
    if (!showing_) return;
    if (showingKind_ == Kind::Rewarded)
        DrawRewardedCard(canvas, CloseIn(), games_[showingGame_]);
    else
        DrawGameCard(canvas, "Advertisement", Muted, games_[showingGame_], CloseIn());
}

// The time left comes in as a parameter and decides the heading, its colour and the bar, so they
// agree within one picture.
void HouseAdverts::DrawRewardedCard(Canvas& canvas, double left, const std::string& page) {
    const bool watched = left <= 0;
    DrawGameCard(canvas,
                 watched ? "Reward earned! Close the advert to go on."
                         : "Advertisement: watch it to the end for your reward",
                 watched ? Gold : Muted, page, left);
    // How much of the advert has played.
    const float played = static_cast<float>(std::clamp(1 - left / RewardedSeconds, 0.0, 1.0));
    // Drawn after the card, whose background would cover it. With a quarter of the time left,
    // played is 0.75 and the gold part is 600 of 800 wide.
    canvas.FillRect({240, 96, 800, 12}, Track);
    canvas.FillRect({240, 96, 800 * played, 12}, Gold);
}

bool HouseAdverts::Press(float x, float y, const engine::Rect& strip) {
    if (showing_) {
        // During the countdown a press in this corner does nothing, as the install button lies
        // elsewhere.
        if (CloseIn() <= 0 && CloseControl().Contains(x, y))
            showing_ = false;
        else if (InstallControl().Contains(x, y))
            open_(games_[showingGame_]);
        return true;  // the card covers the game: nothing under it is pressed
    }
    if (BannerShown() && strip.Contains(x, y)) {
        open_(games_[banner_.game]);
        return true;
    }
    return false;
}

// Returns whether the key was used up: with a card open it is, even during the countdown, when the
// card stays.
bool HouseAdverts::Back() {
    if (!showing_) return false;
    if (CloseIn() <= 0) showing_ = false;
    return true;
}
