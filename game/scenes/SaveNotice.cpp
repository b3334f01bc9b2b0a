/*
 * Polls the store each frame and turns what it reports into one timed line. A change in saving is
 * handled first, then a restored backup, then the countdown, and a frame does only one of these.
 * Every line goes up through Show, which restarts the countdown in left_.
 */
#include "game/scenes/SaveNotice.h"

#include <ctime>

#include "engine/Engine.h"
#include "engine/Store.h"
#include "engine/Time.h"

void SaveNotice::OnStart() {
    engine::GameObject* root = &Object();
    while (root->Parent() != nullptr) root = root->Parent();
    Game().KeepAcrossLoads(*root);
}

void SaveNotice::OnUpdate() {
    const bool saving = Prefs().Saving();
    if (saving != saving_) {
        saving_ = saving;
        if (saving) {
            Show("Progress is saved again", SavingAgainSeconds);
        } else {
            Show("Progress is not being saved", NotSavingSeconds);
        }
        return;
    }
    // Not asked on a frame where saving changed, so that frame's line is not overwritten at once.
    if (const auto taken = Prefs().TakeRestored()) {
        Show(RestoredLine(*taken), RestoredSeconds);
        return;
    }
    if (left_ <= 0) return;
    left_ -= Clock().unscaledDeltaTime;
    if (left_ > 0) return;
    if (NoticeBar) NoticeBar->SetActive(false);
    // After "saved again" saving_ is true and the icon stays hidden; during an outage it takes the
    // strip's place.
    if (NoticeIcon) NoticeIcon->SetActive(!saving_);
}

void SaveNotice::ShowLineAgain() {
    if (!saving_) Show("Progress is not being saved", NotSavingSeconds);
}

std::string SaveNotice::RestoredLine(std::int64_t taken) {
    const auto when = static_cast<std::time_t>(taken);
    std::tm parts{};
    localtime_r(&when, &parts);
    char time[16];
    std::strftime(time, sizeof time, "%H:%M", &parts);
    return std::string("Your save was damaged; progress from ") + time + " was restored";
}

void SaveNotice::Show(const std::string& text, float seconds) {
    if (NoticeText) NoticeText->text = text;
    if (NoticeBar) NoticeBar->SetActive(true);
    if (NoticeIcon) NoticeIcon->SetActive(false);
    left_ = seconds;
}
