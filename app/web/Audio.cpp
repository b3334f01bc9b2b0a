// The browser's side of AudioDevice: the page's output (library.js) asks for each block of sound
// through kickoff_audio_fill, on the page's main thread, between the game's frames.

#include <emscripten.h>

#include <algorithm>

#include "app/desktop/Mixer.h"
#include "app/web/Page.h"

namespace {

// The one output of the page; the page asks it for blocks while it lives.
AudioDevice* output = nullptr;

}  // namespace

AudioDevice::AudioDevice(Mixer& mixer) : mixer_(mixer), block_(2 * BlockFrames, 0.0f) {
    output = this;
    kickoff_audio_open(Mixer::SampleRate, BlockFrames);
}

AudioDevice::~AudioDevice() {
    kickoff_audio_close();
    output = nullptr;
}

const float* AudioDevice::Fill() {
    std::fill(block_.begin(), block_.end(), 0.0f);
    mixer_.Mix(block_.data(), BlockFrames);
    return block_.data();
}

extern "C" {

// The next block of sound for the page's output, or a null pointer once the game has none.
EMSCRIPTEN_KEEPALIVE const float* kickoff_audio_fill() {
    return output ? output->Fill() : nullptr;
}

}  // extern "C"
