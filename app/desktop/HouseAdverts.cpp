#include "app/desktop/HouseAdverts.h"

#include <algorithm>
#include <functional>

namespace {

constexpr double CloseDelay = 2.0;
constexpr engine::Color Card{18, 28, 48, 255};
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

}  // namespace

HouseAdverts::HouseAdverts(const GameSettings& settings, std::uint64_t seed,
                           std::function<double()> now,
                           std::function<void(const std::string&)> open)
    : bannerUnit_(settings.adverts.bannerUnit),
      interstitialUnit_(settings.adverts.interstitialUnit),
      random_(seed),
      now_(std::move(now)),
      open_(std::move(open)) {
    const auto& links = settings.links;
    for (const std::string* link : {&links.adAnimal, &links.adFreeFire, &links.adMonster,
                                    &links.mapAdMonster, &links.Game1, &links.Game2, &links.Game3})
        if (std::find(games_.begin(), games_.end(), *link) == games_.end()) games_.push_back(*link);
}

void HouseAdverts::Request(Slot& slot, const std::string& unit) {
    if (slot.state == State::Loading || games_.empty()) return;
    // Like a network: half a second to two seconds, and one request in five finds no advert.
    slot.state = State::Loading;
    slot.readyAt = now_() + random_.Range(0.5f, 2.0f);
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

void HouseAdverts::Update() {
    for (Slot* slot : {&banner_, &interstitial_})
        if (slot->state == State::Loading && now_() >= slot->readyAt)
            slot->state = slot->fills ? State::Ready : State::NoFill;
}

bool HouseAdverts::ShowInterstitial() {
    Update();
    if (interstitial_.state != State::Ready || showing_) return false;
    interstitial_.state = State::Idle;  // a shown interstitial is used up
    showing_ = true;
    shownAt_ = now_();
    showingGame_ = interstitial_.game;
    return true;
}

double HouseAdverts::CloseIn() const {
    return std::max(0.0, shownAt_ + CloseDelay - now_());
}

engine::Rect HouseAdverts::CloseControl() {
    return {1130, 30, 120, 120};
}
engine::Rect HouseAdverts::InstallControl() {
    return {440, 520, 400, 96};
}

void HouseAdverts::DrawBanner(Canvas& canvas, const engine::Rect& strip) const {
    if (!BannerShown()) return;
    canvas.FillRect(strip, Card);
    canvas.DrawSprite({"Ball0", "ball"}, {strip.x + 20, strip.y + 10, strip.h - 20, strip.h - 20},
                      {});
    canvas.DrawText("More games from Kickoff Games",
                    {strip.x + strip.h + 10, strip.y, 700, strip.h}, 30, Ink, Canvas::Align::Left);
    canvas.DrawText("Ad", {strip.x + strip.w - 80, strip.y, 60, strip.h}, 24, Muted);
}

void HouseAdverts::DrawInterstitial(Canvas& canvas) const {
    if (!showing_) return;
    canvas.FillRect({0, 0, 1280, 720 + BannerHeight}, Card);
    canvas.DrawText("Advertisement", {0, 40, 1280, 40}, 24, Muted);
    canvas.DrawSprite({"trophy"}, {540, 110, 200, 200}, Gold);
    canvas.DrawText("A new game from the makers of Kickoff", {40, 330, 1200, 70}, 40, Ink);
    canvas.DrawText("Free on the store: " + HostOf(games_[showingGame_]), {140, 410, 1000, 50}, 28,
                    Muted);
    canvas.DrawSprite({"button"}, InstallControl(), Gold);
    canvas.DrawText("Get it", InstallControl(), 40, {20, 24, 32, 255});
    const double wait = CloseIn();
    if (wait > 0)
        canvas.DrawText(std::to_string(static_cast<int>(wait) + 1), CloseControl(), 40, Muted);
    else
        canvas.DrawSprite({"close"}, CloseControl(), Ink);
}

bool HouseAdverts::Press(float x, float y, const engine::Rect& strip) {
    if (showing_) {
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

bool HouseAdverts::Back() {
    if (!showing_) return false;
    if (CloseIn() <= 0) showing_ = false;
    return true;
}
