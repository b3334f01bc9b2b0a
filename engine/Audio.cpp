#include "engine/Audio.h"

#include <cmath>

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
    // Not-a-number would pass both comparisons below and reach the mixer.
    if (std::isnan(volume)) volume = 0;
    volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
}

}  // namespace engine
