#pragma once

#include <string>

#include "engine/Object.h"

namespace engine {

// A sound on an object: which clip, whether it loops, and whether it is playing. The backend mixes
// every playing source of the live scenes; the console only reports them.
class AudioSource : public Component {
public:
    explicit AudioSource(std::string clipName = {}, bool looping = false)
        : clip(std::move(clipName)), loop(looping) {}
    std::string clip;
    bool loop;
    float volume = 1;
    // A source that ignores the listener volume stays audible when the game is muted, as the
    // settings screen's own music does.
    bool ignoreListenerVolume = false;

    // Starts the clip from the beginning, or resumes a paused one where it stopped.
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Bumped on every Play from the start, so a backend can tell a replay from a long play.
    unsigned PlayCount() const { return plays_; }

private:
    bool playing_ = false;
    bool paused_ = false;
    unsigned plays_ = 0;
};

// The global listener: one volume for every source that does not ignore it.
class AudioSystem {
public:
    float ListenerVolume() const { return volume_; }
    void SetListenerVolume(float volume);

private:
    float volume_ = 1;
};

}  // namespace engine
