#include "game/missions/LevelController.h"

#include "engine/Audio.h"

engine::Ref<engine::GameObject> LevelController::ButtonClickSound;

void LevelController::PlayButtonClick() {
    if (!ButtonClickSound) return;
    if (auto* source = ButtonClickSound->Get<engine::AudioSource>()) source->Play();
}
