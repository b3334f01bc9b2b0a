#include "game/match/CustomController.h"

#include <string_view>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "game/data/Keys.h"
#include "game/data/SceneCatalogue.h"
#include "game/play/ClockText.h"
#include "game/play/MatchPlay.h"
#include "game/state/LevelManager.h"
#include "game/state/Progress.h"

namespace {
// Below this many seconds left the last-seconds sound plays.
constexpr float LastSeconds = 5.0f;
}  // namespace

void CustomController::OnCreate() {
    // OnUpdate only switches this on, so it has to start off here.
    if (LastSound) LastSound->SetActive(false);
}

void CustomController::OnUpdate() {
    if (!stopTimer && !clockHeld) Timer();
    // Checked every frame, also once the clock has stopped: timeLeft stays below zero then.
    if (timeLeft < LastSeconds && LastSound) LastSound->SetActive(true);
}

void CustomController::Timer() {
    timeLeft -= Clock().deltaTime;
    const ClockParts parts = SplitClock(timeLeft);
    minutes = parts.minutes;
    seconds = parts.seconds;
    if (parts.expired) stopTimer = true;
    if (match) match->ClockMoved(timeLeft, stopTimer);
    if (!TimeText) return;
    // Formatted only when the second shown changes; the canvas redraws the text only then too.
    if (const std::string& text = shown_.Text(minutes, seconds); TimeText->text != text)
        TimeText->text = text;
}

void CustomController::PlayClick() {
    if (!ButtonClickSound) return;
    if (auto* source = ButtonClickSound->Get<engine::AudioSource>()) source->Play();
}

void CustomController::Pause() {
    PlayClick();
    if (PauseDialogue) PauseDialogue->SetActive(true);
    Game().SetTimeScale(0);
}

void CustomController::Resume() {
    PlayClick();
    if (PauseDialogue) PauseDialogue->SetActive(false);
    Game().SetTimeScale(1);
}

void CustomController::RateUsClick() {
    PlayClick();
}

// Time is not stopped here; a caller that wants the play to stand still behind the dialog holds it
// itself.
void CustomController::Victory() {
    if (WinDialogue) WinDialogue->SetActive(true);
}

void CustomController::Defeat() {
    if (DefeatDialogue) DefeatDialogue->SetActive(true);
}

void CustomController::Home() {
    PlayClick();
    Scenes().LoadScene(SceneCatalogue::Menus.name);
}

void CustomController::Replay() {
    PlayClick();
    if (LevelManager::Instance().Mode == 0) {
        Scenes().LoadScene(Scenes().ActiveIndex());
    } else {
        Scenes().LoadScene(SceneCatalogue::Menus.index);
    }
}

// LevelNumber rises without an upper check; LevelResult::Next keeps a set's last level away from
// here by going home instead.
void CustomController::Next() {
    Scenes().LoadScene(Scenes().ActiveIndex());
    // The load takes effect after this frame's code, so the reloaded scene already finds the
    // next level number.
    if (const auto& level = LevelManager::Instance().currentLevel) ++level->LevelNumber;
}

void CustomController::ResetValues() {
    Progress(Prefs()).EndCup();
}
