// Sounds as data: a clip is a score of notes that the platform's synthesiser plays. The
// game writes the scores; the platform only knows how to turn a note into samples.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class Wave : uint8_t { Sine, Warm, Triangle, Square, Saw, Pulse, Noise };
enum class Filter : uint8_t { None, LowPass, BandPass, HighPass };

// One voice with its own envelope, pitch glide, vibrato, FM, filter and pan.
struct SoundNote {
    double start = 0;   // seconds from the clip's start
    double gate = 0.1;  // seconds until the release begins
    float freq = 440;   // Hz
    float freqEnd = 0;  // glide target in Hz; 0 keeps the pitch
    float glide = 0;    // glide time; 0 glides over the whole note
    float amp = 0.5f;
    float pan = 0;  // -1 left .. 1 right
    Wave wave = Wave::Sine;
    float attack = 0.005f;
    float decay = 0.2f;  // time constant towards the sustain level
    float sustain = 1;
    float release = 0.05f;
    float vibrato = 0;  // depth in semitones, eased in over the first quarter second
    float vibratoRate = 5;
    float tremolo = 0;  // 0..1 depth of amplitude wobble
    float tremoloRate = 0;
    float fmRatio = 0;     // modulator / carrier frequency; 0 means no FM
    float fmIndex = 0;     // modulation index at the start, in radians
    float fmDecay = 0.2f;  // time constant of the index
    Filter filter = Filter::None;
    float cutoff = 1000;  // Hz, swept exponentially to cutoffEnd over the note
    float cutoffEnd = 0;  // 0 keeps the cutoff
    float q = 0.7f;
    float send = 0;  // share sent to the delay

    double End() const { return start + gate + release; }
};

struct SoundScore {
    double length = 0;  // seconds; 0 means "until the last note has faded"
    std::vector<SoundNote> notes;
    float gain = 1;  // applied to the whole mix, so the clip's level is part of its data
    double delayTime = 0;
    float delayFeedback = 0;
    float delayMix = 0;

    double Length() const {
        if (length > 0) return length;
        double end = 0;
        for (const SoundNote& n : notes) end = std::max(end, n.End());
        return end;
    }
};

// Every clip the game can play, by name. A melody is long: the platform streams it
// instead of holding its samples whole.
struct SoundClip {
    std::string name;
    bool melody = false;
    std::function<SoundScore()> score;
};
using SoundBook = std::vector<SoundClip>;

}  // namespace eng
