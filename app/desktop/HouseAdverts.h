#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/desktop/Canvas.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "game/data/GameSettings.h"

// The desktop's advert service: house adverts for the maker's other games. There is no network
// behind it, but it behaves like one: an advert takes a moment to load and sometimes does not come
// (no fill). The banner lives in a strip beside or below the game, so it never covers a control. An
// interstitial is a full-screen card whose close control appears after InterstitialCloseDelay; a
// rewarded advert is a card that plays for RewardedSeconds with no way out, and only at its end is
// the reward earned and the close control there. A card's link opens only when the player presses
// its button.
class HouseAdverts : public engine::AdvertService {
public:
    static constexpr float BannerHeight = 90;
    // The width of the strip where it stands beside the game, on a screen wider than the game
    // needs.
    static constexpr float SideBannerWidth = 200;
    static constexpr double InterstitialCloseDelay = 2.0;
    static constexpr double RewardedSeconds = 5.0;

    // `now` tells real seconds; `open` opens a link through the platform.
    HouseAdverts(const GameSettings& settings, std::uint64_t seed, std::function<double()> now,
                 std::function<void(const std::string&)> open);

    void LoadBanner() override;
    void LoadInterstitial() override;
    bool ShowInterstitial() override;
    engine::AdvertState Interstitial() const override;
    void LoadRewarded() override;
    bool ShowRewarded() override;
    engine::AdvertState Rewarded() const override;
    bool TakeReward() override;

    // Finishes loads whose time has come, and notes a rewarded advert watched to its end.
    void Update();
    bool BannerShown() const { return banner_.state == State::Ready; }
    // Whether a full-screen card (an interstitial or a rewarded advert) covers the game.
    bool CardShowing() const { return showing_; }
    // Seconds until the card's close control appears (0 once it is there).
    double CloseIn() const;

    // Drawing, in canvas coordinates: the banner in its strip beside or below the game, and the
    // card over the game.
    void DrawBanner(Canvas& canvas, const engine::Rect& strip) const;
    void DrawCard(Canvas& canvas) const;
    // The card of a rewarded advert for the store page `page`, `left` seconds before its end (0
    // once it has been watched). The console draws it too, for its pictures.
    static void DrawRewardedCard(Canvas& canvas, double left, const std::string& page);

    // A pointer press released at (x, y), in the coordinates things were drawn at. Returns true
    // when the adverts took it (the game must not see it).
    bool Press(float x, float y, const engine::Rect& strip);
    // The back key while a card shows: closes it once the close control is there. Returns true
    // when the card took the key.
    bool Back();

    // Where the card's controls are, for tests and for the keyboard focus.
    static engine::Rect CloseControl();
    static engine::Rect InstallControl();

    // The store pages the house adverts advertise, each once, in the order of the settings.
    static std::vector<std::string> Pages(const GameSettings& settings);

private:
    enum class State { Idle, Loading, Ready, NoFill };
    enum class Kind { Interstitial, Rewarded };
    struct Slot {
        State state = State::Idle;
        double readyAt = 0;
        bool fills = false;
        std::size_t game = 0;
        std::size_t requests = 0;
    };
    void Request(Slot& slot, const std::string& unit);
    bool Show(Slot& slot, Kind kind);
    engine::AdvertState StateOf(const Slot& slot, Kind kind) const;

    std::vector<std::string> games_;  // the store pages advertised, in turn
    std::string bannerUnit_, interstitialUnit_, rewardedUnit_;
    engine::Random random_;
    std::function<double()> now_;
    std::function<void(const std::string&)> open_;
    Slot banner_, interstitial_, rewarded_;
    bool showing_ = false;
    Kind showingKind_ = Kind::Interstitial;
    double shownAt_ = 0;
    std::size_t showingGame_ = 0;
    bool watched_ = false;  // the rewarded advert on screen has played to its end
    bool earned_ = false;   // ... and its reward has not been taken yet
};
