#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/art/Art.h"

// Mixes the live audio sources of the game into one stereo stream. The game thread calls Sync
// once a frame to hand over what is playing; the audio thread calls Mix to fill the device's
// buffer. The caller keeps the two apart (AudioDevice does, with SDL's device lock).
class Mixer {
public:
    static constexpr int SampleRate = 48000;

    // Takes the state of every live source: started, paused, stopped, its volume and the
    // listener's. A clip that has played to its end stops its source, as a real mixer reports.
    void Sync(engine::Engine& engine);
    // Adds `frames` stereo frames (interleaved left, right) to `out`, which starts silent.
    void Mix(float* out, int frames);
    std::size_t Voices() const { return voices_.size(); }

private:
    struct Voice {
        engine::Ref<engine::AudioSource> source;
        const art::Clip* clip = nullptr;
        std::size_t position = 0;
        unsigned plays = 0;
        float gain = 0;
        bool loop = false;
        bool playing = false;
        bool ended = false;
    };
    const art::Clip* ClipNamed(const std::string& name);

    std::map<std::string, art::Clip> clips_;  // synthesized once, the first time a source needs it
    std::vector<Voice> voices_;
};

#ifdef __EMSCRIPTEN__
// The browser's sound output, fed by a Mixer (app/web/Audio.cpp). The page has no threads: the
// mixer fills short blocks on the page's main thread whenever the output asks for more, also
// while the frame loop rests, and the output (an AudioWorklet, or where a browser has none the
// older script node) plays them from a queue a few blocks long. Until the page's audio context is
// allowed to run (the first tap) nothing is asked for and the game plays silent.
class AudioDevice {
public:
    // The frames of one block: about 21 ms of sound.
    static constexpr int BlockFrames = 1024;

    explicit AudioDevice(Mixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Once a frame: hands the game's audio state to the mixer.
    void Sync(engine::Engine& engine) { mixer_.Sync(engine); }
    // The next block, mixed: 2 * BlockFrames samples, left and right interleaved.
    const float* Fill();

private:
    Mixer& mixer_;
    std::vector<float> block_;
};
#else
// The SDL audio device, fed by a Mixer. When no device can be opened the game plays silent.
//
// The device is opened on a thread of its own (where the platform has threads): without a sound
// card SDL probes for one for a tenth of a second, and the first frame must not wait for that.
// Until the device is open the game plays silent; its first sound may come late.
class AudioDevice {
public:
    // Starts opening the device.
    explicit AudioDevice(Mixer& mixer);
    // Waits for an opening still under way, then closes the device.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Whether the device is open and playing: false while it is still being opened.
    bool Open() const { return device_ != 0; }
    // Why no device could be opened, once the opening has failed.
    const std::string& Problem() const { return problem_; }
    // Once a frame: takes the device when its opening is done (and says on stderr if there is
    // none), then hands the game's audio state to the mixer, between two of the device's buffers.
    void Sync(engine::Engine& engine);

private:
    struct Opened {
        SDL_AudioDeviceID device = 0;
        bool started = false;  // SDL's audio subsystem, to be quit again
        std::string problem;
    };
    Opened OpenDevice();
    static int OpenOnThread(void* self);
    void Take(Opened opened);
    static void Fill(void* self, Uint8* stream, int bytes);
    Mixer& mixer_;
    // The thread opening the device, until the game thread takes what it opened.
    SDL_Thread* opening_ = nullptr;
    SDL_atomic_t opened_{};  // set once `result_` holds the opening's outcome
    Opened result_;
    SDL_AudioDeviceID device_ = 0;
    bool started_ = false;
    std::string problem_;
};
#endif
