#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/desktop/Canvas.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "game/core/GameSettings.h"

// The desktop's advert service: house adverts for the maker's other games. There is no network
// behind it, but it behaves like one: an advert takes a moment to load and sometimes does not
// come (no fill). The banner lives in a strip below the game, so it never covers a control; the
// interstitial is a full-screen card whose close control appears after two seconds, and whose
// link opens only when the player presses its button.
class HouseAdverts : public engine::AdvertService {
public:
    static constexpr float BannerHeight = 90;

    // `now` tells real seconds; `open` opens a link through the platform.
    HouseAdverts(const GameSettings& settings, std::uint64_t seed, std::function<double()> now,
                 std::function<void(const std::string&)> open);

    void LoadBanner() override;
    void LoadInterstitial() override;
    bool ShowInterstitial() override;

    // Finishes loads whose time has come.
    void Update();
    bool BannerShown() const { return banner_.state == State::Ready; }
    bool InterstitialShowing() const { return showing_; }
    // Seconds until the interstitial's close control appears (0 once it is there).
    double CloseIn() const;

    // Drawing, in canvas coordinates: the banner in the strip below the 1280x720 game.
    void DrawBanner(Canvas& canvas, const engine::Rect& strip) const;
    void DrawInterstitial(Canvas& canvas) const;

    // A pointer press released at (x, y), in the coordinates things were drawn at. Returns true
    // when the adverts took it (the game must not see it).
    bool Press(float x, float y, const engine::Rect& strip);
    // The back key while the card shows: closes it once the close control is there. Returns true
    // when the card took the key.
    bool Back();

    // Where the card's controls are, for tests and for the keyboard focus.
    static engine::Rect CloseControl();
    static engine::Rect InstallControl();

private:
    enum class State { Idle, Loading, Ready, NoFill };
    struct Slot {
        State state = State::Idle;
        double readyAt = 0;
        bool fills = false;
        std::size_t game = 0;
        std::size_t requests = 0;
    };
    void Request(Slot& slot, const std::string& unit);

    std::vector<std::string> games_;  // the store pages advertised, in turn
    std::string bannerUnit_, interstitialUnit_;
    engine::Random random_;
    std::function<double()> now_;
    std::function<void(const std::string&)> open_;
    Slot banner_, interstitial_;
    bool showing_ = false;
    double shownAt_ = 0;
    std::size_t showingGame_ = 0;
};
