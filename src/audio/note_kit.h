// The words the clip tables are written in: a few note presets, each refined by short
// modifiers, so one note fits on one line.
#pragma once
#include "engine/sound.h"

namespace audio {

using eng::Filter;
using eng::Wave;

struct Note : eng::SoundNote {
    Note Wave(eng::Wave w) const;
    Note Gate(double seconds) const;
    Note Env(float attack, float decay, float sustain, float release) const;
    // Slides the pitch to `to` Hz over `seconds` (0: over the whole note).
    Note Glide(float to, float seconds = 0) const;
    Note Vibrato(float semitones, float rate) const;
    Note Tremolo(float depth, float rate) const;
    Note Fm(float ratio, float index, float decay) const;
    Note FmDecay(float decay) const;
    Note Filter(eng::Filter mode, float cutoff, float q, float cutoffEnd = 0) const;
    Note Pan(float where) const;
    Note Send(float share) const;

private:
    template <class Change>
    Note With(Change change) const {
        Note n = *this;
        change(n);
        return n;
    }
};

// A pitched sound that is struck and dies away.
Note Hit(Wave w, double start, float freq, float amp, float decay);
// A sound held for `gate` seconds.
Note Held(Wave w, double start, double gate, float freq, float amp);
Note NoiseHit(double start, Filter f, float cutoff, float q, float amp, float decay);
Note NoiseHeld(double start, double gate, Filter f, float cutoff, float cutoffEnd, float q, float amp);
// Phase-modulated sine: ratio 2 or 4 is a clean chime, 3.5 a bell, 2.76 glass.
Note Bell(double start, float freq, float amp, float decay, float ratio, float index);
Note Marimba(double start, float freq, float amp, float decay);
// A plucked string; `decay` sets how long it rings.
Note Pluck(double start, float freq, float amp, float decay);
// A soft brass note: saw through a closing low-pass.
Note Brass(double start, double gate, float freq, float amp);

float MidiHz(float midi);

}  // namespace audio
