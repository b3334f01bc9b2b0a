// The game's sounds, synthesised on request. Every clip is made from oscillators and a seeded
// noise source, so it is the same on every run; one-shot clips fade in and out over a few
// milliseconds so they never click, and loops are built so their end runs straight into their
// start.

#include <algorithm>
#include <array>
#include <functional>

#include "game/art/Art.h"
#include "game/art/Raster.h"

namespace art {

namespace {

constexpr int Rate = 48000;
constexpr float TwoPi = 2 * Pi;

int Samples(float seconds) {
    return static_cast<int>(seconds * static_cast<float>(Rate) + 0.5f);
}

float Time(int i) {
    return static_cast<float>(i) / static_cast<float>(Rate);
}

float NoteHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69) / 12);
}

// A second-order filter (the usual audio cookbook forms).
class Biquad {
public:
    static Biquad BandPass(float hz, float q) {
        const float w = TwoPi * hz / static_cast<float>(Rate);
        const float alpha = std::sin(w) / (2 * q);
        const float a0 = 1 + alpha;
        return Biquad(alpha / a0, 0, -alpha / a0, -2 * std::cos(w) / a0, (1 - alpha) / a0);
    }
    static Biquad LowPass(float hz, float q = 0.707f) {
        const float w = TwoPi * hz / static_cast<float>(Rate);
        const float alpha = std::sin(w) / (2 * q);
        const float c = std::cos(w);
        const float a0 = 1 + alpha;
        return Biquad((1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0,
                      (1 - alpha) / a0);
    }
    static Biquad HighPass(float hz, float q = 0.707f) {
        const float w = TwoPi * hz / static_cast<float>(Rate);
        const float alpha = std::sin(w) / (2 * q);
        const float c = std::cos(w);
        const float a0 = 1 + alpha;
        return Biquad((1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0,
                      (1 - alpha) / a0);
    }
    float operator()(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    Biquad(float b0, float b1, float b2, float a1, float a2)
        : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}
    float b0_, b1_, b2_, a1_, a2_;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Scales the clip so its loudest sample is `peak`.
void Normalize(std::vector<float>& s, float peak) {
    float loudest = 0;
    for (float v : s) loudest = std::max(loudest, std::abs(v));
    if (loudest <= 0) return;
    const float k = peak / loudest;
    for (float& v : s) v *= k;
}

// Short fades at both ends of a one-shot clip, so starting and stopping it never pops.
void FadeEnds(std::vector<float>& s, float inSeconds, float outSeconds) {
    const int n = static_cast<int>(s.size());
    const int in = std::min(n, Samples(inSeconds)), out = std::min(n, Samples(outSeconds));
    for (int i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (int i = 0; i < out; ++i) {
        s[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

// Folds a clip `extra` samples longer than the loop onto itself: the overhang crossfades into
// the start, so sample N-1 leads into sample 0 just as it led into sample N. The fade keeps equal
// power, which suits uncorrelated noise.
std::vector<float> CloseLoop(const std::vector<float>& longer, int loop) {
    const int extra = static_cast<int>(longer.size()) - loop;
    std::vector<float> out(longer.begin(), longer.begin() + loop);
    for (int i = 0; i < extra; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(extra);
        out[i] = longer[i] * std::sin(t * Pi / 2) + longer[loop + i] * std::cos(t * Pi / 2);
    }
    return out;
}

std::vector<float> Click() {
    std::vector<float> s(Samples(0.04f));
    Noise noise(11);
    Biquad body = Biquad::BandPass(2400, 2.5f);
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const float t = Time(i);
        const float tick = std::sin(TwoPi * 1800 * t) * std::exp(-t / 0.004f);
        const float knock = std::sin(TwoPi * 620 * t) * std::exp(-t / 0.009f) * 0.6f;
        s[i] = tick + knock + body(noise.Signed()) * std::exp(-t / 0.003f) * 1.5f;
    }
    FadeEnds(s, 0.0008f, 0.01f);
    Normalize(s, 0.6f);
    return s;
}

std::vector<float> Whistle() {
    std::vector<float> s(Samples(0.8f));
    Noise noise(23);
    Biquad breath = Biquad::BandPass(3000, 3);
    float phase = 0;
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const float t = Time(i);
        // The pea rattling in the chamber wobbles both pitch and loudness about 30 times a
        // second: the trill.
        const float trill = std::sin(TwoPi * 31 * t);
        const float hz = 2750 + 90 * trill + 60 * std::min(1.0f, t / 0.05f);
        phase += TwoPi * hz / static_cast<float>(Rate);
        if (phase > TwoPi) phase -= TwoPi;
        const float tone = std::sin(phase) + 0.18f * std::sin(2 * phase);
        const float amp = 0.72f + 0.28f * trill;
        const float attack = std::min(1.0f, t / 0.025f);
        const float release = std::min(1.0f, (0.8f - t) / 0.12f);
        s[i] = (tone * amp + breath(noise.Signed()) * 0.6f) * attack * std::max(0.0f, release);
    }
    FadeEnds(s, 0.002f, 0.01f);
    Normalize(s, 0.7f);
    return s;
}

// A murmur of many voices: filtered noise for the mass of the crowd, and short vowel-like bursts
// for single voices. The bursts wrap round the end of a loop.
void AddVoices(std::vector<float>& s, Noise& noise, int count, float loudness, float pitchLow,
               float pitchHigh, bool wrap) {
    const int n = static_cast<int>(s.size());
    for (int v = 0; v < count; ++v) {
        const int start = static_cast<int>(noise.Unit() * static_cast<float>(n));
        const int length = Samples(0.12f + 0.25f * noise.Unit());
        const float formant = pitchLow + (pitchHigh - pitchLow) * noise.Unit();
        const float pitch = 110 + 160 * noise.Unit();
        const float gain = loudness * (0.4f + 0.6f * noise.Unit());
        Biquad vowel = Biquad::BandPass(formant, 4);
        Biquad second = Biquad::BandPass(formant * 2.3f, 5);
        for (int i = 0; i < length; ++i) {
            int at = start + i;
            if (at >= n) {
                if (!wrap) break;
                at -= n;
            }
            const float t = Time(i);
            const float window =
                0.5f - 0.5f * std::cos(TwoPi * static_cast<float>(i) / static_cast<float>(length));
            // A buzzing glottal source through two formants sounds enough like "oh" and "eh".
            const float buzz = std::fmod(t * pitch, 1.0f) * 2 - 1 + 0.3f * noise.Signed();
            s[at] += (vowel(buzz) + 0.5f * second(buzz)) * window * gain;
        }
    }
}

std::vector<float> CrowdBed(int length, std::uint32_t seed, float brightness) {
    std::vector<float> s(length);
    Noise noise(seed);
    Biquad low = Biquad::BandPass(450, 0.8f);
    Biquad high = Biquad::BandPass(1300 * brightness, 1.2f);
    Biquad smooth = Biquad::LowPass(3500);
    for (int i = 0; i < length; ++i) {
        const float x = noise.Signed();
        s[i] = smooth(low(x) * 1.0f + high(x) * 0.5f);
    }
    return s;
}

std::vector<float> Crowd() {
    const int loop = Samples(3.5f);
    const int extra = Samples(0.5f);
    std::vector<float> bed = CrowdBed(loop + extra, 37, 1);
    // A slow swell, whole cycles over the loop so it also matches at the join.
    for (int i = 0; i < loop + extra; ++i) {
        const float phase = TwoPi * static_cast<float>(i) / static_cast<float>(loop);
        bed[i] *= 0.85f + 0.1f * std::sin(2 * phase) + 0.05f * std::sin(3 * phase + 1);
    }
    std::vector<float> s = CloseLoop(bed, loop);
    Noise noise(41);
    AddVoices(s, noise, 90, 0.06f, 350, 900, true);
    Normalize(s, 0.6f);
    return s;
}

std::vector<float> Goal() {
    const int n = Samples(2.0f);
    std::vector<float> s = CrowdBed(n, 53, 1.4f);
    Noise noise(59);
    AddVoices(s, noise, 220, 0.12f, 500, 1300, false);
    for (int i = 0; i < n; ++i) {
        const float t = Time(i);
        // The roar jumps up at once and fades as the cheer settles.
        const float rise = 1 - std::exp(-t / 0.08f);
        const float fall = t < 1.2f ? 1 : std::exp(-(t - 1.2f) / 0.35f);
        s[i] *= rise * fall;
    }
    FadeEnds(s, 0.003f, 0.05f);
    Normalize(s, 0.85f);
    return s;
}

std::vector<float> Beep() {
    std::vector<float> s(Samples(0.15f));
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const float t = Time(i);
        const float phase = TwoPi * 1046.5f * t;
        s[i] = std::sin(phase) + 0.25f * std::sin(2 * phase) + 0.1f * std::sin(3 * phase);
    }
    FadeEnds(s, 0.004f, 0.03f);
    Normalize(s, 0.6f);
    return s;
}

// A match's last five seconds: a beep as each second goes, and the referee's whistle as the
// clock reaches nought. Played once, as the clock passes five seconds.
std::vector<float> Countdown() {
    const std::vector<float> beep = Beep(), whistle = Whistle();
    std::vector<float> s(static_cast<std::size_t>(Samples(5)) + whistle.size());
    for (int second = 0; second < 5; ++second)
        std::copy(beep.begin(), beep.end(), s.begin() + Samples(static_cast<float>(second)));
    std::copy(whistle.begin(), whistle.end(), s.begin() + Samples(5));
    return s;
}

std::vector<float> Kick() {
    std::vector<float> s(Samples(0.08f));
    Noise noise(67);
    Biquad slap = Biquad::BandPass(1800, 1.2f);
    float phase = 0;
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const float t = Time(i);
        // The boot's thud drops in pitch as the ball leaves it; the slap of leather is a short
        // burst of bright noise on top.
        const float hz = 70 + 150 * std::exp(-t / 0.015f);
        phase += TwoPi * hz / static_cast<float>(Rate);
        const float thud = std::sin(phase) * std::exp(-t / 0.025f);
        const float leather = slap(noise.Signed()) * std::exp(-t / 0.005f) * 2.0f;
        s[i] = thud + leather;
    }
    FadeEnds(s, 0.0005f, 0.012f);
    Normalize(s, 0.85f);
    return s;
}

// The menu tune: eight bars at 128 beats a minute (a beat is exactly 22500 samples), in C major
// over C G Am F C G F G. Every note is written with wrap-around, so tails that ring past the end
// of the loop sound again at its start and the loop has no seam.
class Song {
public:
    static constexpr int Beat = 22500;
    static constexpr int Eighth = Beat / 2;
    static constexpr int Bars = 8;
    static constexpr int Length = Bars * 4 * Beat;

    Song() : s_(Length, 0.0f) {}

    template <class Voice>
    void Note(int start, int length, Voice&& voice) {
        for (int i = 0; i < length; ++i) {
            s_[static_cast<std::size_t>((start + i) % Length)] += voice(Time(i), i);
        }
    }
    std::vector<float> Take() { return std::move(s_); }

private:
    std::vector<float> s_;
};

float Envelope(float t, float attack, float decay, float sustain, float hold, float release) {
    if (t < attack) return t / attack;
    float level = sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
    if (t > hold) level *= std::max(0.0f, 1 - (t - hold) / release);
    return level;
}

std::vector<float> Music() {
    Song song;
    struct Step {
        int midi;
        int eighths;
    };
    static constexpr std::array<std::array<Step, 6>, Song::Bars> melody = {{
        {{{72, 2}, {76, 1}, {79, 1}, {76, 2}, {72, 2}, {0, 0}}},
        {{{74, 2}, {79, 1}, {74, 1}, {71, 2}, {67, 2}, {0, 0}}},
        {{{72, 1}, {76, 1}, {81, 2}, {79, 1}, {76, 1}, {72, 2}}},
        {{{77, 2}, {76, 1}, {74, 1}, {72, 2}, {-1, 2}, {0, 0}}},
        {{{76, 1}, {76, 1}, {79, 2}, {84, 2}, {79, 2}, {0, 0}}},
        {{{83, 2}, {81, 1}, {79, 1}, {74, 2}, {71, 2}, {0, 0}}},
        {{{72, 1}, {74, 1}, {77, 2}, {76, 1}, {74, 1}, {72, 2}}},
        {{{74, 2}, {71, 2}, {67, 2}, {-1, 2}, {0, 0}, {0, 0}}},
    }};
    static constexpr std::array<int, Song::Bars> roots = {48, 43, 45, 41, 48, 43, 41, 43};
    static constexpr std::array<std::array<int, 3>, Song::Bars> chords = {{
        {{60, 64, 67}},
        {{59, 62, 67}},
        {{57, 60, 64}},
        {{57, 60, 65}},
        {{60, 64, 67}},
        {{59, 62, 67}},
        {{57, 60, 65}},
        {{59, 62, 67}},
    }};

    for (int bar = 0; bar < Song::Bars; ++bar) {
        const int barStart = bar * 4 * Song::Beat;
        // Lead: a soft square-ish tone from a few odd harmonics, with a touch of vibrato.
        int at = barStart;
        for (const Step& step : melody[static_cast<std::size_t>(bar)]) {
            if (step.eighths == 0) break;
            const int length = step.eighths * Song::Eighth;
            if (step.midi > 0) {
                const float hz = NoteHz(static_cast<float>(step.midi));
                const float seconds = Time(length);
                song.Note(at, length + Samples(0.08f), [&](float t, int) {
                    const float vib =
                        1 + 0.004f * std::sin(TwoPi * 5.5f * t) * std::min(1.0f, t / 0.2f);
                    const float p = TwoPi * hz * vib * t;
                    const float tone =
                        std::sin(p) + 0.25f * std::sin(3 * p) + 0.08f * std::sin(5 * p);
                    return 0.16f * tone * Envelope(t, 0.006f, 0.12f, 0.65f, seconds - 0.03f, 0.1f);
                });
            }
            at += length;
        }
        // Bass: root on the beat, its octave on the off-beat.
        const float root = NoteHz(static_cast<float>(roots[static_cast<std::size_t>(bar)]));
        for (int e = 0; e < 8; ++e) {
            const float hz = e % 2 == 0 ? root : root * 2;
            song.Note(barStart + e * Song::Eighth, Song::Eighth, [&](float t, int) {
                const float p = TwoPi * hz * t;
                const float tone = std::sin(p) + 0.3f * std::sin(2 * p) + 0.1f * std::sin(3 * p);
                return 0.22f * tone * Envelope(t, 0.004f, 0.08f, 0.4f, 0.2f, 0.034f);
            });
        }
        // Chords: short bright stabs on the off-beats, the bounce of the tune.
        for (int beat = 0; beat < 4; ++beat) {
            const int start = barStart + beat * Song::Beat + Song::Eighth;
            for (int midi : chords[static_cast<std::size_t>(bar)]) {
                const float hz = NoteHz(static_cast<float>(midi));
                song.Note(start, Samples(0.16f), [&](float t, int) {
                    const float p = TwoPi * hz * t;
                    return 0.05f * (std::sin(p) + 0.4f * std::sin(2 * p)) *
                           Envelope(t, 0.003f, 0.05f, 0.3f, 0.1f, 0.06f);
                });
            }
        }
        // Drums: kick on one and three, a noise snare on two and four, hats on every eighth.
        Noise noise(static_cast<std::uint32_t>(101 + bar));
        for (int beat = 0; beat < 4; ++beat) {
            const int start = barStart + beat * Song::Beat;
            if (beat % 2 == 0) {
                float phase = 0;
                song.Note(start, Samples(0.18f), [&](float t, int) {
                    phase += TwoPi * (50 + 90 * std::exp(-t / 0.03f)) / static_cast<float>(Rate);
                    return 0.3f * std::sin(phase) * Envelope(t, 0.002f, 0.06f, 0, 0.15f, 0.03f);
                });
            } else {
                Biquad tone = Biquad::BandPass(1800, 0.9f);
                song.Note(start, Samples(0.15f), [&](float t, int) {
                    return 0.16f * tone(noise.Signed()) *
                           Envelope(t, 0.001f, 0.04f, 0, 0.12f, 0.03f);
                });
            }
        }
        for (int e = 0; e < 8; ++e) {
            Biquad hiss = Biquad::HighPass(7000);
            const float gain = e % 2 == 0 ? 0.05f : 0.035f;
            song.Note(barStart + e * Song::Eighth, Samples(0.05f), [&](float t, int) {
                return gain * hiss(noise.Signed()) * Envelope(t, 0.001f, 0.012f, 0, 0.04f, 0.01f);
            });
        }
    }
    std::vector<float> s = song.Take();
    Normalize(s, 0.75f);
    return s;
}

struct ClipMaker {
    std::string_view name;
    std::vector<float> (*make)();
};

constexpr std::array<ClipMaker, 8> Clips = {{
    {"click", Click},
    {"whistle", Whistle},
    {"crowd", Crowd},
    {"music", Music},
    {"beep", Beep},
    {"countdown", Countdown},
    {"goal", Goal},
    {"kick", Kick},
}};

}  // namespace

bool KnowsClip(std::string_view name) {
    for (const ClipMaker& clip : Clips) {
        if (clip.name == name) return true;
    }
    return false;
}

Clip SynthesizeClip(std::string_view name) {
    Clip clip;
    clip.sampleRate = Rate;
    for (const ClipMaker& maker : Clips) {
        if (maker.name == name) clip.samples = maker.make();
    }
    return clip;
}

}  // namespace art
