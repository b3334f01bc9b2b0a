#include "engine/Audio.h"

namespace engine {

void AudioSource::Play() {
    if (!paused_) ++plays_;
    playing_ = true;
    paused_ = false;
}

void AudioSource::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
}

void AudioSystem::SetListenerVolume(float volume) {
    volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
}

}  // namespace engine
