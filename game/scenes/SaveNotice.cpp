/*
 * Compares the store's saving state with the one last seen on every frame; a change puts the
 * notice up with a fresh countdown, and frames without a change run the countdown down and hide
 * the strip at its end.
 */
#include "game/scenes/SaveNotice.h"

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
        // Counting starts on the next frame, so a new notice keeps its full time.
        return;
    }
    if (left_ <= 0) return;
    left_ -= Clock().unscaledDeltaTime;
    if (left_ <= 0 && NoticeBar) NoticeBar->SetActive(false);
}

void SaveNotice::Show(const char* text, float seconds) {
    if (NoticeText) NoticeText->text = text;
    if (NoticeBar) NoticeBar->SetActive(true);
    left_ = seconds;
}
