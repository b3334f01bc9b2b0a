#include "game/boot/LoadingScreen.h"

#include "engine/Log.h"
#include "engine/Time.h"

std::string PercentText(float fill) {
    return std::to_string(static_cast<int>(fill * 100)) + "%";
}

engine::Routine LoadingScreen::FillBar(float duration) {
    // Both widgets are scene data of every loading screen; without them there is nothing to fill.
    if (!loadingBar || !Loadingpercent) co_return;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Clock().deltaTime;
        loadingBar->SetFill(elapsed / duration);
        const float fill = loadingBar->Fill();
        Loadingpercent->text = PercentText(fill);
        Diagnostics().Write(std::to_string(fill));
        co_await engine::EndOfFrame();
    }
}

engine::Routine SceneLoadingScreen::LoadSceneAfter(
    float duration, std::function<std::shared_ptr<engine::AsyncLoad>()> start) {
    co_await engine::WaitSeconds(LeadInSeconds);
    co_await engine::WaitSeconds(duration);
    async = start();
    // A scene the build does not hold cannot load; the engine has logged it, and the screen
    // stays as it is rather than pretend.
    if (!async) co_return;
    while (!async->IsDone()) {
        if (loadingBar) loadingBar->SetFill(async->Progress());
        co_await engine::NextFrame();
    }
}
