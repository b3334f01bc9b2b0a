#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Scene.h"
#include "engine/Ui.h"

// What the three loading screens share: a bar, the percentage beside it, and the routine that
// fills both over a number of seconds of game time.
class LoadingScreen : public engine::Behaviour {
public:
    engine::Ref<engine::Image> loadingBar;
    engine::Ref<engine::Text> Loadingpercent;

protected:
    // Fills the bar and the percentage from 0 to 100% over `duration` seconds of scaled time,
    // one step at the end of every frame. The step that reaches the duration is the last, so the
    // bar ends full and the text at 100%.
    engine::Routine FillBar(float duration);
};

// A loading screen that also loads a scene in the background and shows its progress on the bar.
class SceneLoadingScreen : public LoadingScreen {
public:
    std::shared_ptr<engine::AsyncLoad> async;

protected:
    // The screen's own wait before a load's time starts to count, however quick the load.
    static constexpr float LeadInSeconds = 3;
    // Waits LeadInSeconds, then `duration` more, then starts the load that `start` asks for and
    // shows its progress on the bar, once a frame, until the new scene takes over.
    engine::Routine LoadSceneAfter(float duration,
                                   std::function<std::shared_ptr<engine::AsyncLoad>()> start);
};

// The percentage shown for a fill fraction: the whole number of percent, rounded toward zero,
// followed by "%" (0.999 shows "99%").
std::string PercentText(float fill);
