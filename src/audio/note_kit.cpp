/*
 * Builds synthesizer notes in one expression: a preset fills in a starting note, then chained
 * modifiers return changed copies of it. The modifiers go through With, which leaves the original
 * untouched, so one note can be the base for several others. They run left to right, and a later
 * call overwrites what the preset or an earlier call set.
 */
#include "audio/note_kit.h"

#include <algorithm>
#include <cmath>

namespace audio {

// The parameter is spelled eng::Wave because inside Note the plain name Wave means this method.
Note Note::Wave(eng::Wave w) const {
    return With([&](Note& n) { n.wave = w; });
}
Note Note::Gate(double seconds) const {
    return With([&](Note& n) { n.gate = seconds; });
}
Note Note::Env(float a, float d, float s, float r) const {
    return With([&](Note& n) { n.attack = a, n.decay = d, n.sustain = s, n.release = r; });
}
Note Note::Glide(float to, float seconds) const {
    return With([&](Note& n) { n.freqEnd = to, n.glide = seconds; });
}
Note Note::Vibrato(float semitones, float rate) const {
    return With([&](Note& n) { n.vibrato = semitones, n.vibratoRate = rate; });
}
Note Note::Tremolo(float depth, float rate) const {
    return With([&](Note& n) { n.tremolo = depth, n.tremoloRate = rate; });
}
Note Note::Fm(float ratio, float index, float decay) const {
    return With([&](Note& n) { n.fmRatio = ratio, n.fmIndex = index, n.fmDecay = decay; });
}
Note Note::FmDecay(float decay) const {
    return With([&](Note& n) { n.fmDecay = decay; });
}
Note Note::Filter(eng::Filter mode, float cutoff, float q, float cutoffEnd) const {
    return With([&](Note& n) { n.filter = mode, n.cutoff = cutoff, n.q = q, n.cutoffEnd = cutoffEnd; });
}
Note Note::Pan(float where) const {
    return With([&](Note& n) { n.pan = where; });
}
Note Note::Send(float share) const {
    return With([&](Note& n) { n.send = share; });
}

// The gate is derived from the decay, so a decay of 0.2 gives 0.8 seconds; changing the decay
// later through Env leaves that gate as it was.
Note Hit(Wave w, double start, float freq, float amp, float decay) {
    Note n;
    n.wave = w;
    n.start = start;
    n.freq = freq;
    n.amp = amp;
    n.attack = 0.002f;
    n.decay = decay;
    n.sustain = 0;
    n.gate = decay * 4;
    n.release = 0.03f;
    return n;
}

Note Held(Wave w, double start, double gate, float freq, float amp) {
    Note n;
    n.wave = w;
    n.start = start;
    n.gate = gate;
    n.freq = freq;
    n.amp = amp;
    n.attack = 0.01f;
    n.sustain = 1;
    n.release = 0.05f;
    return n;
}

Note NoiseHit(double start, Filter f, float cutoff, float q, float amp, float decay) {
    return Hit(Wave::Noise, start, 0, amp, decay).Filter(f, cutoff, q).Env(0.001f, decay, 0, 0.03f);
}

// Takes cutoffEnd before q, while Filter takes q first, so the two swap places in the call.
Note NoiseHeld(double start, double gate, Filter f, float cutoff, float cutoffEnd, float q, float amp) {
    return Held(Wave::Noise, start, gate, 0, amp).Filter(f, cutoff, q, cutoffEnd);
}

// High bells get a smaller index so their sidebands stay well below Nyquist instead of
// hissing.
Note Bell(double start, float freq, float amp, float decay, float ratio, float index) {
    // Above 1200 Hz the index shrinks with the square of the pitch: at 2400 the factor is 0.25.
    // Below that it is capped at 1.
    return Hit(Wave::Sine, start, freq, amp, decay)
        .Fm(ratio, index * std::min(1.0f, (1200.0f / freq) * (1200.0f / freq)), decay * 0.5f);
}

// FmDecay replaces the half-decay that Bell has just set with a fixed 0.03, whatever the note's
// own decay.
Note Marimba(double start, float freq, float amp, float decay) {
    return Bell(start, freq, amp, decay, 4.0f, 1.1f).FmDecay(0.03f);
}

Note Pluck(double start, float freq, float amp, float decay) { return Hit(Wave::Triangle, start, freq, amp, decay); }

Note Brass(double start, double gate, float freq, float amp) {
    return Held(Wave::Saw, start, gate, freq, amp)
        .Env(0.02f, 0.3f, 0.7f, 0.1f)
        .Filter(Filter::LowPass, 2400, 0.7f, 1600);
}

// Note 69 gives 440 Hz and 12 steps double it, so 81 gives 880.
float MidiHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

}  // namespace audio
