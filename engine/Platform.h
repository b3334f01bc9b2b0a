#pragma once

#include <string>

namespace engine {

// What the game asks of the device beyond the engine itself. Each front end supplies one.
class Platform {
public:
    virtual ~Platform() = default;
    // Opens a web or store page. The engine has already checked the scheme; implementations pass
    // the URL on as a single argument, never through a shell.
    virtual void OpenUrl(const std::string& url) = 0;
    // The game asks to end; the front end stops after the current frame.
    virtual void RequestQuit() = 0;
};

// Where one full-screen advert of a kind stands with the advert service.
enum class AdvertState {
    None,     // none held and none on its way: none was asked for, or the last one has been shown
    Loading,  // asked for and still on its way
    Ready,    // loaded: a show now puts it on screen
    NoFill,   // asked for, but none came (no network, or no advert to give)
    Showing,  // on screen now
};

// The advert service: a banner, interstitial adverts, and rewarded adverts that the player
// chooses to watch for a reward. The service holds at most one advert of each full-screen kind;
// the game asks for the next once the last has been shown.
class AdvertService {
public:
    virtual ~AdvertService() = default;
    // Fetches a banner and puts it on screen once it has loaded.
    virtual void LoadBanner() = 0;
    // Fetches one full-screen advert and holds it until shown.
    virtual void LoadInterstitial() = 0;
    // Shows the held interstitial if one has finished loading, and uses it up; otherwise shows
    // nothing. Returns whether it showed one.
    virtual bool ShowInterstitial() = 0;
    // Where the interstitial stands; None again once a shown one has closed.
    virtual AdvertState Interstitial() const = 0;

    // Fetches one rewarded advert and holds it until shown.
    virtual void LoadRewarded() = 0;
    // Shows the held rewarded advert if one has finished loading, and uses it up; otherwise shows
    // nothing. Returns whether it showed one.
    virtual bool ShowRewarded() = 0;
    // Where the rewarded advert stands; None again once a shown one has closed.
    virtual AdvertState Rewarded() const = 0;
    // True once the rewarded advert shown last has been watched to its end, and only at the first
    // call after that: an advert still playing, closed before its end or never shown earns
    // nothing. Paying the reward is the game's business.
    virtual bool TakeReward() = 0;
};

}  // namespace engine
