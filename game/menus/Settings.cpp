#include "game/menus/Settings.h"

#include "engine/Audio.h"
#include "engine/Store.h"
#include "engine/Ui.h"
#include "game/data/Keys.h"
#include "game/state/FirstRun.h"
#include "game/state/Progress.h"

namespace {
engine::AudioSource* Music(const engine::Ref<engine::GameObject>& object) {
    return object ? object->Get<engine::AudioSource>() : nullptr;
}

// Setting the state through SetIsOn tells the toggle's handlers only on a real change, so the
// handler that called it runs at most once more, with the same value.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (!object) return;
    if (auto* toggle = object->Get<engine::Toggle>()) toggle->SetIsOn(on);
}
}  // namespace

void Settings::OnStart() {
    // The boot has done this already in a real run; here it makes sure that a switch never
    // stored is applied as on, so that showing the panel can never be what silences a new player.
    StoreFirstRunDefaults(Prefs());
    SoundToggleChanged(ProgressView(Prefs()).Get(Keys::IsSoundsOn) != 0);
    MusicToggleChanged(ProgressView(Prefs()).Get(Keys::IsMusicOn) != 0);
}

void Settings::SoundToggleChanged(bool value) {
    if (value) {
        Audio().SetListenerVolume(1);
        Progress(Prefs()).Set(Keys::IsSoundsOn, 1);
    } else {
        Audio().SetListenerVolume(0);
        // The music has a switch of its own, so muting the game's sound must not silence it.
        if (auto* music = Music(BGMusic)) music->ignoreListenerVolume = true;
        Progress(Prefs()).Set(Keys::IsSoundsOn, 0);
    }
    Show(SoundToggle, value);
}

void Settings::MusicToggleChanged(bool value) {
    if (auto* music = Music(BGMusic)) {
        if (value) {
            music->Play();
        } else {
            music->Pause();
        }
    }
    Progress(Prefs()).Set(Keys::IsMusicOn, value ? 1 : 0);
    Show(MusicToggle, value);
}

void Settings::ExitButtonPressed() {
    Object().SetActive(false);
    if (MM) MM->SetActive(true);
}
