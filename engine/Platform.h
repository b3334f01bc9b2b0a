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

// The advert service: banner and interstitial adverts.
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
};

}  // namespace engine
