#include "app/desktop/Mixer.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <utility>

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
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

#ifndef __EMSCRIPTEN__
AudioDevice::AudioDevice(Mixer& mixer) : mixer_(mixer) {
    // An SDL thread, whose error text and other per-thread state SDL frees when it ends. Where
    // there are no threads (the browser) the device is opened here: no probing holds it up there.
    opening_ = SDL_CreateThread(&AudioDevice::OpenOnThread, "kickoff audio", this);
    if (!opening_) Take(OpenDevice());
}

int AudioDevice::OpenOnThread(void* self) {
    auto* device = static_cast<AudioDevice*>(self);
    device->result_ = device->OpenDevice();
    SDL_AtomicSet(&device->opened_, 1);
    return 0;
}

AudioDevice::Opened AudioDevice::OpenDevice() {
    Opened opened;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        opened.problem = SDL_GetError();
        return opened;
    }
    opened.started = true;
    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
#ifdef __EMSCRIPTEN__
    // A browser calls for each buffer on the page's main thread: larger ones wake it half as
    // often, for a little more delay before a sound starts.
    wanted.samples = 2048;
#else
    wanted.samples = 1024;
#endif
    wanted.callback = &AudioDevice::Fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // Opened paused: the mixer is the game thread's until Take starts the device.
    opened.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (opened.device == 0) opened.problem = SDL_GetError();
    return opened;
}

void AudioDevice::Take(Opened opened) {
    device_ = opened.device;
    started_ = opened.started;
    problem_ = std::move(opened.problem);
    if (device_ != 0)
        SDL_PauseAudioDevice(device_, 0);
    else
        std::cerr << "kickoff: no audio device (" << problem_ << "); playing silent\n";
}

AudioDevice::~AudioDevice() {
    if (opening_) {
        SDL_WaitThread(opening_, nullptr);
        device_ = result_.device;
        started_ = result_.started;
    }
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Sync(engine::Engine& engine) {
    if (opening_ && SDL_AtomicGet(&opened_) != 0) {
        SDL_WaitThread(opening_, nullptr);
        opening_ = nullptr;
        Take(std::move(result_));
    }
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_.Sync(engine);
    SDL_UnlockAudioDevice(device_);
}

void AudioDevice::Fill(void* self, Uint8* stream, int bytes) {
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    auto* device = static_cast<AudioDevice*>(self);
    device->mixer_.Mix(reinterpret_cast<float*>(stream),
                       bytes / static_cast<int>(2 * sizeof(float)));
}
#endif
