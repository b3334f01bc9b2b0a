/*
 * Turns the engine's audio sources into voices and sums them into a stereo float stream for SDL.
 * Sync rebuilds the voice list, carrying playback positions over; Mix advances those positions and
 * flags voices that ran out, which the next Sync turns into Stop calls on their sources. Both
 * change the same voices, so AudioDevice::Sync holds the device lock, which keeps SDL from running
 * Fill meanwhile.
 */
#include "app/desktop/Mixer.h"

#include <algorithm>
#include <cstring>

const art::Clip* Mixer::ClipNamed(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) it = clips_.emplace(name, art::SynthesizeClip(name)).first;
    // An empty clip counts as none, so Mix can read a sample right after wrapping to 0. Map
    // entries do not move, so the pointers kept in voices stay valid as clips are added.
    return it->second.samples.empty() ? nullptr : &it->second;
}

void Mixer::Sync(engine::Engine& engine) {
    // A source whose clip ended in the last buffers stops now, on the game thread.
    for (auto& voice : voices_) {
        // A changed play count means the source was started again after its clip ran out, and that
        // new play must not be stopped.
        if (voice.ended && voice.source && voice.source->PlayCount() == voice.plays)
            voice.source->Stop();
        voice.ended = false;
    }
    const float listener = engine.Audio().ListenerVolume();
    std::vector<Voice> next;
    engine.ForEachLive([&](engine::GameObject& object) {
        for (const auto& component : object.Components()) {
            auto* source = dynamic_cast<engine::AudioSource*>(component.get());
            if (!source) continue;
            const engine::Ref<engine::AudioSource> ref(source);
            auto old = std::find_if(voices_.begin(), voices_.end(),
                                    [&](const Voice& v) { return v.source == ref; });
            Voice voice =
                old != voices_.end() ? *old : Voice{.source = ref, .plays = source->PlayCount()};
            // Play from the start again: a new play, or a clip that was changed.
            const art::Clip* clip = ClipNamed(source->clip);
            if (voice.plays != source->PlayCount() || voice.clip != clip) voice.position = 0;
            voice.plays = source->PlayCount();
            voice.clip = clip;
            voice.loop = source->loop;
            voice.playing = source->IsPlaying() && clip;
            voice.gain = std::clamp(source->volume, 0.0f, 1.0f) *
                         (source->ignoreListenerVolume ? 1.0f : listener);
            next.push_back(voice);
        }
        return true;
    });
    // Voices whose source is no longer live were not carried over, so they fall silent here.
    voices_ = std::move(next);
}

void Mixer::Mix(float* out, int frames) {
    for (auto& voice : voices_) {
        if (!voice.playing || !voice.clip || voice.gain <= 0) continue;
        const auto& samples = voice.clip->samples;
        for (int i = 0; i < frames; ++i) {
            // The end is noticed only when another sample is needed: with 64-frame buffers, a
            // 100-sample clip plays 36 samples in the second, then ends or wraps.
            if (voice.position >= samples.size()) {
                if (!voice.loop) {
                    voice.playing = false;
                    voice.ended = true;
                    break;
                }
                voice.position = 0;
            }
            const float sample = samples[voice.position++] * voice.gain;
            out[2 * i] += sample;
            out[2 * i + 1] += sample;
        }
    }
    // Voices add up: two samples of 0.7 make 1.4, which is cut to 1.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

AudioDevice::AudioDevice(Mixer& mixer) : mixer_(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem_ = SDL_GetError();
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &AudioDevice::Fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ == 0) {
        problem_ = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens a device paused; Fill is not called until this.
    SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    // A failed open has already undone its own SDL setup.
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Sync(engine::Engine& engine) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_.Sync(engine);
    SDL_UnlockAudioDevice(device_);
}

void AudioDevice::Fill(void* self, Uint8* stream, int bytes) {
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    auto* device = static_cast<AudioDevice*>(self);
    // A stereo frame is two 4-byte floats, so 8192 bytes hold 1024 frames.
    device->mixer_.Mix(reinterpret_cast<float*>(stream),
                       bytes / static_cast<int>(2 * sizeof(float)));
}
